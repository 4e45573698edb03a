/*
 * Target lap times: a fixed table of 44 levels, each with a lap time of its upper bound divided by
 * eight, and helpers that turn a menu choice, a stored value and the category's best into the
 * target in force, its label and tooltip, the enabled menu items, and the verdict after a run. A
 * target is seconds per lap plus a kind; kinds 1..4 are recomputed from the best whenever they are
 * shown, so a new best moves them.
 */
#include "main/Targets.h"

#include <cmath>

#include "common/Format.h"
#include "main/Colours.h"

namespace yomi {

namespace {
// Columns: level, menu item, caption, seconds per lap (upper bound / 8, e.g. 86 / 8 = 10.75 for
// B), upper bound, disableFrom, separator item and its best range. disableFrom is the next row's
// upper bound; ZJ, XJ, SJ and J have 0, and for the first three the zzEnabled, xxEnabled and
// sEnabled flags of MokuhyouMenu turn off at their upper bounds 32, 56 and 80.
constexpr std::array<LevelTarget, kLevelTargetCount> kLevelTargets{{
    {"ZS", "mnuZS", "レベル - ZS   (&S)", 1.25f, 10, 12, "mnuMokuHyouLineZS", 10, 12},
    {"ZA", "mnuZA", "レベル - ZA   (&A)", 1.5f, 12, 14, "mnuMokuHyouLineZA", 12, 14},
    {"ZB", "mnuZB", "レベル - ZB   (&B)", 1.75f, 14, 16, "mnuMokuHyouLineZB", 14, 16},
    {"ZC", "mnuZC", "レベル - ZC   (&C)", 2.0f, 16, 18, "mnuMokuHyouLineZC", 16, 18},
    {"ZD", "mnuZD", "レベル - ZD   (&D)", 2.25f, 18, 20, "mnuMokuHyouLineZD", 18, 20},
    {"ZE", "mnuZE", "レベル - ZE   (&E)", 2.5f, 20, 22, "mnuMokuHyouLineZE", 20, 22},
    {"ZF", "mnuZF", "レベル - ZF   (&F)", 2.75f, 22, 24, "mnuMokuHyouLineZF", 22, 24},
    {"ZG", "mnuZG", "レベル - ZG   (&G)", 3.0f, 24, 26, "mnuMokuHyouLineZG", 24, 26},
    {"ZH", "mnuZH", "レベル - ZH   (&H)", 3.25f, 26, 28, "mnuMokuHyouLineZH", 26, 28},
    {"ZI", "mnuZI", "レベル - ZI     (&I)", 3.5f, 28, 30, "mnuMokuHyouLineZI", 28, 30},
    {"ZJ", "mnuZJ", "レベル - ZJ   (&J)", 3.75f, 30, 0, "mnuMokuHyouLineZZ", 30, 32},
    {"XX", "mnuXXX", "レベル - XX 　(&X)", 4.0f, 32, 34, "mnuMokuHyouLineXXX", 32, 34},
    {"XS", "mnuXS", "レベル - XS 　(&S)", 4.25f, 34, 36, "mnuMokuHyouLineXS", 34, 36},
    {"XA", "mnuXA", "レベル - XA 　(&A)", 4.5f, 36, 38, "mnuMokuHyouLineXA", 36, 38},
    {"XB", "mnuXB", "レベル - XB 　(&B)", 4.75f, 38, 40, "mnuMokuHyouLineXB", 38, 40},
    {"XC", "mnuXC", "レベル - XC 　(&C)", 5.0f, 40, 42, "mnuMokuHyouLineXC", 40, 42},
    {"XD", "mnuXD", "レベル - XD 　(&D)", 5.25f, 42, 44, "mnuMokuHyouLineXD", 42, 44},
    {"XE", "mnuXE", "レベル - XE 　(&E)", 5.5f, 44, 46, "mnuMokuHyouLineXE", 44, 46},
    {"XF", "mnuXF", "レベル - XF 　(&F)", 5.75f, 46, 48, "mnuMokuHyouLineXF", 46, 48},
    {"XG", "mnuXG", "レベル - XG 　(&G)", 6.0f, 48, 50, "mnuMokuHyouLineXG", 48, 50},
    {"XH", "mnuXH", "レベル - XH 　(&H)", 6.25f, 50, 52, "mnuMokuHyouLineXH", 50, 52},
    {"XI", "mnuXI", "レベル - XI   　(&I)", 6.5f, 52, 54, "mnuMokuHyouLineXI", 52, 54},
    {"XJ", "mnuXJ", "レベル - XJ 　(&J)", 6.75f, 54, 0, "mnuMokuHyouLineXX", 54, 56},
    {"SS", "mnuSS", "レベル - SS 　(&S)", 7.0f, 56, 58, "mnuMokuHyouLineSS", 56, 58},
    {"SA", "mnuSA", "レベル - SA 　(&A)", 7.25f, 58, 60, "mnuMokuHyouLineSA", 58, 60},
    {"SB", "mnuSB", "レベル - SB　 (&B)", 7.5f, 60, 62, "mnuMokuHyouLineSB", 60, 62},
    {"SC", "mnuSC", "レベル - SC　 (&C)", 7.75f, 62, 64, "mnuMokuHyouLineSC", 62, 64},
    {"SD", "mnuSD", "レベル - SD 　(&D)", 8.0f, 64, 66, "mnuMokuHyouLineSD", 64, 66},
    {"SE", "mnuSE", "レベル - SE 　(&E)", 8.25f, 66, 68, "mnuMokuHyouLineSE", 66, 68},
    {"SF", "mnuSF", "レベル - SF 　(&F)", 8.5f, 68, 70, "mnuMokuHyouLineSF", 68, 70},
    {"SG", "mnuSG", "レベル - SG　 (&G)", 8.75f, 70, 72, "mnuMokuHyouLineSG", 70, 72},
    {"SH", "mnuSH", "レベル - SH 　(&H)", 9.0f, 72, 74, "mnuMokuHyouLineSH", 72, 74},
    {"SI", "mnuSI", "レベル - SI  　 (&I)", 9.25f, 74, 76, "mnuMokuHyouLineSI", 74, 76},
    {"SJ", "mnuSJ", "レベル - SJ 　(&J)", 9.5f, 76, 0, "mnuMokuHyouLineS", 76, 80},
    {"A", "mnuA", "レベル - A 　(&A)", 10.0f, 80, 86, "mnuMokuHyouLineA", 80, 86},
    {"B", "mnuB", "レベル - B　 (&B)", 10.75f, 86, 94, "mnuMokuHyouLineB", 86, 94},
    {"C", "mnuC", "レベル - C   (&C)", 11.75f, 94, 104, "mnuMokuHyouLineC", 94, 104},
    {"D", "mnuD", "レベル - D 　(&D)", 13.0f, 104, 116, "mnuMokuHyouLineD", 104, 116},
    {"E", "mnuE", "レベル - E 　(&E)", 14.5f, 116, 130, "mnuMokuHyouLineE", 116, 130},
    {"F", "mnuF", "レベル - F 　(&F)", 16.25f, 130, 146, "mnuMokuHyouLineF", 130, 146},
    {"G", "mnug", "レベル - G　 (&G)", 18.25f, 146, 164, "mnuMokuHyouLineG", 146, 164},
    {"H", "mnuH", "レベル - H 　(&H)", 20.5f, 164, 184, "mnuMokuHyouLineH", 164, 184},
    {"I", "mnuI", "レベル - I   　(&I)", 23.0f, 184, 206, "mnuMokuHyouLineI", 184, 206},
    {"J", "mnuJ", "レベル - J 　(&J)", 25.75f, 206, 0, "", 0, 0},
}};

// Indexed by kind: 0 none, 1 the best itself, 2..4 the best less 0.5, 1.0 and 2.0 s; caption 0 is
// empty because kind 0 has no best-relative item.
constexpr std::array<double, kTargetKindCount> kOffsets{0.0, 0.0, 0.5, 1.0, 2.0};
constexpr std::array<const char*, kTargetKindCount> kKindCaptions{
    "", "目標 - 自己ベスト", "目標 - ベスト(-) 0.5秒", "目標 - ベスト(-) 1.0秒", "目標 - ベスト(-) 2.0秒"};
}  // namespace

const std::array<LevelTarget, kLevelTargetCount>& levelTargets() { return kLevelTargets; }

double targetOffset(int kind) {
  // An out-of-range kind takes no offset, so bestRelativeTarget then gives best / 8.
  return kind >= 0 && kind < kTargetKindCount ? kOffsets[static_cast<size_t>(kind)] : 0.0;
}

float bestRelativeTarget(int kind, float best) {
  // E.g. best 45.678, kind 3: (45.678 - 1.0) / 8 = 5.58475 s per lap, worked in double and
  // narrowed to float.
  return static_cast<float>((static_cast<double>(best) - targetOffset(kind)) / 8.0);
}

std::string bestRelativeTooltip(int kind, float best) {
  // The total to beat, shown a millisecond under the best: a run must be faster.
  return " " + formatNumber(static_cast<double>(best) - targetOffset(kind) - 0.001, "#0.000") + "秒 ";
}

float storedTarget(float secondsPerLap) {
  // NaN and infinities fail isfinite before the comparisons; 450 gives 0, while 5.5 stays 5.5.
  return std::isfinite(secondsPerLap) && secondsPerLap > 0 && secondsPerLap <= 400.0f ? secondsPerLap : 0.0f;
}

TargetChoice chooseTarget(int levelIndex, int kind, float best) {
  TargetChoice c;
  // A level index in range wins over the kind and leaves the kind at 0; kind 0 with no level gives
  // no target.
  if (levelIndex >= 0 && levelIndex < kLevelTargetCount) {
    c.sngMokuhyou = levelTargets()[static_cast<size_t>(levelIndex)].secondsPerLap;
  } else if (kind > 0 && kind < kTargetKindCount) {
    c.sngMokuhyou = bestRelativeTarget(kind, best);
    c.intMokuhyouShurui = kind;
  }
  return c;
}

TargetDisplay MokuhyouHyouji(float sngMokuhyou, int kind, float best) {
  TargetDisplay d;
  d.sngMokuhyou = sngMokuhyou;
  // A nonzero value equal to no level leaves checkedLevel at -1 and caption and tooltip empty,
  // unless a kind below fills them.
  if (sngMokuhyou == 0) {
    d.nashiChecked = true;
  } else {
    // Every level value is a multiple of 0.25, so the exact comparison is sound.
    for (size_t i = 0; i < kLevelTargets.size(); ++i) {
      const auto& t = kLevelTargets[i];
      if (sngMokuhyou == t.secondsPerLap) {
        d.checkedLevel = static_cast<int>(i);
        d.caption = std::string("目標 -- ") + t.level;
        // The level's exclusive bound, e.g. " 86.0秒未満 " for B (10.75).
        d.tooltip = " " + formatNumber(t.upperBound, "0.0") + "秒未満 ";
        break;
      }
    }
  }
  // A best-relative kind replaces the caption and tooltip found above and recomputes the target
  // from the current best, so what is shown follows the best, not the stored value.
  if (kind >= 1 && kind < kTargetKindCount) {
    d.caption = kKindCaptions[static_cast<size_t>(kind)];
    d.checkedKind = kind;
    d.sngMokuhyou = bestRelativeTarget(kind, best);
    d.tooltip = bestRelativeTooltip(kind, best);
  }
  return d;
}

TargetMenuState MokuhyouMenu(float best) {
  // With 300 every item that has a disableFrom is off (the largest is 206), the three submenu
  // flags are off and no separator line shows.
  if (best == 0) best = 300;
  TargetMenuState m;
  m.levelEnabled.fill(true);
  for (size_t i = 0; i < kLevelTargets.size(); ++i) {
    const auto& t = kLevelTargets[i];
    // E.g. best 45.0 turns off ZS to XD (disableFrom up to 44), keeps XE (46) enabled and shows
    // the line below XE, whose range is 44..46.
    if (t.disableFrom > 0 && best >= static_cast<float>(t.disableFrom)) m.levelEnabled[i] = false;
    if (t.separatorBelow > 0 && best >= static_cast<float>(t.separatorFrom) &&
        best < static_cast<float>(t.separatorBelow))
      m.separatorShown = static_cast<int>(i);
  }
  m.zzEnabled = !(best >= 32);
  m.xxEnabled = !(best >= 56);
  m.sEnabled = !(best >= 80);
  // An empty table's best of 999.9 turns off the best-relative items.
  m.bestRelativeEnabled = !(best > 999);
  return m;
}

TargetVerdict targetVerdict(float total, float sngMokuhyou) {
  TargetVerdict v;
  if (sngMokuhyou == 0) return v;
  v.shown = true;
  const float goal = 8 * sngMokuhyou;
  // Reached only strictly under 8 x target: a target of 5.5 gives a goal of 44.0; a total of 43.9
  // reaches it, while 44.2 shows "0.201".
  if (goal > total) {
    v.reached = true;
    v.text = "目標達成！";
    v.colour = ColourRed;
  } else {
    v.colour = ColourBlack;
    // Shown a millisecond larger: a total exactly on the target still misses it.
    v.text = "目標まであと　" + formatNumber(static_cast<double>(total - goal) + 0.001, "#0.000") + "　秒";
  }
  return v;
}

}  // namespace yomi
