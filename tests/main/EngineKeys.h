#pragma once
// The key event that types the expected keystroke of a run, for code that
// plays runs through RunEngine without a window (no GoogleTest needed).
#include <cstddef>

#include "common/KanaKey.h"
#include "main/RunEngine.h"

namespace yomi::test {

struct KeyEvent {
  int code;
  int mask;
};
inline KeyEvent expectedKey(const RunEngine& e) {
  const auto& r = e.state();
  const auto y = static_cast<size_t>(r.YomiPos);
  if (r.strMoji[y] == "_") return {vk::Space, 0};
  const int code = r.KeyCodeTbl[y];
  return {code % 1000, code / 1000};
}

}  // namespace yomi::test
