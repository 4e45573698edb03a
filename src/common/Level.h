#pragma once
// The level scale: a time in seconds for the 280 keystrokes of a run maps to a
// level text and the font it is shown in. A lap is levelled as 8 x its time.
#include <cstddef>
#include <string>
#include <vector>

namespace yomi {

inline constexpr const char* kFontGothic = "ＭＳ ゴシック";     // fixed pitch
inline constexpr const char* kFontPGothic = "ＭＳ Ｐゴシック";  // proportional
inline constexpr const char* kFontMincho = "ＭＳ 明朝";
inline constexpr const char* kFontPMincho = "ＭＳ Ｐ明朝";
inline constexpr const char* kFontUiGothic = "MS UI Gothic";

struct LevelResult {
  std::string LevelStr;
  std::string LevelFont;
};

// Bounds are exclusive: a time equal to a bound gets the next (slower) level.
LevelResult GetLevel(float seconds);

// The 45 level texts from fastest to slowest, "ZS" .. "J", then "-".
const std::vector<std::string>& levelTexts();
// Upper bound (exclusive) of level i of levelTexts(); "-" has none (returns -1).
int levelUpperBound(size_t i);

}  // namespace yomi
