#pragma once
// Every cell of the heavy-user window as plain values: the shown run on the
// left, the comparison column, places and percentages after the data load,
// their colours and the lap marks. The window only copies these onto labels.
//
// Rows: 0 the whole run, 1..8 lap k, 9 and 10 the projections from the
// seven and the six fastest laps ("w/o" names the laps left out). All values
// are computed from the texts as displayed, as the user reads them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/Geometry.h"
#include "results/HeavyLoad.h"

namespace yomi {

// Colours: 0xBBGGRR, or a system colour (high bit set) that the window maps
// onto its palette.
inline constexpr uint32_t kSysWindowText = 0x80000008;
inline constexpr uint32_t kSys3DDkShadow = 0x80000015;
inline constexpr uint32_t kHeavyRed = 0x0000FF;
inline constexpr uint32_t kHeavyBlue = 0xFF0000;
// Fill of a lit progress mark.
inline constexpr uint32_t kHeavyMarkLit = 0xC00000;
inline constexpr int kHeavyMarks = 21;

struct HeavyCell {
  std::string text;
  uint32_t colour = kSysWindowText;
  bool visible = true;
  CellAlign align = CellAlign::Right;
  friend bool operator==(const HeavyCell&, const HeavyCell&) = default;
};

// What the detail window shows of its run, as it shows it.
struct HeavySource {
  std::string caption;                   // the detail window's caption
  std::string time;                      // lblTime: the total, three decimals
  std::string grade;                     // lblGrade: its level
  std::array<std::string, 8> laps;       // lblLap(0..7): lap 1..8, three decimals
  std::array<std::string, 8> lapLevels;  // Label27(0..7): their levels
};

struct HeavyTable {
  std::string caption;
  std::string comparisonHeader = "Best Record";  // Label1(8)
  std::string lblNo;                             // runs found; empty until the load
  std::array<HeavyCell, 13> lblLap;  // row labels 0..10; 11, 12 the "w/o" texts of rows 9, 10
  // Indexed by row 0..10; rows a cell does not have stay unused.
  std::array<HeavyCell, 11> lblTime, lblLv, lblSpeed;        // shown run
  std::array<HeavyCell, 11> lblRekidai, lblPA, lblJunA;      // rows 1..8
  std::array<HeavyCell, 11> lblPB, lblJunB;                  // rows 0..10
  std::array<HeavyCell, 11> lblTimeB, lblLvB, lblSpeedB;     // comparison, rows 0..10
  std::array<HeavyCell, 11> lblJunC;                         // rows 0..8
  // Lap numbers 1..8 of the shown run, fastest first (equal laps: lower first).
  std::array<int, 8> lapOrder{};
};

// The window at opening: the shown run's rows, projections and "w/o" texts.
HeavyTable heavyOpening(const HeavySource& src);
// The end of the data load: comparison column (best values), places,
// percentages, the run count, then IroWake.
void heavyApplyLoad(HeavyTable& t, const HeavyLists& lists);
// Colours and lap marks after the load.
void IroWake(HeavyTable& t);

// A comparison key: digit keys of the main row (48..57) and the numeric pad
// (96..105). 1..9 show the 1st..9th best (n 0..8), 0 the average of the 99
// best (n 99).
struct HikakuKey {
  int n;
  const char* header;
};
[[nodiscard]] std::optional<HikakuKey> hikakuKey(int keyCode);
// Shows the (n+1)-th best, or the average of the 99 best for n = 99
// (averaged over the entries there are), in the comparison column.
void HikakuHyouji(HeavyTable& t, const HeavyLists& lists, int n);

// Geometry of the window (twips), fixed whatever the display size.
struct HeavyColumn {
  int x;
  int width;
};
inline constexpr int kHeavyClientWidth = 9840;
inline constexpr int kHeavyClientHeight = 5715;
int heavyRowY(int row);

}  // namespace yomi
