#pragma once
// The record updates of a finished run, as pure functions over in-memory
// tables. The end-of-run chain calls them in this order:
//   1. DtldSet(DtldTbl[0], run)                      (common/DtldRec.h)
//   2. SpeedTop10Koushin(TimeTbl, DtldTbl[0])
//   3. KanaBetsuKirokuFile(folder, KategoriNo, DtldTbl[0])
//   4. PoorKoushinFile(folder, KategoriNo, DtldTbl[0], run.GokuIdx)
//   5. TopLapKoushin(TimeTbl, run.Konkai)
//   6. RankIn(TimeTbl, DtldTbl, ...); when it says askName, the name dialog
//      (normal mode) and RankInSetName; then the history line and
//      ZenHozon(...); then the return to READY
//   7. the text export
//   8. PastKoushin(PastTbl, ...) and savePastTable(folder, PastTbl)
// Every file function returns "" on success or a message the caller shows.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/Bptn.h"
#include "common/DtldRec.h"
#include "common/PastDay.h"
#include "common/Poor.h"
#include "common/TimeFile.h"
#include "common/TimeRec.h"

namespace yomi {

// ---- Ten-entry lists -------------------------------------------------------

// Inserts v into a list of ten: at the first entry it beats strictly (greater
// when descending, smaller when ascending) it goes in, that entry and the ones
// after it move down one place and the tenth drops out; a value equal to an
// entry goes after it. Returns the 0-based place, or 100 when v beats none.
int insertTen(std::array<float, 10>& list, float v, bool descending);

// The ten entries kept in Lap[0..4] of rows firstRow and firstRow + 1.
std::array<float, 10> tenList(const TimeTable& t, int firstRow);
void setTenList(TimeTable& t, int firstRow, const std::array<float, 10>& list);

// Rows 101..106 from the run in detail record 0 (burstSpeeds of it): the top
// speed into "Top Speed 10", the worst speed into "Worst Speed 10", the first
// keystroke (seconds, at least 0.001) into "First Speed 10" after its 0
// entries became 999; the three place fields Lap[7] of rows 101, 103 and 105
// get the place taken, or 100. Changes TimeTbl in memory only.
void SpeedTop10Koushin(TimeTable& TimeTbl, const DtldRec& rec0);

// Rows 108/109 Lap[0..4] ("TOP Lap 10", seconds, ascending): each of the eight
// laps of the run inserted in lap order. In memory only.
void TopLapKoushin(TimeTable& TimeTbl, const TimeRec& Konkai);

// ---- Rank-in ---------------------------------------------------------------

struct RankInInput {
  TimeRec Konkai;               // Total, Lap, Miss and Tasseibi ("yy.mm.dd") of the run
  int32_t RomajiSu280 = 0;      // romaji-equivalent keystrokes of the run
  bool BackSpaceMode = false;   // the row's Tasseibi gets " *"
  int32_t today = 0;            // day number (from 1899-12-30) for the no-miss / few-miss copies
  int intMokuhyouShurui = 0;    // target kind; 1..4 are relative to the best
  float sngMokuhyou = 0;        // current target, seconds per lap
};

struct RankInResult {
  int RankInNo = 100;     // slot 0..99, 100 = not placed
  int DouchakuSu = 0;     // equal times directly above the slot
  bool Douchaku = false;  // the run ties the row above (for the dialogs; clear it after)
  int shownPlace = 0;     // 1-based place shown: RankInNo - DouchakuSu + 1 (0 when not placed)
  bool askName = false;   // slot 0..14: ask for the name (normal mode), then call RankInSetName
  bool newFirstPlace = false;  // slot 0: row 107 marked and record 1 copied
  // The target after the rank-in; changed only on a new first place with a
  // target relative to the best: (Total - offset) x 0.125.
  float sngMokuhyou = 0;
  bool mokuhyouChanged = false;
  std::string mokuhyouTip;  // tooltip of the target label when it changed: " 49.999秒 "
  // For the result dialog: the run's Total minus row 0's / row 14's Total,
  // seconds (after the insertion; rows 0 and 14 are unchanged unless the run
  // itself took one of the first 15 slots).
  float behindFirst = 0;
  float behind15th = 0;
};

// Everything of the rank-in but the dialog, the history line, the save and the
// return to READY:
//  - row 109 (Total, Miss): the best run by normalised time Total x 400 /
//    RomajiSu280, replaced when the row has no run (Total not above 0, or a
//    damaged row with Miss not above 0) or the run's normalised time is
//    smaller; for every run, placed or not;
//  - the slot (below every equal time) and the tie, rows slot..98 moved down
//    one row and the run written into the slot with Name "" and the date
//    (plus " *" in BackSpace mode);
//  - record 0's JunDate := the first place of the tie group (0-based), or 100;
//  - slot 0: row 107 := marker (Total = the run's, Miss = FirstPlaceMarker,
//    Tasseibi "200"), the target relative to the best, record 0 -> record 1;
//  - record 0 -> record 2 when the run has no miss and record 2 is empty or
//    slower; -> record 3 for one to three misses likewise (strictly faster).
// A run whose Total is not a positive number is not placed; rows 0..99 whose
// Total is not a positive number (damaged, or a table not yet given its empty
// values) are set to 999.9 first.
RankInResult RankIn(TimeTable& TimeTbl, DtldTable& DtldTbl, const RankInInput& in);

// After the name dialog of a slot 0..14: the row's Name := RankInName, or the
// time of day "hh:mm:ss" taken before the dialog when the name is "". Returns
// the new LastName (RankInName as given, also when ""). Compact mode passes
// the old LastName as RankInName.
std::string RankInSetName(TimeTable& TimeTbl, int RankInNo, std::string_view RankInName,
                          int32_t secondsSinceMidnight);

// ---- Save-all ---------------------------------------------------------------

struct ZenHozonInput {
  float sngMokuhyou = 0;          // -> row 100 Lap[0]
  int intMokuhyouShurui = 0;      // -> row 100 Lap[1]
  std::string LastName;           // -> row 109 Name
  std::string strKyuKeisaiMei;    // category 0 only: -> row 108 Name
  int32_t lngKyuShinkiKoushin = 0;  // category 0 only: -> row 108 Miss
};

// Save-all of the current category: rows 100, 108 (category 0) and 109 from
// the input, then "Time<code>.log", then "Dtld<code>.log", then the settings
// file through saveSettings when given (it returns "" or a message; the caller
// sets the window position fields before). Every file is attempted even when
// one fails; the result joins the failure messages with "\n", "" when all
// succeeded. *tablesSaved (when given) tells whether both record files were
// written, the files the result windows read.
[[nodiscard]] std::string ZenHozon(const std::filesystem::path& folder, int KategoriNo, TimeTable& TimeTbl,
                                   const DtldTable& DtldTbl, const ZenHozonInput& in,
                                   const std::function<std::string()>& saveSettings = {}, bool* tablesSaved = nullptr);

// ---- Per-kana samples -------------------------------------------------------

// The smallest sample stored for a keystroke (seconds): a keystroke timed at
// 0 ms would store the empty value 0 and hide the older samples.
inline constexpr float MinSampleSec = 0.001f;

// Pushes one sample per position 1..279 of the run (position 0 runs from the
// start signal and is not sampled) into the kana slot, vowel column and row of
// rec0.Moji[i]: time KeyTime/1000 s (at least 0.001), miss MissTime/1000 s
// when MissTime > 0, else 0.
void KanaBetsuKiroku(BptnFile& f, const DtldRec& rec0);
// The same on "Bptn<code>.log": read, update, write (62,800 bytes).
[[nodiscard]] std::string KanaBetsuKirokuFile(const std::filesystem::path& folder, int KategoriNo, const DtldRec& rec0);

// ---- Per-word samples -------------------------------------------------------

// The run's last completely typed word: the word before the last separator
// among positions 0..279; -1 when no word was completed.
int lastCountedWord(const DtldRec& rec0);

// For each counted word k = 0..K in run order, pushes into record GokuIdx[k] a
// typing: Sec = (sum of KeyTime over the positions with GoNo k) / n / 1000,
// Loss = (sum of MissTime > 0 over them) / n / 1000, n = their number (the
// Space after the word does not count); Sec at least 0.001. A word that occurs
// twice adds a typing per occurrence. Word indexes outside 0..3500 are skipped.
void PoorKoushin(PoorTable& PoorTbl, const DtldRec& rec0, std::span<const int32_t> GokuIdx);
[[nodiscard]] std::string PoorKoushinFile(const std::filesystem::path& folder, int KategoriNo, const DtldRec& rec0,
                                          std::span<const int32_t> GokuIdx);

// ---- Day record -------------------------------------------------------------

// Records one finished run of category KategoriNo with total Total (seconds)
// on day Tasseibi (Konkai's "yy.mm.dd", without the BackSpace mark), RankInNo
// from the rank-in (0 = a new first place; a tie for first is 1): a day other than record 0's starts a new
// record 0 (folding record 359 into the carry record 360 when it is used, and
// moving every record one place older); the same day keeps the best time,
// sets TopFlag -1 when RankInNo is 0 and counts the run. In memory; the
// caller writes the table with savePastTable.
void PastKoushin(PastTable& PastTbl, int KategoriNo, float Total, std::string_view Tasseibi, int RankInNo);

}  // namespace yomi
