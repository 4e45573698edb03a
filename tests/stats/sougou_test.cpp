// Overall results: the best of each view, the columns, total and latest date,
// the overall level on its points scale, the class, and the layout.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>

#include "TempFolderTest.h"
#include "common/DateTime.h"
#include "common/DtldRec.h"
#include "common/Level.h"
#include "common/Points.h"
#include "common/TimeFile.h"
#include "stats/Sougou.h"
#include "stats/SougouLayout.h"

using namespace yomi;

namespace {

// Builds a best set from four times, one per column; the default dates differ per column, so a
// column's date shows which index it came from.
SougouBest bestOf(std::array<float, 4> t, std::array<std::string, 4> d = {"14.01.10", "14.01.11", "14.01.12", "14.01.13"}) {
  SougouBest b;
  b.BestTime = t;
  b.BestDate = d;
  return b;
}

// Only the time and the day number are set; detail(0, 0) is the empty record that the detail cases
// use as the missing side.
DtldRec detail(float t, int32_t day) {
  DtldRec r;
  r.TotalTime = t;
  r.JunDate = day;
  return r;
}

}  // namespace

// Each case sets a single column and leaves the others at 0. Column 0 scores twice what column 1
// does for the same 45.123 s (421754 = 2 × 210877). At 256 s a time still shows but earns "0"
// points, and from 300 s on the points show "- ". Times of 999.9, zero, negative, NaN and infinite
// show no time, level or date at all.
TEST(Sougou, ColumnsShowTimeLevelPointsAndDate) {
  struct Case {
    int k;
    float t;
    const char *time, *level, *points, *date;
  };
  const Case cases[] = {
      {0, 45.123f, "45.123", "XF", "421754", "14.01.10"},
      {1, 45.123f, "45.123", "XF", "210877", "14.01.11"},
      {2, 256.0f, "256.000", "-", "0", "14.01.12"},
      {3, 300.0f, "300.000", "-", "- ", "14.01.13"},
      {3, 999.9f, "- ", "-", "- ", "-"},
      {3, 0.0f, "- ", "-", "- ", "-"},
      {3, -5.0f, "- ", "-", "- ", "-"},
      {3, std::numeric_limits<float>::quiet_NaN(), "- ", "-", "- ", "-"},
      {3, std::numeric_limits<float>::infinity(), "- ", "-", "- ", "-"},
  };
  for (const Case& c : cases) {
    std::array<float, 4> t{};
    t[static_cast<size_t>(c.k)] = c.t;
    // View 0 at size 4; only column k is checked, since the other columns hold zero times.
    const SougouColumn col = sougouView(bestOf(t), 0, 4).columns[static_cast<size_t>(c.k)];
    EXPECT_EQ(col.time, c.time) << c.t;
    EXPECT_EQ(col.level, c.level) << c.t;
    EXPECT_EQ(col.points, c.points) << c.t;
    EXPECT_EQ(col.date, c.date) << c.t;
  }
  // 256 s has no points: no overall level and no class.
  const SougouView v = sougouView(bestOf({50, 50, 256, 50}), 0, 4);
  EXPECT_TRUE(v.messageShown);
  EXPECT_EQ(v.classIndex, -1);
  // Column 0 counts twice in the total, and the 256 s column adds 0. So the total is still given
  // even though the message replaces the level and the class.
  EXPECT_EQ(v.total, std::to_string(2 * 206000 + 206000 + 0 + 206000));
}

// In view 1 the faster of the two records wins, and a tie keeps the no-miss record's day. A zero
// or NaN time on one side hands the result to the other side. View 2 reads only the no-miss
// record. There, a day number of 100 keeps the time but gives "-" as the date, and a zero time
// gives "-".
TEST(Sougou, DetailViewsPickTheirRecord) {
  const int32_t day = dayNumber({2014, 1, 12});
  struct Case {
    int view;
    DtldRec noMiss, fewMiss;
    float time;
    const char* date;
  };
  const Case cases[] = {
      {1, detail(50, day), detail(48, day + 1), 48, "14.01.13"},
      {1, detail(48, day), detail(48, day + 1), 48, "14.01.12"},
      {1, detail(0, 0), detail(48, day + 1), 48, "14.01.13"},
      {1, detail(50, day), detail(0, 0), 50, "14.01.12"},
      {1, detail(std::numeric_limits<float>::quiet_NaN(), day), detail(60, day + 1), 60, "14.01.13"},
      {2, detail(50, day), detail(48, day + 1), 50, "14.01.12"},
      {2, detail(50, 100), detail(48, day + 1), 50, "-"},
      {2, detail(0, 0), detail(48, day), 0, "-"},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that the case expecting 0 shows the call really wrote the time.
    float t = -1;
    std::string d;
    bestFromDetail(c.noMiss, c.fewMiss, c.view, t, d);
    EXPECT_EQ(t, c.time);
    EXPECT_EQ(d, c.date);
  }
  TimeRec row;
  row.Total = 52.5f;
  row.Tasseibi = "14.01.12 *";
  float t = 0;
  std::string d;
  // The top row's total and date text come through unchanged, the trailing star included.
  bestFromTopRow(row, t, d);
  EXPECT_EQ(t, 52.5f);
  EXPECT_EQ(d, "14.01.12 *");
}

// With column 0 doubled, equal times make five shares: 36 s gives 5 × 220000 and 76 s gives 5 ×
// 180000. One point over 1100000 or 900000 moves the class one step down in index, so each
// boundary total belongs to the higher index.
TEST(Sougou, TotalLatestDateAndClass) {
  struct Case {
    std::array<float, 4> t;
    int64_t total;
    int classIndex;
  };
  const Case cases[] = {
      {{36, 36, 36, 36}, 1100000, 1},        {{36, 36, 36, 35.999f}, 1100001, 0},
      {{56, 56, 56, 56}, 1000000, 2},        {{76, 76, 76, 76}, 900000, 3},
      {{76, 76, 76, 75.999f}, 900001, 2},    {{9, 9, 9, 9}, 1235000, 0},
  };
  for (const Case& c : cases) {
    const SougouView v = sougouView(bestOf(c.t), 0, 4);
    EXPECT_EQ(v.total, std::to_string(c.total));
    EXPECT_EQ(v.classIndex, c.classIndex) << c.total;
  }
  // The expected latest date is the starred text: it wins over the bare copy of the same day and
  // over the older date, and the empty date does not count.
  EXPECT_EQ(sougouView(bestOf({50, 50, 50, 50}, {"14.01.12", "14.01.12 *", "13.12.31", ""}), 0, 4).latest, "14.01.12 *");
  // ZS: its message, no scale, Machine.
  const SougouView zs = sougouView(bestOf({9, 9, 9, 9}), 0, 4);
  EXPECT_TRUE(zs.messageShown);
  EXPECT_EQ(zs.message, "レベルＺＳに到達しました！あなたは人間ではありません。");
  EXPECT_FALSE(zs.markerShown);
}

// Only the listed texts are looked up, by their position in levelTexts(). The loop then checks
// that positions 1 to 33 step down by exactly 10000 from 1230000.
TEST(Sougou, EveryLevelHasItsThresholdAndBand) {
  const auto& texts = levelTexts();
  ASSERT_EQ(texts.size(), 45u);
  struct Case {
    const char* level;
    int64_t threshold, band;
  };
  const Case fixed[] = {{"ZA", 1230000, 10000}, {"ZJ", 1140000, 10000}, {"XX", 1130000, 10000},
                        {"XS", 1120000, 10000}, {"XA", 1110000, 10000}, {"XJ", 1020000, 10000},
                        {"SS", 1010000, 10000}, {"SA", 1000000, 10000}, {"SJ", 910000, 10000},
                        {"A", 900000, 20000},   {"B", 880000, 30000},   {"C", 850000, 40000},
                        {"D", 810000, 50000},   {"E", 760000, 60000},   {"F", 700000, 70000},
                        {"G", 630000, 80000},   {"H", 550000, 90000},   {"I", 460000, 100000},
                        {"J", 360000, 110000},  {"-", 250000, 0}};
  for (const Case& c : fixed) {
    const size_t i = static_cast<size_t>(std::find(texts.begin(), texts.end(), c.level) - texts.begin());
    EXPECT_EQ(levelPointBand(i).threshold, c.threshold) << c.level;
    EXPECT_EQ(levelPointBand(i).band, c.band) << c.level;
  }
  // Position 1 must therefore be ZA at 1230000, and position 33 is SJ at 1230000 − 320000 =
  // 910000, matching the fixed table.
  for (size_t i = 1; i <= 33; ++i) {  // ZA .. SJ: 10,000 less per level
    EXPECT_EQ(levelPointBand(i).threshold, 1230000 - 10000 * static_cast<int64_t>(i - 1)) << texts[i];
    EXPECT_EQ(levelPointBand(i).band, 10000);
  }
}

// At size 4 every marker here follows 2430 + 3180 × (need − 1) / band. Half of ZA's 10000 band
// gives 2430 + 1590 = 4020, and one more point gives 4020.318. The box sits left just where need −
// 1 exceeds half the band: 5001 of 10000 does, 5000 does not. The "-" level has band 0 and shows
// no marker.
TEST(Sougou, ScaleShowsThePointsStillNeeded) {
  struct Case {
    const char* what;
    std::array<float, 4> t;
    const char *level, *upper, *lower, *need;
    bool boxLeft, marker;
    double markerAtSize4;
  };
  const Case cases[] = {
      {"ZA, half the band", {11, 11, 11, 11}, "ZA", "ZS", "ZB", "5001", false, true, 4020},
      {"ZA, one point more needed", {11, 11, 11, 11.001f}, "ZA", "ZS", "ZB", "5002", true, true, 4020.318},
      {"A", {78, 78, 78, 78}, "A", "SJ", "B", "10001", false, true, 4020},
      {"J", {200, 200, 200, 200}, "J", "I", "-", "80001", true, true, 2430 + 3180.0 * 80000 / 110000},
      {"-", {210, 210, 210, 210}, "-", "J", "-", "20001", false, false, 0},
      // The mean falls under 30 s while the rounded milliseconds already count
      // past the band: the remainder stops at the band's end.
      {"over the band", {29.999549865722656f, 30.00054931640625f, 29.998050689697266f, 30.00149917602539f},
       "ZJ", "ZI", "XX", "10001", true, true, 5610},
      // The mean reaches 104 s while the milliseconds stay one short: not below 0.
      {"under the band", {103.99845123291016f, 104.00115203857422f, 104.00115203857422f, 104.00090026855469f},
       "E", "D", "F", "1", false, true, 2430},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SougouView v = sougouView(bestOf(c.t), 0, 4);
    // Every case has times in all four columns under 256 s, so the scale rather than the message
    // must be shown.
    ASSERT_FALSE(v.messageShown);
    EXPECT_EQ(v.level, c.level);
    EXPECT_EQ(v.upper, c.upper);
    EXPECT_EQ(v.lower, c.lower);
    EXPECT_EQ(v.need, c.need);
    EXPECT_EQ(v.boxLeft, c.boxLeft);
    EXPECT_EQ(v.markerShown, c.marker);
    if (c.marker) {
      EXPECT_NEAR(v.markerLeft, c.markerAtSize4, 0.01);
      // The same times at size 1 must put the marker at 1.355 times its size-4 position.
      EXPECT_NEAR(sougouView(bestOf(c.t), 0, 1).markerLeft, c.markerAtSize4 * 1.355, 0.01);
    }
  }
  // For level A the upper neighbour's label uses the Gothic font and the lower one's uses the
  // proportional Gothic.
  const SougouView a = sougouView(bestOf({78, 78, 78, 78}), 0, 4);
  EXPECT_EQ(a.upperFont, kFontGothic);
  EXPECT_EQ(a.lowerFont, kFontPGothic);
}

TEST(Sougou, ViewCaptions) {
  const char* frames[3] = {"総合成績", "ミス３回（約１％）以内総合成績", "ノーミス総合成績"};
  const char* windows[3] = {"ヨミウチミナモ　　総合成績", "ヨミウチミナモ　　ミス３回（約１％）以内総合成績",
                            "ヨミウチミナモ　　ノーミス総合成績"};
  const char* uppers[3] = {"各モードの成績", "各モードのミス３回（約１％）以内総合成績", "各モードのノーミス成績"};
  for (int view = 0; view < 3; ++view) {
    // Captions depend only on the view, so an empty best set is enough.
    const SougouView v = sougouView(SougouBest{}, view, 4);
    EXPECT_EQ(v.caption, windows[view]);
    EXPECT_EQ(v.frame2, uppers[view]);
    EXPECT_EQ(v.frame1, frames[view]);
  }
}

class SougouFiles : public TempFolderTest {};

// Loading from an empty folder gives no runs in any view and leaves the four log files behind,
// each of zero bytes. The latest date is empty in view 0 but "-" in the detail views.
TEST_F(SougouFiles, NoFilesShowNoRunsAndLeaveEmptyFiles) {
  for (int view = 0; view < 3; ++view) {
    const SougouView v = sougouView(loadSougouBest(dir, view), view, 4);
    for (const SougouColumn& c : v.columns) {
      EXPECT_EQ(c.time, "- ");
      EXPECT_EQ(c.points, "- ");
      EXPECT_EQ(c.level, "-");
      EXPECT_EQ(c.date, "-");
    }
    EXPECT_EQ(v.total, "0");
    EXPECT_EQ(v.latest, view == 0 ? "" : "-");
    EXPECT_TRUE(v.messageShown);
    EXPECT_EQ(v.message, "総合レベルを表示するには、すべてのモードで記録を出す必要があります。");
    EXPECT_EQ(v.classIndex, -1);
  }
  for (const char* name : {"TimeKHJK.log", "TimeKTWK.log", "DtldKNJK.log", "DtldKTKK.log"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_EQ(std::filesystem::file_size(dir / name), 0u);
  }
}

TEST_F(SougouFiles, RecordsAreReadAndDamagedOnesGiveEmptyValues) {
  TimeTable t{};
  t[0].Total = 45.123f;
  t[0].Tasseibi = "14.01.12 *";
  // An empty error text means the save succeeded; view 0 then reads its first column from the top
  // row.
  ASSERT_EQ(saveTimeTable(dir, 0, t), "");
  DtldTable d{};
  d[2] = detail(50, dayNumber({2014, 1, 12}));
  d[3] = detail(48, dayNumber({2013, 12, 31}));
  // In view 1 the 48 s record beats the 50 s one, so its older date becomes both the column's date
  // and the view's latest, with no other records present.
  ASSERT_EQ(saveDtldTable(dir, 1, d), "");
  const SougouBest b0 = loadSougouBest(dir, 0);
  EXPECT_EQ(b0.BestTime[0], 45.123f);
  EXPECT_EQ(b0.BestDate[0], "14.01.12 *");
  const SougouBest b1 = loadSougouBest(dir, 1);
  EXPECT_EQ(b1.BestTime[1], 48.0f);
  EXPECT_EQ(b1.BestDate[1], "13.12.31");
  EXPECT_EQ(sougouView(b1, 1, 4).latest, "13.12.31");

  // Truncations and random bytes: no crash, every text well formed.
  const std::string time = encodeTimeTable(t), dtld = encodeDtldTable(d);
  // A fixed seed keeps the damaged inputs the same on every run. Each round cuts both encodings
  // short and overwrites up to 20 bytes with random values.
  std::mt19937 rng(5);
  for (int round = 0; round < 30; ++round) {
    std::string a = time.substr(0, rng() % time.size()), b = dtld.substr(0, rng() % dtld.size());
    for (int i = 0; i < 20 && !a.empty(); ++i) a[rng() % a.size()] = static_cast<char>(rng());
    for (int i = 0; i < 20 && !b.empty(); ++i) b[rng() % b.size()] = static_cast<char>(rng());
    std::ofstream(dir / "TimeKHJK.log", std::ios::binary | std::ios::trunc) << a;
    std::ofstream(dir / "DtldKTKK.log", std::ios::binary | std::ios::trunc) << b;
    for (int view = 0; view < 3; ++view) {
      const SougouView v = sougouView(loadSougouBest(dir, view), view, 1);
      // A damaged file may lose its record, but never yields a malformed time text, and the points
      // still needed never go below zero.
      EXPECT_TRUE(v.columns[0].time == "- " || std::isdigit(static_cast<unsigned char>(v.columns[0].time[0])));
      EXPECT_TRUE(v.NokoriPoint >= 0);
    }
  }
}

// The tolerances of 8 allow for rounding the scaled client size to whole steps. The column
// positions must keep one fixed spacing for both the time and the date labels.
TEST(SougouLayout, ScaledToPixelsWithTheScaleUnderTheMarker) {
  for (int size = 1; size <= 5; ++size) {
    SCOPED_TRACE(size);
    const SougouLayout l = sougouLayout(size);
    const double ratio = sougouSizeRatio(size);
    EXPECT_EQ(l.clientWidth % 15, 0);
    EXPECT_NEAR(l.clientWidth, 8310 * ratio, 8);
    EXPECT_NEAR(l.clientHeight, 4440 * ratio, 8);
    EXPECT_EQ(l.Label14.top, 15);
    const int step = l.columns[1].time.left - l.columns[0].time.left;
    for (size_t k = 1; k < 4; ++k) {
      EXPECT_EQ(l.columns[k].time.left - l.columns[k - 1].time.left, step);
      EXPECT_EQ(l.columns[k].date.left - l.columns[k - 1].date.left, step);
    }
    // The ▼'s middle over the ticks for 0 and for the whole band, to a pixel.
    for (auto [nokori, tick] : {std::pair{0, l.Line2}, std::pair{10000, l.Line3}}) {
      // Remainders of 0 and of the full 10000 band must centre the marker within 15 of the Line2
      // and Line3 ticks.
      const int left = sougouMarkerClientLeft(l, sougouMarkerLeft(nokori, 10000, ratio));
      EXPECT_NEAR(left + l.Label6.width / 2.0, tick.left, 15.0);
    }
    EXPECT_EQ(l.Line1.left, l.Line2.left);
    // Line1 runs from Line2's left edge, and its right end less 15 is Line3's left edge, so the
    // scale spans both ticks.
    EXPECT_EQ(l.Line1.left + l.Line1.width - 15, l.Line3.left);
    // Everything inside the client area.
    for (const TwipRect& r : {l.Frame2, l.Frame1, l.Command1, l.Label11[3], l.Label10, l.columns[3].box})
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= l.clientWidth && r.top + r.height <= l.clientHeight);
  }
  // Font sizes per window size, for sizes 1 to 5 in order.
  const double label8[5] = {12, 11, 10, 9.75, 8}, points[5] = {14, 12, 11, 9.75, 9}, level[5] = {18, 16, 14, 12, 11};
  for (int size = 1; size <= 5; ++size) {
    EXPECT_EQ(sougouLayout(size).pointWordFont, label8[size - 1]);
    EXPECT_EQ(sougouLayout(size).pointsFont, points[size - 1]);
    EXPECT_EQ(sougouLayout(size).levelFont, level[size - 1]);
  }
  EXPECT_EQ(sougouLayout(5).Label10.height, 480);
}
