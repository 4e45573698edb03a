// The top-15 table and its ten-entry strip: rows, ranks, views, the new run's
// marks and sweep, the point value, and the layouts of the five display sizes.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "TempFolderTest.h"
#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/Level.h"
#include "common/Writable.h"
#include "main/MainLayout.h"
#include "results/TopTable.h"
#include "results/TopTableLayout.h"

using namespace yomi;

namespace {

// Category colours: the rank cells of a category take its colour, and so does a filled row's name
// cell.
constexpr int32_t kIro0 = 0x800000;  // category 0
constexpr int32_t kIro1 = 0x61370A;  // category 1

// A table as the main window saves it, with runs of the given totals; lap k
// of row r is total / 8 plus a small spread that keeps the sum.
TimeTable tableWith(const std::vector<float>& totals) {
  // Every row starts at EmptyTime, so the rows past the given totals count as unfilled.
  TimeTable t{};
  for (int r = 0; r < TopRows; ++r) t[r].Total = EmptyTime;
  for (size_t r = 0; r < totals.size(); ++r) {
    TimeRec& row = t[r];
    row.Name = "run" + std::to_string(r);
    row.Total = totals[r];
    // Odd laps add 0.25 and even laps take 0.25 off, so the eight laps still add up to the total.
    for (int k = 0; k < 8; ++k) row.Lap[k] = totals[r] / 8 + (k % 2 ? 0.25f : -0.25f);
    row.Miss = static_cast<int32_t>(r);
    row.Tasseibi = "26.12.14";
  }
  // The lap and first-speed lists start full of their empty markers and no speed list holds a
  // place, as in a saved table with nothing recorded there.
  for (int i = 0; i < 5; ++i) t[RowTopLap].Lap[i] = t[RowTopLap + 1].Lap[i] = EmptyTopLap;
  for (int i = 0; i < 5; ++i) t[RowFirstSpeed].Lap[i] = t[RowFirstSpeed + 1].Lap[i] = EmptyFirstSpeed;
  for (int row : {RowTopSpeed, RowWorstSpeed, RowFirstSpeed}) t[row].Lap[PlaceField] = NoPlace;
  return t;
}

void setTopLaps(TimeTable& t, const std::vector<float>& laps) {
  // The strip's ten entries span two rows of five from RowTopLap: entry i goes to row i / 5, field
  // i % 5.
  for (size_t i = 0; i < laps.size(); ++i) t[RowTopLap + i / 5].Lap[i % 5] = laps[i];
}

std::vector<std::string> ranks(const TopTable& v) {
  std::vector<std::string> out;
  for (int r = 0; r < kTopShown; ++r) out.push_back(v.cell(r, ColRank).text);
  return out;
}

std::vector<std::string> entries(const TopTable& v) {
  std::vector<std::string> out;
  for (int i = 0; i < kStripEntries; ++i) out.push_back(v.entry(i).text);
  return out;
}

std::vector<std::string> entryRanks(const TopTable& v) {
  std::vector<std::string> out;
  for (int i = 0; i < kStripEntries; ++i) out.push_back(v.entryRank(i));
  return out;
}

std::vector<int32_t> entryColours(const TopTable& v) {
  std::vector<int32_t> out;
  for (int i = 0; i < kStripEntries; ++i) out.push_back(v.entry(i).colour);
  return out;
}

// The rank each row shows when no earlier row ties it: its own position counted from 1.
const std::vector<std::string> kOwnNumbers = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};

}  // namespace

// ---- rows and ranks ------------------------------------------------------------------

TEST(TopTableRows, EqualTotalsShareTheRankOfTheFirst) {
  TopTable v(tableWith({40.0f, 41.5f, 41.5f, 41.5f, 43.0f}), 0, true, 100);
  std::vector<std::string> want = kOwnNumbers;
  // Rows 1 to 3 tie at 41.5 and all show the first one's rank, 2; row 4 keeps its own number, 5,
  // not 3.
  want[2] = want[3] = "2";
  EXPECT_EQ(ranks(v), want);
}

TEST(TopTableRows, ThreeRunsFillRowsZeroToTwoAndAllRankCellsShow) {
  TopTable v(tableWith({40.0f, 42.0f, 45.3f}), 0, true, 100);
  EXPECT_EQ(v.filledRows(), 3);
  EXPECT_EQ(ranks(v), kOwnNumbers);
  for (int r = 0; r < kTopShown; ++r) {
    // Every cell from ColName on is filled in rows 0-2 and empty from row 3 down.
    for (int c = ColName; c < kTopColumns; ++c) EXPECT_EQ(v.cell(r, c).text.empty(), r >= 3) << r << "/" << c;
    // Rank cells of the filled rows and the first empty one take the
    // category colour; those below keep their design colour.
    EXPECT_EQ(v.cell(r, ColRank).colour, r <= 3 ? kIro0 : kRankDesignColour) << r;
  }
}

TEST(TopTableRows, CellsShowTheStoredRun) {
  TimeTable t = tableWith({9.87f, 45.123f, 123.456f});
  t[1].Lap = {5.6f, 5.04f, 5.6f, 5.6f, 5.6f, 5.6f, 5.6f, 5.6f};
  t[1].Miss = 3;
  t[1].Tasseibi = "26.12.14 *";
  TopTable v(t, 1, true, 100);
  struct Case {
    int row, column;
    std::string text, toolTip;
    CellAlign align;
    std::string font;
  };
  // Times show one decimal and at least two integer digits (9.87 as 09.9, 123.456 as 123.5), with
  // the stored value to three decimals in the tool tip; lap 5.04 shows 5.0.
  const Case cases[] = {
      {0, ColTime, "09.9", "09.870", CellAlign::Right, kFontPGothic},
      {1, ColTime, "45.1", "45.123", CellAlign::Right, kFontPGothic},
      {2, ColTime, "123.5", "123.456", CellAlign::Right, kFontPGothic},
      {1, ColName, "run1", "", CellAlign::Left, kFontGothic},
      {1, ColLevel, "XF", "", CellAlign::Centre, kFontGothic},
      {2, ColLevel, "F", "", CellAlign::Centre, kFontPGothic},
      {1, ColLap1, "5.6", "5.600", CellAlign::Right, kFontPGothic},
      {1, ColLap1 + 1, "5.0", "5.040", CellAlign::Right, kFontPGothic},
      {1, ColMiss, "3", "", CellAlign::Right, kFontPGothic},
      {1, ColDate, "26.12.14 *", "", CellAlign::Left, kFontPGothic},
  };
  for (const Case& c : cases) {
    const TopCell& cell = v.cell(c.row, c.column);
    EXPECT_EQ(cell.text, c.text) << c.row << "/" << c.column;
    EXPECT_EQ(cell.toolTip, c.toolTip) << c.row << "/" << c.column;
    EXPECT_EQ(cell.align, c.align) << c.row << "/" << c.column;
    EXPECT_EQ(cell.font, c.font) << c.row << "/" << c.column;
  }
  // Colours: misses in their own colour, the time in the window's text colour.
  EXPECT_EQ(v.cell(1, ColMiss).colour, kTopMissColour);
  EXPECT_EQ(v.cell(1, ColTime).colour, kTopWindowText);
  EXPECT_EQ(v.cell(1, ColName).colour, kIro1);
  // Only a level in the fixed-pitch font sits lower.
  EXPECT_TRUE(v.cell(1, ColLevel).nudged);
  EXPECT_FALSE(v.cell(2, ColLevel).nudged);
}

TEST(TopTableRows, SpeedViewAndBack) {
  TimeTable t = tableWith({40.0f, 45.3f});
  t[1].Lap[0] = 5.6f;
  TopTable v(t, 0, false, 1);
  // The sweep is left at step 5, so the switch back can be checked against SweepTick.
  for (int i = 0; i < 5; ++i) v.sweepStep();  // part of the new row is white
  v.TimeSpeedKirikae();
  EXPECT_TRUE(v.SpeedView());
  EXPECT_EQ(v.timeHeader(), "Speed");
  // In speed view the time cell shows a speed, 370.9 for 45.3 s, and each lap cell shows its level
  // in Gothic, nudged like the level column.
  EXPECT_EQ(v.cell(1, ColTime).text, "370.9");
  EXPECT_EQ(v.cell(1, ColTime).toolTip, "45.300");  // tool tips stay
  EXPECT_EQ(v.cell(2, ColTime).text, "");           // empty rows stay empty
  const TopCell& lap = v.cell(1, ColLap1);
  EXPECT_EQ(lap.text, "XF");
  EXPECT_EQ(lap.align, CellAlign::Centre);
  EXPECT_EQ(lap.font, kFontGothic);
  EXPECT_TRUE(lap.nudged);
  EXPECT_EQ(lap.toolTip, "5.600");
  EXPECT_EQ(v.cell(2, ColLap1).text, "");

  v.TimeSpeedKirikae();
  EXPECT_FALSE(v.SpeedView());
  EXPECT_EQ(v.timeHeader(), "Time");
  EXPECT_EQ(v.cell(1, ColTime).text, "45.3");
  EXPECT_EQ(v.cell(2, ColTime).text, "");
  const TopCell& back = v.cell(1, ColLap1);
  EXPECT_EQ(back.text, "5.6");
  EXPECT_EQ(back.align, CellAlign::Right);
  EXPECT_EQ(back.font, kFontPGothic);
  EXPECT_FALSE(back.nudged);
  // After the switch back every cell of the new row is red, although five sweep steps had whitened
  // part of it.
  for (int c = 0; c < kTopColumns; ++c) EXPECT_EQ(v.cell(1, c).colour, kTopRed) << c;
  // The sweep goes on from where it was.
  EXPECT_EQ(v.SweepTick(), 5);
}

TEST(TopTableRows, ATableNeverWrittenShowsNoRunsAndNoSpeed) {
  // All zeros, as a file created empty reads; one row with a name and no time.
  TimeTable zeros{};
  TopTable empty(zeros, 0, true, 100);
  EXPECT_EQ(empty.filledRows(), 0);
  EXPECT_EQ(ranks(empty), kOwnNumbers);
  EXPECT_EQ(empty.pointValue(), "0");
  EXPECT_EQ(empty.entry(0).text, kNoEntry);

  zeros[0].Name = "x";
  // A name with a zero time still shows no speed in speed view.
  TopTable named(zeros, 0, true, 100);
  named.TimeSpeedKirikae();
  EXPECT_EQ(named.cell(0, ColTime).text, "");

  // With a run recorded, the lap lists stand as stored, a lap of 0 s included.
  TimeTable run = tableWith({40.0f});
  setTopLaps(run, {0.0f, 5.0f});
  EXPECT_EQ(entries(TopTable(run, 0, true, 100))[0], "0.000");

  // Damaged values show as they read and mark nothing.
  TimeTable bad = tableWith({40.0f});
  bad[0].Lap[0] = std::numeric_limits<float>::quiet_NaN();
  bad[RowTopSpeed].Lap[0] = -5;
  bad[RowTopSpeed].Lap[PlaceField] = std::numeric_limits<float>::infinity();
  // A NaN lap, a negative speed and an infinite place: the view switches run over them, and no
  // strip entry turns red.
  TopTable v(bad, 0, false, 0);
  v.TimeSpeedKirikae();
  v.Top10Kirikae();
  v.levelsKey();
  EXPECT_EQ(entryColours(v), std::vector<int32_t>(10, kIro0));
}

TEST_F(TempFolderTest, TopTableMissingFileIsCreatedEmptyAndReadsAsNoRuns) {
  // ensureRecordFile creates the category-2 file when it is absent, and loading that file gives a
  // table with no runs.
  const auto path = findFileNoCase(dir, kategoriFileName("Time", 2));
  ASSERT_EQ(ensureRecordFile(path), "");
  EXPECT_TRUE(std::filesystem::exists(path));
  TopTable v(loadTimeTable(dir, 2), 2, true, 100);
  EXPECT_EQ(v.filledRows(), 0);
  EXPECT_EQ(v.kategoriName(), "漢　字");
}

// ---- the new run ---------------------------------------------------------------------

TEST(TopTableNewRun, RowIsRedAfterARunAndNeverFromTheMenu) {
  const TimeTable t = tableWith({40, 41, 42, 43, 44, 45, 46, 47});
  for (bool fromMenu : {false, true}) {
    // With newRow 6 after a run only row 6 is red and the sweep runs; from the menu nothing is red
    // and nothing sweeps.
    TopTable v(t, 0, fromMenu, 6);
    for (int r = 0; r < kTopShown; ++r)
      for (int c = 0; c < kTopColumns; ++c)
        EXPECT_EQ(v.cell(r, c).colour == kTopRed, !fromMenu && r == 6) << fromMenu << " " << r << "/" << c;
    EXPECT_EQ(v.sweeping(), !fromMenu);
    // OK opens the detail window only after a run and only while its argument is false.
    EXPECT_EQ(v.okOpensDetail(false), !fromMenu);
    EXPECT_FALSE(v.okOpensDetail(true));
  }
}

TEST(TopTableNewRun, SweepTurnsTheRowWhiteThenRedAgain) {
  TopTable v(tableWith({40, 41, 42}), 0, false, 2);
  struct Case {
    int steps;
    int whiteUpTo;  // cells [redFrom, whiteUpTo) are white
    int redFrom;
    bool running;
  };
  // Steps 1-14 whiten one more cell each from the left, steps 15-28 turn them red again from the
  // left, and step 28 reports the end.
  const Case cases[] = {{1, 1, 0, true}, {14, 14, 0, true}, {15, 14, 1, true}, {27, 14, 13, true}, {28, 14, 14, false}};
  int done = 0;
  for (const Case& c : cases) {
    bool running = true;
    for (; done < c.steps; ++done) running = v.sweepStep();
    EXPECT_EQ(running, c.running) << c.steps;
    for (int col = 0; col < kTopColumns; ++col)
      EXPECT_EQ(v.cell(2, col).colour, col >= c.redFrom && col < c.whiteUpTo ? kTopWhite : kTopRed) << c.steps << "/" << col;
  }
  // Steps after the end keep returning false and leave the row red.
  EXPECT_FALSE(v.sweepStep());  // ended
  EXPECT_EQ(v.cell(2, 0).colour, kTopRed);
}

// ---- the point value -------------------------------------------------------------------

TEST(TopTablePoints, CategoryZeroCountsTwice) {
  struct Case {
    int kategori;
    std::vector<float> totals;
    std::string points;
  };
  // 40 s gives 432000 in category 0 and half that, 216000, in categories 1 and 3; 300 s gives 0 in
  // either kind, as does an empty table.
  const Case cases[] = {
      {0, {40.0f}, "432000"}, {1, {40.0f}, "216000"}, {3, {40.0f}, "216000"},
      {0, {300.0f}, "0"},     {2, {300.0f}, "0"},     {1, {}, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(TopTable(tableWith(c.totals), c.kategori, true, 100).pointValue(), c.points);
}

// ---- the strip ------------------------------------------------------------------------

TEST(TopTableStrip, OneRunFillsEightLapsAndPossible) {
  TimeTable t = tableWith({42.5f});
  // The eight best laps add up to 5.1 + 5.2 + ... + 5.45 = 42.5, the possible time the strip
  // shows.
  setTopLaps(t, {5.1f, 5.2f, 5.25f, 5.3f, 5.35f, 5.4f, 5.45f, 5.45f});
  t[0].Lap = {5.1f, 5.2f, 5.25f, 5.3f, 5.35f, 5.4f, 5.45f, 5.45f};
  TopTable v(t, 0, true, 100);
  EXPECT_EQ(v.listCaption(), std::string("TOP Lap 10"));
  EXPECT_EQ(entries(v), (std::vector<std::string>{"5.100", "5.200", "5.250", "5.300", "5.350", "5.400", "5.450",
                                                   "5.450", kNoEntry, kNoEntry}));
  // The two 5.450 entries share rank 7; the empty entries 9 and 10 keep their own numbers.
  EXPECT_EQ(entryRanks(v), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "7", "9", "10"}));
  EXPECT_EQ(v.possibleText(), "42.500");
  EXPECT_EQ(v.possibleLevel(), "XE");
  EXPECT_EQ(v.possibleFont(), kFontGothic);
  // Every lap of the run equals an entry: all underlined, also in the speed view.
  v.TimeSpeedKirikae();
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(v.cell(0, ColLap1 + k).underline) << k;
}

TEST(TopTableStrip, EqualEntriesShareARank) {
  TimeTable t = tableWith({42.0f});
  setTopLaps(t, {5.123f, 5.123f, 5.2f});
  TopTable v(t, 0, true, 100);
  // Two entries of 5.123 both take rank 1, and the next entry takes 3.
  EXPECT_EQ(entryRanks(v), (std::vector<std::string>{"1", "1", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST(TopTableStrip, NewRunsLapsAreMarkedRedWithTheirStoredValues) {
  // The list holds an older 5.100 before the run's two laps of 5.100.
  TimeTable t = tableWith({42.0f, 43.0f});
  // Row 1, the new run, has two laps of 5.1 and the list holds three 5.100 entries; only the first
  // two are marked, one for each of the run's laps of that value.
  t[1].Lap = {5.1f, 5.1f, 6.0f, 6.0f, 6.0f, 6.0f, 6.0f, 6.8f};
  t[0].Lap[0] = 5.1f;
  setTopLaps(t, {5.1f, 5.1f, 5.1f, 5.6f});
  TopTable v(t, 0, false, 1);
  const std::vector<int32_t> marked = {kTopRed, kTopRed, kIro0, kIro0, kIro0, kIro0, kIro0, kIro0, kIro0, kIro0};
  EXPECT_EQ(entryColours(v), marked);
  // The marked entries keep showing their values and levels.
  EXPECT_EQ(v.entry(0).text, "5.100");
  EXPECT_EQ(v.entry(1).text, "5.100");
  v.levelsKey();
  EXPECT_TRUE(v.LvView());
  // In levels view an entry shows the level of eight such laps and an empty entry shows "-"; the
  // marks stay.
  EXPECT_EQ(v.entry(0).text, GetLevel(8 * 5.1f).LevelStr);
  EXPECT_EQ(v.entry(3).text, "XF");
  EXPECT_EQ(v.entry(4).text, "-");  // an empty entry
  EXPECT_EQ(v.entry(0).align, CellAlign::Centre);
  EXPECT_EQ(entryColours(v), marked);
  v.levelsKey();
  EXPECT_EQ(v.entry(1).text, "5.100");
  EXPECT_EQ(entryColours(v), marked);

  // Round the four lists and back: the opening's marks return.
  for (int i = 0; i < 4; ++i) v.Top10Kirikae();
  EXPECT_EQ(v.list(), StripList::TopLap);
  EXPECT_EQ(entryColours(v), marked);

  // Opened from the menu nothing is red; the underlines stand all the same.
  TopTable menu(t, 0, true, 1);
  EXPECT_EQ(entryColours(menu), std::vector<int32_t>(10, kIro0));
  // Underlines need no new run: a lap equal to any entry is underlined in every row (5.1 in rows 0
  // and 1), while 6.0 is not in the list.
  EXPECT_TRUE(menu.cell(1, ColLap1).underline);
  EXPECT_TRUE(menu.cell(0, ColLap1).underline);
  EXPECT_FALSE(menu.cell(1, ColLap1 + 2).underline);
}

TEST(TopTableStrip, SpeedListsShowValuesLevelsAndTheRunsPlace) {
  TimeTable t = tableWith({42.0f});
  const float top[10] = {512.34f, 512.26f, 400.0f, 350.0f, 0, 0, 0, 0, 0, 0};
  const float worst[10] = {300.0f, 280.0f, 280.0f, 250.5f, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i) {
    t[RowTopSpeed + i / 5].Lap[i % 5] = top[i];
    t[RowWorstSpeed + i / 5].Lap[i % 5] = worst[i];
  }
  // Each speed list's place sits in PlaceField of its first row; NoPlace marks no entry.
  t[RowTopSpeed].Lap[PlaceField] = 2;
  t[RowWorstSpeed].Lap[PlaceField] = NoPlace;
  t[RowFirstSpeed].Lap = {0.25f, 999.0f, 0, 999.0f, 999.0f, 0, 0, 1};
  TopTable v(t, 0, false, 0);

  v.Top10Kirikae();
  EXPECT_EQ(v.listCaption(), std::string("Top Speed 10"));
  // Speeds show one decimal, so 512.34 and 512.26 both read 512.3.
  EXPECT_EQ(entries(v), (std::vector<std::string>{"512.3", "512.3", "400.0", "350.0", kNoEntry, kNoEntry, kNoEntry,
                                                   kNoEntry, kNoEntry, kNoEntry}));
  // Equal texts tie although the values differ; empty entries keep their own.
  EXPECT_EQ(entryRanks(v), (std::vector<std::string>{"1", "1", "3", "4", "5", "6", "7", "8", "9", "10"}));
  // Entry 2 is red: the place 2 stored for this run.
  EXPECT_EQ(v.entry(2).colour, kTopRed);

  v.levelsKey();  // levels
  EXPECT_EQ(v.entry(2).text, "XE");  // 400 a minute is a run of 42 s
  EXPECT_EQ(v.entry(4).text, "-");
  EXPECT_EQ(v.entry(2).colour, kTopRed);
  EXPECT_EQ(v.entry(0).align, CellAlign::Centre);

  v.Top10Kirikae();  // values again, ranks recomputed
  EXPECT_EQ(v.listCaption(), std::string("Worst Speed 10"));
  EXPECT_FALSE(v.LvView());
  EXPECT_EQ(entries(v), (std::vector<std::string>{"300.0", "280.0", "280.0", "250.5", kNoEntry, kNoEntry, kNoEntry,
                                                   kNoEntry, kNoEntry, kNoEntry}));
  // Worst speed holds NoPlace, so no entry is red, and the levels view set on the list before was
  // dropped.
  EXPECT_EQ(entryRanks(v), (std::vector<std::string>{"1", "2", "2", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(entryColours(v), std::vector<int32_t>(10, kIro0));
  EXPECT_EQ(v.entry(0).align, CellAlign::Right);

  v.Top10Kirikae();
  EXPECT_EQ(v.listCaption(), std::string("First Speed 10"));
  // First speed offers no levels key, and pressing it leaves the entries and the view as they
  // were.
  EXPECT_FALSE(v.levelsKeyShown());
  EXPECT_EQ(entries(v), (std::vector<std::string>{"0.250", kNoEntry, kNoEntry, kNoEntry, kNoEntry, kNoEntry,
                                                   kNoEntry, kNoEntry, kNoEntry, kNoEntry}));
  EXPECT_EQ(v.entry(1).colour, kTopRed);  // the run's place 1
  const std::vector<std::string> before = entries(v);
  v.levelsKey();
  EXPECT_EQ(entries(v), before);
  EXPECT_FALSE(v.LvView());

  // From the menu no list marks a place.
  TopTable menu(t, 0, true, 0);
  // From the menu the stored places stay unmarked in the speed lists too.
  menu.Top10Kirikae();
  EXPECT_EQ(entryColours(menu), std::vector<int32_t>(10, kIro0));
}

// ---- layouts ---------------------------------------------------------------------------

TEST(TopTableLayouts, BoundsAndWindowSizePerDisplaySize) {
  struct Case {
    int size;
    int left, top, right, bottom;
    int levelDrop;  // a fixed-pitch level below one in the proportional font
  };
  const Case cases[] = {
      {1, 360, 390, 12990, 7350, 30}, {2, 345, 360, 12315, 6990, 15}, {3, 315, 330, 10965, 6225, 15},
      {4, 270, 285, 9585, 5445, 0},   {5, 255, 270, 8910, 5055, 0},
  };
  for (const Case& c : cases) {
    // Each display size 1-5 has its own bounds; sizes 4 and 5 set fixed-pitch levels no lower than
    // the others.
    const TopTableLayout l = topTableLayout(c.size, 0, 300);
    EXPECT_EQ(l.Label1_0.left, c.left) << c.size;
    EXPECT_EQ(l.Label1_0.top, c.top) << c.size;
    EXPECT_EQ(l.Frame1.left + l.Frame1.width, c.right) << c.size;
    EXPECT_EQ(l.Command1.top + l.Command1.height, c.bottom) << c.size;
    EXPECT_EQ(topCellTop(l, ColLevel, 3, true) - topCellTop(l, ColLevel, 3, false), c.levelDrop) << c.size;
    const OuterSize o = mainOuterSize(c.size, 0, 300);
    // The client area must match the main window's outer size within 7.5 in each direction.
    EXPECT_NEAR(l.clientWidth, o.width, 7.5) << c.size;
    EXPECT_NEAR(l.clientHeight, o.height, 7.5) << c.size;
    // Every control inside the client area; the strip clear of the point frame;
    // the headers end where the boxes begin.
    const TwipRect inside[] = {l.Label1_0, l.Label4_0, l.Label5_0, l.Command2, l.Label13, l.Label3, l.Label1_1,
                               l.Label4_1, l.Label5_1, l.Command3, l.Label14,  l.Command4, l.Label15, l.Label7,
                               l.Label8,   l.Label9,   l.Frame1,   l.Command1};
    for (const TwipRect& r : inside) {
      EXPECT_GE(r.left, 0) << c.size;
      EXPECT_LE(r.left + r.width, l.clientWidth) << c.size;
      EXPECT_LE(r.top + r.height, l.clientHeight) << c.size;
    }
    EXPECT_LT(l.Label9.left + l.Label9.width, l.Frame1.left) << c.size;
    EXPECT_LT(l.Label15.left + l.Label15.width, l.Label1_1.left + l.Label1_1.width) << c.size;
    EXPECT_EQ(l.Label3.top + l.Label3.height, l.box[ColRank].top) << c.size;
    // Row 14 lies inside its box.
    for (int col = 0; col < kTopColumns; ++col)
      EXPECT_LE(topCellTop(l, col, 14, false) + l.cell0[col].height, l.box[col].height) << c.size << "/" << col;
  }
}

TEST(TopTableLayouts, FontsFollowTheDisplaySize) {
  struct Case {
    int size;
    double cell, small, strip, title0, title1;
  };
  const Case cases[] = {{1, 16, 12, 14, 18, 18}, {2, 14, 11, 12, 16, 16}, {3, 12, 10, 11, 14, 14},
                        {4, 11.25, 9, 9.75, 14.25, 12}, {5, 10, 8, 9, 11, 11}};
  for (const Case& c : cases) {
    // Each display size has its own font sizes; only size 4 gives its two titles different sizes.
    const TopTableLayout l = topTableLayout(c.size, 0, 0);
    EXPECT_EQ(l.cellFont, c.cell) << c.size;
    EXPECT_EQ(l.smallFont, c.small) << c.size;
    EXPECT_EQ(l.stripFont, c.strip) << c.size;
    EXPECT_EQ(l.title0Font, c.title0) << c.size;
    EXPECT_EQ(l.title1Font, c.title1) << c.size;
  }
}
