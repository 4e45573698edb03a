#pragma once
// A start-up warm-up: the process heap grown once and made present on a
// thread of its own.
#include <cstddef>
#include <memory>
#include <thread>

namespace yomi {

// Grows the heap once at start-up, by `bytes` beyond what is asked of it,
// and makes those pages present on a thread of its own while the application
// and the main window are made. Each first touch of a new page is otherwise a
// page fault on the main thread, and a start touches some thousand of them.
// Allocations up to a few megabytes (the window's backing store, the record
// tables) come from the heap rather than from mappings of their own, so they
// land on pages already present. Made first thing in main; the thread ends by
// itself and is joined when this is destroyed. Nothing is written to the
// pages: where the kernel cannot make them present, the start is as before.
//
// Measured gain (start-up benchmark, both sides pinned to the same two CPUs,
// three runs each): start to the first frame at READY against the minimal
// window, offscreen, 1.16 (1.14-1.20) with it and 1.24 (1.19-1.25) without it
// over an empty folder, 1.09 (1.09-1.19) and 1.23 (1.20-1.36) over a heavy
// user's folder; under X no change beyond the runs' spread.
class HeapWarmUp {
 public:
  explicit HeapWarmUp(size_t bytes);
  ~HeapWarmUp();
  HeapWarmUp(const HeapWarmUp&) = delete;
  HeapWarmUp& operator=(const HeapWarmUp&) = delete;
  // Waits for the thread; true when every page of the range was made present.
  bool wait();

 private:
  std::unique_ptr<std::thread> m_thread;
  bool m_done = false;
};

}  // namespace yomi
