#pragma once
// The practice record window's content: the day records of "pastK.Log" in
// pages of fifteen days (newest day on the first row of page 1), the totals
// below the grid and the paging by button or key. Pure functions over a
// PastTable; the window only shows what they return.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/PastDay.h"

namespace yomi {

inline constexpr int kRirekiRows = 15;      // day rows on a page
inline constexpr int kRirekiLastDay = 359;  // the carry record 360 is never drawn

// Where the window stands. SaigoNo: index of the oldest day record in use
// (-1 when none); KuriNo: the record on the page's first row (0, 15, ..);
// page: the page number shown in the counter.
struct RirekiState {
  int SaigoNo = -1;
  int KuriNo = 0;
  int page = 1;
  std::array<int, 4> SaishinTopNo{-1, -1, -1, -1};  // newest first-place day per category, -1 none
  friend bool operator==(const RirekiState&, const RirekiState&) = default;
};

// Totals under the grid. 64 bits: a damaged file may hold any counts.
struct RirekiTotals {
  int64_t days = 0;
  std::array<int64_t, 4> runs{};
  int64_t all = 0;
};

// The state right after loading: page 1 of the table.
RirekiState rirekiStart(const PastTable& t);
RirekiTotals rirekiTotals(const PastTable& t);
// Number of pages for the counter: 0 without day records, else 1..24.
int rirekiPageCount(int SaigoNo);

// The paging buttons / keys F1..F4 in button order.
enum class RirekiPage : int { Oldest = 0, Older = 1, Newer = 2, Newest = 3 };
// The new state, or nullopt when the key is refused (nothing changes then).
[[nodiscard]] std::optional<RirekiState> rirekiPaging(const RirekiState& s, RirekiPage cmd);
// Enabled state of cmdKuri(0..3).
std::array<bool, 4> rirekiButtonsEnabled(const RirekiState& s);
// Tooltips of cmdKuri(0..3).
const char* rirekiTooltip(int button);

// One category's cells of a row.
struct RirekiCell {
  std::string timeText;   // "#0.000", or "-"
  bool timeCentred = false;  // "-" stands centred, a time right-aligned
  int32_t timeColour = 0; // 0xBBGGRR: red for the newest first-place day, blue for other first-place days
  std::string levelText;  // level, or "-"
  std::string levelFont;  // kFontGothic below 76 s, else kFontPGothic
  int levelDrop = 0;      // twips the level sits below the row's top (sizes 1..3, fixed-pitch levels)
  bool countShown = false;
  std::string countText;
};
struct RirekiRow {
  std::string date;  // Hiduke or "-"
  std::array<RirekiCell, 4> cells;
};
// Row i (0..14) of the page whose first record is `start`, laid out for a
// display size (1..5; others count as 4).
RirekiRow rirekiRow(const PastTable& t, const RirekiState& s, int start, int i, int gamenSize);

inline constexpr int32_t kRirekiRed = 0x0000FF;
inline constexpr int32_t kRirekiBlue = 0xFF0000;

}  // namespace yomi
