/*
 * Tests the kana key tables. KanaKeyTable gives each reading character a key code and a shiftFree
 * flag, and keyMatches checks a pressed code and modifier mask against them. KanaToKeyNo and
 * guideKeyCaption give the guide keyboard's key number, shift key and caption.
 */
#include <gtest/gtest.h>

#include "common/KanaKey.h"

using namespace yomi;

namespace {
// Judges a key event against the expected reading character.
bool typed(const char* ch, int code, int mask) {
  // A missing table entry fails the test here as well as returning false.
  auto k = KanaKeyTable(ch);
  EXPECT_TRUE(k.has_value()) << ch;
  return k && keyMatches(k->code, k->shiftFree, code, mask);
}
}  // namespace

TEST(KanaKey, ExpectedCodesAndShiftRules) {
  struct Case {
    const char* ch;
    int code;
    bool shiftFree;
  } cases[] = {{"を", 1048, false}, {"ヲ", 1048, false}, {"わ", 48, false},  {"っ", 1090, false},
               {"ッ", 1090, false}, {"つ", 90, false},   {"か", 84, true},   {"ガ", 0, false},
               {"゛", 192, true},   {"゜", 219, false},  {"ー", 220, true},  {"ろ", 226, true},
               {"ぁ", 1051, false}, {"ょ", 1057, false}, {"ぃ", 1069, false}, {"ね", 188, false}};
  for (const auto& c : cases) {
    auto k = KanaKeyTable(c.ch);
    if (c.code == 0) {
      // A code of 0 in the table marks characters with no entry of their own.
      EXPECT_FALSE(k.has_value()) << c.ch << " is typed as base + mark, never as one key";
      continue;
    }
    ASSERT_TRUE(k.has_value()) << c.ch;
    EXPECT_EQ(k->code, c.code) << c.ch;
    EXPECT_EQ(k->shiftFree, c.shiftFree) << c.ch;
  }
  EXPECT_FALSE(KanaKeyTable("_").has_value());
  EXPECT_FALSE(KanaKeyTable("A").has_value());
}

TEST(KanaKey, Matching) {
  struct Case {
    const char* ch;
    int code;
    int mask;
    bool accepted;
  } cases[] = {
      {"あ", 51, 0, true},   {"あ", 51, kMaskShift, false},  // Shift + あ types ぁ
      {"ぁ", 51, kMaskShift, true}, {"ぁ", 51, kMaskShift | kMaskCtrl, false},
      {"か", 84, kMaskCtrl, true},  {"か", 84, kMaskShift, true},
      {"っ", 90, kMaskShift, true}, {"つ", 90, kMaskShift, false},
      {"゜", 219, kMaskShift, false}, {"゛", 192, kMaskShift, true},
      {"ろ", 223, 0, true},  {"ろ", 223, kMaskShift, true}, {"ロ", 226, 0, true},
      {"を", 48, 0, false},  {"を", 48, kMaskShift, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(typed(c.ch, c.code, c.mask), c.accepted) << c.ch << " code " << c.code << " mask " << c.mask;
}

TEST(KanaKey, GuideKeys) {
  struct Case {
    const char* ch;
    int key;
    int shiftKey;
  } cases[] = {{"を", 9, 48}, {"わ", 9, 99}, {"っ", 37, 49}, {"ン", 18, 99}, {"ー", 12, 99},
               {"_", 50, 99}, {"ぁ", 2, 49}, {"ゃ", 6, 48}, {"ろ", 47, 99}, {"ぬ", 0, 99}};
  for (const auto& c : cases) {
    KeyNo k;
    ASSERT_TRUE(KanaToKeyNo(c.ch, k)) << c.ch;
    EXPECT_EQ(k.bytKeyNo, c.key) << c.ch;
    EXPECT_EQ(k.lngShiftKey, c.shiftKey) << c.ch;
  }
  KeyNo unchanged{7, 48};
  // A failed lookup returns false and leaves the KeyNo fields as they were.
  EXPECT_FALSE(KanaToKeyNo("漢", unchanged));
  EXPECT_EQ(unchanged.bytKeyNo, 7);
  EXPECT_EQ(unchanged.lngShiftKey, 48);
  EXPECT_EQ(guideKeyCaption(23), "゛");
  EXPECT_EQ(guideKeyCaption(51), "BS");
}
