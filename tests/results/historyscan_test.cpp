// Cutting day files by byte position, and the whole-history place (F5).
#include <gtest/gtest.h>

#include "TempFolderTest.h"
#include "results/DayFiles.h"
#include "results/HistoryScan.h"

using namespace yomi;
using yomi::test::evenRun;
using yomi::test::historyLine;
using yomi::test::DayRun;
using yomi::test::writeDayFile;

namespace {
// historyLine ends each line with "\r\n"; dropping the last two characters gives the bare line
// that parseFinishedLine takes.
std::string lineOf(const DayRun& r) {
  std::string s = historyLine(r);
  return s.substr(0, s.size() - 2);
}
}  // namespace

// A line written for category k parses only with k's own label bytes, and every total and lap
// comes back in thousandths, as 22.25 s to 22250.
TEST(HistoryScan, CutsTheWritersColumnsForEveryCategoryAndOnlyItsOwn) {
  for (int k = 0; k < 4; ++k) {
    const DayRun run{k, 123.456f, {1.5f, 22.25f, 9.999f, 10.0f, 0.5f, 99.999f, 14.125f, 15.033f}};
    for (int other = 0; other < 4; ++other) {
      FinishedRun got;
      const bool matched = parseFinishedLine(lineOf(run), historyLabelBytes(other), got);
      EXPECT_EQ(matched, k == other) << k << " read as " << other;
      if (!matched) continue;
      EXPECT_EQ(got.total, 123456);
      const std::array<int32_t, 8> laps{1500, 22250, 9999, 10000, 500, 99999, 14125, 15033};
      EXPECT_EQ(got.laps, laps);
    }
  }
}

TEST(HistoryScan, LineWhoseTotalOrLapIsNoNumberIsSkippedWhole) {
  const std::string good = lineOf(evenRun(0, 40.0f));
  // A finished line is 124 bytes: the total's text sits from offset 30, and the laps follow in
  // 8-byte steps from 44, lap 3 at 44 + 16 and lap 8 at 44 + 56.
  ASSERT_EQ(good.size(), 124u);
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
  };
  const std::vector<Case> cases{
      {"text in the total", 31, "abc.def"},
      {"text in lap 3", 44 + 16, "  x.00"},
      {"lap without decimals", 44 + 8 * 7, "    5 "},
      {"total of four digits", 30, "1040.000"},
      {"lap of three digits", 43 + 8, "100.000"},
      {"double-byte character before the label", 5, "\x82\xa0"},
  };
  FinishedRun run;
  EXPECT_TRUE(parseFinishedLine(good, historyLabelBytes(0), run));
  for (const Case& c : cases) {
    std::string bad = good;
    // Each case overwrites bytes in place, so the line keeps its length and only the content of
    // one field is wrong.
    bad.replace(c.at, c.bytes.size(), c.bytes);
    EXPECT_FALSE(parseFinishedLine(bad, historyLabelBytes(0), run)) << c.what;
  }
  // Cut to 105 bytes the line loses the last character of lap 8, which ends at offset 105.
  EXPECT_FALSE(parseFinishedLine(good.substr(0, 105), historyLabelBytes(0), run)) << "short line";
}

TEST(HistoryScan, TextsAndThousandthsMapOneToOne) {
  struct Case {
    int32_t ms;
    size_t width;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{5123, 6, " 5.123"}, {99999, 6, "99.999"}, {45, 7, "  0.045"},
                                         {999999, 7, "999.999"}, {0, 0, "0.000"}}) {
    // The width pads with leading spaces and width 0 pads nothing; millisOfText must turn each
    // text back into exactly its thousandths.
    EXPECT_EQ(millisText(c.ms, c.width), c.text);
    EXPECT_EQ(millisOfText(c.text), c.ms) << c.text;
  }
  // A leading zero, too few or too many decimals, no point, an empty text, letters or a sign all
  // give -1.
  for (const char* notCanonical : {"05.123", "5.12", "5", "", "5.1234", "a.123", "-5.123"})
    EXPECT_EQ(millisOfText(notCanonical), -1) << notCanonical;
}

class HistoryPlaceTest : public TempFolderTest {};

TEST_F(HistoryPlaceTest, DayFilesAreTheFinishedRunFilesInDateOrder) {
  // Only names ending t.txt, in any letter case, count as day files; they sort by their date
  // digits, so 241231 comes first.
  for (const char* name : {"250102t.txt", "250101T.TXT", "250101e.txt", "2501010.ymw", "241231t.txt"})
    ASSERT_EQ(writeDayFile(dir, name, {}), "");
  EXPECT_EQ(listFinishedDayFiles(historyFolder(dir)),
            (std::vector<std::string>{"241231t.txt", "250101T.TXT", "250102t.txt"}));
}

TEST_F(HistoryPlaceTest, PlaceCountsFasterTotalsOfTheCategoryAcrossDays) {
  std::vector<DayRun> older, newer;
  for (int i = 0; i < 41; ++i) older.push_back(evenRun(0, 30.0f + 0.001f * static_cast<float>(i)));
  for (int i = 0; i < 3; ++i) newer.push_back(evenRun(0, 42.5f));
  for (int i = 0; i < 456; ++i) newer.push_back(evenRun(0, 60.0f));
  newer.push_back(evenRun(1, 1.0f));  // another category, faster than all
  ASSERT_EQ(writeDayFile(dir, "250101t.txt", older), "");
  ASSERT_EQ(writeDayFile(dir, "250102t.txt", newer, "garbage line\r\n"), "");
  ASSERT_EQ(writeDayFile(dir, "250102e.txt", {evenRun(0, 1.0f)}), "");  // interrupted runs are not read
  struct Case {
    double shown;
    int64_t place;
  };
  // 500 category-0 runs: 41 + 3 + 456. The place is one more than the totals strictly faster: 42.5
  // beats 41 and ties 3, so 42; 30.0 ties the fastest, so 1; 30.0005 trails 30.000, so 2; 61.0
  // trails all 500, so 501.
  for (const Case& c : std::vector<Case>{{42.5, 42}, {10.0, 1}, {30.0, 1}, {30.0005, 2}, {61.0, 501}}) {
    const HistoryPlace p = historyPlace(dir, 0, c.shown);
    EXPECT_EQ(p.count, 500);
    EXPECT_EQ(p.place, c.place) << c.shown;
  }
  const HistoryPlaceView v = historyPlaceView(historyPlace(dir, 0, 42.5));
  // A place found shows its count of runs in the tool tip and leaves the labels where they are.
  EXPECT_EQ(v.text, "42 位");
  EXPECT_EQ(v.toolTip, "打切り 500 回");
  EXPECT_FALSE(v.moveLabels);
}

TEST_F(HistoryPlaceTest, HistoryWithoutTheCategoryShowsOverFlow) {
  ASSERT_EQ(writeDayFile(dir, "250101t.txt", {evenRun(1, 40.0f)}), "");
  // No run of the category, and a folder that does not exist, both give OverFlow with moveLabels
  // set.
  const HistoryPlaceView v = historyPlaceView(historyPlace(dir, 0, 40.0));
  EXPECT_EQ(v.text, "OverFlow");
  EXPECT_EQ(v.toolTip, "順位取得不可");
  EXPECT_TRUE(v.moveLabels);
  EXPECT_EQ(historyPlaceView(historyPlace(dir / "missing", 0, 40.0)).text, "OverFlow");
}

TEST_F(HistoryPlaceTest, LongHistoryBeyondAShortCountGetsItsPlace) {
  // 33000 runs: more than a 16-bit count holds.
  std::string bytes;
  const std::string fast = historyLine(evenRun(2, 20.0f));
  for (int i = 0; i < 33000; ++i) bytes += fast;
  ASSERT_EQ(writeDayFile(dir, "250101t.txt", {}, bytes), "");
  // Every 20.0 total is faster than 25.0, so the place is 33000 + 1, past 32767.
  const HistoryPlaceView v = historyPlaceView(historyPlace(dir, 2, 25.0));
  EXPECT_EQ(v.text, "33001 位");
  EXPECT_EQ(v.toolTip, "打切り 33000 回");
  EXPECT_TRUE(v.moveLabels);
}

TEST(HistoryScan, F5AndF6Conditions) {
  // F5 asks for a place only while the label reads "- 位" and the flag is false; a place already
  // shown stops it.
  EXPECT_TRUE(historyPlaceWanted("- 位", false));
  EXPECT_FALSE(historyPlaceWanted("- 位", true));
  EXPECT_FALSE(historyPlaceWanted("3 位", false));
  EXPECT_FALSE(historyPlaceWanted("42 位", false));  // a second F5
  // The heavy window needs at least 30, a non-empty date text and the flag false; 29 falls below.
  EXPECT_TRUE(heavyWindowWanted(30, "25.01.01", false));
  EXPECT_FALSE(heavyWindowWanted(29, "25.01.01", false));
  EXPECT_FALSE(heavyWindowWanted(30, "", false));
  EXPECT_FALSE(heavyWindowWanted(30, "25.01.01", true));
  const HistoryPlaceMove m = historyPlaceMove(1.0);
  EXPECT_EQ(m.junLeft, 120);
  EXPECT_EQ(m.junTop, 585);
  EXPECT_EQ(m.gradeLeft, 1470);
  EXPECT_EQ(m.gradeTop, 300);
}
