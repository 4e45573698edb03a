#pragma once
// A start-up warm-up: the code page converter loaded on a thread.
#include <thread>

namespace yomi {

// Loads the code page 932 converter on a thread of its own while the
// application is made: the first record or settings file read would wait for
// it. Joined when destroyed. Without a thread to spare, the converter loads at
// the first read.
class CodePagePreload {
 public:
  CodePagePreload();

 private:
  std::jthread m_thread;
};

}  // namespace yomi
