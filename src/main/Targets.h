#pragma once
// Targets: a lap time to beat, taken from a level of the level scale, from the
// category's best (the best itself or the best minus 0.5, 1.0 or 2.0 s), or
// none. `sngMokuhyou` is seconds per lap (35 keystrokes), 0 = no target; a run
// is measured against 8 x `sngMokuhyou`. Row 100 of the top table stores it
// (Lap(1) the value, Lap(2) the kind).
#include <array>
#include <cstdint>
#include <string>

namespace yomi {

inline constexpr int kLevelTargetCount = 44;

// One level item of the target menu.
struct LevelTarget {
  const char* level;       // "ZS"
  const char* item;        // "mnuZS"
  const char* caption;     // "レベル - ZS   (&S)"
  float secondsPerLap;     // upper bound / 8
  int upperBound;          // seconds (exclusive) of the level
  int disableFrom;         // item disabled when best >= this; 0 = never by itself
  const char* separator;   // menu line directly below the item; "" for J
  int separatorFrom;       // the line is shown when best is in [separatorFrom, separatorBelow)
  int separatorBelow;
};

// ZS .. J, fastest first.
const std::array<LevelTarget, kLevelTargetCount>& levelTargets();

// `intMokuhyouShurui`: 0 none or a level target, 1 the best, 2..4 the best
// minus 0.5, 1.0, 2.0 s.
inline constexpr int kTargetKindCount = 5;
// Seconds taken off the best for kinds 1..4 (0 for kind 0).
double targetOffset(int kind);

// Seconds per lap of a best-relative kind: (best - offset) / 8.
float bestRelativeTarget(int kind, float best);
// Tooltip of a best-relative target: " 44.677秒 " for best 45.678, kind 3.
std::string bestRelativeTooltip(int kind, float best);

// The stored target (seconds per lap) as the window takes it: 0 (none) for
// NaN, infinities, negatives and anything over a lap's 400 s limit.
float storedTarget(float secondsPerLap);

// The target a menu item sets: a level item (levelIndex into levelTargets()),
// a best-relative kind 1..4 (levelIndex -1), or none (both out of range).
struct TargetChoice {
  float sngMokuhyou = 0;       // seconds per lap, 0 = none
  int intMokuhyouShurui = 0;
};
TargetChoice chooseTarget(int levelIndex, int kind, float best);

// What the target label `Label8` and the check marks show for the target in
// force (`frmMain.MokuhyouHyouji`).
struct TargetDisplay {
  float sngMokuhyou = 0;     // recomputed from the best for kinds 1..4
  std::string caption;       // `Label8`
  std::string tooltip;
  int checkedLevel = -1;     // index into levelTargets(), or -1
  bool nashiChecked = false; // なし (bar and pop-up)
  int checkedKind = 0;       // 1..4: the best-relative item checked (bar and pop-up); 0 none
};
// best = Total of row 0 of the top table (999.9 when empty).
TargetDisplay MokuhyouHyouji(float sngMokuhyou, int kind, float best);

// Enabled state of the target menu for a best time (`frmMain.MokuhyouMenu`).
struct TargetMenuState {
  std::array<bool, kLevelTargetCount> levelEnabled{};
  bool zzEnabled = true;   // submenu of the Z levels
  bool xxEnabled = true;   // submenu of the X levels
  bool sEnabled = true;    // submenu of the S levels
  bool bestRelativeEnabled = true;  // the four best-relative items and their pop-up copies
  int separatorShown = -1; // index of the level item whose line below is shown, or -1
};
// best in seconds; 0 is taken as 300.
TargetMenuState MokuhyouMenu(float best);

// The verdict at the end of a run (`Label9`, and the colour of lamp 0).
struct TargetVerdict {
  bool shown = false;      // only with a target
  bool reached = false;
  std::string text;        // "目標達成！" or "目標まであと　0.001　秒"
  int32_t colour = 0;      // text colour (0xBBGGRR): red when reached, black otherwise
};
TargetVerdict targetVerdict(float total, float sngMokuhyou);

}  // namespace yomi
