/*
 * Writes one launch-log line per program run and cuts such lines back into column texts.
 * startProgramRun notes the start; at exit appendKidouLog measures the run on the monotonic clock,
 * formats the line with KidouLogLine and appends it to the end month's file. cutLaunchLogLine and
 * cutLaunchLogFile take code page 932 bytes read back and split them by character position.
 */
#include "common/LaunchLog.h"

#include <algorithm>

#include "common/Append.h"
#include "common/Cp932.h"
#include "common/FolderList.h"
#include "common/Format.h"
#include "common/TextLines.h"
#include "common/Utf8.h"
#include "common/Writable.h"

namespace yomi {

namespace {

// Dates and times are fixed texts; a damaged one is cut or padded to its width.
std::string exactly(std::string_view text, size_t width) {
  // E.g. "Jan.5.25" (8 characters) at width 9 becomes "Jan.5.25 ", keeping later columns in place.
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

// Positions count from 1; from must be at least 1. A short line yields fewer characters, or "".
std::string mid(const std::vector<std::string>& chars, size_t from, size_t count) {
  std::string s;
  for (size_t i = from - 1; i < chars.size() && i < from - 1 + count; ++i) s += chars[i];
  return s;
}

}  // namespace

ProgramRun startProgramRun(const LocalTime& now, int64_t nowMs) {
  ProgramRun r;
  r.strKidouBi = formatMmmDdYy(now.date);
  r.strKidouJikoku = formatHhMmSs(now.secondsSinceMidnight);
  r.sngShiyouJikan = static_cast<float>(now.secondsSinceMidnight);
  r.startMs = nowMs;
  return r;
}

int64_t programRunSeconds(const ProgramRun& run, int64_t nowMs) {
  // A clock reading before the start counts as 0 rather than a negative length.
  int64_t ms = std::max<int64_t>(0, nowMs - run.startMs);
  return CLng(static_cast<double>(ms) / 1000);
}

std::string KidouLogLine(const ProgramRun& run, const LocalTime& end, int64_t runSeconds, const RunCounters& counters,
                         bool blnEscHozon) {
  // Only the stored start texts are forced to width; the end date and time are freshly formatted.
  std::string line = exactly(run.strKidouBi, 9) + ", " + exactly(run.strKidouJikoku, 8) + ", ";
  line += formatMmmDdYy(end.date) + ", " + formatHhMmSs(end.secondsSinceMidnight) + ", ";
  line += numberColumn(static_cast<double>(runSeconds), "0", 6) + ", ";
  // Counts follow their seconds column after "," alone, not ", ", as in the header's column
  // layout.
  line += numberColumn(CLng(counters.sngUchikiriJikan), "0", 5) + ",";
  line += numberColumn(counters.lngUchikiriKaisuu, "0", 5) + ", ";
  line += numberColumn(CLng(counters.sngEscJikan), "0", 5) + ",";
  // "    -" is five characters, the width of the count, so the line keeps its fixed length.
  line += blnEscHozon ? numberColumn(counters.lngEscKaisuu, "0", 5) : std::string("    -");
  return line;
}

std::filesystem::path launchLogFile(const std::filesystem::path& programFolder, const Date& d) {
  return programFolder / kLaunchLogFolder / (formatYYMM(d) + "Boot.txt");
}

bool isMonthFileName(std::string_view name) {
  const std::string_view month = name.substr(0, 4);
  // The size test comes first, so substr(4) is only reached on a 12-character name.
  return name.size() == 12 && std::all_of(month.begin(), month.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         equalNoCaseAscii(name.substr(4), "Boot.txt");
}

std::string appendKidouLog(const std::filesystem::path& programFolder, const ProgramRun& run, const LocalTime& end,
                           int64_t endMs, const RunCounters& counters, bool blnEscHozon) {
  // CR LF is added only here, giving the 76 bytes per line the reader counts by.
  std::string line = KidouLogLine(run, end, programRunSeconds(run, endMs), counters, blnEscHozon) + "\r\n";
  // Existing folders and files are found whatever their letter case, so one of different case is
  // reused rather than duplicated.
  std::filesystem::path dir = findFileNoCase(programFolder, kLaunchLogFolder);
  return appendToFile(findFileNoCase(dir, formatYYMM(end.date) + "Boot.txt"), line);  // ASCII: same in code page 932
}

std::string prepareLaunchLogFolder(const std::filesystem::path& programFolder) {
  return ensureFolder(programFolder / kLaunchLogFolder);
}

LaunchLogCuts cutLaunchLogLine(std::string_view cp932Line) {
  // Converted to UTF-8 and split into code points, so positions count characters, not bytes.
  const std::vector<std::string> c = utf8Chars(fromCp932(cp932Line));
  LaunchLogCuts r;
  r.startDate = mid(c, 1, 9);
  r.startTime = mid(c, 12, 8);
  // The end date gets a leading space, and the number cuts below start one column before the
  // writer's digits, taking in the separator space, e.g. 42-48 for digits in 43-48.
  r.endDate = " " + mid(c, 22, 9);
  r.endTime = mid(c, 33, 8);
  r.usageSeconds = mid(c, 42, 7);
  r.finishedSeconds = mid(c, 50, 6);
  r.finishedCount = mid(c, 57, 5);
  r.escapeSeconds = mid(c, 63, 6);
  r.escapeCount = mid(c, 70, 5);
  return r;
}

std::vector<LaunchLogCuts> cutLaunchLogFile(std::string_view cp932Bytes) {
  std::vector<LaunchLogCuts> out;
  // One entry per line, in file order, whether or not the line is complete.
  for (std::string_view line : splitLines(cp932Bytes)) out.push_back(cutLaunchLogLine(line));
  return out;
}

}  // namespace yomi
