// The practice record: page state, paging, rows, totals and layout.
#include <gtest/gtest.h>

#include <random>

#include "TempFolderTest.h"
#include "common/Level.h"
#include "common/Writable.h"
#include "stats/PracticeRecord.h"
#include "stats/PracticeRecordLayout.h"

using namespace yomi;

namespace {

// A table with `days` day records; day i holds category 0 at 50 + i seconds,
// 2 runs, and category 1 only on even days.
PastTable tableOf(int days) {
  // The table is value-initialised. The loop stops before PastCarry, so the carry record is never
  // filled, and the dates cycle through days 10 to 29.
  PastTable t{};
  for (int i = 0; i < days && i < PastCarry; ++i) {
    PastDay& d = t[static_cast<size_t>(i)];
    d.Hiduke = "26.01." + std::to_string(10 + i % 20);
    d.BestTime[0] = 50.0f + static_cast<float>(i);
    d.RunCount[0] = 2;
    if (i % 2 == 0) {
      d.BestTime[1] = 80.5f;
      d.RunCount[1] = 1;
    }
  }
  return t;
}

// Encodes the table and decodes only its first `keep` bytes, as a short file would read.
PastTable fromBytes(const PastTable& t, size_t keep) {
  const std::string bytes = encodePastTable(t);
  return decodePastTable(std::string_view(bytes).substr(0, keep));
}

// Presses the keys in turn; a refused key returns no value and leaves the state unchanged.
RirekiState pressed(RirekiState s, std::initializer_list<RirekiPage> keys) {
  for (RirekiPage k : keys)
    if (auto n = rirekiPaging(s, k)) s = *n;
  return s;
}

}  // namespace

// SaigoNo is the last day's index, or -1 without days. Pages hold 15 rows, so 16 days make 2 pages
// and 360 make 24. The first two buttons are enabled only when there is more than one page.
// Category 1 runs on even days, giving (days + 1) / 2 runs.
TEST(PracticeRecord, StateTotalsAndCounterByNumberOfDays) {
  struct Case {
    int days;
    int SaigoNo;
    int pages;
    int64_t dayCount;
    std::array<bool, 4> enabled;
  };
  const Case cases[] = {
      {0, -1, 0, 0, {false, false, false, false}},
      {1, 0, 1, 1, {false, false, false, false}},
      {15, 14, 1, 15, {false, false, false, false}},
      {16, 15, 2, 16, {true, true, false, false}},
      {360, 359, 24, 360, {true, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    const PastTable t = tableOf(c.days);
    const RirekiState s = rirekiStart(t);
    EXPECT_EQ(s.SaigoNo, c.SaigoNo);
    EXPECT_EQ(s.KuriNo, 0);
    EXPECT_EQ(s.page, 1);
    EXPECT_EQ(rirekiPageCount(s.SaigoNo), c.pages);
    EXPECT_EQ(rirekiButtonsEnabled(s), c.enabled);
    const RirekiTotals tot = rirekiTotals(t);
    EXPECT_EQ(tot.days, c.dayCount);
    EXPECT_EQ(tot.runs[0], 2 * c.days);
    EXPECT_EQ(tot.runs[1], (c.days + 1) / 2);
    EXPECT_EQ(tot.all, 2 * c.days + (c.days + 1) / 2);
  }
}

// The carry record's Hiduke is a day count: "25" brings the total to 385 days. Its run counts add
// to each category, 720 + 180 + 100 + 7 + 3 = 1010, yet it adds no page.
TEST(PracticeRecord, CarryRecordAddsItsDaysAndRuns) {
  PastTable t = tableOf(360);
  t[PastCarry].Hiduke = "25";
  t[PastCarry].RunCount = {100, 7, 0, 3};
  RirekiTotals tot = rirekiTotals(t);
  EXPECT_EQ(tot.days, 385);
  EXPECT_EQ(tot.runs[0], 720 + 100);
  EXPECT_EQ(tot.runs[3], 3);
  EXPECT_EQ(tot.all, 720 + 180 + 100 + 7 + 3);
  EXPECT_EQ(rirekiPageCount(rirekiStart(t).SaigoNo), 24);
  // A carry count that is no number reads 0; huge counts do not overflow.
  t[PastCarry].Hiduke = "x12";
  for (PastDay& d : t) d.RunCount = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
  tot = rirekiTotals(t);
  EXPECT_EQ(tot.days, 360);
  // Summed over 361 records, the 360 days and the carry, without overflowing.
  EXPECT_EQ(tot.all, int64_t{INT32_MAX} * 4 * 361);
}

// Forty days fill pages starting at KuriNo 0, 15 and 30. Oldest is accepted even on the last page
// and Newest on page 1. Older on the last page and Newer on page 1 are refused.
TEST(PracticeRecord, PagingTable) {
  const RirekiState start = rirekiStart(tableOf(40));  // three pages: 0, 15, 30
  struct Case {
    const char* name;
    std::vector<RirekiPage> before;
    RirekiPage key;
    bool refused;
    int KuriNo, page;
  };
  using P = RirekiPage;
  const Case cases[] = {
      {"oldest from page 1", {}, P::Oldest, false, 30, 3},
      {"oldest from the last page", {P::Oldest}, P::Oldest, false, 30, 3},
      {"older", {}, P::Older, false, 15, 2},
      {"older on the last page", {P::Oldest}, P::Older, true, 30, 3},
      {"newer on page 1", {}, P::Newer, true, 0, 1},
      {"newer from page 3", {P::Oldest}, P::Newer, false, 15, 2},
      {"newest from page 2", {P::Older}, P::Newest, false, 0, 1},
      {"newest on page 1", {}, P::Newest, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RirekiState s = start;
    for (P k : c.before) s = *rirekiPaging(s, k);
    const auto n = rirekiPaging(s, c.key);
    EXPECT_EQ(!n.has_value(), c.refused);
    // A refused key keeps the state, so KuriNo and page are checked either way.
    const RirekiState after = n.value_or(s);
    EXPECT_EQ(after.KuriNo, c.KuriNo);
    EXPECT_EQ(after.page, c.page);
    // A button is enabled only where its key is not refused.
    const auto on = rirekiButtonsEnabled(s);
    for (int b = 0; b < 4; ++b) {
      if (on[static_cast<size_t>(b)]) {
        EXPECT_TRUE(rirekiPaging(s, static_cast<P>(b)).has_value()) << b;
      }
    }
  }
  // Without day records F1 is refused; exactly 15: F2 and F3 are.
  EXPECT_FALSE(rirekiPaging(rirekiStart(tableOf(0)), P::Oldest));
  const RirekiState fifteen = rirekiStart(tableOf(15));
  EXPECT_FALSE(rirekiPaging(fifteen, P::Older));
  EXPECT_FALSE(rirekiPaging(fifteen, P::Newer));
  // With 360 days the last page starts at 23 × 15 = 345.
  EXPECT_EQ(pressed(rirekiStart(tableOf(360)), {P::Oldest}).KuriNo, 345);
}

// TopFlag -1 marks a first place. SaishinTopNo holds each category's newest such record, here 3,
// or -1 when there is none. rirekiRow shows record KuriNo + row: the newest first place is red,
// other first places blue, and other times colour 0.
TEST(PracticeRecord, RowCellsColoursAndLevels) {
  PastTable t = tableOf(20);
  // Category 2: first places on days 3 (newest), 5 and 17; runs only there.
  for (int i : {3, 5, 17}) {
    t[static_cast<size_t>(i)].BestTime[2] = 40.25f;
    t[static_cast<size_t>(i)].TopFlag[2] = -1;
    t[static_cast<size_t>(i)].RunCount[2] = 4;
  }
  t[7].BestTime[3] = 206.0f;  // no level
  t[7].RunCount[3] = 1;
  const RirekiState s = rirekiStart(t);
  EXPECT_EQ(s.SaishinTopNo, (std::array<int, 4>{-1, -1, 3, -1}));

  const RirekiRow r3 = rirekiRow(t, s, 0, 3, 4);
  EXPECT_EQ(r3.cells[2].timeText, "40.250");
  EXPECT_EQ(r3.cells[2].timeColour, kRirekiRed);
  EXPECT_FALSE(r3.cells[2].timeCentred);
  EXPECT_EQ(r3.cells[2].levelText, GetLevel(40.25f).LevelStr);
  EXPECT_EQ(r3.cells[2].countText, "4");
  EXPECT_EQ(rirekiRow(t, s, 0, 5, 4).cells[2].timeColour, kRirekiBlue);
  // Page 2 lacks the newest first place: blue and black only.
  EXPECT_EQ(rirekiRow(t, s, 15, 2, 4).cells[2].timeColour, kRirekiBlue);
  EXPECT_EQ(rirekiRow(t, s, 15, 2, 4).cells[0].timeColour, 0);
  // A category without a run that day.
  const RirekiCell none = rirekiRow(t, s, 0, 1, 4).cells[1];
  EXPECT_EQ(none.timeText, "-");
  EXPECT_TRUE(none.timeCentred);
  EXPECT_EQ(none.levelText, "-");
  EXPECT_EQ(none.levelFont, kFontPGothic);
  EXPECT_FALSE(none.countShown);
  // 206 s or more: right-aligned time, count box, level "-".
  const RirekiCell slow = rirekiRow(t, s, 0, 7, 4).cells[3];
  EXPECT_EQ(slow.timeText, "206.000");
  EXPECT_FALSE(slow.timeCentred);
  EXPECT_TRUE(slow.countShown);
  EXPECT_EQ(slow.levelText, "-");
  // Rows past the records: "-".
  const RirekiRow past = rirekiRow(t, s, 15, 10, 4);
  EXPECT_EQ(past.date, "-");
  EXPECT_FALSE(past.cells[0].countShown);
}

// The 75.9 time drops by 30, 15, 15, 0 and 0 at sizes 1 to 5, while 76.0 never drops.
TEST(PracticeRecord, LevelDropBySize) {
  PastTable t = tableOf(1);
  t[0].BestTime[1] = 75.9f;  // fixed-pitch level
  t[0].BestTime[0] = 76.0f;  // proportional level
  const RirekiState s = rirekiStart(t);
  const int drops[5] = {30, 15, 15, 0, 0};
  for (int size = 1; size <= 5; ++size) {
    const RirekiRow r = rirekiRow(t, s, 0, 0, size);
    EXPECT_EQ(r.cells[1].levelDrop, drops[size - 1]) << size;
    EXPECT_EQ(r.cells[0].levelDrop, 0) << size;
  }
}

TEST(PracticeRecord, DamagedFiles) {
  // A short file: records the bytes do not reach are empty.
  const PastTable full = tableOf(30);
  // Ten records plus five bytes of the next give ten days, so a partly kept record stays empty.
  const PastTable cut = fromBytes(full, 10 * 50 + 5);
  const RirekiState s = rirekiStart(cut);
  EXPECT_EQ(s.SaigoNo, 9);
  EXPECT_EQ(rirekiTotals(cut).days, 10);
  // A hole ends the day list.
  PastTable holed = tableOf(30);
  // An empty date at index 12 ends the list, even though records 13 to 29 follow.
  holed[12].Hiduke.clear();
  EXPECT_EQ(rirekiStart(holed).SaigoNo, 11);
  EXPECT_EQ(rirekiTotals(holed).days, 12);
  // Truncations and random bytes: no crash, sane state.
  const std::string bytes = encodePastTable(full);
  std::mt19937 rng(7);
  // Each damaged table must give SaigoNo within -1 to kRirekiLastDay and non-negative days. After
  // thirty random keys, KuriNo must stay within 0 to 345, with every row drawable.
  for (int n = 0; n < 200; ++n) {
    std::string b = bytes.substr(0, rng() % bytes.size());
    for (int k = 0; k < 20 && !b.empty(); ++k) b[rng() % b.size()] = static_cast<char>(rng());
    const PastTable t = decodePastTable(b);
    const RirekiState st = rirekiStart(t);
    ASSERT_GE(st.SaigoNo, -1);
    ASSERT_LE(st.SaigoNo, kRirekiLastDay);
    const RirekiTotals tot = rirekiTotals(t);
    ASSERT_GE(tot.days, 0);
    RirekiState p = st;
    for (int k = 0; k < 30; ++k) {
      p = rirekiPaging(p, static_cast<RirekiPage>(rng() % 4)).value_or(p);
      ASSERT_GE(p.KuriNo, 0);
      ASSERT_LE(p.KuriNo, 345);
      for (int i = 0; i < kRirekiRows; ++i) (void)rirekiRow(t, p, p.KuriNo, i, 1);
    }
  }
}

class PracticeRecordFile : public TempFolderTest {};

TEST_F(PracticeRecordFile, MissingFileIsCreatedEmpty) {
  const auto file = dir / PastFileName;
  // An empty message means success; the new file loads with no days, no pages and every row "-".
  ASSERT_EQ(ensureRecordFile(file), "");
  EXPECT_TRUE(std::filesystem::exists(file));
  const PastTable t = loadPastTable(dir);
  const RirekiState s = rirekiStart(t);
  EXPECT_EQ(s.SaigoNo, -1);
  EXPECT_EQ(rirekiPageCount(s.SaigoNo), 0);
  EXPECT_EQ(rirekiTotals(t).all, 0);
  for (int i = 0; i < kRirekiRows; ++i) EXPECT_EQ(rirekiRow(t, s, 0, i, 4).date, "-");
}

TEST(PracticeRecordLayout, SizesRowsAndFonts) {
  struct Case {
    int size;
    int firstTop, pitch, countTop;
    double rowFont, countFont, captionFont;
  };
  const Case cases[] = {
      {1, 1275, 330, 1275, 16, 14, 12}, {2, 1260, 300, 1260, 14, 12, 11}, {3, 1125, 270, 1125, 12, 11, 10},
      {4, 960, 240, 960, 11.25, 9.75, 9}, {5, 900, 225, 885, 10, 9, 8},
  };
  // At size 5 the count column starts 15 twips above the first row. The checked controls sit on
  // multiples of 15 twips inside the client area, and the last row ends inside the category frame.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const RirekiLayout l = rirekiLayout(c.size, 0, 300);
    EXPECT_EQ(l.rowTop(0), c.firstTop);
    EXPECT_EQ(l.rowTop(14), c.firstTop + 14 * c.pitch);
    EXPECT_EQ(l.count[0].rect.top, c.countTop);
    EXPECT_EQ(l.date.fontSize, c.rowFont);
    EXPECT_EQ(l.count[3].fontSize, c.countFont);
    EXPECT_EQ(l.colCaption[0].fontSize, c.captionFont);
    // Every rectangle in whole pixels, inside the client area.
    for (const ControlLayout* x : {&l.dateHeader, &l.catHeader[3], &l.catFrame[3], &l.sumBox[3], &l.ok, &l.cmdKuri[3]}) {
      EXPECT_EQ(x->rect.left % 15, 0);
      EXPECT_EQ(x->rect.top % 15, 0);
      EXPECT_LE(x->rect.left + x->rect.width, l.clientWidth);
      EXPECT_LE(x->rect.top + x->rect.height, l.clientHeight);
    }
    EXPECT_LE(l.rowTop(14) + l.date.rect.height, l.catFrame[0].rect.top + l.catFrame[0].rect.height);
  }
  EXPECT_EQ(rirekiLayout(4, 0, 300).outerWidth, 9840);
  EXPECT_EQ(rirekiLayout(4, 0, 300).outerHeight, 5730);
  // Size 1 gives a fractional outer width, and size 9 yields gamenSize 4.
  EXPECT_NEAR(rirekiLayout(1, 0, 300).outerWidth, 13352.88, 0.01);
  EXPECT_EQ(rirekiLayout(9, 0, 300).gamenSize, 4);
}
