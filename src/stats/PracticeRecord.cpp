/*
 * Pure functions that turn a table of day records into what the practice record window shows: the
 * state after loading, the totals, page moves of fifteen rows, which paging buttons are enabled
 * and one row's texts, colours and fonts. Each takes the table or the current RirekiState and
 * returns a new value.
 */
#include "stats/PracticeRecord.h"

#include "common/Format.h"
#include "common/Level.h"

namespace yomi {

namespace {

bool inUse(const PastDay& d) { return !d.Hiduke.empty(); }

}  // namespace

RirekiState rirekiStart(const PastTable& t) {
  RirekiState s;
  // The day records run from record 0 without a gap; a damaged file with a
  // hole ends the list at the hole.
  s.SaigoNo = kRirekiLastDay;
  for (int i = 0; i <= kRirekiLastDay; ++i) {
    if (!inUse(t[static_cast<size_t>(i)])) {
      s.SaigoNo = i - 1;
      break;
    }
  }
  // Record 0 is the newest day, so the lowest index with TopFlag -1 is each category's newest
  // first-place day.
  for (size_t c = 0; c < 4; ++c) {
    for (int i = 0; i <= kRirekiLastDay; ++i) {
      if (t[static_cast<size_t>(i)].TopFlag[c] == -1) {
        s.SaishinTopNo[c] = i;
        break;
      }
    }
  }
  return s;
}

RirekiTotals rirekiTotals(const PastTable& t) {
  RirekiTotals r;
  int passed = 0;
  while (passed < PastDays && inUse(t[static_cast<size_t>(passed)])) {
    for (size_t c = 0; c < 4; ++c) r.runs[c] += t[static_cast<size_t>(passed)].RunCount[c];
    ++passed;
  }
  r.days = passed;
  // The carry record holds the number of days folded into it; a text that is
  // no number counts 0.
  if (passed == PastDays) r.days = kRirekiLastDay + 1 + static_cast<int64_t>(CLng(Val(t[PastCarry].Hiduke)));
  for (int64_t n : r.runs) r.all += n;
  return r;
}

// SaigoNo 0..14 gives 1 page, 15 gives 2, 359 gives 24.
int rirekiPageCount(int SaigoNo) { return SaigoNo < 0 ? 0 : SaigoNo / kRirekiRows + 1; }

std::optional<RirekiState> rirekiPaging(const RirekiState& s, RirekiPage cmd) {
  RirekiState n = s;
  switch (cmd) {
    case RirekiPage::Oldest:
      if (s.SaigoNo == -1) return std::nullopt;
      // The oldest index rounded down to a multiple of 15: SaigoNo 37 gives KuriNo 30 on page 3.
      n.KuriNo = s.SaigoNo / kRirekiRows * kRirekiRows;
      n.page = rirekiPageCount(s.SaigoNo);
      break;
    case RirekiPage::Older:
      // Refused when no record lies past this page: from KuriNo 15, SaigoNo must be at least 30.
      if (s.SaigoNo < s.KuriNo + kRirekiRows) return std::nullopt;
      n.KuriNo = s.KuriNo + kRirekiRows;
      n.page = s.page + 1;
      break;
    case RirekiPage::Newer:
      if (s.KuriNo - kRirekiRows < 0) return std::nullopt;
      n.KuriNo = s.KuriNo - kRirekiRows;
      n.page = s.page - 1;
      break;
    case RirekiPage::Newest:
      // Never refused, even on page 1.
      n.KuriNo = 0;
      n.page = 1;
      break;
  }
  return n;
}

std::array<bool, 4> rirekiButtonsEnabled(const RirekiState& s) {
  // The same tests that refuse Older and Newer, so buttons and keys agree.
  const bool older = s.SaigoNo >= s.KuriNo + kRirekiRows;
  const bool newer = s.KuriNo - kRirekiRows >= 0;
  return {older, older, newer, newer};
}

const char* rirekiTooltip(int button) {
  static constexpr const char* kTips[4] = {"一番古い実績へ [F1]", "ひとつ前の実績へ [F2]", "次の実績へ [F3]",
                                           "一番新しい実績へ [F4]"};
  return button >= 0 && button < 4 ? kTips[button] : "";
}

RirekiRow rirekiRow(const PastTable& t, const RirekiState& s, int start, int i, int gamenSize) {
  RirekiRow row;
  const int r = start + i;
  if (r < 0 || r > kRirekiLastDay) {
    row.date = "-";
    for (RirekiCell& c : row.cells) {
      c.timeText = "-";
      c.timeCentred = true;
      c.levelText = "-";
      c.levelFont = kFontPGothic;
    }
    return row;
  }
  const PastDay& d = t[static_cast<size_t>(r)];
  row.date = d.Hiduke.empty() ? "-" : d.Hiduke;
  for (size_t c = 0; c < 4; ++c) {
    RirekiCell& cell = row.cells[c];
    // A best time of 0 or below means no run in that category, so the cell shows dashes.
    if (d.BestTime[c] > 0) {
      if (d.TopFlag[c] == -1) cell.timeColour = r == s.SaishinTopNo[c] ? kRirekiRed : kRirekiBlue;
      cell.timeText = formatSingle(d.BestTime[c], "#0.000");
      const LevelResult lv = GetLevel(d.BestTime[c]);
      cell.levelText = lv.LevelStr;
      cell.levelFont = lv.LevelFont;
      // Only fixed-pitch levels drop: 30 twips at size 1, 15 at sizes 2 and 3, none otherwise.
      if (lv.LevelFont == kFontGothic) cell.levelDrop = gamenSize == 1 ? 30 : (gamenSize == 2 || gamenSize == 3) ? 15 : 0;
      cell.countShown = true;
      cell.countText = std::to_string(d.RunCount[c]);
    } else {
      cell.timeText = "-";
      cell.timeCentred = true;
      cell.levelText = "-";
      cell.levelFont = kFontPGothic;
    }
  }
  return row;
}

}  // namespace yomi
