// Cells of the heavy-user window: opening, the load, the comparison keys.
#include <gtest/gtest.h>

#include "results/HeavyTable.h"

using namespace yomi;

namespace {

FinishedRun runOf(int32_t total, std::array<int32_t, 8> laps) { return FinishedRun{total, laps}; }

// Three runs of history; the second is the run the window shows.
HeavyLists history() {
  HeavyCollector c;
  c.add(runOf(40000, {4900, 5000, 5000, 5000, 5000, 5000, 5000, 5100}));
  c.add(runOf(43500, {5000, 5100, 6000, 5200, 6000, 5300, 5400, 5500}));
  c.add(runOf(48000, {6000, 6000, 6000, 6000, 6000, 6000, 6000, 6000}));
  return c.lists();
}

HeavySource shown() {
  HeavySource s;
  s.caption = "詳細データ";
  s.time = "43.500";
  s.grade = "A";
  s.laps = {"5.000", "5.100", "6.000", "5.200", "6.000", "5.300", "5.400", "5.500"};
  s.lapLevels = {"SD", "SD", "A", "SE", "A", "SF", "SG", "SH"};
  return s;
}

std::vector<std::string> texts(const std::array<HeavyCell, 11>& col, size_t from, size_t to) {
  std::vector<std::string> out;
  for (size_t r = from; r <= to; ++r) out.push_back(col[r].text);
  return out;
}

std::string marks(const HeavyTable& t) {
  std::string s;
  for (size_t k = 1; k <= 8; ++k) s += t.lblRekidai[k].visible ? t.lblRekidai[k].text : ".";
  return s;
}

}  // namespace

TEST(HeavyTable, OpeningTakesTheShownRunAndProjectsFromItsFastestLaps) {
  const HeavyTable t = heavyOpening(shown());
  EXPECT_EQ(t.caption, "詳細データ 補足データ");
  EXPECT_EQ(t.lblSpeed[0].text, "386.21");
  EXPECT_EQ(t.lblSpeed[1].text, "420.00");
  EXPECT_EQ(t.lblLv[3].text, "A");
  // Laps 3 and 5 are equal and slowest: lap 5 is the eighth in order.
  EXPECT_EQ(t.lapOrder, (std::array<int, 8>{1, 2, 4, 6, 7, 8, 3, 5}));
  EXPECT_EQ(t.lblTime[9].text, "42.857");  // 37.5 x 8 / 7
  EXPECT_EQ(t.lblLap[11].text, "w/o 5");
  EXPECT_EQ(t.lblTime[10].text, "42.000");  // 31.5 x 8 / 6
  EXPECT_EQ(t.lblLap[12].text, "w/o 3 5");
  EXPECT_EQ(t.lblSpeed[10].text, "400.00");
  EXPECT_EQ(t.lblTimeB[0].colour, kHeavyRed);
  EXPECT_EQ(t.lblTime[9].colour, kSys3DDkShadow);
  EXPECT_EQ(t.lblTime[8].colour, kSysWindowText);
  EXPECT_EQ(marks(t), "........");
  EXPECT_EQ(t.lblNo, "");

  // A damaged record shows a lap of 1e30 or an infinity in full: it orders as
  // the slowest lap and leaves the projection of the fastest seven alone.
  HeavySource damaged = shown();
  damaged.laps[1] = "1000000015047466219876688855040.000";
  damaged.laps[4] = "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368.000";
  const HeavyTable d = heavyOpening(damaged);
  EXPECT_EQ(d.lapOrder, (std::array<int, 8>{1, 4, 6, 7, 8, 3, 2, 5}));
  EXPECT_EQ(d.lblTime[10].text, "43.200");  // 32.4 x 8 / 6
}

TEST(HeavyTable, LoadFillsBestValuesPlacesPercentagesAndColours) {
  HeavyTable t = heavyOpening(shown());
  heavyApplyLoad(t, history());
  EXPECT_EQ(t.lblNo, "3");
  EXPECT_EQ(texts(t.lblTimeB, 0, 2), (std::vector<std::string>{" 40.000", " 4.900", " 5.000"}));
  EXPECT_EQ(texts(t.lblJunC, 0, 3), (std::vector<std::string>{"1", "1", "2", "2"}));
  EXPECT_EQ(texts(t.lblJunA, 1, 3), (std::vector<std::string>{"2", "2", "2"}));
  EXPECT_EQ(texts(t.lblJunB, 0, 3), (std::vector<std::string>{"2", "2", "9", "15"}));
  EXPECT_EQ(texts(t.lblJunB, 9, 10), (std::vector<std::string>{"2", "2"}));  // 42.857 and 42.000 before 43.5
  EXPECT_EQ(texts(t.lblPA, 1, 3), (std::vector<std::string>{"98.00", "98.04", "83.33"}));
  EXPECT_EQ(t.lblPB[1].text, "98.00");  // 4.9 of 5.0
  EXPECT_EQ(texts(t.lblPB, 9, 10), (std::vector<std::string>{"93.33", "95.24"}));
  EXPECT_EQ(t.lblPB[0].text, "91.95");
  EXPECT_EQ(texts(t.lblTimeB, 9, 10), (std::vector<std::string>{"40.000", "39.900"}));
  // Colours: percentages by their thresholds, the best lap of all red.
  EXPECT_EQ(t.lblPA[1].colour, kHeavyRed);
  EXPECT_EQ(t.lblPA[3].colour, kSysWindowText);
  EXPECT_EQ(t.lblPB[0].colour, kHeavyBlue);  // 91 <= 91.95 < 97
  EXPECT_EQ(t.lblPB[9].colour, kSys3DDkShadow);
  EXPECT_EQ(t.lblTimeB[1].colour, kHeavyRed);
  EXPECT_EQ(t.lblSpeedB[2].colour, kSysWindowText);
  // Lap 1 equals 40.000 / 8 exactly: no "+"; so the "*" of the fastest lap.
  EXPECT_EQ(marks(t), "*.......");
}

TEST(HeavyTable, RunMissingFromTheHistoryReadsNoPlace) {
  HeavySource s = shown();
  s.time = "56.000";
  s.laps.fill("7.000");
  HeavyTable t = heavyOpening(s);
  heavyApplyLoad(t, history());
  EXPECT_EQ(t.lblJunA[1].text, "-- ");
  EXPECT_EQ(t.lblJunB[1].text, "-- ");
  EXPECT_EQ(t.lblJunB[0].text, "-- ");
  EXPECT_EQ(t.lblJunB[9].text, "-- ");  // a projection slower than every total
  // Equal laps: the "*" goes to the lowest-numbered one.
  EXPECT_EQ(marks(t), "*.......");
}

TEST(HeavyTable, ComparisonKeys) {
  struct Case {
    int code;
    int n;
    const char* header;
  };
  for (const Case& c : std::vector<Case>{{49, 0, "Best Record"}, {97, 0, "Best Record"}, {50, 1, "2nd Record"},
                                         {105, 8, "9th Record"}, {48, 99, "Average 99"}, {96, 99, "Average 99"}}) {
    const auto k = hikakuKey(c.code);
    ASSERT_TRUE(k) << c.code;
    EXPECT_EQ(k->n, c.n);
    EXPECT_STREQ(k->header, c.header);
  }
  for (int other : {47, 58, 95, 106, 65, 13}) EXPECT_FALSE(hikakuKey(other)) << other;
}

TEST(HeavyTable, SecondBestKeepsTheLoadColoursAndReddensTheFastestComparedLap) {
  const HeavyLists l = history();
  HeavyTable t = heavyOpening(shown());
  heavyApplyLoad(t, l);
  HikakuHyouji(t, l, 2);  // 3rd best
  EXPECT_EQ(t.lblPA[3].text, "100.00");
  EXPECT_EQ(t.lblPA[3].colour, kSysWindowText);  // as the load left it
  HikakuHyouji(t, l, 1);  // 2nd best
  EXPECT_EQ(texts(t.lblTimeB, 0, 3), (std::vector<std::string>{" 43.500", " 5.000", " 5.100", " 6.000"}));
  EXPECT_EQ(t.lblJunC[0].text, "2");
  EXPECT_EQ(t.lblJunC[1].text, "2");  // not the best lap of all ...
  EXPECT_EQ(t.lblTimeB[1].colour, kHeavyRed);  // ... yet the fastest of the eight
  EXPECT_EQ(t.lblJunC[1].colour, kHeavyRed);
  EXPECT_EQ(t.lblTimeB[2].colour, kSysWindowText);
  EXPECT_EQ(t.lblPA[1].colour, kHeavyRed);
  EXPECT_EQ(t.lblTimeB[9].text, "43.500");
  // 43.5 / 8 = 5.4375: laps below it get "+".
  EXPECT_EQ(marks(t), "++.+.++.");
}

TEST(HeavyTable, Average99AveragesTheEntriesThereAreAndMarksTheOrder) {
  const HeavyLists l = history();
  HeavyTable t = heavyOpening(shown());
  heavyApplyLoad(t, l);
  HikakuHyouji(t, l, 99);
  EXPECT_EQ(t.lblTimeB[1].text, "5.300");  // (4.9 + 5.0 + 6.0) / 3
  EXPECT_EQ(t.lblTimeB[0].text, "43.833");
  EXPECT_EQ(t.lblJunC[0].text, "- ");
  EXPECT_EQ(texts(t.lblJunC, 1, 8),
            (std::vector<std::string>{" ☆", " ②", " ⑦", " ③", " ●", " ④", " ⑤", " ⑥"}));
  EXPECT_EQ(t.lblJunC[5].align, CellAlign::Left);
  EXPECT_EQ(t.lblTimeB[1].colour, kHeavyRed);
  HikakuHyouji(t, l, 0);
  EXPECT_EQ(texts(t.lblJunC, 0, 2), (std::vector<std::string>{"1", "1", "2"}));
  EXPECT_EQ(t.lblJunC[5].align, CellAlign::Right);
}

TEST(HeavyTable, ValuesTheHistoryDoesNotHoldLeaveEmptyCells) {
  const HeavyLists l = history();
  HeavyTable t = heavyOpening(shown());
  heavyApplyLoad(t, l);
  HikakuHyouji(t, l, 8);  // 9th best of three runs
  for (size_t r : {0, 1, 8, 9}) {
    EXPECT_EQ(t.lblTimeB[r].text, "") << r;
    EXPECT_EQ(t.lblSpeedB[r].text, "") << r;
  }
  EXPECT_EQ(t.lblPA[1].text, "");
  EXPECT_EQ(t.lblJunC[0].text, "9");
  EXPECT_EQ(marks(t), "*.......");
  // No run at all.
  HeavyTable none = heavyOpening(shown());
  heavyApplyLoad(none, HeavyLists{});
  HikakuHyouji(none, HeavyLists{}, 99);
  EXPECT_EQ(none.lblNo, "0");
  EXPECT_EQ(none.lblTimeB[0].text, "");
  EXPECT_EQ(none.lblPB[0].text, "");
}
