#pragma once
// The launch log: one line per program run, appended at exit to the month file
// "yymmBoot.txt" (month of the end date) in the folder "QV起動ログ".
//
// Line, 74 single-byte characters (76 bytes with CR LF); columns from 1:
//   1-9 start date "mmm.dd.yy" | ", " | 12-19 start time | ", " | 22-30 end date
//   | ", " | 33-40 end time | ", " | 43-48 length of the program run, s
//   | ", " | 51-55 seconds of finished runs | "," | 57-61 finished runs
//   | ", " | 64-68 seconds of interrupted runs | "," | 70-74 interrupted runs,
//   or "    -" when interrupted runs were not kept at exit.
// The reader cuts these columns and counts lines by the file length / 76, so a
// number too wide for its column is written as the largest that fits.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "common/History.h"

namespace yomi {

inline constexpr const char* kLaunchLogFolder = "QV起動ログ";
inline constexpr size_t kKidouLogLineBytes = 76;  // with CR LF

// The start of the program run, noted once at start-up.
struct ProgramRun {
  std::string strKidouBi;      // "mmm.dd.yy"
  std::string strKidouJikoku;  // "hh:nn:ss"
  float sngShiyouJikan = 0;    // seconds since midnight at start-up
  int64_t startMs = 0;         // monotonic clock at start-up: the length of the run comes from it
};
ProgramRun startProgramRun(const LocalTime& now, int64_t nowMs);
// Whole seconds the program has run (monotonic, so days and clock changes count right).
int64_t programRunSeconds(const ProgramRun& run, int64_t nowMs);

// The line, without CR LF.
std::string KidouLogLine(const ProgramRun& run, const LocalTime& end, int64_t runSeconds, const RunCounters& counters,
                         bool blnEscHozon);

// programFolder / "QV起動ログ" / "yymmBoot.txt".
std::filesystem::path launchLogFile(const std::filesystem::path& programFolder, const Date& d);
// A month file's name as the writer makes it, letter case ignored: "yymmBoot.txt".
bool isMonthFileName(std::string_view name);

// Exit: appends the line for this program run to the end month's file (folder
// and file made when missing, a read-only file made writable). "" on success,
// else a message.
[[nodiscard]] std::string appendKidouLog(const std::filesystem::path& programFolder, const ProgramRun& run,
                                         const LocalTime& end, int64_t endMs, const RunCounters& counters,
                                         bool blnEscHozon);

// Start-up: makes "QV起動ログ" when missing. "" on success, else a message.
[[nodiscard]] std::string prepareLaunchLogFolder(const std::filesystem::path& programFolder);

// ---- reading ---------------------------------------------------------------

// The texts the launch-log viewer takes from a line, cut by character position.
struct LaunchLogCuts {
  std::string startDate;         // 1-9
  std::string startTime;         // 12-19
  std::string endDate;           // " " + 22-30
  std::string endTime;           // 33-40
  std::string usageSeconds;      // 42-48
  std::string finishedSeconds;   // 50-55
  std::string finishedCount;     // 57-61
  std::string escapeSeconds;     // 63-68
  std::string escapeCount;       // 70-74; "    -" when not kept
};
LaunchLogCuts cutLaunchLogLine(std::string_view cp932Line);
std::vector<LaunchLogCuts> cutLaunchLogFile(std::string_view cp932Bytes);

}  // namespace yomi
