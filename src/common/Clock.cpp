/*
 * Reads the steady clock in whole milliseconds; only differences between readings carry meaning.
 */
#include "common/Clock.h"

#include <chrono>

namespace yomi {

int64_t monotonicMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace yomi
