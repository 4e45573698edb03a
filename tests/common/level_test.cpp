/*
 * Checks the level table. GetLevel maps a time to a level text and a font, and a boundary time
 * belongs to the higher band. levelTexts lists the 45 texts in order, and levelUpperBound gives
 * each text's exclusive upper time, or -1 for the last.
 */
#include <gtest/gtest.h>

#include "common/Level.h"

using namespace yomi;

// The pairs straddle each boundary: 9.999 is still ZS while 10.0 is ZA. The font switches from
// kFontGothic to kFontPGothic at 76, where A begins.
TEST(Level, ScaleEdges) {
  struct Case {
    float t;
    const char* level;
    const char* font;
  } cases[] = {
      {0.0f, "ZS", kFontGothic},      {9.999f, "ZS", kFontGothic},    {10.0f, "ZA", kFontGothic},
      {10.4f, "ZA", kFontGothic},     {30.0f, "XX", kFontGothic},     {53.999f, "XJ", kFontGothic},
      {54.0f, "SS", kFontGothic},     {75.999f, "SJ", kFontGothic},   {76.0f, "A", kFontPGothic},
      {79.999f, "A", kFontPGothic},   {80.0f, "B", kFontPGothic},     {205.999f, "J", kFontPGothic},
      {206.0f, "-", kFontPGothic},    {999.9f, "-", kFontPGothic},
  };
  for (const auto& c : cases) {
    LevelResult r = GetLevel(c.t);
    EXPECT_EQ(r.LevelStr, c.level) << c.t;
    EXPECT_EQ(r.LevelFont, c.font) << c.t;
  }
  // A lap is levelled as eight times its time.
  EXPECT_EQ(GetLevel(1.3f * 8).LevelStr, "ZA");
}

TEST(Level, OrderedTexts) {
  const auto& t = levelTexts();
  ASSERT_EQ(t.size(), 45u);
  EXPECT_EQ(t.front(), "ZS");
  EXPECT_EQ(t[11], "XX");
  EXPECT_EQ(t[33], "SJ");
  EXPECT_EQ(t[43], "J");
  EXPECT_EQ(t.back(), "-");
  EXPECT_EQ(levelUpperBound(0), 10);
  EXPECT_EQ(levelUpperBound(43), 206);
  EXPECT_EQ(levelUpperBound(44), -1);
}
