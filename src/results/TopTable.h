#pragma once
// The top-15 table of a category and the ten-entry strip under it: every
// caption, tool tip, colour, font, alignment and underline the window shows,
// and what its keys and its timer change. The window copies the cells after
// each call.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/Geometry.h"
#include "common/TimeFile.h"

namespace yomi {

inline constexpr int kTopShown = 15;    // rows 0..14 of the top table
inline constexpr int kTopColumns = 14;  // rank, name, time, level, laps 1..8, misses, date
inline constexpr int kStripEntries = 10;

enum TopColumn : int { ColRank = 0, ColName, ColTime, ColLevel, ColLap1, ColMiss = ColLap1 + 8, ColDate };

inline constexpr int32_t kTopRed = 0x0000FF;
inline constexpr int32_t kTopWhite = 0xFFFFFF;
inline constexpr int32_t kTopMissColour = 0x000080;
inline constexpr int32_t kRankDesignColour = 0x800000;  // rank cells below the filled rows
inline constexpr int32_t kTopWindowText = -1;              // the desktop's window-text colour
inline constexpr int32_t kPointColour = 0x400000;       // the point value
inline constexpr int32_t kPossibleColour = 0x400040;    // "Possible" and its level

struct TopCell {
  std::string text;
  std::string toolTip;
  int32_t colour = 0;  // 0xBBGGRR, or kTopWindowText
  std::string font;    // font name
  CellAlign align = CellAlign::Left;
  bool underline = false;
  bool nudged = false;  // a level in the fixed-pitch font sits lower by the size's nudge
  friend bool operator==(const TopCell&, const TopCell&) = default;
};

struct StripEntry {
  std::string text;
  int32_t colour = 0;
  std::string font;
  CellAlign align = CellAlign::Right;
  friend bool operator==(const StripEntry&, const StripEntry&) = default;
};

enum class StripList : uint8_t { TopLap, TopSpeed, WorstSpeed, FirstSpeed };
const char* stripCaption(StripList l);  // "TOP Lap 10", ...

inline constexpr const char* kNoEntry = "-    ";  // an empty entry among values

class TopTable {
 public:
  // The opening: raw is the category's top-table file as read; the run just
  // finished is marked when !TopFromMenu and RankInNo is a row 0..14.
  TopTable(const TimeTable& raw, int KategoriNo, bool TopFromMenu, int RankInNo);

  const TimeTable& TopTbl() const { return m_tbl; }
  int32_t kategoriColour() const { return m_iro; }
  const std::string& kategoriName() const { return m_name; }
  int filledRows() const { return m_filled; }

  // ---- the table
  const TopCell& cell(int row, int column) const { return m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)]; }
  const std::string& timeHeader() const { return m_timeHeader; }  // "Time" / "Speed"
  bool SpeedView() const { return m_speedView; }

  // ---- the strip
  StripList list() const { return m_list; }
  const char* listCaption() const { return stripCaption(m_list); }
  const StripEntry& entry(int i) const { return m_entries[static_cast<size_t>(i)]; }
  const std::string& entryRank(int i) const { return m_ranks[static_cast<size_t>(i)]; }
  bool LvView() const { return m_lvView; }
  bool levelsKeyShown() const { return m_list != StripList::FirstSpeed; }  // [F3] and its button
  const std::string& possibleText() const { return m_possible; }
  const std::string& possibleLevel() const { return m_possibleLevel; }
  const std::string& possibleFont() const { return m_possibleFont; }

  // The point value shown at the bottom right.
  const std::string& pointValue() const { return m_points; }

  // ---- actions
  void TimeSpeedKirikae();  // F1
  void Top10Kirikae();      // F2
  void levelsKey();         // F3: values <-> levels
  // One 100 ms step of the colour sweep along the new row; false once the
  // sweep has ended (or there is none).
  bool sweepStep();
  bool sweeping() const { return m_sweepTick >= 0 && m_sweepTick < kSweepSteps; }
  int SweepTick() const { return m_sweepTick; }
  static constexpr int kSweepSteps = 28;

  // Whether OK opens the detail window of the run just finished first.
  bool okOpensDetail(bool ShousaiNashi) const { return !ShousaiNashi && !m_fromMenu; }

 private:
  void TopHyouji();
  void LapLvHyouji();
  void Top10Atai();
  void Top10Lv();
  void entryRanks();
  void showListValues();
  void markListPlace();
  bool hasNewRow() const { return !m_fromMenu && m_rankInNo >= 0 && m_rankInNo < kTopShown; }
  float listValue(int i) const;
  int listRow() const;

  TimeTable m_tbl;
  int m_kategori = 0;
  int32_t m_iro = 0;
  std::string m_name;
  bool m_fromMenu = true;
  int m_rankInNo = 100;
  int m_filled = 0;

  std::array<std::array<TopCell, kTopColumns>, kTopShown> m_cells{};
  std::string m_timeHeader = "Time";
  bool m_speedView = false;
  int m_sweepTick = -1;

  StripList m_list = StripList::TopLap;
  std::array<StripEntry, kStripEntries> m_entries{};
  std::array<std::string, kStripEntries> m_ranks{};
  std::array<float, kStripEntries> m_top10Val{};      // TOP Lap 10 as stored
  std::array<int32_t, kStripEntries> m_top10Iro{};    // entry colours after the opening's marks
  float m_possibleSum = 0;
  bool m_lvView = false;
  std::string m_possible, m_possibleLevel, m_possibleFont;
  std::string m_points;
};

}  // namespace yomi
