#pragma once
// A start-up warm-up: the system's font configuration loaded on a thread.
#include <memory>
#include <thread>

namespace yomi {

// Loads the system's font configuration on a thread of its own, so that it
// overlaps the work before the first text is measured. Made before the
// application object; wait() (or the end of its scope) before anything uses
// a font. Loading it twice is harmless, only slower.
class FontConfigPreload {
 public:
  FontConfigPreload();
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;
  void wait();

 private:
  std::unique_ptr<std::thread> m_thread;
};

}  // namespace yomi
