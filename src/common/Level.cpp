/*
 * Maps a time in seconds to a level text by scanning one fixed band table from fastest to slowest;
 * the same table supplies the list of level texts and each level's upper bound.
 */
#include "common/Level.h"

#include <array>

namespace yomi {

namespace {
struct Band {
  const char* text;
  int below;
};

// Bounds rise strictly, so the first band whose bound exceeds the time is the level: 11.0 s is not
// below 10 but below 12, giving "ZA".
constexpr std::array<Band, 44> kBands{{
    {"ZS", 10}, {"ZA", 12}, {"ZB", 14}, {"ZC", 16}, {"ZD", 18}, {"ZE", 20}, {"ZF", 22}, {"ZG", 24},
    {"ZH", 26}, {"ZI", 28}, {"ZJ", 30}, {"XX", 32}, {"XS", 34}, {"XA", 36}, {"XB", 38}, {"XC", 40},
    {"XD", 42}, {"XE", 44}, {"XF", 46}, {"XG", 48}, {"XH", 50}, {"XI", 52}, {"XJ", 54}, {"SS", 56},
    {"SA", 58}, {"SB", 60}, {"SC", 62}, {"SD", 64}, {"SE", 66}, {"SF", 68}, {"SG", 70}, {"SH", 72},
    {"SI", 74}, {"SJ", 76}, {"A", 80},  {"B", 86},  {"C", 94},  {"D", 104}, {"E", 116}, {"F", 130},
    {"G", 146}, {"H", 164}, {"I", 184}, {"J", 206},
}};
}  // namespace

LevelResult GetLevel(float seconds) {
  LevelResult r;
  // Times under 76 s, the bound of level "SJ" and all faster levels, use the fixed-pitch font;
  // slower ones use the proportional one.
  r.LevelFont = seconds < 76.0f ? kFontGothic : kFontPGothic;
  for (const auto& b : kBands) {
    if (seconds < static_cast<float>(b.below)) {
      r.LevelStr = b.text;
      return r;
    }
  }
  r.LevelStr = "-";  // also NaN, which is below nothing
  return r;
}

const std::vector<std::string>& levelTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (const auto& b : kBands) t.emplace_back(b.text);
    t.emplace_back("-");
    return t;
  }();
  return texts;
}

// Any index past the bands, including 44 for "-", gets -1.
int levelUpperBound(size_t i) { return i < kBands.size() ? kBands[i].below : -1; }

}  // namespace yomi
