// The launch-log list: month files, duration texts, totals panel and the five orders.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "TempFolderTest.h"
#include "common/FileErrors.h"
#include "common/FileRead.h"
#include "common/LaunchLog.h"
#include "common/Messages.h"
#include "stats/LaunchLogList.h"
#include "stats/LogListCommon.h"

using namespace yomi;

namespace {

struct Line {
  int64_t usage;
  float finishedSeconds;
  int finished;
  float escSeconds;
  int esc;
  bool kept;  // interrupted runs were kept
};

std::string monthOf(const std::vector<Line>& lines) {
  std::string bytes;
  int n = 0;
  for (const Line& l : lines) {
    const ProgramRun run = startProgramRun({{2026, 3, 1 + n % 28}, 3600 + n}, 0);
    RunCounters c;
    c.sngUchikiriJikan = l.finishedSeconds;
    c.lngUchikiriKaisuu = l.finished;
    c.sngEscJikan = l.escSeconds;
    c.lngEscKaisuu = l.esc;
    bytes += KidouLogLine(run, {{2026, 3, 1 + n % 28}, 7200 + n}, l.usage, c, l.kept) + "\r\n";
    ++n;
  }
  return bytes;
}

std::vector<int> numbers(const KidouListing& l) {
  std::vector<int> out;
  for (const std::string& r : l.rows) out.push_back(std::stoi(r.substr(0, 4)));
  return out;
}

}  // namespace

TEST(LaunchLogList, DurationTexts) {
  struct Case {
    int64_t seconds;
    const char* usage;
    const char* run;
  };
  const Case cases[] = {
      {3725, "01h02m05s", "01h02m05s"}, {65, "--h01m05s", "--h01m05s"}, {3600, "01h--m00s", "01h--m--s"},
      {0, "--h--m00s", "--h--m--s"},    {60, "--h01m00s", "--h01m--s"}, {7, "--h--m07s", "--h--m07s"},
      {360000, "100h--m00s", "100h--m--s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(durationText(c.seconds, false), c.usage) << c.seconds;
    EXPECT_EQ(durationText(c.seconds, true), c.run) << c.seconds;
  }
}

TEST(LaunchLogList, PanelTotalsAndMeans) {
  // Empty month.
  const MonthFile empty = monthFileFromBytes("", "2603Boot.txt");
  EXPECT_EQ(kidouPanel(empty), (std::array<std::string, 9>{"00:00:00", "0", "00:00", "0", "0", "00:00", "0", "0",
                                                            "00:00"}));
  // One record: the means are that run's.
  const MonthFile one = monthFileFromBytes(monthOf({{3725, 600, 7, 30, 2, true}}), "2603Boot.txt");
  EXPECT_EQ(kidouPanel(one), (std::array<std::string, 9>{"01:02:05", "1", "01:02", "7", "7", "00:10", "2", "2",
                                                          "00:00"}));
  // A run that did not keep interrupted runs stays out of their totals and
  // divisor; totals of 100 hours or more keep every hour digit.
  const MonthFile m = monthFileFromBytes(
      monthOf({{445500, 3600, 3, 120, 4, true}, {100, 60, 2, 999, 9, false}, {1, 0, 0, 60, 1, true}}),
      "2603Boot.txt");
  const auto p = kidouPanel(m);
  EXPECT_EQ(p[0], "41:15:34");  // 445601 / 3 = 148533.67 -> 148534 s
  EXPECT_EQ(p[1], "3");
  EXPECT_EQ(p[2], "123:46");
  EXPECT_EQ(p[3], "2");        // 5 / 3
  EXPECT_EQ(p[4], "5");
  EXPECT_EQ(p[5], "01:01");
  EXPECT_EQ(p[6], "3");        // (4 + 1) / 2 = 2.5 -> 3
  EXPECT_EQ(p[7], "5");
  EXPECT_EQ(p[8], "00:03");
  EXPECT_EQ(kidouPanelCaptions()[6], std::string("平均Esc回数"));
}

TEST(LaunchLogList, FiveOrders) {
  // Usage ties between 2 and 4; finished ties between 1 and 3; 2 kept no
  // interrupted runs; 5 has an interrupted count of 0.
  const MonthFile m = monthFileFromBytes(monthOf({{500, 0, 4, 0, 1, true},
                                                  {900, 0, 2, 0, 9, false},
                                                  {100, 0, 4, 0, 3, true},
                                                  {900, 0, 1, 0, 3, true},
                                                  {50, 0, 0, 0, 0, true}}),
                                         "2603Boot.txt");
  struct Case {
    int order;
    std::vector<int> rows;
    const char* caption;
  };
  const Case cases[] = {
      {0, {1, 2, 3, 4, 5}, "日付昇順"},
      {1, {5, 4, 3, 2, 1}, "日付降順"},
      {2, {4, 2, 1, 3, 5}, "使用時間順"},
      {3, {3, 1, 2, 4, 5}, "打切回数順"},
      {4, {4, 3, 1, 5, 2}, "Esc回数順"},
  };
  for (const Case& c : cases) {
    const KidouListing l = kidouListing(m, c.order);
    EXPECT_EQ(numbers(l), c.rows) << c.caption;
    EXPECT_EQ(l.caption, std::string("月別起動履歴　-　2603") + c.caption);
  }
  EXPECT_EQ(std::string(kidouOrderItems()[4]), "Esc 回数順");
  EXPECT_TRUE(kidouListing(m, 5).rows.empty());
  // Row text: the writer's fields and the duration texts.
  EXPECT_EQ(kidouListing(m, 0).rows[0],
            "   1  Mar.01.26  01:00:00  -  Mar.01.26  02:00:00    --h08m20s    --h--m--s    4   --h--m--s    1");
  // Not-kept runs keep their later-first order among themselves at the end.
  const MonthFile notKept = monthFileFromBytes(monthOf({{1, 0, 0, 0, 0, false}, {1, 0, 0, 0, 0, false}}), "2603Boot.txt");
  EXPECT_EQ(numbers(kidouListing(notKept, 4)), (std::vector<int>{2, 1}));
  // List2 index <-> Settei(4).
  EXPECT_EQ(orderIndexFromSettei(0, kKidouOrders), 1);
  EXPECT_EQ(orderIndexFromSettei(4, kKidouOrders), 4);
  EXPECT_EQ(orderIndexFromSettei(5, kKidouOrders), -1);
  EXPECT_EQ(setteiFromOrderIndex(0), 1);
  EXPECT_EQ(setteiFromOrderIndex(3), 3);
}

TEST(LaunchLogList, LongAndGarbledFiles) {
  // More than 9999 lines: numbers are not cut and the orders still hold.
  std::vector<Line> lines;
  for (int i = 0; i < 10020; ++i) lines.push_back({i % 3 == 0 ? 700 : 600 + i % 50, 0, i % 5, 0, i % 2, i % 7 != 0});
  const MonthFile m = monthFileFromBytes(monthOf(lines), "2603Boot.txt");
  const KidouListing desc = kidouListing(m, 1);
  EXPECT_EQ(desc.rows[0].substr(0, 5), "10020");
  const KidouListing usage = kidouListing(m, 2);
  ASSERT_EQ(usage.rows.size(), 10020u);
  EXPECT_EQ(std::stoi(usage.rows[0].substr(0, 5)), 10018);  // the last record with 700 s
  std::mt19937 rng(5);
  const std::string good = monthOf({{3725, 600, 7, 30, 2, true}, {10, 0, 0, 0, 0, false}});
  for (int n = 0; n < 300; ++n) {
    std::string b = good.substr(0, rng() % good.size());
    for (int k = 0; k < 8 && !b.empty(); ++k) b[rng() % b.size()] = static_cast<char>(rng());
    const MonthFile g = monthFileFromBytes(b, "2603Boot.txt");
    (void)kidouPanel(g);
    for (int o = 0; o < kKidouOrders; ++o) ASSERT_EQ(kidouListing(g, o).rows.size(), g.records.size());
  }
}

class LaunchLogFolder : public TempFolderTest {};

TEST_F(LaunchLogFolder, OnlyTheWritersNamesNewestFirst) {
  for (const char* name : {"2602Boot.txt", "2603BOOT.TXT", "2512Boot.txt", "readme.txt", "26031Boot.txt", "2603Boot.log"})
    std::ofstream(dir / name) << "";
  const MonthFiles f = listMonthFiles(dir);
  EXPECT_EQ(f.items, (std::vector<std::string>{"2603log", "2602log", "2512log"}));
  EXPECT_TRUE(listMonthFiles(dir / "none").items.empty());
}

// A list names the file it refuses for its size, and only says that a file it
// no longer finds could not be read.
TEST_F(LaunchLogFolder, AFileTheListCannotReadIsNamed) {
  std::ofstream(dir / "2603Boot.txt") << "line\r\n";
  std::filesystem::resize_file(dir / "2603Boot.txt", kTextLogMaxBytes + 1);  // sparse: nothing written
  const struct {
    const char* file;
    std::string bytes, message;
  } cases[] = {
      {"2603Boot.txt", "", std::string(kMsgCannotReadFile) + "\n" + tooLargeFailure(dir / "2603Boot.txt")},
      {"2604Boot.txt", "", kMsgCannotReadFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const LogFileRead r = readLogFile(dir / c.file);
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_EQ(r.message, c.message);
  }
  std::ofstream(dir / "2605Boot.txt") << "line\r\n";
  const LogFileRead read = readLogFile(dir / "2605Boot.txt");
  EXPECT_EQ(read.bytes, "line\r\n");
  EXPECT_EQ(read.message, "");
}
