// Per-kana statistics: means over the leading samples, maxima, marks, the four
// states of the window and what each shows, the layout per display size.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <random>

#include "TempFolderTest.h"
#include "common/Bptn.h"
#include "common/Kategori.h"
#include "main/MainLayout.h"
#include "stats/KanaStats.h"
#include "stats/KanaStatsLayout.h"

using namespace yomi;

namespace {

// Copies the listed times, then the listed misses, into the leading slots of one record, each list
// starting at slot 0; slots past the lists keep what they held. Lists must not be longer than N.
template <size_t N>
void fill(BptnSamples<N>& r, std::initializer_list<float> times, std::initializer_list<float> misses = {}) {
  size_t i = 0;
  for (float t : times) r.Time[i++] = t;
  i = 0;
  for (float m : misses) r.Miss[i++] = m;
}

// Kana records with one sample each of the given times (record -> seconds).
BptnFile kanaFile(std::initializer_list<std::pair<int, float>> samples) {
  BptnFile f;
  // Each pair gives record `rec` one time and no miss, so its count is 1.
  for (auto [rec, t] : samples) fill(f.Kana[static_cast<size_t>(rec)], {t});
  return f;
}

// Builds a state by clicking from the opening state: Page2 first, then Command2 for the miss view.
// Any page but 2 stays on page 1.
RomeState stateOf(int page, bool miss) {
  RomeState s;
  if (page == 2) s = romeClick(s, RomeButton::Page2);
  if (miss) s = romeClick(s, RomeButton::Command2);
  return s;
}

// Returns, in ascending order, the kana slots whose fill equals the colour; the tests use it to
// read which slots carry the blue and pink marks.
std::vector<int> slotsFilled(const RomeBetuView& v, int32_t colour) {
  std::vector<int> out;
  for (int s = 0; s < kKanaSlots; ++s)
    if (v.kana[static_cast<size_t>(s)].fill == colour) out.push_back(s);
  return out;
}

}  // namespace

// The count stops at the first zero time, and both means divide by that count. In the first case
// the count is 2, the time mean is (0.42 + 0.16) / 2 = 0.29 and the miss mean is (0.1 + 0.2) / 2 =
// 0.15; the 0.9 miss past the count is ignored. A zero first time gives count 0 and "0.000" in
// both views.
TEST(KanaStats, MeansCountTheSamplesBeforeTheFirstZeroTime) {
  struct Case {
    std::vector<float> times, misses;
    int count;
    const char* value;
    const char* miss;
  };
  // Fills all 50 slots, so no zero ends the run and the count is 50.
  const std::vector<float> fifty(50, 0.25f);
  const Case cases[] = {
      {{0.42f, 0.16f, 0, 0.90f}, {0.1f, 0.2f, 0.9f}, 2, "0.290", "0.150"},
      {{0.20f, 0.30f, 0, 0.50f}, {}, 2, "0.250", "0.000"},
      {fifty, {}, 50, "0.250", "0.000"},
      {{0, 0.5f}, {0.3f}, 0, "0.000", "0.000"},
  };
  for (const Case& c : cases) {
    BptnFile f;
    for (size_t i = 0; i < c.times.size(); ++i) f.Kana[3].Time[i] = c.times[i];
    if (c.times.size() < 50) f.Kana[3].Time[49] = 0.7f;  // behind the gap: ignored
    for (size_t i = 0; i < c.misses.size(); ++i) f.Kana[3].Miss[i] = c.misses[i];
    const KanaStats st = computeKanaStats(f);
    EXPECT_EQ(st.kana.lines[3].count, c.count);
    // Kategori 0 at display size 4, in the time view; values have three decimals.
    const RomeBetuView t = romeBetuView(st, stateOf(1, false), 0, 4);
    EXPECT_EQ(t.kana[3].value, c.value);
    EXPECT_EQ(t.kana[3].tooltip, "サンプル数　" + std::to_string(c.count));
    EXPECT_EQ(romeBetuView(st, stateOf(1, true), 0, 4).kana[3].value, c.miss);
  }
}

// The largest mean, 0.6 on record 5, sets the full 885-twip bar at size 4, so record 0 gets 885 ×
// 0.3 / 0.6 = 442.5. Record 9 has no samples, so it is grey, reads 0.000, has a zero bar and keeps
// the category's colour.
TEST(KanaStats, LinesWithoutSamplesAreGreyEmptyAndNeverMarked) {
  BptnFile f = kanaFile({{0, 0.3f}, {1, 0.4f}, {2, 0.5f}, {5, 0.6f}});
  fill(f.Kana[7], {0.2f, 0.4f}, {0, 0});  // samples, no miss
  fill(f.Kana[8], {0.5f}, {0.25f});
  const KanaStats st = computeKanaStats(f);
  const RomeBetuView t = romeBetuView(st, stateOf(1, false), 0, 4);
  const StatLineView& none = t.kana[9];
  EXPECT_EQ(none.value, "0.000");
  EXPECT_EQ(none.barTwips, 0);
  EXPECT_TRUE(none.grey);
  EXPECT_EQ(none.tooltip, "サンプル数　0");
  EXPECT_EQ(none.fill, kKategori[0].colour);
  EXPECT_FALSE(t.kana[0].grey);
  EXPECT_DOUBLE_EQ(t.kana[5].barTwips, 885.0);  // the slowest fills the whole length
  EXPECT_DOUBLE_EQ(t.kana[0].barTwips, 885.0 * 0.3 / 0.6);

  // Only record 8 has a miss, so it alone fills the bar. Record 7 has samples but zero misses, so
  // it has an empty bar and is not grey.
  const RomeBetuView m = romeBetuView(st, stateOf(1, true), 0, 4);
  EXPECT_EQ(m.kana[7].value, "0.000");  // samples without a miss: normal colour, empty red bar
  EXPECT_FALSE(m.kana[7].grey);
  EXPECT_EQ(m.kana[7].barTwips, 0);
  EXPECT_EQ(m.kana[7].fill, kStatRed);
  EXPECT_TRUE(m.kana[9].grey);
  EXPECT_DOUBLE_EQ(m.kana[8].barTwips, 885.0);
  EXPECT_EQ(m.kana[8].value, "0.250");
  for (const StatLineView& l : m.kana) EXPECT_EQ(l.fill, kStatRed);  // no marks in the miss view
}

// At every step boin 0, gyou 0 and kana 0 and 2 read 0.000 with a zero bar, even in the miss view
// of a file whose greatest miss is 0. Grey follows whether a line has samples, so in the third
// case kana 0 and boin 0 are not grey.
TEST(KanaStats, EmptyGroupsAreDrawnEmpty) {
  // A category without runs (both views), and the miss view of one without misses.
  BptnFile noMiss = kanaFile({{0, 0.3f}, {1, 0.4f}});
  fill(noMiss.Boin[0], {0.3f});
  fill(noMiss.Gyou[0], {0.3f});
  struct Case {
    BptnFile file;
    bool miss;
    bool kana0Grey;
  };
  const Case cases[] = {{BptnFile{}, false, true}, {BptnFile{}, true, true}, {noMiss, true, false}};
  for (const Case& c : cases) {
    const RomeBetuView v = romeBetuView(computeKanaStats(c.file), stateOf(1, c.miss), 0, 1);
    for (const StatLineView* line : {&v.boin[0], &v.gyou[0], &v.kana[0], &v.kana[2]}) {
      EXPECT_EQ(line->value, "0.000");
      EXPECT_EQ(line->barTwips, 0);
    }
    EXPECT_EQ(v.kana[0].grey, c.kana0Grey);
    EXPECT_EQ(v.boin[0].grey, c.kana0Grey);
    EXPECT_TRUE(v.kana[2].grey);
    EXPECT_EQ(v.kana[2].tooltip, "サンプル数　0");
  }
}

// Blue marks the fastest means and pink the slowest of those left, taken over all records of the
// category; equal means go to the lower record first. Twelve or fifteen records give five of each,
// six give three, one gives none. In "ties", records 4, 41, 1, 6 and 7 are blue and records 8 to
// 12 are pink.
TEST(KanaStats, MarksTakeTheFastestThenTheSlowestAmongTheRest) {
  struct Case {
    const char* what;
    BptnFile file;
    int page;
    std::vector<int> blue, pink;  // slots of the page
  };
  BptnFile many;
  for (int r = 0; r < 12; ++r) fill(many.Kana[static_cast<size_t>(r)], {0.2f + 0.01f * r});
  BptnFile ties;  // equal smallest means: the lower record first
  for (int r : {4, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14}) fill(ties.Kana[static_cast<size_t>(r)], {0.5f});
  // Overwrites record 4's 0.5, making it one of the two 0.1 records.
  fill(ties.Kana[4], {0.1f});
  fill(ties.Kana[41], {0.1f});
  BptnFile smallSlow;  // the five slowest all on page 2
  for (int r = 0; r < 10; ++r) fill(smallSlow.Kana[static_cast<size_t>(r)], {0.2f});
  // Page 2 slot s shows record 40 + s, so these records land on slots 10, 11, 12, 15 and 20.
  for (int r : {50, 51, 52, 55, 60}) fill(smallSlow.Kana[static_cast<size_t>(r)], {0.8f});
  BptnFile six;
  for (int r = 0; r < 6; ++r) fill(six.Kana[static_cast<size_t>(r)], {0.2f + 0.1f * r});
  const Case cases[] = {
      {"twelve kana", many, 1, {0, 1, 2, 3, 4}, {7, 8, 9, 10, 11}},
      {"ties", ties, 1, {1, 4, 6, 7}, {8, 9, 10, 11, 12}},
      {"ties page 2", ties, 2, {1}, {}},
      {"slowest on page 2", smallSlow, 1, {0, 1, 2, 3, 4}, {}},
      {"slowest on page 2, page 2", smallSlow, 2, {}, {10, 11, 12, 15, 20}},
      {"six kana", six, 1, {0, 1, 2}, {3, 4, 5}},
      {"one kana", kanaFile({{3, 0.4f}}), 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RomeBetuView v = romeBetuView(computeKanaStats(c.file), stateOf(c.page, false), 0, 4);
    EXPECT_EQ(slotsFilled(v, kStatLightBlue), c.blue);
    EXPECT_EQ(slotsFilled(v, kStatPink), c.pink);
  }
  // One scale for both pages.
  const KanaStats st = computeKanaStats(smallSlow);
  EXPECT_DOUBLE_EQ(romeBetuView(st, stateOf(1, false), 0, 4).kana[0].barTwips, 885.0 / 4);
  EXPECT_DOUBLE_EQ(romeBetuView(st, stateOf(2, false), 0, 4).kana[10].barTwips, 885.0);
}

// Six rows have samples. Rows 1 (0.20) and 4 (0.25) are the fastest and rows 2 (0.50) and 13
// (0.60) the slowest, so two of each are marked. Of the two vowels, 1 is blue and 3 is pink. All
// other lines keep kategori 2's colour.
TEST(KanaStats, VowelAndRowMarks) {
  BptnFile f;
  const float rows[] = {0.30f, 0.20f, 0.50f, 0.40f, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0.60f, 0};
  for (size_t r = 0; r < 15; ++r) fill(f.Gyou[r], {rows[r]});
  fill(f.Boin[1], {0.3f});
  fill(f.Boin[3], {0.4f});
  const RomeBetuView v = romeBetuView(computeKanaStats(f), stateOf(2, false), 2, 4);
  const int32_t c = kKategori[2].colour;
  const int32_t expect[15] = {c, kStatLightBlue, kStatPink, c, kStatLightBlue, c, c, c, c, c, c, c, c, kStatPink, c};
  for (size_t r = 0; r < 15; ++r) EXPECT_EQ(v.gyou[r].fill, expect[r]) << r;
  EXPECT_EQ(v.boin[1].fill, kStatLightBlue);
  EXPECT_EQ(v.boin[3].fill, kStatPink);
  EXPECT_TRUE(v.boin[0].grey);
  EXPECT_EQ(v.gyou[13].caption, "゛");
  // Miss view: red bars, the time view's grey kept.
  const RomeBetuView m = romeBetuView(computeKanaStats(f), stateOf(1, true), 2, 4);
  EXPECT_EQ(m.gyou[13].fill, kStatRed);
  EXPECT_TRUE(m.gyou[5].grey);
  EXPECT_FALSE(m.gyou[13].grey);
}

// The current page's button and the current view's button are disabled. Indicators 0 and 1 follow
// pages 1 and 2, and indicator 2 follows the miss view. Each is red while current and black once
// left. Indicators 1 and 2 show normal until first used.
TEST(KanaStats, ClicksMoveBetweenTheFourStates) {
  struct Step {
    RomeButton click;
    int page;
    bool miss;
    bool page1, page2, command3, command2;  // enabled
    std::array<int32_t, 3> indicator;
  };
  const int32_t R = kStatRed, B = kStatBlack;
  const Step steps[] = {
      {RomeButton::Page1, 1, false, false, true, false, true, {R, kStatNormal, kStatNormal}},  // disabled: no change
      {RomeButton::Page2, 2, false, true, false, false, true, {B, R, kStatNormal}},
      {RomeButton::Command2, 2, true, true, false, true, false, {B, R, R}},
      {RomeButton::Page1, 1, true, false, true, true, false, {R, B, R}},
      {RomeButton::Page2, 2, true, true, false, true, false, {B, R, R}},
      {RomeButton::Command3, 2, false, true, false, false, true, {B, R, B}},
      {RomeButton::Page1, 1, false, false, true, false, true, {R, B, B}},
  };
  RomeState s;
  const KanaStats st = computeKanaStats(BptnFile{});
  const RomeBetuView open = romeBetuView(st, s, 0, 4);
  EXPECT_EQ(open.indicator, (std::array<int32_t, 3>{R, kStatNormal, kStatNormal}));
  for (const Step& step : steps) {
    s = romeClick(s, step.click);
    const RomeBetuView v = romeBetuView(st, s, 0, 4);
    EXPECT_EQ(s.page, step.page);
    EXPECT_EQ(s.missView, step.miss);
    EXPECT_EQ(v.page1Enabled, step.page1);
    EXPECT_EQ(v.page2Enabled, step.page2);
    EXPECT_EQ(v.command3Enabled, step.command3);
    EXPECT_EQ(v.command2Enabled, step.command2);
    EXPECT_EQ(v.indicator, step.indicator);
    EXPECT_FALSE(s.closed);
  }
  // The closing click works on a copy, so s stays as it was.
  EXPECT_TRUE(romeClick(s, RomeButton::Command1).closed);

  // "通常" on page 2 brings back page 2's marks.
  BptnFile f;
  // Records 40 to 51 get means 0.1 to 1.2 and fill page 2 slots 0 to 11. Going to the miss view
  // and back with Command3 restores the five blue and five pink marks.
  for (int r = 40; r < 52; ++r) fill(f.Kana[static_cast<size_t>(r)], {0.1f * static_cast<float>(r - 39)});
  RomeState p2 = romeClick(romeClick(stateOf(2, false), RomeButton::Command2), RomeButton::Command3);
  const RomeBetuView v = romeBetuView(computeKanaStats(f), p2, 0, 4);
  EXPECT_EQ(slotsFilled(v, kStatLightBlue), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(slotsFilled(v, kStatPink), (std::vector<int>{7, 8, 9, 10, 11}));
}

// Kategori 1 shows katakana and the other kategori checked here show hiragana. Page 2 has the
// voiced marks on slots 25 and 26 and the long-vowel mark on slot 30.
TEST(KanaStats, CaptionsTitlesAndHiddenSlots) {
  const BptnFile f;
  const KanaStats st = computeKanaStats(f);
  struct Case {
    int kategori, page, slot;
    const char* caption;
  };
  const Case cases[] = {{0, 1, 0, "あ"}, {1, 1, 0, "ア"}, {1, 1, 37, "ヨ"},  {3, 2, 6, "を"},  {1, 2, 6, "ヲ"},
                        {2, 2, 25, "゛"}, {1, 2, 26, "゜"}, {1, 2, 30, "ー"}, {0, 2, 20, "っ"}, {1, 2, 15, "ャ"}};
  for (const Case& c : cases) {
    const RomeBetuView v = romeBetuView(st, stateOf(c.page, false), c.kategori, 4);
    EXPECT_EQ(v.kana[static_cast<size_t>(c.slot)].caption, c.caption) << c.slot;
    EXPECT_TRUE(v.kana[static_cast<size_t>(c.slot)].visible);
  }
  const RomeBetuView kata = romeBetuView(st, stateOf(1, false), 1, 4);
  EXPECT_EQ(kata.boin[4].caption, "オ");
  EXPECT_EQ(kata.gyou[11].caption, "ャ");
  EXPECT_EQ(romeBetuView(st, stateOf(1, false), 0, 4).gyou[11].caption, "ゃ");

  // Page 1 hides slots 38 and 39; page 2, taken here in the miss view, hides twenty slots.
  std::vector<int> hidden1, hidden2;
  for (int s = 0; s < kKanaSlots; ++s) {
    if (!romeBetuView(st, stateOf(1, false), 0, 4).kana[static_cast<size_t>(s)].visible) hidden1.push_back(s);
    if (!romeBetuView(st, stateOf(2, true), 0, 4).kana[static_cast<size_t>(s)].visible) hidden2.push_back(s);
  }
  EXPECT_EQ(hidden1, (std::vector<int>{38, 39}));
  EXPECT_EQ(hidden2, (std::vector<int>{8, 9, 18, 19, 21, 22, 23, 24, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39}));

  EXPECT_EQ(romeBetuTitle(0), "かな別成績 〔 基本常用語 〕");
  EXPECT_EQ(romeBetuTitle(2), "かな別成績 〔 漢　字 〕");
  EXPECT_EQ(romeBetuTitle(3), "かな字別成績 〔 慣用句・ことわざ 〕");

  // Slot 26's font: 9 / 8 point on page 1 and 14 on page 2 at sizes 4 and 5.
  const double fonts[5][2] = {{12, 12}, {11, 11}, {10, 10}, {9, 14}, {8, 14}};
  for (int size = 1; size <= 5; ++size)
    for (int page = 1; page <= 2; ++page)
      EXPECT_EQ(romeBetuView(st, stateOf(page, false), 0, size).romaji26Font, fonts[size - 1][page - 1]);
}

// Records 65 and 66 fill page 2 slots 25 and 26, and page 1's record 25 does not show there. Row
// 13 averages (0.4 + 0.2) / 2 = 0.3 with count 2.
TEST(KanaStats, PageTwoShowsRecordsFortyOnAndTheVoicedMarksApart) {
  BptnFile f = kanaFile({{65, 0.4f}, {66, 0.2f}, {25, 0.1f}});
  fill(f.Gyou[13], {0.4f, 0.2f});
  const RomeBetuView v = romeBetuView(computeKanaStats(f), stateOf(2, false), 0, 4);
  EXPECT_EQ(v.kana[25].value, "0.400");
  EXPECT_EQ(v.kana[26].value, "0.200");
  EXPECT_EQ(v.gyou[13].value, "0.300");
  EXPECT_EQ(v.gyou[13].tooltip, "サンプル数　2");
}

// Random byte strings of up to 99 bytes past BptnFileBytes are decoded, then negative, infinite,
// NaN, huge and subnormal values are poked in. Every bar must stay within 0 and its full length
// (1110, 990 or 885) times romeBetuSizeRatio(size). A NaN bar fails, since every comparison with
// NaN is false.
TEST(KanaStats, DamagedFilesGiveBarsWithinTheirLength) {
  const float odd[] = {-1.0f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN(), 3.0e38f, 1.0e-40f};
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    std::string bytes(static_cast<size_t>(rng() % (BptnFileBytes + 100)), '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    BptnFile f;
    decodeBptnFile(bytes, f);
    for (int i = 0; i < 20; ++i) {
      f.Kana[rng() % 80].Time[rng() % 3] = odd[rng() % 6];
      f.Kana[rng() % 80].Miss[rng() % 3] = odd[rng() % 6];
      f.Gyou[rng() % 15].Time[0] = odd[rng() % 6];
      f.Boin[rng() % 5].Miss[0] = odd[rng() % 6];
    }
    const KanaStats st = computeKanaStats(f);
    for (int size = 1; size <= 5; ++size) {
      const double r = romeBetuSizeRatio(size);
      for (int page = 1; page <= 2; ++page)
        for (bool miss : {false, true}) {
          const RomeBetuView v = romeBetuView(st, stateOf(page, miss), 1, size);
          for (const auto& l : v.boin) EXPECT_TRUE(l.barTwips >= 0 && l.barTwips <= 1110 * r);
          for (const auto& l : v.gyou) EXPECT_TRUE(l.barTwips >= 0 && l.barTwips <= 990 * r);
          for (const auto& l : v.kana) EXPECT_TRUE(l.barTwips >= 0 && l.barTwips <= 885 * r);
        }
    }
  }
}

// Lines within a group of five are one pitch apart. The step into slot or row 5, 10 and so on is
// not checked, so a gap may open there. The five vowel lines span four pitches.
TEST(KanaStatsLayout, LinesOnARegularPitchInsideTheMainWindow) {
  const int pitch[5] = {330, 315, 270, 240, 225};
  for (int size = 1; size <= 5; ++size) {
    SCOPED_TRACE(size);
    const RomeBetuLayout l = romeBetuLayout(size);
    EXPECT_EQ(l.pitch, pitch[size - 1]);
    for (int s = 1; s < kKanaSlots; ++s)
      if (s % 5) {
        EXPECT_EQ(l.kana[static_cast<size_t>(s)].caption.top - l.kana[static_cast<size_t>(s - 1)].caption.top, l.pitch);
      }
    for (int r = 1; r < kGyouShown; ++r)
      if (r % 5) {
        EXPECT_EQ(l.gyou[static_cast<size_t>(r)].bar.top - l.gyou[static_cast<size_t>(r - 1)].bar.top, l.pitch);
      }
    EXPECT_EQ(l.boin[4].value.top - l.boin[0].value.top, 4 * l.pitch);
    // Every line inside its frame, the frames and buttons inside the main window's client area.
    auto inside = [](const TwipRect& a, const TwipRect& b) {
      return a.left >= b.left && a.top >= b.top && a.left + a.width <= b.left + b.width &&
             a.top + a.height <= b.top + b.height;
    };
    for (const auto& r : l.boin) EXPECT_TRUE(inside(r.bar, l.Frame1) && inside(r.caption, l.Frame1));
    for (const auto& r : l.gyou) EXPECT_TRUE(inside(r.bar, l.Frame2) && inside(r.caption, l.Frame2));
    for (const auto& r : l.kana) EXPECT_TRUE(inside(r.bar, l.Frame3) && inside(r.caption, l.Frame3));
    const TwipRect client = mainClientRect(size);
    for (const TwipRect& r : {l.Frame2, l.Frame3, l.Command1, l.Label1[2]}) EXPECT_TRUE(inside(r, client));
    const double fonts[] = {12, 11, 10, 9, 8};
    EXPECT_EQ(l.font, fonts[size - 1]);
  }
  EXPECT_EQ(romeBetuLayout(4).kana[0].bar.width, 885);
  EXPECT_EQ(romeBetuLayout(1).kana[0].bar.width, 1200);  // 885 x 1.357 to whole pixels
}

class KanaStatsFile : public TempFolderTest {};

// A missing file is created with zero bytes and loads as empty statistics.
TEST_F(KanaStatsFile, AMissingFileIsLeftBehindEmptyAndAShortOneReadsZeros) {
  const KanaStats none = loadKanaStats(dir, 3);
  EXPECT_TRUE(std::filesystem::exists(dir / "BptnKTWK.log"));
  EXPECT_EQ(std::filesystem::file_size(dir / "BptnKTWK.log"), 0u);
  EXPECT_EQ(none.kana.maxTime, 0);

  BptnFile f = kanaFile({{2, 0.5f}});
  // The saved file is overwritten with only its first 1000 bytes. Record 2 still loads with count
  // 1, and the rows read maxTime 0.
  std::string bytes = encodeBptnFile(f).substr(0, 1000);
  ASSERT_EQ(saveBptnFile(dir, 0, f), "");
  std::ofstream(dir / "BptnKHJK.log", std::ios::binary) << bytes;
  const KanaStats st = loadKanaStats(dir, 0);
  EXPECT_EQ(st.kana.lines[2].count, 1);
  EXPECT_EQ(st.gyou.maxTime, 0);
}
