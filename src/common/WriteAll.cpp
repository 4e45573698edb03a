/*
 * Writes a buffer fully through repeated write calls, resuming after short writes and signals.
 * Tests can make writes fail after a set number of bytes, counted process-wide.
 */
#include "common/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

#include "common/FileSeams.h"

namespace yomi {

namespace {
// Test seam: the writes of this process fail after a number of bytes.
long long g_faultAfter = -1;
int g_faultErr = 0;
}  // namespace

void fileseams::injectWriteFault(long long failAfterBytes, int err) {
  g_faultAfter = failAfterBytes;
  g_faultErr = err;
}

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    size_t chunk = left;
    // A negative count means no fault. With 10 bytes left, a 25-byte buffer writes 10, then fails
    // with the chosen errno.
    if (g_faultAfter >= 0) {
      if (g_faultAfter == 0) {
        errno = g_faultErr;
        return false;
      }
      chunk = std::min(chunk, static_cast<size_t>(g_faultAfter));
    }
    ssize_t n = ::write(fd, p, chunk);
    if (n > 0 && g_faultAfter >= 0) g_faultAfter -= n;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace yomi
