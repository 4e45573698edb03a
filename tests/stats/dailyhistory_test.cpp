// The daily history list: day files, listings in fifteen modes, Average row,
// detail panel and the settings it keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "TempFolderTest.h"
#include "common/Cp932.h"
#include "common/History.h"
#include "common/Level.h"
#include "stats/DailyHistory.h"
#include "stats/LogListCommon.h"

using namespace yomi;

namespace {

// One finished run; second is added to 36000 s (10:00:00) to give the clock, so 2 shows as
// 10:00:02.
struct DayRun {
  int kategori;
  float total;
  int miss;
  int rank;  // slot in the top table, 100 = not placed; the place is slot + 1
  int second;
};

// One CP932 line per run, each ended by CRLF and dated 2026-03-04 to match the 260304 names; all
// eight laps are total / 8, so 55.25 s gives 6.906.
std::string finishedFile(const std::vector<DayRun>& runs) {
  std::string bytes;
  for (const DayRun& r : runs) {
    TimeRec t;
    t.Total = r.total;
    for (float& lap : t.Lap) lap = r.total / 8;
    t.Miss = r.miss;
    const LocalTime at{{2026, 3, 4}, 36000 + r.second};
    bytes += toCp932Lossy(ZenrirekiLine(at, r.kategori, t, GetLevel(r.total).LevelStr, r.rank, 0)) + "\r\n";
  }
  return bytes;
}

// Interrupted category-2 runs with clocks from 40000 s on; only the first lap is set, to 10.5 s,
// and only when the elapsed time is over 10 s (12.5 s gives "10.500", while 3 s gives no lap).
std::string escapeFile(const std::vector<float>& elapsed) {
  std::string bytes;
  int n = 0;
  for (float e : elapsed) {
    std::array<float, 8> laps{};
    laps[0] = e > 10 ? 10.5f : 0;
    bytes += toCp932Lossy(EscapeLine({{2026, 3, 4}, 40000 + n++}, 2, e, laps)) + "\r\n";
  }
  return bytes;
}

// The record number each row shows (its first four characters).
std::vector<int> numbers(const DailyListing& l) {
  std::vector<int> out;
  // Only four characters are parsed; the five-digit case reads its number with substr(0, 5).
  for (const std::string& r : l.rows) out.push_back(std::stoi(r.substr(0, 4)));
  return out;
}

}  // namespace

TEST(DailyHistory, OrdersAndFilters) {
  // Twelve runs: categories cycle 0,1,2,3; totals with a tie between 2 and 9.
  std::vector<DayRun> runs;
  const float totals[12] = {60.5f, 70, 55.25f, 80, 61, 72, 90, 66, 99.5f, 55.25f, 50, 75};
  // Run i has category i % 4, i % 3 misses, slot 1 only for run 4, and finishes i seconds past
  // ten; its record number is i + 1.
  for (int i = 0; i < 12; ++i) runs.push_back({i % 4, totals[i], i % 3, i == 4 ? 1 : 100, i});
  const DayFile day = dayFileFromBytes(finishedFile(runs), "260304t.txt");
  ASSERT_EQ(day.records.size(), 12u);
  struct Case {
    int filter, order;
    std::vector<int> rows;
    const char* mode;
  };
  // Filter f > 0 keeps category f − 1 (filter 3 gives runs 3, 7, 11). Order 0 sorts by record
  // number up, order 1 by record number down, and order 2 by total, where the 55.25 s tie lists 3
  // before 10.
  const Case cases[] = {
      {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "全種目時刻昇順リスト"},
      {0, 1, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, "全種目時刻降順リスト"},
      {0, 2, {11, 3, 10, 1, 5, 8, 2, 6, 12, 4, 7, 9}, "全種目タイム順リスト"},
      {3, 0, {3, 7, 11}, "漢字時刻昇順リスト"},
      {3, 1, {11, 7, 3}, "漢字時刻降順リスト"},
      {2, 2, {10, 2, 6}, "カタカナ語タイム順リスト"},
      {4, 2, {8, 12, 4}, "慣用句・ことわざタイム順リスト"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const DailyListing l = dailyListing(day, c.filter, c.order);
    EXPECT_EQ(numbers(l), c.rows);
    EXPECT_EQ(l.caption, std::string("日別練習履歴 - 260304") + c.mode);
    ASSERT_EQ(l.rowMap.size(), c.rows.size());
    // rowMap holds the 0-based line index of each listed row.
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(l.rowMap[i] + 1, static_cast<size_t>(c.rows[i]));
  }
  // The third run listed under 漢字 is line 11 of 12.
  const DailyListing kanji = dailyListing(day, 3, 0);
  // The label counts every line of the file, not only the filtered ones.
  EXPECT_EQ(dailyDetail(day, kanji.rowMap[2]).recordLabel, "個別記録　Record No. 11 / 12");
  // Row text: number, category, then the cut fields two spaces apart.
  EXPECT_EQ(kanji.rows[0], "   3 漢　　字   55.250  SS  " + std::string(" 6.906  ") + " 6.906  " + " 6.906  " +
                               " 6.906  " + " 6.906  " + " 6.906  " + " 6.906  " + " 6.906   2   -");
}

TEST(DailyHistory, AverageRow) {
  // Means: total (60 + 61.5) / 2, misses (1 + 2) / 2 = 1.5 -> "2".
  const DayFile day = dayFileFromBytes(finishedFile({{0, 60, 1, 100, 0}, {0, 61.5f, 2, 100, 1}, {1, 300, 9, 100, 2}}),
                                       "260304t.txt");
  // Filter 1 lists the two category-0 runs; their mean lap, 60.75 / 8 = 7.59375, shows as "7.594".
  const DailyListing l = dailyListing(day, 1, 0);
  EXPECT_EQ(l.average[0], "60.750");
  EXPECT_EQ(l.average[1], "7.594");
  EXPECT_EQ(l.average[9], GetLevel(60.75f).LevelStr);
  EXPECT_EQ(l.average[10], "2");
  // A mean of 206 s or more has the level "-".
  EXPECT_EQ(dailyListing(day, 2, 0).average[9], "-");
  // Nothing listed: "   -  " everywhere; the blank panel still counts every line.
  const DailyListing none = dailyListing(day, 4, 2);
  EXPECT_TRUE(none.rows.empty());
  for (const std::string& cell : none.average) EXPECT_EQ(cell, "   -  ");
  const DailyDetail blank = dailyBlankDetail(day);
  EXPECT_EQ(blank.recordLabel, "個別記録　Record No. 0 / 3");
  EXPECT_EQ(blank.time, "-");
  EXPECT_EQ(blank.laps[7], "-  ");
  EXPECT_EQ(blank.rank, "");
  EXPECT_EQ(blank.date, "-");
}

TEST(DailyHistory, InterruptedRunFile) {
  // The name has E in place of t, and the file is read as interrupted: "(Escape)" joins the
  // caption, and miss, place and stability stay blank.
  const DayFile day = dayFileFromBytes(escapeFile({12.5f, 3}), "260304E.txt");
  EXPECT_TRUE(day.escape);
  const DailyListing l = dailyListing(day, 0, 0);
  ASSERT_EQ(l.rows.size(), 2u);
  EXPECT_EQ(l.caption, "日別練習履歴 - 260304(Escape)全種目時刻昇順リスト");
  for (const std::string& cell : l.average) EXPECT_EQ(cell, "   -  ");
  const DailyDetail d = dailyDetail(day, 0);
  EXPECT_EQ(d.time, " 12.500");
  EXPECT_EQ(d.level, " -");
  EXPECT_EQ(d.laps[0], "10.500");
  EXPECT_EQ(d.laps[1], "   -  ");
  EXPECT_EQ(d.miss, "");
  EXPECT_EQ(d.rank, "");
  EXPECT_EQ(d.stable, "");
}

TEST(DailyHistory, PlacesAndDetail) {
  const DayFile day =
      dayFileFromBytes(finishedFile({{0, 50, 0, 98, 0}, {0, 51, 0, 99, 1}, {0, 52, 0, 2, 2}}), "260304t.txt");
  // A slot shows as slot + 1, so 98 gives "99" and 2 gives " 3", while slot 99 shows " -".
  EXPECT_EQ(dailyDetail(day, 0).rank, "99");
  EXPECT_EQ(dailyDetail(day, 1).rank, " -");
  EXPECT_EQ(dailyDetail(day, 2).rank, " 3");
  EXPECT_EQ(dailyDetail(day, 2).date, "Mar.04.26");
  EXPECT_EQ(dailyDetail(day, 2).clock, "10:00:02");
  // All eight laps are equal here, and stability shows 100.000%.
  EXPECT_EQ(dailyDetail(day, 2).stable, "100.000%");
}

TEST(DailyHistory, SettingsAndColours) {
  // A filter setting of 5 with a second argument of 2 gives filter 3, and filter 3 is stored back
  // as 1.
  EXPECT_EQ(filterFromSettei(0, 2), 0);
  EXPECT_EQ(filterFromSettei(5, 2), 3);
  EXPECT_EQ(setteiFromFilter(0), 0);
  EXPECT_EQ(setteiFromFilter(3), 1);
  struct Order {
    int32_t settei;
    int index;
  };
  // Settei 0 and 1 swap to orders 1 and 0, 2 stays 2, and 3 or −1 give −1; only valid orders are
  // mapped back.
  for (const Order o : {Order{0, 1}, Order{1, 0}, Order{2, 2}, Order{3, -1}, Order{-1, -1}}) {
    EXPECT_EQ(orderIndexFromSettei(o.settei, kDailyOrders), o.index) << o.settei;
    if (o.index >= 0) {
      EXPECT_EQ(setteiFromOrderIndex(o.index), o.settei);
    }
  }
  EXPECT_EQ(filterColour(0), 0);
  EXPECT_EQ(filterColour(2), 0x61370A);
  // Out-of-range mode lists nothing.
  EXPECT_TRUE(dailyListing(DayFile{}, 0, -1).rows.empty());
  EXPECT_TRUE(dailyListing(DayFile{}, 0, -1).caption.empty());
}

TEST(DailyHistory, HelpText) {
  const auto& lines = dailyHelpLines();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[3], "            " + std::string(77, '-'));
  EXPECT_EQ(lines[10], lines[3]);
  EXPECT_EQ(lines[8], "　　　 　　　\".txt\"から\".csv\"に変更してください。日別履歴ファイルは直接編集しないように");
  for (int i : {4, 5, 7, 8, 9}) EXPECT_EQ(lines[static_cast<size_t>(i)].substr(0, 1), "\xE3") << i;  // U+3000 first
}

TEST(DailyHistory, HandEditedAndGarbledFiles) {
  // Any number of lines, numbers past four digits not cut, garbled lines.
  std::string bytes;
  // Run i has category i % 4, a total of 50 to 56 s from i % 7, and a clock of i % 60 seconds past
  // ten.
  for (int i = 0; i < 10050; ++i) bytes += finishedFile({{i % 4, 50.0f + static_cast<float>(i % 7), 0, 100, i % 60}});
  DayFile day = dayFileFromBytes(bytes, "260304t.txt");
  DailyListing l = dailyListing(day, 0, 1);
  ASSERT_EQ(l.rows.size(), 10050u);
  // The descending list starts at record 10050, shown with all five digits.
  EXPECT_EQ(l.rows[0].substr(0, 5), "10050");
  l = dailyListing(day, 0, 2);
  EXPECT_EQ(l.rowMap.size(), 10050u);
  // Equal totals keep file order even past 99999-style indexes.
  for (size_t i = 1; i < l.rowMap.size(); ++i) {
    if (day.records[l.rowMap[i]].total == day.records[l.rowMap[i - 1]].total) {
      ASSERT_GT(l.rowMap[i], l.rowMap[i - 1]);
    }
  }
  // A fixed seed makes the 300 garbled inputs the same on every run: each is a random prefix of
  // two good lines with up to eight bytes overwritten.
  std::mt19937 rng(11);
  const std::string good = finishedFile({{0, 60, 1, 100, 0}, {1, 62, 0, 2, 1}});
  for (int n = 0; n < 300; ++n) {
    std::string b = good.substr(0, rng() % good.size());
    for (int k = 0; k < 8 && !b.empty(); ++k) b[rng() % b.size()] = static_cast<char>(rng());
    day = dayFileFromBytes(b, "260304t.txt");
    // Every filter and order is listed and every listed row is detailed; nothing is asserted, so
    // the calls only have to return.
    for (int f = 0; f < kDailyFilters; ++f) {
      for (int o = 0; o < kDailyOrders; ++o) {
        l = dailyListing(day, f, o);
        for (size_t r : l.rowMap) (void)dailyDetail(day, r);
      }
    }
  }
}

class DailyHistoryFolder : public TempFolderTest {};

TEST_F(DailyHistoryFolder, OnlyTheWritersNamesNewestFirst) {
  // Lower-case t and e and upper-case T are accepted; notes, the seven-digit name, the x suffix
  // and .csv are left out.
  for (const char* name : {"260303t.txt", "260304e.txt", "260304t.txt", "251231T.TXT", "notes.txt", "2603045t.txt",
                           "260305x.txt", "260306t.csv"})
    std::ofstream(dir / name) << "";
  const DayFiles f = listDayFiles(dir);
  EXPECT_TRUE(f.listed);
  // Each item is the date plus Record or Escape, newest first, with Record before Escape on the
  // same day; names holds the file names in the same order.
  EXPECT_EQ(f.items, (std::vector<std::string>{"260304Record", "260304Escape", "260303Record", "251231Record"}));
  EXPECT_EQ(f.names[0], "260304t.txt");
  const DayFiles missing = listDayFiles(dir / "nothing");
  EXPECT_FALSE(missing.listed);
  EXPECT_TRUE(missing.items.empty());
}
