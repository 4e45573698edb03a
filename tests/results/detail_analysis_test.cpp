/*
 * Checks the detail window's analysis of one typing run: captions and record slots per mode, the
 * character grid with its tooltips and colours, times, levels and speed units, the fastest and
 * slowest 14-key windows, good, bad and slow items, places against the best lists, pace
 * predictions, percentages, and how damaged records and files are refused. Runs come from makeRun
 * and are then edited key by key, after which finishRun must be called again so the total, laps
 * and miss count match the edited times. The local analyse puts a run into the table slot its mode
 * reads and passes the table to analyseDetail, optionally with best lists built from emptyTop.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "TempFolderTest.h"
#include "common/Format.h"
#include "common/Level.h"
#include "common/WholeFile.h"
#include "results/DetailAnalysis.h"
#include "results/DetailRun.h"

using namespace yomi;

namespace {

// Words of four kana: 4 keys + separator = 5 positions a word, 56 words.
const std::vector<std::string> kWords{"あいうえ", "かきくけ", "さしすせ", "たちつて"};

struct Opened {
  std::unique_ptr<DtldTable> file = std::make_unique<DtldTable>();
  std::unique_ptr<TimeTable> top = std::make_unique<TimeTable>();
};

// Puts the run in the slot the mode reads unless record overrides it; every other slot stays
// default-built. The 4 is the whole-record count: DamagedRecordsAreRefusedOrReadSafely shows
// record 1 refused with a count of 1 and read with 2, so with 4 each slot 0..3 counts as read.
DetailAnalysis analyse(const DtldRec& run, int mode = 0, const TimeTable* top = nullptr, bool commandLine = false,
                       int record = -1) {
  auto file = std::make_unique<DtldTable>();
  const int rec = record >= 0 ? record : detailRecordIndex(mode);
  (*file)[static_cast<size_t>(rec)] = run;
  DetailInput in;
  in.shousaiMode = mode;
  in.commandLine = commandLine;
  return analyseDetail(*file, 4, rec, in, top);
}

// Best lists with nothing in them, so any place or mark must come from entries a test sets. Rows
// 0..99 hold totals; rows 108 and 109 hold the best laps five per row (Lap[1] of 108 is place 2,
// Lap[3] of 109 is place 9), and rows 105 and 106 hold first-keystroke times the same way (Lap[4]
// of 106 is place 10). Other rows keep their default values.
std::unique_ptr<TimeTable> emptyTop() {
  auto t = std::make_unique<TimeTable>();
  for (int i = 0; i < 100; ++i) (*t)[static_cast<size_t>(i)].Total = EmptyTime;
  for (int i = 0; i < 5; ++i) {
    (*t)[108].Lap[static_cast<size_t>(i)] = EmptyTopLap;
    (*t)[109].Lap[static_cast<size_t>(i)] = EmptyTopLap;
    (*t)[105].Lap[static_cast<size_t>(i)] = EmptyFirstSpeed;
    (*t)[106].Lap[static_cast<size_t>(i)] = EmptyFirstSpeed;
  }
  return t;
}

}  // namespace

// Captions are compared exactly, so the spacing inside the brackets, which for category 3 differs
// between modes, is pinned as well; the command-line flag appends the replay-file suffix.
TEST(DetailCaption, ModesCategoriesAndCommandLine) {
  struct Case {
    int mode, kategori;
    bool cl;
    const char* caption;
  } cases[] = {
      {ShousaiJustRun, 0, false, "記録詳細 〔 基本常用語 〕"},
      {ShousaiLast, 1, false, "前回の記録詳細 〔 カタカナ語 〕"},
      {ShousaiBest, 2, false, "最高記録詳細 〔 漢　字 〕"},
      {ShousaiLast, 3, false, "前回の記録詳細 〔 慣用句・ことわざ〕"},
      {ShousaiJustRun, 3, false, "記録詳細 〔 慣用句・ことわざ〕"},
      {ShousaiNoMiss, 3, false, "ノーミス最高記録詳細 〔 慣用句・ことわざ 〕"},
      {ShousaiFewMiss, 0, false, "1-3ミス最高記録詳細 〔 基本常用語 〕"},
      {ShousaiBest, 1, true, "最高記録詳細 〔 カタカナ語 〕 - 外部リプレイファイル"},
  };
  for (const Case& c : cases) EXPECT_EQ(detailCaption(c.mode, c.kategori, c.cl), c.caption) << c.mode;
  // Each mode reads its own record slot: the run just typed 0, the best 1, no-miss 2, one to three
  // misses 3.
  EXPECT_EQ(detailRecordIndex(ShousaiJustRun), 0);
  EXPECT_EQ(detailRecordIndex(ShousaiNoMiss), 2);
  EXPECT_EQ(detailRecordIndex(ShousaiFewMiss), 3);
  EXPECT_EQ(detailRecordIndex(ShousaiBest), 1);
}

TEST(DetailCaption, CommandLineCategoryFromTheName) {
  struct Case {
    const char* file;
    int kategori;
  } cases[] = {{"/x/DtldKTKK.log", 1}, {"/x/DTLDKNJK.LOG", 2}, {"a/DtldKTWK.log", 3},
               {"DtldKHJK.log", 0},    {"/x/dtldktkk.log", -1}, {"/x/DtldKTKK.LOG", -1}};
  // The category comes from the file name alone, whatever folder comes before it; an
  // all-lower-case name, or an upper-case extension on the mixed-case name, gives -1.
  for (const Case& c : cases) EXPECT_EQ(commandLineKategori(c.file), c.kategori) << c.file;
  // With a replay file named, the caption takes that file's category and timeFile stays empty.
  const DetailSource s = detailSource("/prog", 1, 0, "/x/DtldKTKK.log");
  EXPECT_EQ(s.caption, "最高記録詳細 〔 カタカナ語 〕 - 外部リプレイファイル");
  EXPECT_EQ(s.record, 1);
  EXPECT_TRUE(s.timeFile.empty());
}

TEST(DetailAnalysis, GridTooltipsColoursAndMisses) {
  DtldRec run = makeRun(kWords, 234);
  // Key 1 is slower and missed, key 2 missed too: two misses whose times add to 123 + 250 = 373
  // ms, which Label15 shows as 0.373秒.
  run.KeyTime[1] = 456;
  run.MissTime[1] = 123;
  run.MissTime[2] = 250;
  // Recomputes total, laps and miss count from the edited keys; without it MissCount would stay 0
  // and the total would stay 280 x 234 ms.
  finishRun(run);
  const DetailAnalysis a = analyse(run, ShousaiJustRun);
  ASSERT_TRUE(a.readOk);
  EXPECT_EQ(a.record, 0);
  EXPECT_EQ(a.caption, "記録詳細 〔 基本常用語 〕");
  EXPECT_EQ(a.cells[0].toolTip, "0.234秒");
  // A missed key shows its miss time in brackets after its key time.
  EXPECT_EQ(a.cells[1].toolTip, "0.456(0.123)秒");
  EXPECT_EQ(a.cells[1].fore, MissIro);
  EXPECT_EQ(a.cells[0].fore, 0x800000);
  // Position 4 is the first separator, since each word has four kana; MojiPos marks separators
  // with 400.
  EXPECT_EQ(a.cells[4].fore, SepIro);  // "_"
  EXPECT_EQ(a.MojiPos[4], 400);
  EXPECT_EQ(a.Label15, "0.373秒");
  EXPECT_EQ(a.lblMiss, "ミス 2 回");
  EXPECT_EQ(a.CellFore[1], "255");
  EXPECT_EQ(a.CumTime[279], CLng(run.TotalTime * 1000.0f));

  const DetailAnalysis clean = analyse(makeRun(kWords));
  EXPECT_EQ(clean.lblMiss, "ミス 0 回");
  EXPECT_EQ(clean.Label15, "0.000秒");
}

TEST(DetailAnalysis, TimesLevelsAndSpeedUnit) {
  // 250 ms x 280 keys = 70 s, and 35 keys x 250 ms = 8.75 s a lap.
  const DetailAnalysis a = analyse(makeRun(kWords, 250));  // 70 s, laps 8.75 s
  EXPECT_EQ(a.lblTime, "70.000");
  EXPECT_EQ(a.lblLap[0], "8.750");
  EXPECT_EQ(a.Label27[0].text, GetLevel(70).LevelStr);  // a lap is levelled at 8 x its time
  EXPECT_EQ(a.lblGrade.text, GetLevel(70).LevelStr);
  EXPECT_EQ(a.Label13, "0.250");
  EXPECT_EQ(a.Label18, "秒/打 [F3]");
  // Label32 is keys per minute: 280 / 70 s x 60 = 240.0. Unit 0 gives keys per second, 280 / 70 =
  // 4.00, and unit 2 leaves Label13 empty.
  EXPECT_EQ(a.Label32, "240.0");
  EXPECT_EQ(detailSpeedUnit(70, 0).Label13, "4.00");
  EXPECT_EQ(detailSpeedUnit(70, 0).Label18, "打/秒 [F3]");
  EXPECT_TRUE(detailSpeedUnit(70, 2).Label13.empty());
}

TEST(DetailAnalysis, FastestAndSlowestWindowsTieToTheEarlier) {
  DtldRec run = makeRun(kWords, 200);
  // Two equally fast stretches (at 20 and 100) and two equally slow ones.
  for (int i = 20; i < 34; ++i) run.KeyTime[static_cast<size_t>(i)] = 100;
  for (int i = 100; i < 114; ++i) run.KeyTime[static_cast<size_t>(i)] = 100;
  for (int i = 150; i < 164; ++i) run.KeyTime[static_cast<size_t>(i)] = 400;
  for (int i = 200; i < 214; ++i) run.KeyTime[static_cast<size_t>(i)] = 400;
  finishRun(run);
  const DetailAnalysis a = analyse(run);
  EXPECT_EQ(a.TopStart, 20);
  EXPECT_EQ(a.WorstStart, 150);
  EXPECT_EQ(a.Label22Top, "600.0");   // 840000 / 1400
  EXPECT_EQ(a.Label22Worst, "150.0");  // 840000 / 5600
}

TEST(DetailAnalysis, GoodAndBadWords) {
  // Word n is typed at 100 + n ms a key, except words 3 and 7 at 100 ms.
  DtldRec run = makeRun({"あいうえおか", "きくけこ"}, 0);
  // Separators, whose GoNo is 400, get 50 ms; makeRun's 0 ms is overwritten everywhere, and words
  // 3 and 7 tie at 100 ms.
  for (int i = 0; i < 280; ++i) {
    const int w = run.GoNo[static_cast<size_t>(i)];
    run.KeyTime[static_cast<size_t>(i)] = w == 400 ? 50.0f : (w == 3 || w == 7 ? 100.0f : 101.0f + w);
  }
  // The cut-off last word is the fastest of all.
  const int last = run.GoNo[279];
  // Setting the cut-off word to 10 ms makes it the fastest, so its absence from every list shows a
  // cut word is never ranked.
  for (int i = 0; i < 280; ++i)
    if (run.GoNo[static_cast<size_t>(i)] == last) run.KeyTime[static_cast<size_t>(i)] = 10;
  finishRun(run);
  const DetailAnalysis a = analyse(run);
  // LastGoku is the last whole word, one before the cut one; since times rise with the word number
  // it is also the worst.
  EXPECT_EQ(a.LastGoku, last - 1);
  EXPECT_EQ(a.GoodIdx[0], 3);  // equal seconds per key: the lower word number
  EXPECT_EQ(a.GoodIdx[1], 7);
  EXPECT_EQ(a.good[0].word, "きくけこ");
  EXPECT_EQ(a.good[1].word, "きくけこ");
  EXPECT_EQ(a.good[0].time, "0.100 秒");
  EXPECT_EQ(a.BadIdx[0], last - 1);
  for (int g : a.GoodIdx) {
    EXPECT_NE(g, last);
    for (int b : a.BadIdx) EXPECT_NE(g, b);
  }
  for (int b : a.BadIdx) EXPECT_NE(b, last);
  // A word of six characters shows its first five.
  const int sixLetter = a.BadIdx[0] % 2 == 0 ? a.BadIdx[0] : a.BadIdx[1];
  const auto& row = a.bad[static_cast<size_t>(a.BadIdx[0] == sixLetter ? 0 : 1)];
  EXPECT_EQ(row.word, "あいうえお");
  EXPECT_EQ(row.loss, "-     ");
  // Cells take their word's colour.
  for (int i = 0; i < 280; ++i) {
    const int w = run.GoNo[static_cast<size_t>(i)];
    // Only word 3, the worst word and separators are checked; -1 marks cells left unchecked.
    const int32_t want = w == 3 ? GoodIro : w == a.BadIdx[0] ? BadIro : w == 400 ? kButtonFace : -1;
    if (want != -1) {
      EXPECT_EQ(a.cells[static_cast<size_t>(i)].back, want) << i;
    }
  }
}

TEST(DetailAnalysis, SlowKanaSkipSeparatorsAndLowerMarks) {
  // Each word splits into characters with ゛ as its own position: か0 ゛1 き2 _3 く4 け5 _6 か7 ゛8 き9 _10
  // く11 け12 _13 か14 ゛15 き16, so 3 is a separator and 9 and 16 are both き.
  DtldRec run = makeRun({"か゛き", "くけ"}, 100);
  run.KeyTime[3] = 900;  // a separator: never a slow kana
  run.KeyTime[1] = 800;  // "゛"
  run.KeyTime[16] = 700;
  run.KeyTime[9] = 700;  // equal to 16: the lower position first
  finishRun(run);
  const DetailAnalysis a = analyse(run);
  EXPECT_EQ(a.SlowPos[0], 1);
  EXPECT_EQ(a.slow[0].kana, "゛");
  // The voiced mark is shown lowered, and its grid cell is aligned left.
  EXPECT_TRUE(a.slow[0].lowered);
  EXPECT_EQ(a.slow[0].toolTip, "0.800 秒");
  EXPECT_TRUE(a.cells[1].alignLeft);
  EXPECT_EQ(a.SlowPos[1], 9);
  EXPECT_EQ(a.SlowPos[2], 16);
  EXPECT_FALSE(a.slow[1].lowered);
  for (int p : a.SlowPos) EXPECT_NE(a.MojiPos[static_cast<size_t>(p)], 400);
}

TEST(DetailAnalysis, PlacesMarksAndPredictions) {
  // 200 ms x 280 = 56 s, and 35 x 200 ms = 7 s a lap.
  const DtldRec run = makeRun(kWords, 200);  // 56 s, laps 7 s
  auto top = emptyTop();
  (*top)[0].Total = 50;
  (*top)[1].Total = 56;
  (*top)[2].Total = 56;
  // Lap 0 equals entries at places 2 and 9: the better one.
  (*top)[108].Lap[1] = 7;
  (*top)[109].Lap[3] = 7;
  // The total 56 ties rows 1 and 2, places 2 and 3; the first of them gives 2 位.
  const DetailAnalysis rec2 = analyse(run, ShousaiNoMiss, top.get());
  EXPECT_EQ(rec2.lblJun, "2 位");  // equal to rows 1 and 2: the first
  EXPECT_EQ(rec2.lblRekidai[0], "2");
  EXPECT_EQ(rec2.lblRekidaiColour[0], RekidaiIro);
  // Every lap equals the list: places, no "+", no "*".
  for (const auto& m : rec2.lblRekidai) EXPECT_EQ(m, "2");
  // The no-miss time equals the total and shares row 1's place.
  EXPECT_EQ(rec2.Label17, "56.000秒 " + formatText(GetLevel(56).LevelStr, "@@") + "  2");
  EXPECT_EQ(rec2.NoMissStr, rec2.Label17);

  // Laps faster than the best run's average lap get "+".
  (*top)[0].Total = 60;
  (*top)[108].Lap[1] = EmptyTopLap;
  (*top)[109].Lap[3] = EmptyTopLap;
  const DetailAnalysis plus = analyse(run, ShousaiLast, top.get());
  for (const auto& m : plus.lblRekidai) EXPECT_EQ(m, "+");

  // Nothing else: one "*" on the fastest lap, the earlier on a tie.
  DtldRec slow = makeRun(kWords, 300);
  slow.KeyTime[40] = 100;
  slow.KeyTime[80] = 100;
  finishRun(slow);
  const DetailAnalysis star = analyse(slow, ShousaiLast, top.get());
  int stars = 0;
  for (const auto& m : star.lblRekidai) stars += m == "*" ? 1 : 0;
  EXPECT_EQ(stars, 1);
  EXPECT_EQ(star.lblRekidai[1], "*");

  // A row 0 without a run gives no "+".
  const auto none = emptyTop();
  const DetailAnalysis empty = analyse(run, ShousaiLast, none.get());
  for (int k = 0; k < 8; ++k) EXPECT_NE(empty.lblRekidai[static_cast<size_t>(k)], "+");

  // Speed and first-keystroke places.
  auto lists = emptyTop();
  // The lists are filled with the run's own burst values at the slots named; with the lists empty
  // Label26 stays empty.
  const BurstSpeeds b = burstSpeeds(run);
  lists->at(102).Lap[0] = b.TopSpeed;      // place 6
  lists->at(103).Lap[2] = b.WorstSpeed;    // place 3
  lists->at(106).Lap[4] = b.FirstTime;     // place 10
  const DetailAnalysis marks = analyse(run, ShousaiLast, lists.get());
  EXPECT_EQ(marks.lblRekidaiT, "6");
  EXPECT_EQ(marks.lblRekidaiW, "3");
  EXPECT_EQ(marks.lblRekidaiF, "10");
  EXPECT_EQ(marks.Label26, "Fst");
  const DetailAnalysis noMarks = analyse(run, ShousaiLast, none.get());
  EXPECT_EQ(noMarks.Label26, "");
}

TEST(DetailAnalysis, PlaceOfTheLastAndBestRecords) {
  DtldRec run = makeRun(kWords);
  struct Case {
    int32_t JunDate;
    const char* text;
  } cases[] = {{0, "1 位"}, {36, "37 位"}, {99, "100 位"}, {100, "- 位"}, {45000, "- 位"}};
  // JunDate holds a zero-based place: 0 shows 1 位 and 99 shows 100 位; 100 or more lies past the
  // list and shows -.
  for (const Case& c : cases) {
    run.JunDate = c.JunDate;
    EXPECT_EQ(analyse(run, ShousaiLast).lblJun, c.text);
  }
}

TEST(DetailAnalysis, PacePredictions) {
  DtldRec run = makeRun(kWords, 200);
  // Keys 0..13 make the first 14-key window 1400 ms, a pace of 1400 / 14 x 280 = 28000 ms. The
  // whole run is 14 x 100 + 186 x 200 + 80 x 100 = 46600 ms, which is PaceTime2 at key 279.
  for (int i = 0; i < 14; ++i) run.KeyTime[static_cast<size_t>(i)] = 100;      // fast start
  for (int i = 200; i < 280; ++i) run.KeyTime[static_cast<size_t>(i)] = 100;   // fast finish
  finishRun(run);
  const DetailAnalysis a = analyse(run, ShousaiBest, nullptr, true);
  EXPECT_EQ(a.PaceKey1, 13);  // 1400 ms over 14 keys
  EXPECT_EQ(a.PaceTime1, "28.000");
  EXPECT_GE(a.PaceKey2, 140);
  EXPECT_EQ(a.PaceKey2, 279);
  EXPECT_FLOAT_EQ(a.PaceTime2, 46.6f);  // the whole run's pace
  // Command-line mode: no places.
  EXPECT_EQ(a.PaceStr1, "28.000秒 " + formatText(GetLevel(28).LevelStr, "@@") + "  -");
  EXPECT_EQ(a.PaceStr2, "46.600秒 " + formatText(GetLevel(46.6f).LevelStr, "@@") + "  -");
  EXPECT_EQ(a.Label17, a.PaceStr2);  // no misses: the total
  EXPECT_EQ(a.NoMissStr, a.Label17);
  // A constant pace keeps both keys at their first candidates.
  const DetailAnalysis flat = analyse(makeRun(kWords), ShousaiBest, nullptr, true);
  EXPECT_EQ(flat.PaceKey1, 13);
  EXPECT_EQ(flat.PaceKey2, 140);
}

TEST(DetailAnalysis, PercentageIndicators) {
  const DetailAnalysis even = analyse(makeRun(kWords, 200));
  EXPECT_EQ(even.Label14, "100.0%");
  EXPECT_EQ(even.Label43, "100.0%");
  EXPECT_EQ(even.Label44, "100.0%");
  DtldRec uneven = makeRun(kWords, 200);
  // finishRun is left out on purpose: only lap 0 differs from the 7 s average while the total
  // stays 56 s, whereas finishRun would recompute the lap from the keys.
  uneven.LapTime[0] = 14;  // twice the average lap
  const DetailAnalysis a = analyse(uneven);
  EXPECT_EQ(a.Label14, "0.0%");
}

TEST(DetailAnalysis, DamagedRecordsAreRefusedOrReadSafely) {
  // Zero total, infinite total, a record the file did not hold whole.
  DtldRec zero = makeRun(kWords);
  zero.TotalTime = 0;
  EXPECT_FALSE(analyse(zero).readOk);
  DtldRec inf = makeRun(kWords);
  inf.TotalTime = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(analyse(inf).readOk);
  auto file = std::make_unique<DtldTable>();
  (*file)[1] = makeRun(kWords);
  // The count passed is how many records the file held whole: with 1, record 1 is refused; with 2,
  // it reads.
  EXPECT_FALSE(analyseDetail(*file, 1, 1, DetailInput{}, nullptr).readOk);
  EXPECT_TRUE(analyseDetail(*file, 2, 1, DetailInput{}, nullptr).readOk);

  // A flat run (every window equal) opens; word numbers without cells and a
  // last word past the word slots are no candidates.
  DtldRec flat = makeRun(kWords, 0);
  for (int i = 0; i < 280; ++i) flat.KeyTime[static_cast<size_t>(i)] = 0;
  // TotalTime is set to 1 because a zero total is refused above; with every key at 0 all windows
  // are equal and both starts stay at 0.
  flat.TotalTime = 1;
  const DetailAnalysis f = analyse(flat);
  EXPECT_TRUE(f.readOk);
  EXPECT_EQ(f.TopStart, 0);
  EXPECT_EQ(f.WorstStart, 0);
  DtldRec odd = makeRun(kWords);
  for (int i = 0; i < 280; ++i)
    if (odd.GoNo[static_cast<size_t>(i)] == 2) odd.GoNo[static_cast<size_t>(i)] = 5000;
  odd.GoNo[278] = 70000;
  odd.GoNo[279] = DtldSeparator;
  const DetailAnalysis o = analyse(odd);
  EXPECT_TRUE(o.readOk);
  for (int g : o.GoodIdx) EXPECT_NE(g, 2);
}

class DetailFiles : public TempFolderTest {};

TEST_F(DetailFiles, MissingShortAndWholeFiles) {
  DetailInput in;
  in.shousaiMode = ShousaiBest;
  // detailSource only names the files; openDetail creates missing ones empty and reports nothing
  // read.
  const DetailSource src = detailSource(dir, 1, 0, "");
  // Missing: created empty, read as nothing.
  EXPECT_FALSE(openDetail(src, in).readOk);
  EXPECT_TRUE(std::filesystem::exists(src.detailFile));
  EXPECT_TRUE(std::filesystem::exists(src.timeFile));
  // Whole: four records.
  auto t = std::make_unique<DtldTable>();
  (*t)[1] = makeRun(kWords);
  const std::string bytes = encodeDtldTable(*t);
  ASSERT_EQ(writeWholeFile(src.detailFile, bytes), "");
  EXPECT_TRUE(openDetail(src, in).readOk);
  // Short: record 1 cut in its middle.
  ASSERT_EQ(writeWholeFile(src.detailFile, bytes.substr(0, bytes.size() / 3)), "");
  EXPECT_FALSE(openDetail(src, in).readOk);
  EXPECT_EQ(decodeDtldTable(bytes.substr(0, bytes.size() / 3), *t), 1);
}
