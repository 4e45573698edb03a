// Targets: the menu state for a best, the target shown, the verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "main/Targets.h"

using namespace yomi;

namespace {
// Looks a level up by name in levelTargets() with a linear string compare, so the tables below can
// name levels rather than indices; a name not in the table gives -1.
int levelIndex(const char* level) {
  const auto& t = levelTargets();
  for (size_t i = 0; i < t.size(); ++i)
    if (std::string(t[i].level) == level) return static_cast<int>(i);
  return -1;
}
}  // namespace

// The table is ordered fastest level first, so every index from firstEnabled onward must be
// enabled and every earlier one disabled. A best of 999.9 still enables J but turns the
// best-relative targets off, while 0 keeps them on.
TEST(Targets, MenuStateForTheBest) {
  struct Case {
    float best;
    const char* firstEnabled;  // fastest level item enabled (all slower ones too)
    bool zz, xx, s, bestRelative;
    const char* separatorBelow;  // level whose line below is shown, or ""
  } cases[] = {
      {999.9f, "J", false, false, false, false, ""},
      {9.876f, "ZS", true, true, true, true, ""},
      {12.0f, "ZA", true, true, true, true, "ZA"},
      {41.234f, "XC", false, true, true, true, "XC"},
      {80.0f, "A", false, false, false, true, "A"},
      {206.0f, "J", false, false, false, true, ""},
      {205.999f, "I", false, false, false, true, "I"},
      {0.0f, "J", false, false, false, true, ""},  // 0 is taken as 300
      {31.0f, "XX", true, true, true, true, "ZJ"},  // level XX: ZJ and XX offered
  };
  for (const auto& c : cases) {
    const auto m = MokuhyouMenu(c.best);
    const int first = levelIndex(c.firstEnabled);
    for (int i = 0; i < kLevelTargetCount; ++i) {
      // ZJ, XJ and SJ have no threshold of their own: their submenu decides.
      const std::string lvl = levelTargets()[static_cast<size_t>(i)].level;
      if (lvl == "ZJ" || lvl == "XJ" || lvl == "SJ") continue;
      EXPECT_EQ(m.levelEnabled[static_cast<size_t>(i)], i >= first) << c.best << " " << lvl;
    }
    // J, the slowest level, must be enabled for every best in the table, including 999.9.
    EXPECT_TRUE(m.levelEnabled[static_cast<size_t>(levelIndex("J"))]);
    EXPECT_EQ(m.zzEnabled, c.zz) << c.best;
    EXPECT_EQ(m.xxEnabled, c.xx) << c.best;
    EXPECT_EQ(m.sEnabled, c.s) << c.best;
    EXPECT_EQ(m.bestRelativeEnabled, c.bestRelative) << c.best;
    // An empty separatorBelow means no separator line, which is reported as -1.
    EXPECT_EQ(m.separatorShown, *c.separatorBelow ? levelIndex(c.separatorBelow) : -1) << c.best;
  }
}

// Kind 0 keeps the stored per-lap value and checks the level whose total it gives, e.g. 5.0 × 8 =
// 40.0 is XC. Kinds 1 to 4 rebuild the per-lap value from the best: kind 1 gives 47.123 / 8 =
// 5.890375, kind 4 gives (47.123 - 2.0) / 8 = 5.640375, and the tooltip shows that total less
// 0.001. Kind 2 with 40.5 lands on 40.0, so XC is checked as well. A zero per-lap value with kind
// 0 checks なし.
TEST(Targets, TargetShownForKindAndValue) {
  struct Case {
    float sngMokuhyou;
    int kind;
    float best;
    float perLap;
    const char* caption;
    const char* tooltip;
    const char* checkedLevel;  // "" none
    bool nashi;
  } cases[] = {
      {0, 0, 50.0f, 0, "", "", "", true},
      {5.0f, 0, 50.0f, 5.0f, "目標 -- XC", " 40.0秒未満 ", "XC", false},
      {1.25f, 0, 999.9f, 1.25f, "目標 -- ZS", " 10.0秒未満 ", "ZS", false},
      {25.75f, 0, 999.9f, 25.75f, "目標 -- J", " 206.0秒未満 ", "J", false},
      {5.8f, 1, 47.123f, 5.890375f, "目標 - 自己ベスト", " 47.122秒 ", "", false},
      {5.8f, 4, 47.123f, 5.640375f, "目標 - ベスト(-) 2.0秒", " 45.122秒 ", "", false},
      {5.8f, 3, 45.678f, 5.584750f, "目標 - ベスト(-) 1.0秒", " 44.677秒 ", "", false},
      {5.0f, 2, 40.5f, 5.0f, "目標 - ベスト(-) 0.5秒", " 39.999秒 ", "XC", false},
  };
  for (const auto& c : cases) {
    const auto d = MokuhyouHyouji(c.sngMokuhyou, c.kind, c.best);
    EXPECT_FLOAT_EQ(d.sngMokuhyou, c.perLap) << c.caption;
    EXPECT_EQ(d.caption, c.caption);
    EXPECT_EQ(d.tooltip, c.tooltip) << c.caption;
    EXPECT_EQ(d.checkedLevel, *c.checkedLevel ? levelIndex(c.checkedLevel) : -1) << c.caption;
    EXPECT_EQ(d.nashiChecked, c.nashi) << c.caption;
    EXPECT_EQ(d.checkedKind, c.kind) << c.caption;
  }
}

// The target total is perLap × 8 and must be beaten strictly, so the gap is measured to total -
// 0.001: 42.5 - 39.999 = 2.501. A per-lap value of 0 means no target and hides the verdict.
TEST(Targets, Verdict) {
  struct Case {
    float total, perLap;
    bool shown, reached;
    const char* text;
    int32_t colour;
  } cases[] = {
      {40.0f, 5.0f, true, false, "目標まであと　0.001　秒", 0},  // exactly on the target misses it
      {39.999f, 5.0f, true, true, "目標達成！", 0x0000FF},
      {42.5f, 5.0f, true, false, "目標まであと　2.501　秒", 0},
      {40.0f, 0.0f, false, false, "", 0},
  };
  for (const auto& c : cases) {
    const auto v = targetVerdict(c.total, c.perLap);
    EXPECT_EQ(v.shown, c.shown) << c.total;
    EXPECT_EQ(v.reached, c.reached) << c.total;
    EXPECT_EQ(v.text, c.text) << c.total;
    EXPECT_EQ(v.colour, c.colour) << c.total;
  }
}

// A level index in range picks that level's per-lap time with kind 0; index -1 with kind 1 or more
// takes the best-relative value; an index or kind past its count falls back to no target, 0 with
// kind 0.
TEST(Targets, ChoiceFromTheMenu) {
  const float best = 45.678f;  // row 0's total
  struct Case {
    int levelIndex, kind;
    float secondsPerLap;
    int kindSet;
  } cases[] = {
      {0, 0, levelTargets()[0].secondsPerLap, 0},                          // the fastest level
      {kLevelTargetCount - 1, 0, levelTargets()[kLevelTargetCount - 1].secondsPerLap, 0},
      {-1, 1, bestRelativeTarget(1, best), 1},                             // the best itself
      {-1, 4, bestRelativeTarget(4, best), 4},                             // best - 2.0 s
      {-1, 0, 0, 0},                                                       // なし
      {kLevelTargetCount, 0, 0, 0},                                        // out of range: none
      {-1, kTargetKindCount, 0, 0},
  };
  for (const Case& c : cases) {
    const TargetChoice t = chooseTarget(c.levelIndex, c.kind, best);
    EXPECT_FLOAT_EQ(t.sngMokuhyou, c.secondsPerLap) << c.levelIndex << "/" << c.kind;
    EXPECT_EQ(t.intMokuhyouShurui, c.kindSet) << c.levelIndex << "/" << c.kind;
  }
}

// Only 5 and 0 are kept as stored; negative, huge, infinite and NaN values all come back as 0.
TEST(Targets, StoredTargetOfADamagedFile) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float stored, taken;
  } cases[] = {{5.0f, 5.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {1e30f, 0.0f}, {inf, 0.0f}, {-inf, 0.0f}, {std::nanf(""), 0.0f}};
  for (const Case& c : cases) EXPECT_EQ(storedTarget(c.stored), c.taken) << c.stored;
}
