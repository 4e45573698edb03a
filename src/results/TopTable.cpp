/*
 * Builds every cell of a category's top-15 table and its ten-entry strip, then changes them for
 * the F1, F2 and F3 keys and the sweep timer. The constructor clears empty totals and lays out the
 * design cells. It then fills the rows with TopHyouji, builds the TOP Lap 10 strip with its
 * "Possible" sum, and marks the new run's laps. m_top10Val and m_top10Iro keep the TOP Lap values
 * and colours, so later strip views can restore them. Top10Kirikae cycles through four lists via
 * showListValues, markListPlace and entryRanks. sweepStep runs a 28-step colour sweep along the
 * new run's row.
 */
#include "results/TopTable.h"

#include <cmath>

#include "common/Format.h"
#include "common/Kategori.h"
#include "common/Level.h"
#include "common/Points.h"

namespace yomi {

namespace {

// A level shown in the fixed-pitch font (the Z, X and S ranges) sits lower.
bool nudgedFont(const std::string& font) { return font != kFontPGothic; }

// A total that is no run (an empty row, or a file never written) shows no speed.
bool isEmptyTotal(float total) { return total == EmptyTime || !(total > 0) || !std::isfinite(total); }

// The level of a total as its tool tip shows it (three decimals).
LevelResult levelOfShownTotal(float total) {
  // The total is formatted to three decimals and parsed back before grading, so the level matches
  // the tool tip: 45.1234 is graded as 45.123.
  return GetLevel(static_cast<float>(Val(formatSingle(total, "#00.000"))));
}

}  // namespace

const char* stripCaption(StripList l) {
  switch (l) {
    case StripList::TopLap: return "TOP Lap 10";
    case StripList::TopSpeed: return "Top Speed 10";
    case StripList::WorstSpeed: return "Worst Speed 10";
    case StripList::FirstSpeed: return "First Speed 10";
  }
  return "";
}

TopTable::TopTable(const TimeTable& raw, int KategoriNo, bool TopFromMenu, int RankInNo)
    : m_tbl(raw), m_fromMenu(TopFromMenu), m_rankInNo(RankInNo) {
  // An invalid category number uses category 0's colour and name.
  m_kategori = isValidKategori(KategoriNo) ? KategoriNo : 0;
  m_iro = kKategori[static_cast<size_t>(m_kategori)].colour;
  m_name = kKategori[static_cast<size_t>(m_kategori)].name;
  // A row without a time is empty (a file never written holds zeros there).
  // Lap lists are taken as stored unless the table never held a run.
  const bool noRun = !isRunTime(m_tbl[0].Total);
  for (int r = 0; r < TopRows; ++r) {
    float& total = m_tbl[static_cast<size_t>(r)].Total;
    if (noRun || !isRunTime(total)) total = EmptyTime;
  }
  if (noRun)
    for (int row : {RowTopLap, RowTopLap + 1})
      for (int i = 0; i < 5; ++i)
        if (m_tbl[static_cast<size_t>(row)].Lap[static_cast<size_t>(i)] == 0)
          m_tbl[static_cast<size_t>(row)].Lap[static_cast<size_t>(i)] = EmptyTopLap;

  // The cells as designed, captions empty; rank cell r shows r + 1.
  for (int r = 0; r < kTopShown; ++r) {
    auto& row = m_cells[static_cast<size_t>(r)];
    row[ColRank] = {std::to_string(r + 1), "", kRankDesignColour, kFontPGothic, CellAlign::Centre};
    row[ColName] = {"", "", m_iro, kFontGothic, CellAlign::Left};
    row[ColTime] = {"", "", kTopWindowText, kFontPGothic, CellAlign::Right};
    row[ColLevel] = {"", "", m_iro, kFontPGothic, CellAlign::Centre};
    for (int k = 0; k < 8; ++k) row[static_cast<size_t>(ColLap1 + k)] = {"", "", m_iro, kFontPGothic, CellAlign::Right};
    row[ColMiss] = {"", "", kTopMissColour, kFontPGothic, CellAlign::Right};
    row[ColDate] = {"", "", m_iro, kFontPGothic, CellAlign::Left};
  }

  TopHyouji();
  // The sweep starts only when there is a new row; otherwise m_sweepTick stays -1 and sweeping()
  // is false.
  if (hasNewRow()) m_sweepTick = 0;

  // The strip: TOP Lap 10 with "Possible".
  for (int i = 0; i < kStripEntries; ++i)
    m_top10Val[static_cast<size_t>(i)] = m_tbl[static_cast<size_t>(RowTopLap + i / 5)].Lap[static_cast<size_t>(i % 5)];
  m_possibleSum = 0;
  for (int i = 0; i < kStripEntries; ++i) {
    const float v = m_top10Val[static_cast<size_t>(i)];
    m_entries[static_cast<size_t>(i)] = {v > 99 ? kNoEntry : formatSingle(v, "#0.000"), m_iro, kFontPGothic,
                                         CellAlign::Right};
    // "Possible" is the sum of the first eight strip entries, one per lap of a run.
    if (i < 8) m_possibleSum += v;
  }
  entryRanks();
  m_possible = formatSingle(m_possibleSum, "#0.000");
  const LevelResult pl = GetLevel(m_possibleSum);
  m_possibleLevel = pl.LevelStr;
  m_possibleFont = pl.LevelFont;

  // Lap cells equal to an all-time lap are underlined, whatever the view.
  for (int r = 0; r < kTopShown; ++r)
    for (int k = 0; k < 8; ++k)
      for (float v : m_top10Val)
        if (m_tbl[static_cast<size_t>(r)].Lap[static_cast<size_t>(k)] == v)
          m_cells[static_cast<size_t>(r)][static_cast<size_t>(ColLap1 + k)].underline = true;

  // The new run's laps: each marks the first equal entry not marked yet.
  if (hasNewRow()) {
    // Each strip value can be marked by only one lap. Example: two new laps of 10.500 with 10.500
    // at entries 3 and 4 turn both entries red.
    std::array<float, kStripEntries> unmarked = m_top10Val;
    for (float lap : m_tbl[static_cast<size_t>(m_rankInNo)].Lap) {
      for (int i = 0; i < kStripEntries; ++i) {
        if (unmarked[static_cast<size_t>(i)] == lap) {
          m_entries[static_cast<size_t>(i)].colour = kTopRed;
          unmarked[static_cast<size_t>(i)] = 0;  // a second equal lap marks the next entry
          break;
        }
      }
    }
  }
  // Saved so that returning to TOP Lap 10 (showListValues, Top10Lv) restores the red marks after
  // other lists reset the colours.
  for (int i = 0; i < kStripEntries; ++i) m_top10Iro[static_cast<size_t>(i)] = m_entries[static_cast<size_t>(i)].colour;

  // The points come from row 0's total.
  m_points = std::to_string(categoryPoints(m_kategori, m_tbl[0].Total));
}

void TopTable::TopHyouji() {
  // m_filled ends as the index of the first row without a name, or 15. The rank colour is set
  // before the break, so that first empty row's rank also takes the category colour.
  m_filled = kTopShown;
  for (int r = 0; r < kTopShown; ++r) {
    auto& row = m_cells[static_cast<size_t>(r)];
    const TimeRec& t = m_tbl[static_cast<size_t>(r)];
    row[ColRank].colour = m_iro;
    if (t.Name.empty()) {
      m_filled = r;
      break;
    }
    row[ColName].text = t.Name;
    row[ColName].colour = m_iro;
    row[ColTime].text = formatSingle(t.Total, "#00.0");
    row[ColTime].toolTip = formatSingle(t.Total, "#00.000");
    const LevelResult lv = levelOfShownTotal(t.Total);
    row[ColLevel].text = lv.LevelStr;
    row[ColLevel].font = lv.LevelFont;
    row[ColLevel].nudged = nudgedFont(lv.LevelFont);
    row[ColLevel].colour = m_iro;
    for (int k = 0; k < 8; ++k) {
      TopCell& c = row[static_cast<size_t>(ColLap1 + k)];
      const float lap = t.Lap[static_cast<size_t>(k)];
      c.text = formatSingle(lap, "#0.0");
      c.toolTip = formatSingle(lap, "#0.000");
      c.nudged = false;
      c.colour = m_iro;
      c.align = CellAlign::Right;
      c.font = kFontPGothic;
    }
    row[ColMiss].text = std::to_string(t.Miss);
    row[ColDate].text = t.Tasseibi;
    row[ColDate].colour = m_iro;
  }
  // Equal totals share the rank of the first of them; empty rows show their own.
  m_cells[0][ColRank].text = "1";
  for (int r = 1; r < kTopShown; ++r) {
    const float total = m_tbl[static_cast<size_t>(r)].Total;
    m_cells[static_cast<size_t>(r)][ColRank].text =
        total == m_tbl[static_cast<size_t>(r - 1)].Total && total < 999
            ? m_cells[static_cast<size_t>(r - 1)][ColRank].text
            : std::to_string(r + 1);
  }
  // This runs after every refill, so the new row stays red when F1 switches back to time.
  if (hasNewRow())
    for (TopCell& c : m_cells[static_cast<size_t>(m_rankInNo)]) c.colour = kTopRed;
}

void TopTable::LapLvHyouji() {
  for (int r = 0; r < m_filled; ++r) {
    for (int k = 0; k < 8; ++k) {
      TopCell& c = m_cells[static_cast<size_t>(r)][static_cast<size_t>(ColLap1 + k)];
      // A lap is graded as eight laps of that time, i.e. a whole run. For example, a 5.2 lap is
      // graded as 41.6.
      const LevelResult lv = GetLevel(8 * m_tbl[static_cast<size_t>(r)].Lap[static_cast<size_t>(k)]);
      c.text = lv.LevelStr;
      c.font = lv.LevelFont;
      c.align = CellAlign::Centre;
      c.nudged = nudgedFont(lv.LevelFont);
    }
  }
}

void TopTable::TimeSpeedKirikae() {
  if (!m_speedView) {
    for (int r = 0; r < kTopShown; ++r) {
      const float total = m_tbl[static_cast<size_t>(r)].Total;
      m_cells[static_cast<size_t>(r)][ColTime].text =
          r < m_filled && !isEmptyTotal(total) ? formatSingle(16800.0f / total, "#00.0") : "";
    }
    m_speedView = true;
    m_timeHeader = "Speed";
    LapLvHyouji();
  } else {
    // Rows below the filled ones stay empty, as at the opening.
    for (int r = 0; r < kTopShown; ++r) m_cells[static_cast<size_t>(r)][ColTime].text.clear();
    m_speedView = false;
    m_timeHeader = "Time";
    // TopHyouji refills the times and puts the lap values back in place of the levels.
    TopHyouji();
  }
}

bool TopTable::sweepStep() {
  if (!sweeping()) return false;
  const int t = m_sweepTick;
  // Ticks 0..13 turn columns 0..13 white one at a time, and ticks 14..27 turn them red again from
  // left to right.
  if (t < 14)
    m_cells[static_cast<size_t>(m_rankInNo)][static_cast<size_t>(t)].colour = kTopWhite;
  else
    m_cells[static_cast<size_t>(m_rankInNo)][static_cast<size_t>(t - 14)].colour = kTopRed;
  ++m_sweepTick;
  // Returns false on the step that finishes tick 27.
  return sweeping();
}

// ---- the strip -------------------------------------------------------------------

int TopTable::listRow() const {
  switch (m_list) {
    case StripList::TopSpeed: return RowTopSpeed;
    case StripList::WorstSpeed: return RowWorstSpeed;
    case StripList::FirstSpeed: return RowFirstSpeed;
    case StripList::TopLap: break;
  }
  // TopLap breaks out of the switch and falls through to RowTopLap.
  return RowTopLap;
}

float TopTable::listValue(int i) const {
  return m_tbl[static_cast<size_t>(listRow() + i / 5)].Lap[static_cast<size_t>(i % 5)];
}

void TopTable::entryRanks() {
  m_ranks[0] = "1";
  for (int i = 1; i < kStripEntries; ++i) {
    const std::string& a = m_entries[static_cast<size_t>(i)].text;
    // Ranks compare the shown texts, so entries that look equal share a rank. Each kNoEntry keeps
    // its own rank.
    m_ranks[static_cast<size_t>(i)] = a == m_entries[static_cast<size_t>(i - 1)].text && a != kNoEntry
                                          ? m_ranks[static_cast<size_t>(i - 1)]
                                          : std::to_string(i + 1);
  }
}

void TopTable::showListValues() {
  for (int i = 0; i < kStripEntries; ++i) {
    StripEntry& e = m_entries[static_cast<size_t>(i)];
    const float v = listValue(i);
    switch (m_list) {
      case StripList::TopLap:
        e.text = v > 99 ? kNoEntry : formatSingle(v, "#0.000");
        // Only TOP Lap sets colours here; for the other lists, the caller's reset to the category
        // colour stands.
        e.colour = m_top10Iro[static_cast<size_t>(i)];
        break;
      case StripList::TopSpeed:
      case StripList::WorstSpeed:
        e.text = v == 0 ? kNoEntry : formatSingle(v, "#0.0");
        break;
      case StripList::FirstSpeed:
        e.text = v == EmptyFirstSpeed || v == 0 ? kNoEntry : formatSingle(v, "#0.000");
        break;
    }
  }
}

void TopTable::markListPlace() {
  // From the menu there is no new run to mark. TOP Lap marks come from m_top10Iro instead.
  if (m_fromMenu || m_list == StripList::TopLap) return;
  // A damaged place field outside 0..9 marks nothing.
  const int place = storedInt(m_tbl[static_cast<size_t>(listRow())].Lap[PlaceField], 0, kStripEntries - 1, -1);
  if (place >= 0) m_entries[static_cast<size_t>(place)].colour = kTopRed;
}

void TopTable::Top10Kirikae() {
  // Switching lists always returns to the values view.
  m_lvView = false;
  for (StripEntry& e : m_entries) {
    e.colour = m_iro;
    e.align = CellAlign::Right;
    e.font = kFontPGothic;
  }
  switch (m_list) {
    case StripList::TopLap: m_list = StripList::TopSpeed; break;
    case StripList::TopSpeed: m_list = StripList::WorstSpeed; break;
    case StripList::WorstSpeed: m_list = StripList::FirstSpeed; break;
    case StripList::FirstSpeed: m_list = StripList::TopLap; break;
  }
  showListValues();
  markListPlace();
  // Ranks are recomputed after showListValues because they compare the new texts.
  entryRanks();
}

void TopTable::levelsKey() {
  // First Speed 10 has no levels; the key changes nothing there.
  if (m_list == StripList::FirstSpeed) return;
  // Each press toggles between the values view and the levels view of the current list.
  if (m_lvView) {
    m_lvView = false;
    Top10Atai();
  } else {
    m_lvView = true;
    Top10Lv();
  }
}

void TopTable::Top10Atai() {
  for (StripEntry& e : m_entries) {
    e.colour = m_iro;
    e.align = CellAlign::Right;
    e.font = kFontPGothic;
  }
  showListValues();
  markListPlace();
}

void TopTable::Top10Lv() {
  for (int i = 0; i < kStripEntries; ++i) {
    StripEntry& e = m_entries[static_cast<size_t>(i)];
    e.align = CellAlign::Centre;
    const float v = listValue(i);
    if (m_list == StripList::TopLap) e.colour = m_top10Iro[static_cast<size_t>(i)];
    // An entry of 0 shows "-" but keeps its previous font.
    if (v == 0) {
      e.text = "-";
      continue;
    }
    // TOP Lap values are graded as eight such laps. Speeds are turned back into a total by 16800 /
    // v, so 400 is graded as 42.0.
    const LevelResult lv = GetLevel(m_list == StripList::TopLap ? 8 * v : 16800.0f / v);
    e.text = lv.LevelStr;
    e.font = lv.LevelFont;
  }
  // The place mark is applied after the levels, so it overrides the colours set above.
  markListPlace();
}

}  // namespace yomi
