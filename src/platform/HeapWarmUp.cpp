#include "platform/HeapWarmUp.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace yomi {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

HeapWarmUp::HeapWarmUp(size_t bytes) {
  if (bytes == 0) return;
  // Blocks up to 8 MB from the heap; free memory at its top kept up to 32 MB
  // (not handed back and asked for again on every large free).
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  mallopt(M_TOP_PAD, static_cast<int>(std::min<size_t>(bytes, 64 << 20)));
  // One block larger than the young heap's top makes it grow now, by the pad;
  // freed, it is the top again, from its start to the break.
  void* block = std::malloc(1 << 20);
  if (!block) return;
  const auto from = reinterpret_cast<uintptr_t>(block);
  std::free(block);
  const auto end = reinterpret_cast<uintptr_t>(::sbrk(0));
  const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = (from + page - 1) & ~(page - 1);
  if (end == static_cast<uintptr_t>(-1) || end <= first) return;  // the heap is not at the break
  try {
    m_thread = std::make_unique<std::thread>([this, first, end] {
      // In small steps, so that the main thread's own mappings (a library, a
      // font) wait for one step at most.
      constexpr uintptr_t kStep = 128 << 10;
      for (uintptr_t at = first; at < end; at += kStep)
        if (::madvise(reinterpret_cast<void*>(at), std::min(kStep, end - at), MADV_POPULATE_WRITE) != 0) return;
      m_done = true;
    });
  } catch (const std::system_error&) {
    // No thread to spare: pages are made present as they are first touched.
  }
}

HeapWarmUp::~HeapWarmUp() { wait(); }

bool HeapWarmUp::wait() {
  if (m_thread && m_thread->joinable()) m_thread->join();
  return m_done;
}

}  // namespace yomi
