#pragma once
// The daily history: one fixed-column line per run in the folder "QV全履歴",
// finished runs in "yymmddt.txt", interrupted runs in "yymmdde.txt" (the date
// of writing). Lines are code page 932 with CR LF and only ever appended.
//
// Finished-run line, 120 characters (126 bytes with the four full-width
// characters of the category and CR LF); columns from 1:
//   1-9 date "mmm.dd.yy" | 10 , | 11-19 time " hh:nn:ss" | 20 , | 21-25 category
//   | 26 , | 27-34 total "#0.000" | 35 , | 36-38 level | 39 , | 40-102 laps 1..8
//   "#0.000" in 7, each followed by "," | 104-106 misses | 107 , | 108-110 place
//   or "  -" | 111 , | 112-119 stability "#0.000" | 120 %
// Interrupted-run line, 102 characters (108 bytes): columns 1-26 as above,
// 27-34 elapsed seconds, 35-39 ",  -,", 40-102 the laps ("    -  " for a lap
// not completed), no comma after lap 8.
// The readers cut these columns by position, so every width is binding: a
// number too wide for its column is written as the largest that fits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/DateTime.h"
#include "common/TimeRec.h"

namespace yomi {

inline constexpr const char* kHistoryFolder = "QV全履歴";
inline constexpr const char* kOldHistoryFolder = "かな全履歴";
inline constexpr size_t kZenrirekiLineBytes = 126;  // with CR LF
inline constexpr size_t kEscapeLineBytes = 108;

// Counters of the current program run, written once to the launch log at exit.
struct RunCounters {
  float sngUchikiriJikan = 0;   // sum of the totals of the finished runs, s
  int32_t lngUchikiriKaisuu = 0;  // finished runs
  float sngEscJikan = 0;        // sum of the elapsed seconds of the interrupted runs logged
  int32_t lngEscKaisuu = 0;     // interrupted runs logged
};

// A number in `pattern` ("0", "#0.000") right-aligned in `width` columns; a
// value too wide for the column becomes the largest (or smallest) that fits,
// NaN becomes 0.
std::string numberColumn(double value, std::string_view pattern, size_t width);
// The same for a Single (formatted from its 7 significant digits).
std::string singleColumn(float value, std::string_view pattern, size_t width);

// Stability in percent: 100 x (m - d) / m with m the mean lap (Total / 8) and
// d the largest deviation of a lap from m. At most 100; negative when one lap
// strays further than the mean. 0 for a run without time.
double stabilityValue(const TimeRec& r);
// "#0.000", or "0.000" when the stability is not positive.
std::string stabilityText(double value);

// The lines, UTF-8, without CR LF. `now` is the time of writing.
std::string ZenrirekiLine(const LocalTime& now, int kategoriNo, const TimeRec& konkai, std::string_view levelStr,
                          int rankInNo, int douchakuSu);
std::string EscapeLine(const LocalTime& now, int kategoriNo, double elapsedSeconds, const std::array<float, 8>& laps);

// "yymmddt.txt" / "yymmdde.txt" in programFolder / "QV全履歴".
std::filesystem::path finishedHistoryFile(const std::filesystem::path& programFolder, const Date& d);
std::filesystem::path escapeHistoryFile(const std::filesystem::path& programFolder, const Date& d);

// Logs a finished run (placed or not; rankInNo 100 = not placed) and counts it.
// The folder and file are made when missing, a read-only file made writable.
// "" on success, else a message.
[[nodiscard]] std::string UchikiriKiroku(const std::filesystem::path& programFolder, const LocalTime& now,
                                         int kategoriNo, const TimeRec& konkai, std::string_view levelStr, int rankInNo,
                                         int douchakuSu, RunCounters& counters);
// Logs an interrupted run and counts it, only when blnEscHozon is on; the
// elapsed time is clock now - KaishiJikoku (ms). "" on success or when nothing
// is to be written, else a message.
[[nodiscard]] std::string EscKiroku(const std::filesystem::path& programFolder, const LocalTime& now, bool blnEscHozon,
                                    int kategoriNo, int64_t nowMs, int64_t kaishiJikoku,
                                    const std::array<float, 8>& laps, RunCounters& counters);

// Start-up: renames an old "かな全履歴" to "QV全履歴" when only the old one
// exists (both existing: the old one is left as it is), else makes
// "QV全履歴" when missing. "" on success, else a message.
[[nodiscard]] std::string prepareHistoryFolder(const std::filesystem::path& programFolder);

// ---- reading ---------------------------------------------------------------

// The texts the history viewers take from a line, cut by character position
// (full-width characters count one). Columns beyond the end of a short line
// are "" (or shorter).
struct HistoryLineCuts {
  std::string date;       // 1-9
  std::string time;       // 12-19
  std::string category;   // " " + 22-25
  std::string total;      // 28-34
  std::string level;      // 37-38
  std::array<std::string, 8> laps;  // 41-46, 49-54, ..., 97-102
  std::string misses;     // 105-106
  std::string place;      // 109-110, "00" shown as " -"
  std::string stability;  // 113-120, with the "%"
};
// One line (code page 932, without its line end).
HistoryLineCuts cutHistoryLine(std::string_view cp932Line);
// Every line of a day file (code page 932 bytes; CR LF or LF; a last line
// without its end counts; an empty file has no line).
std::vector<HistoryLineCuts> cutHistoryFile(std::string_view cp932Bytes);
// A day file of interrupted runs: the 7th character of its name is "e" or "E".
bool isEscapeHistoryFileName(std::string_view fileName);
// A day file's name as the writer makes it, letter case ignored: "yymmddt.txt"
// or "yymmdde.txt".
bool isDayFileName(std::string_view name);

}  // namespace yomi
