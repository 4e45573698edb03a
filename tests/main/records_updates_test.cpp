// The record updates of a finished run: ten-entry lists, rank-in, save-all,
// per-kana and per-word samples, day records.
#include <gtest/gtest.h>

#include "TempFolderTest.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "common/FileRead.h"
#include "common/Kategori.h"
#include "common/RunState.h"
#include "common/WholeFile.h"
#include "main/RecordUpdates.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

// A laid-out and typed run: the words' readings (one kana per string), each
// followed by a Space, cut at 280 keystrokes; every keystroke takes msPerKey.
struct TypedRun {
  std::unique_ptr<RunState> run = std::make_unique<RunState>();
  std::unique_ptr<DtldTable> dtld = std::make_unique<DtldTable>();
  // Record 0 is the detail record that typeRun builds with DtldSet; the other records stay empty
  // until a test fills them.
  DtldRec& rec0() { return (*dtld)[0]; }
};

// Each word occurrence takes the first empty GokuTbl slot, so slot k is the k-th word drawn, even
// when the same word comes round again: with kWords, slot 3 is the second "w0". Words are laid out
// whole until the position reaches RunKeys, and each is followed by a Space position marked
// SeparatorWord.
TypedRun typeRun(const std::vector<std::vector<std::string>>& words, int msPerKey = 100) {
  TypedRun t;
  RunState& r = *t.run;
  int p = 0;
  for (size_t w = 0; p < RunKeys; w = (w + 1) % words.size()) {
    int slot = static_cast<int>(r.GokuTbl.size());
    for (int s = 0; s < 201; ++s)
      if (r.GokuTbl[static_cast<size_t>(s)].empty()) {
        slot = s;
        break;
      }
    // The name and GokuIdx (100 + word number) are what the detail copy and the per-word tests
    // read back, e.g. Goku[1] == "w1" and record 100 in the word sample file.
    r.GokuTbl[static_cast<size_t>(slot)] = "w" + std::to_string(w);
    r.GokuIdx[static_cast<size_t>(slot)] = static_cast<int32_t>(100 + w);
    for (const std::string& kana : words[w]) {
      r.strMoji[static_cast<size_t>(p)] = kana;
      r.GoNoTbl[static_cast<size_t>(p++)] = slot;
    }
    r.strMoji[static_cast<size_t>(p)] = "_";
    r.GoNoTbl[static_cast<size_t>(p++)] = SeparatorWord;
  }
  // Readings start at 5000 ms and step by msPerKey, so every position's key time is msPerKey
  // unless a test shifts a reading afterwards.
  r.ToutatsuJikoku[0] = 5000;
  for (size_t i = 1; i <= RunKeys; ++i) r.ToutatsuJikoku[i] = r.ToutatsuJikoku[i - 1] + msPerKey;
  for (size_t i = 0; i < RunKeys; ++i) r.MissJikoku[i] = 1000;  // an older run's misses: negative MissTime
  // The 28 s total is a value no rank-in test run uses, so a detail record with TotalTime 28 can
  // only be a copy of record 0.
  r.Konkai.Total = 28.0f;
  r.Konkai.Lap.fill(3.5f);
  // Builds record 0 from the readings now; tests that change the RunState call DtldSet again.
  DtldSet(t.rec0(), r);
  return t;
}

// With each Space, one cycle is 3 + 3 + 4 = 10 keystrokes, so 280 keystrokes are 28 whole cycles:
// か at positions 0, 10, 20, and so on.
const std::vector<std::vector<std::string>> kWords = {{"か", "き"}, {"っ", "た"}, {"ー", "ス", "゛"}};

// A zero table with the empty values set, so rows 0..99 carry EmptyTime rather than zero totals.
TimeTable emptyTable() {
  TimeTable t{};
  TimeTblEmptyValues(t);
  return t;
}

// Gives each test the temporary folder dir.
class UpdateFolder : public TempFolderTest {};
}  // namespace

TEST(DetailRecord, DtldSetTakesTheRunFromTheClockReadings) {
  TypedRun t = typeRun(kWords, 100);
  RunState& r = *t.run;
  r.ToutatsuJikoku[6] += 40;         // position 5 took 140 ms, position 6 60 ms
  r.MissJikoku[6] = r.ToutatsuJikoku[6] + 30;  // a miss 30 ms after reaching position 6
  r.strKeyPtn[1] = "１";
  r.Konkai.Miss = 1;
  DtldRec& rec = t.rec0();
  // A position past the run: the last check shows DtldSet leaves it as it was.
  rec.Moji[300] = "kept";
  DtldSet(rec, r);
  EXPECT_EQ(rec.KeyTime[5], 140.0f);
  EXPECT_EQ(rec.KeyTime[6], 60.0f);
  EXPECT_EQ(rec.MissTime[6], 30.0f);
  // Position 7 keeps the older miss reading (1000 ms, before its 5500 ms arrival), so its miss
  // time is negative.
  EXPECT_LT(rec.MissTime[7], 0.0f);
  EXPECT_EQ(rec.Moji[3], "っ");
  // The Space's SeparatorWord in the RunState is stored as DtldSeparator in the record.
  EXPECT_EQ(rec.GoNo[2], DtldSeparator);
  // Position 3 (っ) belongs to the second word drawn, slot 1.
  EXPECT_EQ(rec.GoNo[3], 1);
  EXPECT_EQ(rec.KeyPtn[1], "１");
  EXPECT_EQ(rec.Goku[1], "w1");
  EXPECT_EQ(rec.TotalTime, 28.0f);
  EXPECT_EQ(rec.LapTime[7], 3.5f);
  EXPECT_EQ(rec.MissCount, 1);
  EXPECT_EQ(rec.Moji[300], "kept");
}

// ---- Ten-entry lists ----------------------------------------------------------

TEST(TenEntryLists, Insertion) {
  // place is the index the value takes, or 100 when it does not enter; after is the list once
  // insertTen returns.
  struct Case {
    std::array<float, 10> list;
    float v;
    bool descending;
    int place;
    std::array<float, 10> after;
  };
  // Values equal to the last entry (50 descending, 10 ascending) do not enter, because an equal
  // value goes below the stored one and falls off the end; 9.5 ascending takes place 9 and pushes
  // 10 out.
  const Case cases[] = {
      // equal to place 3 and above place 4: goes to place 4, below the equal one
      {{900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 600, true, 4, {900, 800, 700, 600, 600, 500, 400, 300, 200, 100}},
      {{900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 50, true, 100, {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}},
      {{900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 950, true, 0, {950, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, false, 100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9.5f, false, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 9.5f}},
  };
  // Each case works on a copy so the expected lists stay as written.
  for (const Case& c : cases) {
    auto list = c.list;
    EXPECT_EQ(insertTen(list, c.v, c.descending), c.place) << c.v;
    EXPECT_EQ(list, c.after) << c.v;
  }
}

TEST(TenEntryLists, FirstRunEntersEveryListAtPlaceZero) {
  TypedRun t = typeRun(kWords, 100);
  t.rec0().KeyTime[0] = 0;   // first keystroke in 0 ms counts as 0.001 s
  t.rec0().KeyTime[20] = 0;  // the fastest window sums to 1300 ms
  TimeTable tbl = emptyTable();
  SpeedTop10Koushin(tbl, t.rec0());
  const BurstSpeeds b = burstSpeeds(t.rec0());
  // 840000 is 14 keys times 60000 ms a minute. The window holding position 20 sums to 13 × 100 =
  // 1300 ms, about 646 keys a minute, and the slowest window of 1400 ms gives 600.
  EXPECT_EQ(b.TopSpeed, static_cast<float>(840000.0 / 1300));
  EXPECT_EQ(b.WorstSpeed, 600.0f);
  EXPECT_EQ(b.FirstTime, 0.001f);
  EXPECT_EQ(tenList(tbl, RowTopSpeed)[0], b.TopSpeed);
  EXPECT_EQ(tenList(tbl, RowWorstSpeed)[0], b.WorstSpeed);
  const auto first = tenList(tbl, RowFirstSpeed);
  EXPECT_EQ(first[0], 0.001f);
  // Only one run has been entered, so places 1..9 keep the empty value.
  EXPECT_EQ(first[9], EmptyFirstSpeed);
  // Lap[7] of a list's row holds the place the run took, 0 here for all three lists.
  for (int r : {RowTopSpeed, RowWorstSpeed, RowFirstSpeed}) EXPECT_EQ(tbl[static_cast<size_t>(r)].Lap[7], 0.0f);

  TimeRec konkai;
  konkai.Lap = {3.5f, 3.25f, 3.75f, 3.0f, 3.5f, 3.5f, 4.0f, 3.125f};
  TopLapKoushin(tbl, konkai);
  // The eight laps sorted ascending, the three equal 3.5 s laps kept side by side, with two places
  // left empty.
  EXPECT_EQ(tenList(tbl, RowTopLap),
            (std::array<float, 10>{3.0f, 3.125f, 3.25f, 3.5f, 3.5f, 3.5f, 3.75f, 4.0f, EmptyTopLap, EmptyTopLap}));

  // The same run again: equal values go after the stored ones.
  SpeedTop10Koushin(tbl, t.rec0());
  // The equal top speed is placed below the stored one, at place 1.
  EXPECT_EQ(tbl[RowTopSpeed].Lap[7], 1.0f);
}

TEST(TenEntryLists, WindowTypedInZeroMsDoesNotPinAnInfiniteSpeed) {
  TypedRun t = typeRun(kWords, 100);
  // Fourteen zero key times make one whole window sum to 0 ms; burstSpeeds counts that sum as 1
  // ms, giving 840000 rather than an infinite speed.
  for (size_t i = 30; i < 44; ++i) t.rec0().KeyTime[i] = 0;
  const BurstSpeeds b = burstSpeeds(t.rec0());
  EXPECT_EQ(b.minSumMs, 1.0);
  EXPECT_EQ(b.TopSpeed, 840000.0f);
}

TEST(TenEntryLists, RunBelowAllEntriesLeavesTheListAndSaysNoPlace) {
  TypedRun t = typeRun(kWords, 100);  // 600 keystrokes per minute everywhere
  TimeTable tbl = emptyTable();
  std::array<float, 10> full;
  full.fill(700);
  // Every entry at 700 is faster than the run's 600 everywhere, so nothing can enter.
  setTenList(tbl, RowTopSpeed, full);
  SpeedTop10Koushin(tbl, t.rec0());
  EXPECT_EQ(tenList(tbl, RowTopSpeed), full);
  EXPECT_EQ(tbl[RowTopSpeed].Lap[7], NoPlace);
}

// ---- Rank-in -----------------------------------------------------------------

namespace {
// Rows 0..99 at 30, 31, ... seconds, with the given overrides.
TimeTable tableOfTimes(std::initializer_list<std::pair<int, float>> overrides, int rowsUsed = 100) {
  // Rows from rowsUsed to 99 keep the empty values from emptyTable.
  TimeTable t = emptyTable();
  for (int i = 0; i < rowsUsed; ++i) {
    t[static_cast<size_t>(i)].Total = 30.0f + static_cast<float>(i);
    t[static_cast<size_t>(i)].Name = "r" + std::to_string(i);
  }
  for (auto [i, v] : overrides) t[static_cast<size_t>(i)].Total = v;
  return t;
}

// today is stored as the JunDate of the no-miss and few-miss copies; RomajiSu280 of 400 makes the
// normalised time equal to the total.
RankInInput runOf(float total, int miss = 5) {
  RankInInput in;
  in.Konkai.Total = total;
  in.Konkai.Lap.fill(total / 8);
  in.Konkai.Miss = miss;
  in.Konkai.Tasseibi = "14.01.13";
  in.RomajiSu280 = 400;
  in.today = 41652;
  return in;
}
}  // namespace

TEST(RankIn, SlotTieAndPlace) {
  // slot is RankInNo, douchakuSu the number of equal rows, and junDate what record 0 gets as
  // JunDate.
  struct Case {
    const char* what;
    TimeTable table;
    float total;
    int slot, douchakuSu, shownPlace, junDate;
    bool askName, newFirst;
  };
  // From the cases: a tie goes below the equal rows, while shownPlace and junDate name the first
  // equal row (rows 4..6 at 34 s give slot 7, place 5, JunDate 4); slot 100 means no entry, with
  // place 0 and JunDate 100; slot 15 asks no name, while slots 0 to 7 do.
  const Case cases[] = {
      {"empty table", emptyTable(), 50, 0, 0, 1, 0, true, true},
      {"equal to first place", tableOfTimes({}), 30, 1, 1, 1, 0, true, false},
      {"equal to row 14", tableOfTimes({}), 44, 15, 1, 15, 14, false, false},
      {"rows 4,5,6 equal", tableOfTimes({{4, 34}, {5, 34}, {6, 34}}), 34, 7, 3, 5, 4, true, false},
      {"between rows", tableOfTimes({}), 30.5f, 1, 0, 2, 1, true, false},
      {"equal to row 99", tableOfTimes({}), 129, 100, 0, 0, 100, false, false},
      {"slower than row 99", tableOfTimes({}), 200, 100, 0, 0, 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimeTable tbl = c.table;
    auto dtld = std::make_unique<DtldTable>();
    const RankInResult r = RankIn(tbl, *dtld, runOf(c.total));
    EXPECT_EQ(r.RankInNo, c.slot);
    EXPECT_EQ(r.DouchakuSu, c.douchakuSu);
    EXPECT_EQ(r.Douchaku, c.douchakuSu > 0);
    EXPECT_EQ(r.shownPlace, c.shownPlace);
    EXPECT_EQ((*dtld)[0].JunDate, c.junDate);
    EXPECT_EQ(r.askName, c.askName);
    EXPECT_EQ(r.newFirstPlace, c.newFirst);
    // Only a new first place writes FirstPlaceMarker into the marker row's Miss.
    EXPECT_EQ(tbl[RowFirstMarker].Miss, c.newFirst ? FirstPlaceMarker : 0);
    // When the run does not enter, rows 0..99 are unchanged.
    if (c.slot == 100) {
      for (size_t i = 0; i < 100; ++i) EXPECT_EQ(tbl[i], c.table[i]);
    } else {
      EXPECT_EQ(tbl[static_cast<size_t>(c.slot)].Total, c.total);
      EXPECT_EQ(tbl[static_cast<size_t>(c.slot)].Name, "");
      // the rows below moved down one, the old row 99 dropped out
      EXPECT_EQ(tbl[static_cast<size_t>(c.slot) + 1], c.table[static_cast<size_t>(c.slot)]);
      EXPECT_EQ(tbl[99], c.table[98]);
    }
  }
}

TEST(RankIn, NewFirstPlaceMarksTheTableCopiesTheBestAndMovesARelativeTarget) {
  struct Case {
    int kind;
    float before, after;
    const char* tip;
  };
  // Kind 1 sets the per-lap target to the new best over eight laps, 40 × 0.125 = 5; kinds 3 and 4
  // first take 1 and 2 s off the best (4.875 and 4.75). The tip shows that total less 0.001 s.
  const Case cases[] = {
      {0, 6.0f, 6.0f, ""},  // a level target stays
      {1, 6.0f, static_cast<float>(40.0 * 0.125), " 39.999秒 "},
      {3, 6.0f, static_cast<float>((40.0 - 1.0) * 0.125), " 38.999秒 "},
      {4, 6.0f, static_cast<float>((40.0 - 2.0) * 0.125), " 37.999秒 "},
  };
  for (const Case& c : cases) {
    // Only row 0 is used, at 41 s, so a 40 s run takes slot 0.
    TimeTable tbl = tableOfTimes({{0, 41.0f}}, 1);
    TypedRun t = typeRun(kWords);
    RankInInput in = runOf(40.0f);
    in.intMokuhyouShurui = c.kind;
    in.sngMokuhyou = c.before;
    const RankInResult r = RankIn(tbl, *t.dtld, in);
    ASSERT_EQ(r.RankInNo, 0);
    EXPECT_EQ(r.sngMokuhyou, c.after) << c.kind;
    EXPECT_EQ(r.mokuhyouChanged, c.kind != 0);
    EXPECT_EQ(r.mokuhyouTip, c.tip);
    // The marker row takes the new best total and "200" in Tasseibi, as usedTimeFile writes it.
    EXPECT_EQ(tbl[RowFirstMarker].Total, 40.0f);
    EXPECT_EQ(tbl[RowFirstMarker].Tasseibi, "200");
    EXPECT_EQ((*t.dtld)[1].TotalTime, 28.0f);  // record 0 copied to record 1
    EXPECT_EQ((*t.dtld)[1].KeyPtn, (*t.dtld)[0].KeyPtn);
  }
}

TEST(RankIn, NoMissAndFewMissBestsReplaceOnlyStrictlyFasterRuns) {
  struct Case {
    int miss;
    float rec2, rec3, total;
    bool copy2, copy3;
  };
  // Record 2 is the no-miss best and record 3 the few-miss best, which takes 1 to 3 misses but not
  // 4. A zero TotalTime counts as empty; an equal time (50 against 50) does not replace.
  const Case cases[] = {
      {0, 0, 0, 50, true, false},  {0, 45, 0, 50, false, false}, {0, 50, 0, 50, false, false},
      {0, 55, 0, 50, true, false}, {3, 0, 55, 50, false, true},  {1, 0, 0, 50, false, true},
      {4, 0, 0, 50, false, false},
  };
  for (const Case& c : cases) {
    TimeTable tbl = tableOfTimes({});
    TypedRun t = typeRun(kWords);
    DtldTable& d = *t.dtld;
    d[2].TotalTime = c.rec2;
    d[3].TotalTime = c.rec3;
    // The copies must leave KeyPtn alone; the loop below checks it is still "kept".
    d[2].KeyPtn[0] = d[3].KeyPtn[0] = "kept";
    d[0].Moji[350] = "x";  // positions 280..399 go with the no-miss / few-miss copies
    RankIn(tbl, d, runOf(c.total, c.miss));
    // 28 s is record 0's total from typeRun, so a record holding it was copied.
    const bool copied2 = d[2].TotalTime == 28.0f, copied3 = d[3].TotalTime == 28.0f;
    EXPECT_EQ(copied2, c.copy2) << c.miss << " " << c.rec2;
    EXPECT_EQ(copied3, c.copy3) << c.miss << " " << c.rec3;
    for (int k : {2, 3}) {
      const DtldRec& rec = d[static_cast<size_t>(k)];
      if (rec.TotalTime != 28.0f) continue;
      EXPECT_EQ(rec.JunDate, 41652);
      EXPECT_EQ(rec.KeyPtn[0], "kept");
      EXPECT_EQ(rec.Moji[350], "x");
      EXPECT_EQ(rec.Goku, d[0].Goku);
    }
  }
}

TEST(RankIn, NormalisedBestInRow109) {
  // The best row's Miss holds the keystroke count of its run. Times are brought to 400 keystrokes,
  // so 50 s over 500 counts as 40; a stored row with zero count is replaced, and a run with zero
  // count never enters.
  struct Case {
    const char* what;
    float bestTotal;
    int32_t bestMiss;
    float total;
    int32_t romaji;
    float wantTotal;
    int32_t wantMiss;
  };
  const Case cases[] = {
      {"no best yet", 0, 0, 50, 500, 50, 500},
      {"damaged row: time without keystrokes", 40, 0, 50, 500, 50, 500},
      {"better normalised time", 50, 400, 50, 500, 50, 500},    // 40 per 400 keys beats 50
      {"equal keeps the older", 40, 400, 50, 500, 40, 400},     // 40 == 40
      {"worse", 30, 400, 50, 500, 30, 400},
      {"run without a count", 30, 400, 20, 0, 30, 400},
  };
  for (const Case& c : cases) {
    TimeTable tbl = tableOfTimes({});
    tbl[RowBestNorm].Total = c.bestTotal;
    tbl[RowBestNorm].Miss = c.bestMiss;
    auto dtld = std::make_unique<DtldTable>();
    RankInInput in = runOf(c.total);
    in.RomajiSu280 = c.romaji;
    RankIn(tbl, *dtld, in);
    EXPECT_EQ(tbl[RowBestNorm].Total, c.wantTotal) << c.what;
    EXPECT_EQ(tbl[RowBestNorm].Miss, c.wantMiss) << c.what;
  }
}

TEST(RankIn, BackSpaceModeMarksTheRowAndTheNameRule) {
  TimeTable tbl = tableOfTimes({});
  auto dtld = std::make_unique<DtldTable>();
  RankInInput in = runOf(35.5f);
  in.BackSpaceMode = true;
  // 35.5 s lies between row 5 (35 s) and row 6 (36 s), so the run takes slot 6.
  RankInResult r = RankIn(tbl, *dtld, in);
  ASSERT_EQ(r.RankInNo, 6);
  EXPECT_EQ(tbl[6].Tasseibi, "14.01.13 *");
  EXPECT_EQ(tbl[6].Miss, 5);

  // An empty name is stored as the clock time from the seconds given, 72907 s giving "20:15:07",
  // and the call returns the empty name.
  EXPECT_EQ(RankInSetName(tbl, 6, "", 20 * 3600 + 15 * 60 + 7), "");
  EXPECT_EQ(tbl[6].Name, "20:15:07");
  EXPECT_EQ(RankInSetName(tbl, 6, "みなも", 0), "みなも");
  EXPECT_EQ(tbl[6].Name, "みなも");
}

TEST(RankIn, TableWithoutEmptyValuesIsNotFrozenByZeroRows) {
  // Zero totals must not count as times faster than every run; the 50 s run goes below the two
  // real rows, and row 99 then holds EmptyTime.
  TimeTable tbl{};  // as read from a short file: rows 2..99 zero
  tbl[0].Total = 40;
  tbl[1].Total = 45;
  auto dtld = std::make_unique<DtldTable>();
  const RankInResult r = RankIn(tbl, *dtld, runOf(50));
  EXPECT_EQ(r.RankInNo, 2);
  EXPECT_EQ(tbl[99].Total, EmptyTime);
}

// ---- Save-all --------------------------------------------------------------------

TEST_F(UpdateFolder, ZenHozonWritesTheFixedRowsThenBothFilesThenTheSettings) {
  // k is the category, and the fixed rows differ between category 0 and 1.
  for (int k : {0, 1}) {
    TimeTable tbl = emptyTable();
    tbl[108].Name = "old";
    tbl[108].Miss = 1;
    auto dtld = std::make_unique<DtldTable>();
    (*dtld)[0].TotalTime = 33;
    // The input lands in row 100 (Lap 0 and 1, with Lap 4 read back as 100), in row 109's name,
    // and for category 0 only in row 108's name with its Miss cleared.
    ZenHozonInput in{4.5f, 3, "みなも", "handle", 0};
    std::vector<std::string> order;
    // The settings callback runs once, after the detail file exists, and its message becomes
    // ZenHozon's return value.
    const std::string msg = ZenHozon(dir, k, tbl, *dtld, in, [&] {
      order.push_back(fs::exists(dir / kategoriFileName("Dtld", k)) ? "after" : "before");
      return std::string("settings failed");
    });
    EXPECT_EQ(msg, "settings failed");
    EXPECT_EQ(order, std::vector<std::string>{"after"});

    const TimeTable back = loadTimeTable(dir, k);
    EXPECT_EQ(back[100].Lap[0], 4.5f);
    EXPECT_EQ(back[100].Lap[1], 3.0f);
    EXPECT_EQ(back[100].Lap[4], 100.0f);
    EXPECT_EQ(back[109].Name, "みなも");
    EXPECT_EQ(back[108].Name, k == 0 ? "handle" : "old");
    EXPECT_EQ(back[108].Miss, k == 0 ? 0 : 1);
    EXPECT_EQ(back[0].Total, EmptyTime);
    auto d2 = std::make_unique<DtldTable>();
    loadDtldTable(dir, k, *d2);
    EXPECT_EQ((*d2)[0].TotalTime, 33.0f);
  }
}

TEST_F(UpdateFolder, ZenHozonReportsAFailedWrite) {
  // A regular file in place of the folder, so writing either file inside it fails.
  fs::path blocked = dir / "blocked";
  ASSERT_EQ(writeWholeFile(blocked, "x"), "");
  TimeTable tbl = emptyTable();
  auto dtld = std::make_unique<DtldTable>();
  const std::string msg = ZenHozon(blocked, 0, tbl, *dtld, {});
  // Both file names in the message show that the second write is still tried after the first
  // fails.
  EXPECT_NE(msg.find("TimeKHJK.log"), std::string::npos) << msg;
  EXPECT_NE(msg.find("DtldKHJK.log"), std::string::npos) << msg;
}

// ---- Per-kana samples ----------------------------------------------------------------

TEST(KanaSamples, Classification) {
  struct Case {
    // cls is the kana slot, its column and its row, e.g. っ at slot 60, column 3, row 12.
    const char* ch;
    KanaClass cls;
  };
  // Katakana share the hiragana slots; a voiced kana, an empty string, ヴ and a lone UTF-8 lead
  // byte all fall into the catch-all slot 100, column 5, row 15, which Space uses too.
  const Case cases[] = {
      {"あ", {0, 0, 0}},   {"オ", {4, 4, 0}},    {"っ", {60, 3, 12}}, {"ッ", {60, 3, 12}}, {"つ", {17, 2, 3}},
      {"ゆ", {36, 2, 7}},  {"ら", {40, 0, 8}},   {"を", {46, 5, 9}},  {"ン", {47, 5, 9}},  {"ぉ", {54, 4, 10}},
      {"ャ", {55, 0, 11}}, {"゛", {65, 5, 13}}, {"゜", {66, 5, 13}}, {"ー", {70, 5, 14}}, {"_", {100, 5, 15}},
      {"が", {100, 5, 15}}, {"", {100, 5, 15}},  {"ヴ", {100, 5, 15}}, {"\xE3", {100, 5, 15}},
  };
  for (const Case& c : cases) EXPECT_EQ(KanaBunrui(c.ch), c.cls) << c.ch;
}

TEST(KanaSamples, RunAddsOneSamplePerPositionOneTo279) {
  TypedRun t = typeRun(kWords, 100);
  DtldRec& rec = t.rec0();
  // positions: 0 か 1 き 2 _ 3 っ 4 た 5 _ 6 ー 7 ス 8 ゛ 9 _ 10 か ...
  rec.KeyTime[3] = 0;      // っ typed in 0 ms: stored as 0.001 s
  rec.MissTime[3] = 250;   // a miss 0.25 s after reaching it
  rec.KeyTime[0] = 777;    // position 0 is never sampled
  auto f = std::make_unique<BptnFile>();
  // Adds one sample per position 1 to 279 to the kana slot, the column and the row records of its
  // character.
  KanaBetsuKiroku(*f, rec);

  size_t kana = 0, boin = 0, gyou = 0;
  for (const auto& r : f->Kana) kana += r.count();
  for (const auto& r : f->Boin) boin += r.count();
  for (const auto& r : f->Gyou) gyou += r.count();
  // 28 cycles of か き _ っ た _ ー ス ゛ _: 84 Spaces, of which slot 100 keeps
  // its newest 50; the column and row records have room for all.
  EXPECT_EQ(boin, 279u);
  EXPECT_EQ(gyou, 279u);
  EXPECT_EQ(kana, 279u - 84 + 50);
  EXPECT_EQ(f->Gyou[15].count(), 84u);
  // Column 5 takes the 84 Spaces, the 28 ゛ and the 28 ー, 140 in all.
  EXPECT_EQ(f->Boin[5].count(), 84u + 28 + 28);
  // っ: slot 60, column 3, row 12 — its first occurrence is the oldest sample.
  const size_t n = f->Kana[60].count();
  ASSERT_EQ(n, 28u);
  // Samples are stored newest first, so index n − 1 is the oldest, the っ at position 3.
  EXPECT_EQ(f->Kana[60].Time[n - 1], 0.001f);
  EXPECT_EQ(f->Kana[60].Miss[n - 1], 0.25f);
  EXPECT_EQ(f->Kana[60].Miss[0], 0.0f);  // negative MissTime: no miss
  EXPECT_EQ(f->Kana[60].Time[0], 0.1f);
  EXPECT_EQ(f->Gyou[12].count(), 28u);
  EXPECT_EQ(f->Kana[17].count(), 0u);  // not つ
  // か at position 0 is skipped: 27 of its 28 occurrences sampled.
  EXPECT_EQ(f->Kana[5].count(), 27u);
  // Time[26] is the oldest kept, the か at position 10.
  EXPECT_EQ(f->Kana[5].Time[26], 0.1f);
  // ス counts as す; ゛ has a slot of its own.
  EXPECT_EQ(f->Kana[12].count(), 28u);
  EXPECT_EQ(f->Kana[65].count(), 28u);

  // Capacity: a further run pushes the oldest samples out.
  KanaBetsuKiroku(*f, rec);
  // The second run adds 28 more, 56 in all; the kana record keeps 50, so the six oldest, the 0.001
  // s sample among them, are gone.
  EXPECT_EQ(f->Kana[60].count(), 50u);
  EXPECT_EQ(f->Kana[60].Time[49], 0.1f);
  // Column and row records hold 200 and 100: 280 column-5 samples and 168 Space samples are cut to
  // those sizes.
  EXPECT_EQ(f->Boin[5].count(), 200u);
  EXPECT_EQ(f->Gyou[15].count(), 100u);
}

TEST_F(UpdateFolder, KanaSampleFileIsCreatedAtItsFullSize) {
  TypedRun t = typeRun(kWords);
  EXPECT_EQ(KanaBetsuKirokuFile(dir, 1, t.rec0()), "");
  // Category 1 names the file BptnKTKK.log, and the file is written at its full 62800 bytes even
  // though it did not exist before.
  EXPECT_EQ(fs::file_size(dir / "BptnKTKK.log"), 62800u);
  auto f = std::make_unique<BptnFile>();
  loadBptnFile(dir, 1, *f);
  EXPECT_EQ(f->Kana[60].count(), 28u);
}

// ---- Per-word samples ---------------------------------------------------------------

TEST(WordSamples, ExampleWordAndCountedWords) {
  // Word 0 of 4 kana typed in 0.20, 0.25, 0.50, 0.25 s with a miss 0.40 s after
  // reaching its third position; then 3-kana words at 0.1 s a key to the end.
  TypedRun t = typeRun({{"あ", "い", "う", "え"}, {"か", "き", "く"}});
  DtldRec& rec = t.rec0();
  rec.KeyTime[0] = 200;
  rec.KeyTime[1] = 250;
  rec.KeyTime[2] = 500;
  rec.KeyTime[3] = 250;
  rec.MissTime[2] = 400;
  rec.MissTime[4] = 300;  // a miss on the Space counts for no word
  // Slot k maps to word record 1000 + k, so word 0 is record 1000.
  std::vector<int32_t> idx(201);
  for (int k = 0; k < 201; ++k) idx[static_cast<size_t>(k)] = 1000 + k;
  PoorTable tbl(PoorRecords);
  PoorKoushin(tbl, rec, idx);

  // Word 0's 1200 ms over 4 kana gives 0.3 s a key, and its 0.4 s miss over 4 kana gives 0.1 s of
  // loss.
  EXPECT_EQ(tbl[1000].Sec[0], 0.3f);
  EXPECT_EQ(tbl[1000].Loss[0], 0.1f);
  EXPECT_EQ(tbl[1000].Sec[1], 0.0f);
  // 280 = 31 pairs of 9 keystrokes (279) + the first kana of a 63rd word:
  // words 0..61 complete, word 62 cut off.
  EXPECT_EQ(lastCountedWord(rec), 61);
  EXPECT_EQ(tbl[1061].Sec[0], 0.1f);
  // Slot 62, cut off by the end of the run, adds nothing to record 1062.
  EXPECT_EQ(tbl[1062].Sec[0], 0.0f);
}

TEST(WordSamples, LastWordEndingOnKeystroke280GetsNothing) {
  // 5 kana + Space = 6 keystrokes: 46 words fill 276, the 47th ends at 280.
  TypedRun t = typeRun({{"あ", "い", "う", "え", "お"}});
  ASSERT_EQ(t.rec0().GoNo[279], 46);
  // Word 46 still runs at position 279, the last keystroke, so 45 is the last word counted.
  EXPECT_EQ(lastCountedWord(t.rec0()), 45);
}

TEST(WordSamples, AWordDrawnTwiceAddsATypingPerOccurrenceInRunOrder) {
  TypedRun t = typeRun({{"あ", "い"}});
  std::vector<int32_t> idx(201, 7);  // every slot drew word 7
  idx[0] = 8;
  t.rec0().KeyTime[3] = 0;  // word 1 typed 0 + 100 ms: 0.05 s a key
  t.rec0().KeyTime[4] = 100;
  t.rec0().KeyTime[6] = 0;  // word 2 in 0 ms: at least 0.001
  t.rec0().KeyTime[7] = 0;
  PoorTable tbl(PoorRecords);
  PoorKoushin(tbl, t.rec0(), idx);
  // Slot 0 drew word 8, so record 8 holds word 0's single typing.
  EXPECT_EQ(tbl[8].Sec[0], 0.1f);
  // words 1..92 are word 7: the last ten typings kept, newest first; word 2's
  // 0.001 and word 1's 0.05 were pushed out by the later ones.
  EXPECT_EQ(tbl[7].Sec, (std::array<float, 10>{0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}));

  TypedRun u = typeRun({{"あ", "い"}});
  // Only slots 0..2 draw word 7, so its record gets exactly three typings; the other slots go to
  // record 3000.
  std::vector<int32_t> few(201, 3000);
  for (size_t k = 0; k < 3; ++k) few[k] = 7;
  // Word 0 takes positions 0 and 1, word 1 positions 3 and 4, word 2 positions 6 and 7 at the
  // default 100 ms.
  u.rec0().KeyTime[0] = u.rec0().KeyTime[1] = 0;
  u.rec0().KeyTime[3] = 100;
  u.rec0().KeyTime[4] = 0;
  PoorTable t2(PoorRecords);
  PoorKoushin(t2, u.rec0(), few);
  EXPECT_EQ(t2[7].Sec[0], 0.1f);     // word 2
  EXPECT_EQ(t2[7].Sec[1], 0.05f);    // word 1
  EXPECT_EQ(t2[7].Sec[2], 0.001f);   // word 0, typed in 0 ms
  EXPECT_EQ(t2[7].Sec[3], 0.0f);
}

TEST_F(UpdateFolder, WordSampleFileIsCreatedAtItsFullSize) {
  TypedRun t = typeRun(kWords);
  // Slot 0's GokuIdx is 100 (100 + word 0), so record 100 receives word 0's typings.
  std::vector<int32_t> idx(t.run->GokuIdx.begin(), t.run->GokuIdx.end());
  EXPECT_EQ(PoorKoushinFile(dir, 2, t.rec0(), idx), "");
  // Category 2 names the file PoorKNJK.log, written at its full 280080 bytes.
  EXPECT_EQ(fs::file_size(dir / "PoorKNJK.log"), 280080u);
  EXPECT_EQ(loadPoorTable(dir, 2)[100].Sec[0], 0.1f);
}

TEST_F(UpdateFolder, WordSampleFileUpdatedInPlaceAsThroughTheTable) {
  // Missing, short, whole and overlong files: the file gets what decoding,
  // PoorKoushin and encoding give.
  TypedRun t = typeRun(kWords);
  std::vector<int32_t> idx(t.run->GokuIdx.begin(), t.run->GokuIdx.end());
  idx[1] = 3500;  // the last record
  idx[2] = 3501;  // past the records: skipped
  std::string whole(PoorFileBytes, '\0');
  // Bytes cycling through 0..250, so a byte written in the wrong place shows in the comparison.
  for (size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<char>(i % 251);
  // No file, a 1000-byte file, a whole file, and a whole file with 40 extra bytes.
  const std::string before[] = {"", whole.substr(0, 1000), whole, whole + std::string(40, '\x7F')};
  const fs::path file = dir / "PoorKTKK.log";
  for (size_t c = 0; c < std::size(before); ++c) {
    fs::remove(file);
    if (c > 0) {
      ASSERT_EQ(writeWholeFile(file, before[c]), "");
    }
    PoorTable expected = decodePoorTable(before[c]);
    PoorKoushin(expected, t.rec0(), idx);
    EXPECT_EQ(PoorKoushinFile(dir, 1, t.rec0(), idx), "") << c;
    // The file equals the encoded table, so the overlong file is cut to the table's size and the
    // short one grows to it.
    EXPECT_EQ(readWholeFile(file), encodePoorTable(expected)) << c;
  }
}

// ---- Day record --------------------------------------------------------------------

TEST(DayRecord, FirstRunsOfADayAndTheNextDay) {
  PastTable t{};
  // A day's first run opens record 0 with its date, best time, flag and a count of 1 in its
  // category.
  PastKoushin(t, 1, 52.3f, "14.01.13", 0);
  EXPECT_EQ(t[0].Hiduke, "14.01.13");
  EXPECT_EQ(t[0].BestTime, (std::array<float, 4>{0, 52.3f, 0, 0}));
  EXPECT_EQ(t[0].TopFlag, (std::array<int16_t, 4>{0, -1, 0, 0}));
  EXPECT_EQ(t[0].RunCount, (std::array<int32_t, 4>{0, 1, 0, 0}));
  EXPECT_EQ(t[1], PastDay{});

  PastKoushin(t, 1, 55.0f, "14.01.13", 1);  // slower, a tie for first place: no flag change
  PastKoushin(t, 0, 60.0f, "14.01.13", 3);
  // Category 0 keeps the faster of 60 and 58 s and counts both runs.
  PastKoushin(t, 0, 58.0f, "14.01.13", 1);
  EXPECT_EQ(t[0].BestTime, (std::array<float, 4>{58.0f, 52.3f, 0, 0}));
  EXPECT_EQ(t[0].TopFlag, (std::array<int16_t, 4>{0, -1, 0, 0}));
  EXPECT_EQ(t[0].RunCount, (std::array<int32_t, 4>{2, 2, 0, 0}));

  const PastDay yesterday = t[0];
  // A new date moves every record down one place and opens a fresh record 0.
  PastKoushin(t, 3, 70.0f, "14.01.14", 5);
  EXPECT_EQ(t[1], yesterday);
  EXPECT_EQ(t[0].Hiduke, "14.01.14");
  EXPECT_EQ(t[0].RunCount, (std::array<int32_t, 4>{0, 0, 0, 1}));
  EXPECT_EQ(t[0].TopFlag[3], 0);
  // Each of the two dates adds its 8 bytes to the empty file, 16 in all.
  EXPECT_EQ(encodePastTable(t).size(), EmptyPastFileBytes + 16);
}

TEST(DayRecord, The361stDayFoldsTheOldestIntoTheCarryRecord) {
  PastTable t{};
  // 360 days fill records 0..359, newest first; record 360 stays the empty carry.
  for (int d = 0; d < 360; ++d) PastKoushin(t, d % 4, 50, "d" + std::to_string(d), 0);
  EXPECT_EQ(t[359].Hiduke, "d0");
  EXPECT_EQ(t[360], PastDay{});

  PastKoushin(t, 2, 50, "d360", 1);
  // The carry's date counts the days folded in, and their runs are added to its counts; best times
  // are not carried.
  EXPECT_EQ(t[360].Hiduke, "1");
  EXPECT_EQ(t[360].RunCount, (std::array<int32_t, 4>{1, 0, 0, 0}));  // d0 was a category-0 day
  EXPECT_EQ(t[360].BestTime, (std::array<float, 4>{}));
  EXPECT_EQ(t[359].Hiduke, "d1");
  EXPECT_EQ(t[0].Hiduke, "d360");

  for (int d = 361; d < 372; ++d) PastKoushin(t, 1, 50, "d" + std::to_string(d), 1);
  EXPECT_EQ(t[360].Hiduke, "12");
  // Days d0 to d11 are folded in, three of each category (d % 4) with one run each.
  EXPECT_EQ(t[360].RunCount, (std::array<int32_t, 4>{3, 3, 3, 3}));
}

TEST(DayRecord, DateSetBackStartsANewRecordInFront) {
  PastTable t{};
  PastKoushin(t, 0, 50, "14.01.14", 1);
  // A date earlier than record 0's opens a new record in front rather than matching any older
  // record.
  PastKoushin(t, 0, 50, "14.01.12", 1);
  EXPECT_EQ(t[0].Hiduke, "14.01.12");
  EXPECT_EQ(t[1].Hiduke, "14.01.14");
}
