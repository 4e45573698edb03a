/*
 * Applies a finished run to the in-memory record tables and to the per-kana and per-word sample
 * files. The row helpers let every function address TimeTable rows by the int row constants. A
 * ten-entry list lives in Lap[0..4] of two neighbouring rows, and tenList, insertTen and
 * setTenList form a read, insert, write-back cycle shared by the speed and lap lists. RankIn,
 * RankInSetName, SpeedTop10Koushin, TopLapKoushin, PoorKoushin and PastKoushin change memory only,
 * while ZenHozon, KanaBetsuKirokuFile and PoorKoushinFile write files. lastCountedWord bounds
 * which words the per-word typings are built from.
 */
#include "main/RecordUpdates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "common/DateTime.h"
#include "common/Files.h"
#include "common/Format.h"
#include "common/RunState.h"

namespace yomi {

namespace {
// The caller keeps i inside the table; the int is only cast to size_t for operator[].
TimeRec& row(TimeTable& t, int i) { return t[static_cast<size_t>(i)]; }
const TimeRec& row(const TimeTable& t, int i) { return t[static_cast<size_t>(i)]; }

// Sums in 64 bits, where two int32 values cannot overflow, then clamps to the int32 range:
// INT32_MAX + 1 stays INT32_MAX instead of wrapping to a negative count.
int32_t addSaturated(int32_t a, int32_t b) {
  int64_t s = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Target offsets of the kinds relative to the best (kinds 1..4), seconds.
constexpr double kBestOffsets[] = {0.0, 0.5, 1.0, 2.0};
}  // namespace

// ---- Ten-entry lists ---------------------------------------------------------

int insertTen(std::array<float, 10>& list, float v, bool descending) {
  // Walks from the top, and the first entry v strictly beats takes it, so equal entries stay above
  // v. Example: ascending {1, 2, 2, 3, ...} with v = 2 passes 1, 2 and 2, beats 3 at index 3 and
  // returns 3.
  for (size_t i = 0; i < list.size(); ++i) {
    if (descending ? v > list[i] : v < list[i]) {
      // Shifts from the bottom up so each entry is copied before it is overwritten; the old tenth
      // entry is lost.
      for (size_t j = list.size() - 1; j > i; --j) list[j] = list[j - 1];
      list[i] = v;
      return static_cast<int>(i);
    }
  }
  return 100;
}

std::array<float, 10> tenList(const TimeTable& t, int firstRow) {
  // Entries 0..4 come from row firstRow and 5..9 from row firstRow + 1; setTenList writes back the
  // same mapping, so a round trip keeps the layout.
  std::array<float, 10> list{};
  for (size_t i = 0; i < 5; ++i) {
    list[i] = row(t, firstRow).Lap[i];
    list[i + 5] = row(t, firstRow + 1).Lap[i];
  }
  return list;
}

void setTenList(TimeTable& t, int firstRow, const std::array<float, 10>& list) {
  for (size_t i = 0; i < 5; ++i) {
    row(t, firstRow).Lap[i] = list[i];
    row(t, firstRow + 1).Lap[i] = list[i + 5];
  }
}

void SpeedTop10Koushin(TimeTable& TimeTbl, const DtldRec& rec0) {
  const BurstSpeeds b = burstSpeeds(rec0);

  // Each list is read, updated and written back in turn; the place is written into the first row's
  // place field before setTenList, which touches only Lap[0..4] and so leaves it intact.
  auto top = tenList(TimeTbl, RowTopSpeed);
  row(TimeTbl, RowTopSpeed).Lap[PlaceField] = static_cast<float>(insertTen(top, b.TopSpeed, true));
  setTenList(TimeTbl, RowTopSpeed, top);

  auto worst = tenList(TimeTbl, RowWorstSpeed);
  row(TimeTbl, RowWorstSpeed).Lap[PlaceField] = static_cast<float>(insertTen(worst, b.WorstSpeed, true));
  setTenList(TimeTbl, RowWorstSpeed, worst);

  auto first = tenList(TimeTbl, RowFirstSpeed);
  // A 0 entry would beat every real first time in the ascending insert and could never be pushed
  // out, so empty entries are raised first.
  for (float& e : first)
    if (e == 0) e = EmptyFirstSpeed;
  row(TimeTbl, RowFirstSpeed).Lap[PlaceField] = static_cast<float>(insertTen(first, b.FirstTime, false));
  setTenList(TimeTbl, RowFirstSpeed, first);
}

void TopLapKoushin(TimeTable& TimeTbl, const TimeRec& Konkai) {
  auto laps = tenList(TimeTbl, RowTopLap);
  // The place each lap takes is discarded; laps go in lap order, so a lap equal to an earlier lap
  // of the same run ends up after it.
  for (float lap : Konkai.Lap) insertTen(laps, lap, false);
  setTenList(TimeTbl, RowTopLap, laps);
}

// ---- Rank-in -------------------------------------------------------------------

RankInResult RankIn(TimeTable& TimeTbl, DtldTable& DtldTbl, const RankInInput& in) {
  RankInResult r;
  r.sngMokuhyou = in.sngMokuhyou;
  const float total = in.Konkai.Total;
  // NaN fails total > 0, so validRun rejects zero, negative, NaN and infinite totals alike.
  const bool validRun = total > 0 && std::isfinite(total);
  // A row 0..99 without a positive time (a damaged or never-reset table) is
  // empty, never a time no run can beat.
  for (int i = 0; i < TopRows; ++i) {
    float& t = row(TimeTbl, i).Total;
    // Writing EmptyTime makes such a row beatable by the slot search below.
    if (!(t > 0) || !std::isfinite(t)) t = EmptyTime;
  }

  // The best run by normalised time (seconds per 400 romaji-equivalent keys).
  TimeRec& best = row(TimeTbl, RowBestNorm);
  if (validRun && in.RomajiSu280 > 0) {
    // Example: 60 s over 280 romaji keys gives 60 * 400 / 280 = 85.71; best.Miss holds the key
    // count of the stored best, so both sides are normalised the same way.
    const double runNorm = static_cast<double>(total) * 400 / in.RomajiSu280;
    const bool noBest = !(best.Total > 0) || best.Miss <= 0;  // Miss <= 0 only in a damaged file
    // Strict comparison: a run with an equal normalised time keeps the stored best.
    if (noBest || static_cast<double>(best.Total) * 400 / best.Miss > runNorm) {
      best.Total = total;
      best.Miss = in.RomajiSu280;
    }
  }

  // Slot: below every row with an equal time.
  if (validRun && total < row(TimeTbl, TopRows - 1).Total) {
    int slot = 0;
    while (slot < TopRows - 1 && !(row(TimeTbl, slot).Total > total)) ++slot;
    r.RankInNo = slot;
    while (r.DouchakuSu < slot && row(TimeTbl, slot - 1 - r.DouchakuSu).Total == total) ++r.DouchakuSu;
    r.Douchaku = r.DouchakuSu > 0;
  }
  DtldTbl[0].JunDate = r.RankInNo - r.DouchakuSu;  // 100 when not placed

  if (r.RankInNo < TopRows) {
    r.shownPlace = r.RankInNo - r.DouchakuSu + 1;
    // Copies from the bottom up so no row is overwritten before it moves; the last top row is
    // dropped.
    for (int i = TopRows - 1; i > r.RankInNo; --i) row(TimeTbl, i) = row(TimeTbl, i - 1);
    TimeRec& mine = row(TimeTbl, r.RankInNo);
    mine = in.Konkai;
    // Name stays empty until RankInSetName fills it after the dialog.
    mine.Name.clear();
    if (in.BackSpaceMode) mine.Tasseibi += " *";
    r.askName = r.RankInNo < 15;

    if (r.RankInNo == 0) {
      r.newFirstPlace = true;
      TimeRec& marker = row(TimeTbl, RowFirstMarker);
      marker.Total = total;
      marker.Miss = FirstPlaceMarker;
      marker.Tasseibi = "200";
      if (in.intMokuhyouShurui >= 1 && in.intMokuhyouShurui <= 4) {
        // Example: kind 2 with total 40.0 uses offset 0.5, giving (40.0 - 0.5) * 0.125 = 4.9375.
        const double offset = kBestOffsets[in.intMokuhyouShurui - 1];
        r.sngMokuhyou = static_cast<float>((static_cast<double>(total) - offset) * 0.125);
        r.mokuhyouChanged = true;
        // The tooltip shows the time to beat just under the new target: 40.0 - 0.001 - 0.5 =
        // 39.499 gives " 39.499秒 ".
        r.mokuhyouTip = " " + formatNumber(static_cast<double>(total) - 0.001 - offset, "#0.000") + "秒 ";
      }
      DtldBestCopy(DtldTbl);
    }
  }

  const int32_t miss = in.Konkai.Miss;
  // A record with no positive TotalTime (empty, or NaN) counts as beaten; otherwise the run must
  // be strictly faster.
  auto slower = [&](const DtldRec& rec) { return !(rec.TotalTime > 0) || total < rec.TotalTime; };
  if (validRun && miss == 0 && slower(DtldTbl[2])) DtldNoMissCopy(DtldTbl, in.today);
  if (validRun && miss >= 1 && miss <= 3 && slower(DtldTbl[3])) DtldFewMissCopy(DtldTbl, in.today);

  r.behindFirst = total - row(TimeTbl, 0).Total;
  r.behind15th = total - row(TimeTbl, 14).Total;
  return r;
}

std::string RankInSetName(TimeTable& TimeTbl, int RankInNo, std::string_view RankInName,
                          int32_t secondsSinceMidnight) {
  // An out-of-range slot such as 100 leaves the table alone, and the name is still returned.
  if (RankInNo >= 0 && RankInNo < TopRows)
    row(TimeTbl, RankInNo).Name = RankInName.empty() ? formatHhMmSs(secondsSinceMidnight) : std::string(RankInName);
  return std::string(RankInName);
}

// ---- Save-all --------------------------------------------------------------------

std::string ZenHozon(const std::filesystem::path& folder, int KategoriNo, TimeTable& TimeTbl, const DtldTable& DtldTbl,
                     const ZenHozonInput& in, const std::function<std::string()>& saveSettings,
                     bool* tablesSaved) {
  TimeRec& target = row(TimeTbl, RowTarget);
  target.Lap[0] = in.sngMokuhyou;
  target.Lap[1] = static_cast<float>(in.intMokuhyouShurui);
  target.Miss = 0;
  row(TimeTbl, RowBestNorm).Name = in.LastName;
  target.Lap[4] = 100;
  if (KategoriNo == 0) {
    row(TimeTbl, RowTopLap).Name = in.strKyuKeisaiMei;
    row(TimeTbl, RowTopLap).Miss = in.lngKyuShinkiKoushin;
  }

  std::string messages;
  // Empty messages are dropped, so the joined result stays "" when every save succeeded.
  auto note = [&](std::string msg) {
    if (msg.empty()) return;
    if (!messages.empty()) messages += "\n";
    messages += msg;
  };
  {
    // The three files are reported as one: one flush of the folder (or of
    // the batch of the caller that reports them).
    FolderSyncBatch folderSync;
    // Both table saves run before either result is consumed, so a failed time table does not stop
    // the detail table from being written.
    std::string top = saveTimeTable(folder, KategoriNo, TimeTbl);
    std::string detail = saveDtldTable(folder, KategoriNo, DtldTbl);
    // Set from the two table results only; a failing settings save does not clear it.
    if (tablesSaved) *tablesSaved = top.empty() && detail.empty();
    note(std::move(top));
    note(std::move(detail));
    if (saveSettings) note(saveSettings());
  }
  return messages;
}

// ---- Per-kana samples --------------------------------------------------------------

namespace {
float sampleSec(float ms) {
  // Example: 0.4 ms gives 0.0004 s, raised to 0.001 s.
  float s = static_cast<float>(ms / 1000.0);
  return s < MinSampleSec ? MinSampleSec : s;
}
// A non-positive MissTime means no miss and stores 0.
float missSec(float ms) { return ms > 0 ? static_cast<float>(ms / 1000.0) : 0.0f; }
}  // namespace

void KanaBetsuKiroku(BptnFile& f, const DtldRec& rec0) {
  for (size_t i = 1; i < RunKeys; ++i) {
    const KanaClass c = KanaBunrui(rec0.Moji[i]);
    const float t = sampleSec(rec0.KeyTime[i]);
    const float m = missSec(rec0.MissTime[i]);
    // One keystroke feeds three tallies with the same sample: its kana slot, its vowel column and
    // its row.
    f.Kana[static_cast<size_t>(c.slot)].push(t, m);
    f.Boin[static_cast<size_t>(c.column)].push(t, m);
    f.Gyou[static_cast<size_t>(c.row)].push(t, m);
  }
}

std::string KanaBetsuKirokuFile(const std::filesystem::path& folder, int KategoriNo, const DtldRec& rec0) {
  // Load, update and save run in that order, so the run's samples are added to those already on
  // disk.
  auto f = std::make_unique<BptnFile>();
  loadBptnFile(folder, KategoriNo, *f);
  KanaBetsuKiroku(*f, rec0);
  return saveBptnFile(folder, KategoriNo, *f);
}

// ---- Per-word samples --------------------------------------------------------------

int lastCountedWord(const DtldRec& rec0) {
  // Scans back from the last position and stops at p = 1, since the word number sits at p - 1. A
  // number outside 0..DtldWords - 1 yields -1, the same as no separator.
  for (int p = RunKeys - 1; p >= 1; --p) {
    if (rec0.GoNo[static_cast<size_t>(p)] != DtldSeparator) continue;
    const int32_t k = rec0.GoNo[static_cast<size_t>(p - 1)];
    return k >= 0 && k < DtldWords ? k : -1;
  }
  return -1;
}

namespace {
// The typings PoorKoushin pushes, in run order.
std::vector<PoorTyping> wordTypings(const DtldRec& rec0, std::span<const int32_t> GokuIdx) {
  std::vector<PoorTyping> out;
  const int K = lastCountedWord(rec0);
  // No completed word means no typing is pushed.
  if (K < 0) return out;

  std::array<double, DtldWords> keyMs{};
  std::array<double, DtldWords> missMs{};
  std::array<int, DtldWords> keys{};
  for (size_t i = 0; i < RunKeys; ++i) {
    const int32_t k = rec0.GoNo[i];
    // Positions whose word number falls outside 0..K are skipped, which leaves out the word cut
    // off by the end of the run.
    if (k < 0 || k > K) continue;
    keyMs[static_cast<size_t>(k)] += rec0.KeyTime[i];
    if (rec0.MissTime[i] > 0) missMs[static_cast<size_t>(k)] += rec0.MissTime[i];
    ++keys[static_cast<size_t>(k)];
  }
  // Run order; a word drawn twice gets one typing per occurrence.
  for (size_t k = 0; k <= static_cast<size_t>(K); ++k) {
    // A word with no counted key, or with no entry in GokuIdx, is skipped.
    if (keys[k] == 0 || k >= GokuIdx.size()) continue;
    const int32_t idx = GokuIdx[k];
    if (idx < 0 || idx >= PoorRecords) continue;
    // Mean per key: three keys of 200, 250 and 300 ms give 750 / 3 / 1000 = 0.25 s; loss divides
    // the miss total by the same count.
    float sec = static_cast<float>(keyMs[k] / keys[k] / 1000);
    if (sec < MinSampleSec) sec = MinSampleSec;
    const float loss = static_cast<float>(missMs[k] / keys[k] / 1000);
    out.push_back({idx, sec, loss});
  }
  return out;
}
}  // namespace

void PoorKoushin(PoorTable& PoorTbl, const DtldRec& rec0, std::span<const int32_t> GokuIdx) {
  // Grows a short table to PoorRecords so every index accepted by wordTypings is in range; a
  // longer table is left as it is.
  if (PoorTbl.size() < static_cast<size_t>(PoorRecords)) PoorTbl.resize(PoorRecords);
  for (const PoorTyping& t : wordTypings(rec0, GokuIdx)) PoorTbl[static_cast<size_t>(t.index)].push(t.sec, t.loss);
}

std::string PoorKoushinFile(const std::filesystem::path& folder, int KategoriNo, const DtldRec& rec0,
                            std::span<const int32_t> GokuIdx) {
  // The same typings as PoorKoushin, handed to pushPoorTypings to apply to the file.
  return pushPoorTypings(folder, KategoriNo, wordTypings(rec0, GokuIdx));
}

// ---- Day record --------------------------------------------------------------------

namespace {
// The folded-day count of the carry record: its leading decimal digits ("" = 0).
int64_t carryDays(std::string_view hiduke) {
  int64_t n = 0;
  for (char ch : hiduke) {
    // Only the leading digits count: "12" gives 12 and "" gives 0.
    if (ch < '0' || ch > '9') break;
    // The cap of 2^50 keeps n * 10 + 9 inside int64 for the next digit, however long the string.
    n = std::min<int64_t>(n * 10 + (ch - '0'), int64_t{1} << 50);
  }
  return n;
}
}  // namespace

void PastKoushin(PastTable& PastTbl, int KategoriNo, float Total, std::string_view Tasseibi, int RankInNo) {
  // The per-day arrays hold four categories; any other number changes nothing.
  if (KategoriNo < 0 || KategoriNo > 3) return;
  const size_t c = static_cast<size_t>(KategoriNo);
  PastDay& today = PastTbl[0];
  if (Tasseibi != today.Hiduke) {
    // The shift below drops record PastCarry - 1, so its counts are folded into the carry record
    // first and the carry's day count grows by one.
    PastDay& oldest = PastTbl[PastCarry - 1];
    PastDay& carry = PastTbl[PastCarry];
    if (!oldest.Hiduke.empty()) {
      // Saturating add: a carry already at INT32_MAX stays there.
      for (size_t k = 0; k < 4; ++k) carry.RunCount[k] = addSaturated(carry.RunCount[k], oldest.RunCount[k]);
      carry.Hiduke = std::to_string(carryDays(carry.Hiduke) + 1);
    }
    // Moves from the oldest end toward record 0 so no record is overwritten before it moves;
    // record 0 is then reset for the new day.
    for (size_t i = PastCarry - 1; i > 0; --i) PastTbl[i] = std::move(PastTbl[i - 1]);
    today = PastDay{};
    today.Hiduke = std::string(Tasseibi);
    today.BestTime[c] = Total;
    today.TopFlag[c] = RankInNo == 0 ? -1 : 0;
    today.RunCount[c] = 1;
    return;
  }
  // A best time of 0 means no run of this category yet that day, so the first run always sets it;
  // after that only a smaller total replaces it.
  if (today.BestTime[c] == 0 || today.BestTime[c] > Total) today.BestTime[c] = Total;
  if (RankInNo == 0) today.TopFlag[c] = -1;
  today.RunCount[c] = addSaturated(today.RunCount[c], 1);
}

}  // namespace yomi
