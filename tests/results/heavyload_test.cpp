// The heavy-user data load: capped sorted lists, the dated cache and its
// walk over the day files.
#include <gtest/gtest.h>

#include "TempFolderTest.h"
#include "common/FileRead.h"
#include "common/WholeFile.h"
#include "results/DayFiles.h"
#include "results/HeavyLoad.h"

using namespace yomi;
using yomi::test::evenRun;
using yomi::test::DayRun;
using yomi::test::writeDayFile;

namespace {

constexpr Date kJan3{2025, 1, 3};
constexpr Date kJan5{2025, 1, 5};

// Feeds the runs to one collector in the given order and returns its lists, so each test sees
// exactly what HeavyCollector keeps after a whole sequence of add calls.
HeavyLists listsOf(const std::vector<FinishedRun>& runs) {
  HeavyCollector c;
  for (const FinishedRun& r : runs) c.add(r);
  return c.lists();
}

// Each lap is total / 8 plus its index k, so the eight lap columns get values that differ by one
// millisecond; the laps need not add up to the total.
FinishedRun run(int32_t totalMs) {
  FinishedRun r;
  r.total = totalMs;
  for (size_t k = 0; k < 8; ++k) r.laps[k] = totalMs / 8 + static_cast<int32_t>(k);
  return r;
}

}  // namespace

TEST(HeavyLists, KeepTheSmallest9999WhateverTheOrder) {
  std::vector<FinishedRun> runs;
  // 7919 shares no factor with 12000, so (i * 7919) % 12000 takes every value 0..11999 once: the
  // totals are 88001..100000, each once, in a scrambled order.
  for (int32_t i = 0; i < 12000; ++i) runs.push_back(run(100000 - (i * 7919) % 12000));  // shuffled
  const HeavyLists l = listsOf(runs);
  for (size_t c = 0; c < kHeavyColumns; ++c) {
    ASSERT_EQ(l.col[c].size(), kHeavyListCap) << c;
    EXPECT_TRUE(std::is_sorted(l.col[c].begin(), l.col[c].end())) << c;
  }
  // The smallest of the 12000 totals is 100000 - 11999 = 88001, and the 9999th smallest, the last
  // kept, is 88001 + 9998.
  EXPECT_EQ(l.col[0].front(), 100000 - 11999);
  EXPECT_EQ(l.col[0].back(), 100000 - 11999 + 9998);
  // Equal values are all kept.
  const HeavyLists ties = listsOf({run(40000), run(40000), run(30000)});
  EXPECT_EQ(ties.col[0], (std::vector<int32_t>{30000, 40000, 40000}));
  // The kAllLaps column pools every lap of every run: 3 runs x 8 laps = 24 entries, ties included.
  EXPECT_EQ(ties.col[kAllLaps].size(), 24u);
}

TEST(HeavyCache, RoundTripsAndRefusesWhatIsNotWhole) {
  const HeavyLists lists = listsOf({run(45123), run(39999), run(123456)});
  const std::string bytes = encodeHeavyCache(lists);
  // 200020 bytes of two-byte counts fit 10001 records of 10 cells each, matching the 40 zero bytes
  // of two empty records checked at the end; on top come 3 totals of 7 characters, 3 x 8 laps of 6
  // and 24 pooled laps of 6.
  ASSERT_EQ(bytes.size(), 200020u + 3 * 7 + 3 * 8 * 6 + 24 * 6);
  // The first cell is a count of 7 followed by " 39.999": column 0 opens with the smallest total,
  // 39999 ms, padded to 7 characters.
  EXPECT_EQ(bytes.substr(0, 9), std::string("\x07\x00 39.999", 9));
  ASSERT_EQ(decodeHeavyCache(bytes), lists);
  EXPECT_EQ(decodeHeavyCache(encodeHeavyCache({})), HeavyLists{});

  // Cells run record by record, each record holding kHeavyColumns cells of a two-byte count and
  // that many text bytes, so the walk steps by 2 + count until it reaches the wanted cell.
  auto cellAt = [&](size_t record, size_t column) {  // offset of a cell's count in `bytes`
    size_t pos = 0;
    for (size_t j = 0; j <= record; ++j)
      for (size_t c = 0; c < kHeavyColumns; ++c) {
        if (j == record && c == column) return pos;
        pos += 2 + static_cast<unsigned char>(bytes[pos]);
      }
    return pos;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string unsorted = bytes, wide = bytes, letters = bytes, gap = bytes;
  // Record 0 of column 0 becomes 999.999, larger than the totals in the records after it, so the
  // column stops being ascending.
  unsorted.replace(cellAt(0, 0) + 2, 7, "999.999");
  letters.replace(cellAt(1, 3) + 2, 6, "  abcd");
  // Column 1 of record 0 gets a count of 7 and one extra leading space: the bytes still add up,
  // but the lap is 7 wide where laps are 6.
  wide.replace(cellAt(0, 1), 2, std::string("\x07\x00", 2));
  wide.insert(cellAt(0, 1) + 2, " ");
  // Record 1 of column 0 loses its 7 text bytes and gets a zero count, while record 2 of the same
  // column still holds a total.
  gap.replace(cellAt(1, 0), 2 + 7, std::string("\0\0", 2));  // an empty cell before a full one
  const std::vector<Case> cases{
      {"truncated", bytes.substr(0, bytes.size() - 1)},
      {"cut to half", bytes.substr(0, bytes.size() / 2)},
      {"a byte too many", bytes + "x"},
      {"unsorted column", unsorted},
      {"no number", letters},
      {"wrong width", wide},
      {"gap in a column", gap},
      {"columns of different lengths", encodeHeavyCache([&] {
         // Column 4 ends one entry earlier than every other column.
         HeavyLists l = lists;
         l.col[4].pop_back();
         return l;
       }())},
  };
  for (const Case& c : cases) EXPECT_FALSE(decodeHeavyCache(c.bytes)) << c.what;
}

class HeavyLoadTest : public TempFolderTest {
 protected:
  // Day files and caches share this folder; a cache is named by the date it covers plus the
  // category digit, as 2501030.ymw for category 0 on Jan 3.
  std::filesystem::path hist() const { return dir / kHistoryFolder; }
  std::filesystem::path cache(const char* name) const { return hist() / name; }

  // Three days of category 0 (with lines of category 1 among them) and a
  // category-1 cache that a category-0 load must leave alone.
  void writeDays() {
    ASSERT_EQ((writeDayFile(dir, "250101t.txt", {evenRun(0, 50.0f), evenRun(1, 10.0f), evenRun(0, 45.5f)})), "");
    ASSERT_EQ(writeDayFile(dir, "250102t.txt", {evenRun(0, 44.0f)}, "stray line\r\n"), "");
    ASSERT_EQ((writeDayFile(dir, "250103t.txt", {evenRun(0, 41.0f), evenRun(0, 60.0f)})), "");
    ASSERT_EQ(writeWholeFile(cache("2501011.ymw"), "other category"), "");
  }
  std::vector<std::string> days() const { return listFinishedDayFiles(hist()); }

  struct Result {
    HeavyLists lists;
    std::vector<std::string> read;
    std::vector<int> marks;
    bool cacheUsed;
  };
  // Drives one HeavyLoad to the end with repeated runNext calls, recording each non-negative
  // nextMark before its step, then collects what was read and whether a cache was the starting
  // point.
  Result load(const Date& today) {
    HeavyLoad l(dir, 0, today, days());
    Result r;
    while (!l.done()) {
      if (l.nextMark() >= 0) r.marks.push_back(l.nextMark());
      l.runNext();
    }
    EXPECT_EQ(l.writeError(), "");
    r.lists = l.lists();
    r.read = l.filesRead();
    r.cacheUsed = l.cacheUsed();
    return r;
  }
};

TEST_F(HeavyLoadTest, FirstLoadCachesEveryDayButTodayAndStillCountsToday) {
  writeDays();
  const Result r = load(kJan3);
  EXPECT_FALSE(r.cacheUsed);
  EXPECT_EQ(r.read, (std::vector<std::string>{"250102t.txt", "250101t.txt", "250103t.txt"}));
  // Only category-0 totals enter, ascending; with n = 3 the mark formula gives 19 - 20/3 = 13
  // (integer division) before the first older day read and 19 before the second.
  EXPECT_EQ(r.lists.col[0], (std::vector<int32_t>{41000, 44000, 45500, 50000, 60000}));
  // Marks 19 - 20i/n before each older day (n = 3 names with today's), 20 at the end.
  EXPECT_EQ(r.marks, (std::vector<int>{13, 19, 20}));
  // The cache dated Jan 3 holds only the older days: today's 41.0 and 60.0 and the category-1 run
  // are left out.
  const auto cached = decodeHeavyCache(readWholeFile(cache("2501030.ymw")));
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->col[0], (std::vector<int32_t>{44000, 45500, 50000}));
  EXPECT_EQ(readWholeFile(cache("2501011.ymw")), "other category");
}

TEST_F(HeavyLoadTest, SecondLoadOfTheDayReadsTheCacheAndTodayOnlyAndLeavesTheSameCache) {
  writeDays();
  const Result first = load(kJan3);
  const std::string cacheBytes = readWholeFile(cache("2501030.ymw"));
  const Result second = load(kJan3);
  EXPECT_TRUE(second.cacheUsed);
  // A cache dated today already covers every earlier day, so only today's file is read, and the
  // cache keeps the same bytes.
  EXPECT_EQ(second.read, (std::vector<std::string>{"250103t.txt"}));
  EXPECT_EQ(second.lists, first.lists);
  EXPECT_EQ(readWholeFile(cache("2501030.ymw")), cacheBytes);
  std::vector<int> marks;
  // On the cache path the load reports every mark from 0 to 20 in turn.
  for (int m = 0; m <= 20; ++m) marks.push_back(m);
  EXPECT_EQ(second.marks, marks);
}

TEST_F(HeavyLoadTest, LaterLoadReadsFromTheCacheDateOnAndMovesTheCacheToToday) {
  writeDays();
  load(kJan3);
  ASSERT_EQ(writeDayFile(dir, "250103t.txt", {evenRun(0, 39.0f)}), "");  // later the same day
  ASSERT_EQ(writeDayFile(dir, "250104t.txt", {evenRun(0, 70.0f)}), "");
  ASSERT_EQ(writeDayFile(dir, "250105t.txt", {evenRun(0, 38.0f)}), "");
  const Result later = load(kJan5);
  // The cache dated Jan 3 covers only the days before it, so reading restarts at 250103t.txt,
  // which has gained a run since.
  EXPECT_EQ(later.read, (std::vector<std::string>{"250104t.txt", "250103t.txt", "250105t.txt"}));
  EXPECT_FALSE(std::filesystem::exists(cache("2501030.ymw")));
  ASSERT_TRUE(std::filesystem::exists(cache("2501050.ymw")));
  // The same lists as reading every day file afresh.
  std::filesystem::remove(cache("2501050.ymw"));
  const Result fresh = load(kJan5);
  EXPECT_FALSE(fresh.cacheUsed);
  EXPECT_EQ(later.lists, fresh.lists);
  // 8 totals: three from the cache, 41.0, 60.0 and 39.0 from 250103t.txt, then 70.0 and 38.0; the
  // count holds only if the second write to 250103t.txt kept its first two runs.
  EXPECT_EQ(later.lists.col[0].size(), 8u);
}

TEST_F(HeavyLoadTest, DamagedCacheIsRemovedAndEveryDayReadAgain) {
  writeDays();
  const Result whole = load(kJan3);
  const std::string bytes = readWholeFile(cache("2501030.ymw"));
  // Cutting the last 10 bytes makes the cache fail decodeHeavyCache, so the load reads every day
  // file as if no cache existed.
  ASSERT_EQ(writeWholeFile(cache("2501030.ymw"), bytes.substr(0, bytes.size() - 10)), "");
  const Result r = load(kJan5);
  EXPECT_FALSE(r.cacheUsed);
  EXPECT_EQ(r.read.size(), 3u);
  EXPECT_EQ(r.lists, whole.lists);
  // The damaged file is removed, and a whole cache dated Jan 5 takes its place.
  EXPECT_FALSE(std::filesystem::exists(cache("2501030.ymw")));
  EXPECT_TRUE(decodeHeavyCache(readWholeFile(cache("2501050.ymw"))));
}

TEST_F(HeavyLoadTest, StoppingBeforeTheWriteKeepsTheOldCache) {
  writeDays();
  load(kJan3);
  const std::string bytes = readWholeFile(cache("2501030.ymw"));
  {
    // Leaving this scope destroys the load midway, at mark 10: the old cache must stay as it was
    // and no Jan 5 cache may appear.
    HeavyLoad l(dir, 0, kJan5, days());
    while (!l.done() && l.nextMark() != 10) l.runNext();  // the window closes here
  }
  EXPECT_EQ(readWholeFile(cache("2501030.ymw")), bytes);
  EXPECT_FALSE(std::filesystem::exists(cache("2501050.ymw")));
}

TEST_F(HeavyLoadTest, MoreThan9999RunsKeepTheSmallestAndTheCacheStaysBounded) {
  std::string lines;
  // Totals are 30000 + 10 x (i % 2000) ms: 10005 runs give every step five runs, and steps 0 to 4
  // a sixth.
  for (int i = 0; i < 10005; ++i) lines += yomi::test::historyLine(evenRun(0, 30.0f + static_cast<float>(i % 2000) * 0.01f));
  ASSERT_EQ(writeDayFile(dir, "250101t.txt", {}, lines), "");
  const Result r = load(kJan3);
  EXPECT_EQ(r.lists.col[0].size(), kHeavyListCap);
  // Of the 10005 totals the six largest go: all five of 30000 + 10 x 1999 and one of 30000 + 10 x
  // 1998.
  EXPECT_EQ(r.lists.col[0].back(), 30000 + 10 * 1998);  // the six slowest are gone
  const std::string bytes = readWholeFile(cache("2501030.ymw"));
  // Every column stops at 9999 entries, so the last two record slots hold only zero counts: 2
  // records x 10 cells x 2 bytes = 40.
  EXPECT_EQ(bytes.substr(bytes.size() - 40), std::string(40, '\0'));  // records 9999, 10000
  EXPECT_TRUE(decodeHeavyCache(bytes));
}
