#pragma once
// The millisecond clock that times every keystroke: a 64-bit monotonic count,
// so it never wraps and never jumps with the wall clock.
#include <cstdint>

namespace yomi {

int64_t monotonicMillis();

}  // namespace yomi
