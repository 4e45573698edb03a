/*
 * Tests ranking file parsing and all that is built on it: user times and points from time tables,
 * where the user's current and reachable rows land among the participants, running ranks and list
 * texts, category statistics, skipped lines, level bars and the histogram layout, panel colours
 * and value texts, progress squares, and the appended memo file with its failures. Most tests
 * start from testData, four participants parsed with testUser's times, so the expected orders and
 * ranks follow from those fixed numbers.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "TempFolderTest.h"
#include "common/FileErrors.h"
#include "common/FileRead.h"
#include "common/FileSeams.h"
#include "common/Level.h"
#include "common/Messages.h"
#include "common/WholeFile.h"
#include "ranking/Ranking.h"
#include "ranking/RankingList.h"
#include "ranking/RankingMemo.h"
#include "ranking/RankingFixture.h"

using namespace yomi;

namespace {

// The user's rows become "ka" and "cu", so participants named "Kanou" or "Current" stay apart from
// them in comparisons.
std::vector<std::string> kinds(const std::vector<RankRow>& rows) {
  std::vector<std::string> out;
  for (const RankRow& r : rows)
    out.push_back(r.kind == RowKind::Kanou ? "ka" : r.kind == RowKind::Current ? "cu" : r.name);
  return out;
}

// Gives Dan a 120 s record in category 3. The test user's current 80 s then lands between Cho and
// Dan.
std::vector<rankfix::Person> peopleForTests() {
  auto p = rankfix::fourPeople();
  p[3].times[3] = "120.000";
  p[3].levels[3] = "F";
  return p;
}

// Current: 50 / 56 / none / 80; reachable: 45 / 55.5 / none / none.
UserValues testUser() { return rankfix::user({50.0f, 56.0f, 999.0f, 80.0f}, {45.0f, 55.5f, 999.0f, 999.0f}); }

// The header "26.12.14 extra" gives "26.12.14". The header cases fit keeping at most the first
// eight characters of the first line.
RankingData testData() {
  return parseRanking(rankfix::csv("26.12.14 extra", peopleForTests(), rankfix::fourOrder()), testUser());
}

// The best time goes in row 0. The five laps of each list go in RowTopLap and the row after it,
// which together hold ten lap entries.
TimeTable table(float best, std::array<float, 5> laps108, std::array<float, 5> laps109) {
  TimeTable t{};
  t[0].Total = best;
  for (size_t i = 0; i < 5; ++i) {
    t[RowTopLap].Lap[i] = laps108[i];
    t[RowTopLap + 1].Lap[i] = laps109[i];
  }
  return t;
}

}  // namespace

// Category 0 points are 2 × (256000 − ms): 45.5 s gives 2 × 210500 = 421000, and 255.999 s gives
// 2. Category 1 counts once: 255.999 s gives 1. A time is kept up to 799.000 s but has no points
// above 256 s. Above 799 s, at 0 or below 0, it becomes 999 (none).
TEST(RankingUser, TimesAndPoints) {
  struct Case {
    int k;
    float best;
    float expectTime;
    int64_t expectPts;
  } cases[] = {
      {1, 256.000f, 256.000f, 0}, {1, 255.999f, 255.999f, 1}, {0, 255.999f, 255.999f, 2},
      {2, 300.0f, 300.0f, 0},     {3, 799.000f, 799.0f, 0},   {3, 799.001f, 999.0f, 0},
      {0, 0.0f, 999.0f, 0},       {1, -3.0f, 999.0f, 0},      {0, 45.5f, 45.5f, 421000},
  };
  for (const Case& c : cases) {
    std::array<TimeTable, 4> t{};
    t[static_cast<size_t>(c.k)] = table(c.best, {}, {});
    const UserValues u = userValues(t);
    EXPECT_FLOAT_EQ(u.CurTime[static_cast<size_t>(c.k)], c.expectTime) << c.best;
    EXPECT_EQ(u.CurPts[static_cast<size_t>(c.k)], c.expectPts) << c.best;
    EXPECT_EQ(u.CurPoint, c.expectPts);
  }
}

// Only the first eight lap entries are summed: 5 × 10 + 3 × 10 = 80 s. That gives 2 × (256000 −
// 80000) = 352000 points. A list of EmptyTopLap has no reachable time but keeps the current best
// of 90 s. An empty table has neither.
TEST(RankingUser, ReachableTimeSumsEightLapEntries) {
  std::array<TimeTable, 4> t{};
  t[0] = table(90.0f, {10, 10, 10, 10, 10}, {10, 10, 10, 1, 1});  // entries 9 and 10 never count
  t[1] = table(90.0f, {EmptyTopLap, EmptyTopLap, EmptyTopLap, EmptyTopLap, EmptyTopLap},
               {EmptyTopLap, EmptyTopLap, EmptyTopLap, EmptyTopLap, EmptyTopLap});  // empty list
  t[2] = table(0, {}, {});                                                            // never written
  const UserValues u = userValues(t);
  EXPECT_FLOAT_EQ(u.KanouTime[0], 80.0f);
  EXPECT_EQ(u.KanouPts[0], 2 * (256000 - 80000));
  EXPECT_FLOAT_EQ(u.KanouTime[1], 999.0f);
  EXPECT_FLOAT_EQ(u.CurTime[1], 90.0f);
  EXPECT_FLOAT_EQ(u.KanouTime[2], 999.0f);
  EXPECT_EQ(u.KanouPoint, 2 * (256000 - 80000));
}

TEST(RankingFile, HeaderAndCaption) {
  const std::vector<rankfix::Person> none;
  struct Case {
    std::string line0, header;
  } cases[] = {{"26.12.14 extra", "26.12.14"}, {"26.1.1", "26.1.1"}, {"", ""}, {"２６年１２月１４日版", "２６年１２月１４"}};
  for (const Case& c : cases) {
    const RankingData d = parseRanking(rankfix::csv(c.line0, none, {}), testUser());
    EXPECT_EQ(d.header, c.header);
  }
  EXPECT_EQ(rankingCaption(testData()),
            "全国ランキング　26.12.14現在　参加者4名  [F1]：成績メモ  [F2]：タイム⇔偏差値切替");
}

// The user rows take the rank of the next participant and do not count as participants. Overall:
// Ben and Cho share 2, and the current 788000 and reachable 622500 both rank 4, like Dan, the
// fourth participant. In category 1 the reachable 55.5 s equals Ben's and shares 2, while the
// current 56 s shares Cho's 3. A user row that equals a participant's time goes before that
// participant.
TEST(RankingFile, UserRowsPlacedAndRanked) {
  RankingData d = testData();
  const UserValues u = testUser();
  ASSERT_EQ(d.Sankasha, 4);
  EXPECT_EQ(d.skippedLines, 0);
  using V = std::vector<std::string>;
  EXPECT_EQ(kinds(d.SougouRank), (V{"Aoi", "Ben", "Cho", "ka", "cu", "Dan"}));
  EXPECT_EQ(kinds(d.ModeRank[0]), (V{"Aoi", "ka", "cu", "Ben", "Cho", "Dan"}));  // 50.000 equals the user's time
  EXPECT_EQ(kinds(d.ModeRank[1]), (V{"Aoi", "ka", "Ben", "cu", "Cho", "Dan"}));
  EXPECT_EQ(kinds(d.ModeRank[2]), (V{"Aoi", "Ben", "Cho", "ka", "cu", "Dan"}));  // no record: above the "999" rows
  EXPECT_EQ(kinds(d.ModeRank[3]), (V{"Aoi", "Ben", "Cho", "cu", "Dan", "ka"}));  // reachable missing: appended
  // The reachable row appended after every participant has an empty name. The current row is named
  // "Current".
  EXPECT_EQ(d.ModeRank[3][5].name, "");
  EXPECT_EQ(d.ModeRank[0][2].name, "Current");

  const RankList l1 = buildOverallList(d, u);
  EXPECT_EQ(l1.ranks, (std::vector<int>{1, 2, 2, 4, 4, 4}));
  EXPECT_EQ(l1.items[0], "   1  900000 XA Aoi");
  EXPECT_EQ(l1.items[4], "*** 現在の位置（ 788000点  -    4位）***");
  EXPECT_EQ(l1.items[3], "*** 到達可位置（ 622500点  -    4位）***");
  // The user's overall level is " -" with a leading space, which levelBar does not count as a bar.
  EXPECT_EQ(d.SougouRank[4].level, " -");

  const RankList l0 = buildModeList(d, 0, u);
  EXPECT_EQ(l0.ranks, (std::vector<int>{1, 2, 2, 2, 2, 4}));
  EXPECT_EQ(l0.items[3], "   2  50.000 XH Ben");
  EXPECT_EQ(l0.items[2], "*** 現在の位置（ 50.000秒 " + GetLevel(50.0f).LevelStr + "    2位）***");
  EXPECT_EQ(buildModeList(d, 1, u).ranks, (std::vector<int>{1, 2, 2, 3, 3, 4}));

  const RankList l2 = buildModeList(d, 2, u);
  // A category without a record shows dashes in the time and level columns, both for the user and
  // for a participant whose time is "999".
  EXPECT_EQ(l2.items[4], "*** 現在の位置（    -   秒  -    4位）***");
  EXPECT_EQ(l2.items[5], std::string("   4") + "    -   " + "  -" + " Dan");
  const RankList l3 = buildModeList(d, 3, u);
  // The missing reachable row comes after all four participants and ranks N + 1 = 5.
  EXPECT_EQ(l3.ranks, (std::vector<int>{1, 2, 3, 4, 4, 5}));
  EXPECT_EQ(l3.items[5], "*** 到達可位置（    -   秒  -    5位）***");
}

TEST(RankingFile, RunningRankOverValueTexts) {
  // Equal texts share the first one's rank; all "999" share one rank; a
  // participant whose texts look like the user's tags is still a participant.
  std::vector<rankfix::Person> p = {
      {"A", "5", "SS", {"40.000", "40.000", "40.000", "40.000"}, {"XE", "XE", "XE", "XE"}},
      {"Current", "cu", "XB", {"41.000", "999", "40.000", "999"}, {"XE", "-", "XE", "-"}},
      {"Kanou", "ka", "XB", {"41.000", "999", "40.000", "999"}, {"XE", "-", "XE", "-"}},
      {"D", "1", "XB", {"42.000", "999", "41.000", "999"}, {"XE", "-", "XE", "-"}},
  };
  // The user has no records, so both user rows have zero points and no times.
  const UserValues u = rankfix::user({999, 999, 999, 999}, {999, 999, 999, 999});
  RankingData d = parseRanking(rankfix::csv("h", p, rankfix::fourOrder()), u);
  // Both user rows carry "0" points and are placed before the participant whose points text is
  // "cu".
  EXPECT_EQ(kinds(d.SougouRank), (std::vector<std::string>{"A", "ka", "cu", "Current", "Kanou", "D"}));
  // Ranks follow equal texts, not names: the user rows share 2 with "Current", whose text "cu"
  // comes next, while "Kanou" with "ka" gets 3.
  EXPECT_EQ(buildOverallList(d, u).ranks, (std::vector<int>{1, 2, 2, 2, 3, 4}));
  EXPECT_EQ(buildModeList(d, 0, u).ranks, (std::vector<int>{1, 2, 2, 4, 5, 5}));
  // Every "999" shares one rank, 2, with the user rows, which also have no time.
  EXPECT_EQ(buildModeList(d, 1, u).ranks, (std::vector<int>{1, 2, 2, 2, 2, 2}));
  // Three 40.000 times share rank 1. D's 41.000 is fourth, so it ranks 4, and the user rows after
  // it rank 5.
  EXPECT_EQ(buildModeList(d, 2, u).ranks, (std::vector<int>{1, 1, 1, 4, 5, 5}));
}

TEST(RankingFile, Statistics) {
  RankingData d = testData();
  // Speed is 16800 / time. Category 2 counts Aoi, Ben and Cho. Dan's "999" is left out. The SD
  // divides by the count, not by count − 1.
  const double s[3] = {16800.0 / 50, 16800.0 / 60, 16800.0 / 61};
  const double avg = (s[0] + s[1] + s[2]) / 3;
  double q = 0;
  for (double x : s) q += (x - avg) * (x - avg);
  EXPECT_EQ(d.stats[2].count, 3);
  EXPECT_NEAR(d.stats[2].SpeedAvg, avg, 1e-9);
  EXPECT_NEAR(d.stats[2].SpeedSD, std::sqrt(q / 3), 1e-9);

  // "999.000" is a time (speed 16800 / 999); only the exact "999" is none.
  auto p = peopleForTests();
  p[3].times[2] = "999.000";
  d = parseRanking(rankfix::csv("h", p, rankfix::fourOrder()), testUser());
  EXPECT_EQ(d.stats[2].count, 4);
  EXPECT_NEAR(d.stats[2].SpeedAvg, (s[0] + s[1] + s[2] + 16800.0 / 999) / 4, 1e-9);
}

TEST(RankingFile, MalformedLinesSkippedAndCounted) {
  // The separator before category 1 is LF alone, and categories 2 and 3 never get a closing "--".
  // The six skipped lines are two in the overall section (the empty line and "junk") and four in
  // category 0. Of Ben's three category 0 lines only the 50.000 one is kept, and Extra and More do
  // not appear in the list.
  const std::string text =
      "26.12.14\r\nAoi,900000,XA\r\n\r\njunk\r\nBen,800000,XB\r\n--\r\n"
      "Aoi,35.000,XA\r\nBen,abc,XH\r\nBen,0,XH\r\nBen,50.000,XH\r\nExtra,60.000,SC\r\nMore,61.000,SC\r\n--\n"
      "Aoi,40.000,XC\n";  // categories 1..3: no "--" before the end
  RankingData d = parseRanking(text, testUser());
  EXPECT_EQ(d.Sankasha, 2);
  EXPECT_EQ(d.skippedLines, 2 + 2 + 2);
  using V = std::vector<std::string>;
  EXPECT_EQ(kinds(d.ModeRank[0]), (V{"Aoi", "ka", "cu", "Ben"}));
  EXPECT_EQ(kinds(d.ModeRank[1]), (V{"Aoi", "ka", "cu"}));
  EXPECT_EQ(kinds(d.ModeRank[3]), (V{"ka", "cu"}));
  // Category 3 has no times, so no deviation can be shown and the text falls back to dashes.
  EXPECT_FALSE(d.stats[3].hasDeviation());
  EXPECT_EQ(timeValueText(50, true, true, d.stats[3]), "-   偏");
}

// Parsing and list building keep no state between runs: two parses of the same bytes give the same
// texts.
TEST(RankingFile, TwoLoadsEqual) {
  RankingData a = testData(), b = testData();
  const UserValues u = testUser();
  EXPECT_EQ(buildOverallList(a, u).items, buildOverallList(b, u).items);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(buildModeList(a, k, u).items, buildModeList(b, k, u).items);
  EXPECT_EQ(memoLine(a, u, RowKind::Current), memoLine(b, u, RowKind::Current));
}

TEST(RankingLevels, BarsAndCounts) {
  struct Case {
    std::string level;
    int bar;
    bool zfPlus;
  } cases[] = {{"-", 0, false},  {"J", 1, false},  {"A", 10, false}, {"SJ", 11, false}, {"SS", 21, false},
               {"XB", 30, false}, {"XA", 31, false}, {"ZF", 38, false}, {"ZC", 38, true},  {"ZA", 38, true},
               {"ZS", -1, false}, {" -", -1, false}, {"", -1, false},   {"xa", -1, false}, {"XA ", -1, false},
               {"SA", 20, false}, {"XS", 32, false}, {"XX", 33, false}, {"ZJ", 34, false}, {"ZE", 38, true},
               {"X", -1, false},  {"SK", -1, false}, {"AA", -1, false}, {"S-", -1, false}};
  for (const Case& c : cases) {
    bool zf = false;
    EXPECT_EQ(levelBar(c.level, &zf), c.bar) << c.level;
    EXPECT_EQ(zf, c.zfPlus) << c.level;
  }
  EXPECT_EQ(barName(0, false), "-");
  EXPECT_EQ(barName(37, true), "ZG");
  EXPECT_EQ(barName(38, false), "ZF");
  EXPECT_EQ(barName(38, true), "ZF+");

  // Overall counts take only participants' levels: Dan "-" fills bar 0, Ben and Cho "XB" fill bar
  // 30, and Aoi "XA" fills bar 31. The user's " -" is not counted.
  RankingData d = testData();
  const RankList l = buildOverallList(d, testUser());
  EXPECT_EQ(l.counts.c[0], 1);
  EXPECT_EQ(l.counts.c[30], 2);
  EXPECT_EQ(l.counts.c[31], 1);
  EXPECT_FALSE(l.counts.zfPlus);
}

TEST(RankingHistogram, LayoutAndHeights) {
  // Bars step by 90, with a gap of 180 before bars 1, 11, 21 and 31: bar 1 at 300, then 300 + 9 ×
  // 90 = 1110 for bar 10. The second panel is shifted right by 4125.
  const std::pair<int, int> lefts[] = {{0, 120},   {1, 300},   {10, 1110}, {11, 1290}, {20, 2100},
                                       {21, 2280}, {30, 3090}, {31, 3270}, {38, 3900}};
  for (auto [bar, left] : lefts) {
    EXPECT_EQ(barLeft(bar, false), left);
    EXPECT_EQ(barLeft(bar, true), left + 4125);
  }
  // Bar 0 holds more than the tallest other bar (bar 31 with 4), so it is drawn cut with break
  // marks. The tallest other bar sets the scale and its top is 135. An empty bar is not drawn.
  std::array<int, kBars> c{};
  c[0] = 5;
  c[1] = 2;
  c[31] = 4;
  Histogram h = drawHistogram(c, false);
  EXPECT_TRUE(h.breakMarks);
  EXPECT_EQ(h.bars[0].top, 150);
  EXPECT_EQ(h.bars[0].height, 465);
  EXPECT_EQ(h.bars[31].top, 135);
  EXPECT_EQ(h.bars[1].height, 233);
  EXPECT_FALSE(h.bars[2].visible);

  // Once bar 0 equals the tallest bar there are no break marks and it is drawn to the same top,
  // 135.
  c[0] = 4;  // not above the tallest: drawn to scale
  h = drawHistogram(c, true);
  EXPECT_FALSE(h.breakMarks);
  EXPECT_EQ(h.bars[0].top, 135);
  EXPECT_EQ(h.bars[0].left, 4245);

  // With only bar 0 filled it is still drawn, with break marks. All counts zero draws nothing.
  std::array<int, kBars> only0{};
  only0[0] = 3;  // no other bar: bar 0 cut off, nothing else
  h = drawHistogram(only0, false);
  EXPECT_TRUE(h.breakMarks && h.bars[0].visible);
  EXPECT_FALSE(h.bars[38].visible);
  EXPECT_FALSE(drawHistogram({}, false).bars[0].visible);
}

TEST(RankingPanel, ColoursAndTexts) {
  // Points above 1100000 are red and above 1000000 blue. Times below 36 s are red and below 56 s
  // blue. Any other value, 999 included, uses the button text colour.
  const std::pair<double, PanelColour> pts[] = {{1100001, PanelColour::Red},
                                                {1100000, PanelColour::Blue},
                                                {1000001, PanelColour::Blue},
                                                {1000000, PanelColour::ButtonText}};
  for (auto [p, c] : pts) EXPECT_EQ(pointsColour(p), c) << p;
  const std::pair<double, PanelColour> times[] = {{35.999, PanelColour::Red},
                                                  {36, PanelColour::Blue},
                                                  {55.999, PanelColour::Blue},
                                                  {56, PanelColour::ButtonText},
                                                  {999, PanelColour::ButtonText}};
  for (auto [t, c] : times) EXPECT_EQ(timeColour(t), c) << t;

  CategoryStats s;
  s.count = 5;
  s.SpeedAvg = 300;
  s.SpeedSD = 30;
  // The deviation is 50 + 10 × (speed − average) / SD. 50 s is speed 336, so 50 + 10 × 36 / 30 =
  // 62.00. No time or an SD of 0 gives "-   偏".
  EXPECT_EQ(timeValueText(45.123, true, false, s), "45.123秒");
  EXPECT_EQ(timeValueText(999, false, false, s), "-   秒");
  EXPECT_EQ(timeValueText(50, true, true, s), "62.00偏");
  EXPECT_EQ(timeValueText(999, false, true, s), "-   偏");
  s.SpeedSD = 0;
  EXPECT_EQ(timeValueText(50, true, true, s), "-   偏");
}

TEST(RankingProgress, Squares) {
  EXPECT_EQ(overallSquare(1, 6), 1);
  EXPECT_EQ(overallSquare(6, 6), 10);
  EXPECT_EQ(modeLoadSquare(6, 6), 18);
  EXPECT_EQ(refillSquare(1, 6), 2);
  EXPECT_EQ(refillSquare(6, 6), 17);
}

// The slots s198 and s199 hold the last current and reachable lines written to the memo, and they
// start empty. SetUp builds every list once before any memo line is made.
class RankingMemo : public TempFolderTest {
 protected:
  RankingData d = testData();
  UserValues u = testUser();
  std::string header = memoHeader(d, "26.12.14");
  std::string s198, s199;
  std::string memo() { return readWholeFile(dir / kMemoFileName); }
  void SetUp() override {
    TempFolderTest::SetUp();
    buildOverallList(d, u);
    for (int k = 0; k < 4; ++k) buildModeList(d, k, u);
  }
};

TEST_F(RankingMemo, LinesAndHeader) {
  // The fixed part of the header is followed by a run of 45 dashes.
  EXPECT_EQ(header, "-------- ランキング更新日：26.12.14、参加者：   4名、出力日：26.12.14 " + std::string(45, '-'));
  const std::string lv50 = GetLevel(50.0f).LevelStr, lv56 = GetLevel(56.0f).LevelStr,
                    lv80 = GetLevel(80.0f).LevelStr;
  // The overall position comes first, then the four categories in order, each with its time, level
  // and rank.
  EXPECT_EQ(memoLine(d, u, RowKind::Current), " ( 788000点  -    4位) ( 50.000秒 " + lv50 + "    2位)( 56.000秒 " + lv56 +
                                                  "    3位)(   -   秒  -    4位)( 80.000秒  " + lv80 + "    4位)");
}

// writeMemo compares the lines with the slots and with the file. The first write adds the header
// and both lines and fills the slots. The same lines again write nothing. A deleted memo gets the
// full block even though the slots match. When only the reachable line differs, the block holds
// the header and that line alone.
TEST_F(RankingMemo, BlockOnlyForChanges) {
  const std::string cur = memoLine(d, u, RowKind::Current), kanou = memoLine(d, u, RowKind::Kanou);
  const std::string full = toCp932Lossy("\r\n" + header + "\r\nカレント" + cur + "\r\n到達可能" + kanou + "\r\n");
  EXPECT_TRUE(writeMemo(dir, header, cur, kanou, s198, s199).wrote);
  EXPECT_EQ(memo(), full);
  EXPECT_EQ(s198, cur);
  EXPECT_EQ(s199, kanou);
  EXPECT_FALSE(writeMemo(dir, header, cur, kanou, s198, s199).wrote);  // second press: nothing
  EXPECT_EQ(memo(), full);

  std::filesystem::remove(dir / kMemoFileName);  // deleted: a full block again
  EXPECT_TRUE(writeMemo(dir, header, cur, kanou, s198, s199).wrote);
  EXPECT_EQ(memo(), full);

  s199 = "older";  // only the reachable line changed
  EXPECT_TRUE(writeMemo(dir, header, cur, kanou, s198, s199).wrote);
  EXPECT_EQ(memo(), full + toCp932Lossy("\r\n" + header + "\r\n到達可能" + kanou + "\r\n"));
}

// A read-only memo is left as it was, the message names the file and the slots stay empty. A
// custom writer's error text is passed through as the message.
TEST_F(RankingMemo, FailedAppendKeepsSlots) {
  const std::string cur = memoLine(d, u, RowKind::Current), kanou = memoLine(d, u, RowKind::Kanou);
  ASSERT_EQ(writeWholeFile(dir / kMemoFileName, "old\r\n"), "");
  std::filesystem::permissions(dir / kMemoFileName, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  MemoOutcome o = writeMemo(dir, header, cur, kanou, s198, s199);
  EXPECT_FALSE(o.wrote);
  EXPECT_NE(o.message.find("QVmemo.txt"), std::string::npos);
  EXPECT_EQ(s198, "");
  EXPECT_EQ(memo(), "old\r\n");

  o = writeMemo(dir, header, cur, kanou, s198, s199, [](const std::filesystem::path&, std::string_view) {
    return std::string("disk full");
  });
  EXPECT_EQ(o.message, "disk full");
  EXPECT_EQ(s199, "");
}

// The old memo holds one earlier block. An injected fault at each byte offset of the new block,
// for both ENOSPC and EIO, must leave the file byte for byte as it was, with the slots still
// empty.
TEST_F(RankingMemo, AnAppendThatCannotBeWrittenWholeIsTakenBack) {
  const std::string cur = memoLine(d, u, RowKind::Current), kanou = memoLine(d, u, RowKind::Kanou);
  const std::filesystem::path file = dir / kMemoFileName;
  const std::string old = toCp932Lossy("\r\n" + header + "\r\nカレント older\r\n");
  const size_t block = toCp932Lossy("\r\n" + header + "\r\nカレント" + cur + "\r\n到達可能" + kanou + "\r\n").size();
  ASSERT_EQ(writeWholeFile(file, old), "");
  // A disk that fills up or fails at any byte of the block, and a memo the
  // user made read-only: the memo keeps its old bytes, the slots their lines,
  // and the message says why in Japanese.
  for (const int err : {ENOSPC, EIO}) {
    for (size_t at = 0; at < block; ++at) {
      fileseams::injectWriteFault(static_cast<long long>(at), err);
      const MemoOutcome o = writeMemo(dir, header, cur, kanou, s198, s199);
      // Clears the injected fault so the memo() read and the next write run normally.
      fileseams::injectWriteFault(-1, 0);
      EXPECT_FALSE(o.wrote) << at;
      EXPECT_EQ(o.message, std::string(kMsgMemoNotWritten) + "\n" + fileFailure(file, err)) << at;
      ASSERT_EQ(memo(), old) << "torn at byte " << at;
      ASSERT_EQ(s198 + s199, "") << at;
    }
  }
  // A read-only memo fails with EACCES in the message, and writeMemo must not change its
  // permissions to get the write through.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  const MemoOutcome o = writeMemo(dir, header, cur, kanou, s198, s199);
  EXPECT_EQ(o.message, std::string(kMsgMemoNotWritten) + "\n" + fileFailure(file, EACCES));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read);
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  // Room again: the block follows the old lines whole.
  EXPECT_TRUE(writeMemo(dir, header, cur, kanou, s198, s199).wrote);
  EXPECT_EQ(memo().substr(0, old.size()), old);
  EXPECT_EQ(memo().size(), old.size() + block);
}
