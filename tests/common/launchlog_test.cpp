/*
 * Tests the launch-log writer and reader. startProgramRun records the wall-clock start and a
 * monotonic millisecond count, and programRunSeconds measures the run length from that count.
 * KidouLogLine formats a fixed-width line from the run, end time, length and RunCounters, clamping
 * values too wide for their columns. appendKidouLog writes lines to a monthly file, and
 * cutLaunchLogFile splits them back into fields.
 */
#include <gtest/gtest.h>

#include "TempFolderTest.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/FileRead.h"
#include "common/LaunchLog.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

class LaunchLogDir : public TempFolderTest {};

// The time of day is given as seconds since midnight.
LocalTime at(int y, int m, int d, int h, int mi, int s) { return {{y, m, d}, h * 3600 + mi * 60 + s}; }

}  // namespace

TEST(LaunchLogLine, Columns) {
  // The run starts at monotonic time 5000 ms, so each case's endMs is measured from there.
  const ProgramRun run = startProgramRun(at(2014, 1, 13, 20, 15, 7), 5000);
  RunCounters twelve;
  twelve.sngUchikiriJikan = 480.4f;
  twelve.lngUchikiriKaisuu = 12;
  RunCounters kept;
  kept.sngEscJikan = 70.5f;
  kept.lngEscKaisuu = 3;
  RunCounters huge;
  huge.sngUchikiriJikan = 1e7f;
  huge.lngUchikiriKaisuu = 123456;
  huge.sngEscJikan = -5e6f;
  huge.lngEscKaisuu = 2000000000;
  // 3599600 ms rounds to 3600 s, and counter seconds such as 480.4 and 70.5 are printed as 480 and
  // 70. When escKept is false, the escape count prints "-" and the escape seconds 0.
  const struct {
    int64_t endMs;
    RunCounters counters;
    bool escKept;
    const char* line;
  } cases[]{
      {5000 + 3600000, twelve, false, "Jan.13.14, 20:15:07, Jan.13.14, 21:15:07,   3600,   480,   12,     0,    -"},
      {5000 + 3599600, {}, false, "Jan.13.14, 20:15:07, Jan.13.14, 21:15:07,   3600,     0,    0,     0,    -"},
      {5000 + 3600000, kept, true, "Jan.13.14, 20:15:07, Jan.13.14, 21:15:07,   3600,     0,    0,    70,    3"},
      // Beyond the columns: the largest value that fits, so the columns stay put.
      {5000 + 9999999000LL, huge, true, "Jan.13.14, 20:15:07, Jan.13.14, 21:15:07, 999999, 99999,99999, -9999,99999"},
  };
  for (const auto& c : cases) {
    // The end time in the line comes from the passed LocalTime, not from the run length.
    std::string line = KidouLogLine(run, at(2014, 1, 13, 21, 15, 7), programRunSeconds(run, c.endMs), c.counters,
                                    c.escKept);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.size() + 2, kKidouLogLineBytes);
  }
}

TEST(LaunchLogLine, LengthComesFromTheMonotonicClock) {
  const ProgramRun run = startProgramRun(at(2014, 1, 31, 23, 50, 0), 1000);
  EXPECT_EQ(programRunSeconds(run, 1000 + 1200 * 1000), 1200);   // across midnight
  EXPECT_EQ(programRunSeconds(run, 1000 + 25 * 3600 * 1000), 90000);  // more than a day
  // An end count earlier than the start gives 0 rather than a negative length.
  EXPECT_EQ(programRunSeconds(run, 0), 0);
}

TEST_F(LaunchLogDir, RunAcrossMidnightGoesToTheEndMonthsFile) {
  const ProgramRun run = startProgramRun(at(2014, 1, 31, 23, 50, 0), 0);
  EXPECT_EQ(prepareLaunchLogFolder(dir), "");
  EXPECT_TRUE(fs::is_directory(dir / "QV起動ログ"));
  fs::remove_all(dir / "QV起動ログ");  // removed while the program runs: made again
  // The file is named from the end time's year and month (1402Boot.txt), and the folder removed
  // above is made again. The run began on Jan.31, so no January file is written.
  EXPECT_EQ(appendKidouLog(dir, run, at(2014, 2, 1, 0, 10, 0), 1200 * 1000, {}, false), "");
  EXPECT_EQ(appendKidouLog(dir, run, at(2014, 2, 1, 0, 10, 0), 1200 * 1000, {}, false), "");
  const std::string line = "Jan.31.14, 23:50:00, Feb.01.14, 00:10:00,   1200,     0,    0,     0,    -\r\n";
  EXPECT_EQ(readWholeFile(dir / "QV起動ログ" / "1402Boot.txt"), line + line);
  EXPECT_FALSE(fs::exists(dir / "QV起動ログ" / "1401Boot.txt"));
}

TEST(LaunchLogLine, ViewerCutsWhatTheWriterPuts) {
  std::vector<LaunchLogCuts> cuts = cutLaunchLogFile(
      "Jan.13.14, 20:15:07, Jan.13.14, 21:15:07,   3600,   480,   12,     0,    -\r\n"
      "Jan.31.14, 23:50:00, Feb.01.14, 00:10:00,   1200,    70,    2,    15,    1\r\n");
  ASSERT_EQ(cuts.size(), 2u);
  EXPECT_EQ(cuts[0].startDate, "Jan.13.14");
  EXPECT_EQ(cuts[0].startTime, "20:15:07");
  // The end date keeps the leading space from its column, unlike the start date.
  EXPECT_EQ(cuts[0].endDate, " Jan.13.14");
  EXPECT_EQ(cuts[0].endTime, "21:15:07");
  EXPECT_EQ(cuts[0].usageSeconds, "   3600");
  EXPECT_EQ(cuts[0].finishedSeconds, "   480");
  EXPECT_EQ(cuts[0].finishedCount, "   12");
  EXPECT_EQ(cuts[0].escapeSeconds, "     0");
  EXPECT_EQ(cuts[0].escapeCount, "    -");
  EXPECT_EQ(cuts[1].escapeSeconds, "    15");
  EXPECT_EQ(cuts[1].escapeCount, "    1");
}
