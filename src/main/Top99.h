#pragma once
// The top-99 report: a text file of the current category's top table (read
// from its file) in the folder "QVTOP99": a time ranking with the level of
// every lap, the same as keystroke speeds, and reference figures per run
// (projections from the best 7, middle 6 and worst 7 laps, stability), closed
// by a summary line. Code page 932, CR LF.
//
// The listed runs are rows 0..98 from row 0 up to the first whose Total is not
// within 10..999 s (an empty row holds 999.9).
#include <filesystem>
#include <string>
#include <string_view>

#include "common/DateTime.h"
#include "common/TimeFile.h"

namespace yomi {

inline constexpr const char* kTop99Folder = "QVTOP99";
inline constexpr int kTop99MaxRuns = 99;

// The report as UTF-8 text with CR LF line ends.
std::string Top99Text(int kategoriNo, const TimeTable& t);

// "QVTOP99/<code>TP99.txt", or "QVTOP99/<code><yymmdd>.txt" with one file per day.
std::filesystem::path top99File(const std::filesystem::path& programFolder, int kategoriNo, bool blnHidukeHozon,
                                const Date& today);

// Whether name is a report's: a category code, "TP99" or six digits, ".txt"
// (letter case ignored).
bool isTop99FileName(std::string_view name);

struct [[nodiscard]] Top99Result {
  std::filesystem::path path;  // the report written; open it with the default viewer
  std::string error;           // "" on success; else a message to show, and nothing is to be opened
};
// Reads the category's top-table file and writes the report (folder made when
// missing, an earlier report replaced).
Top99Result Top99Shutsuryoku(const std::filesystem::path& programFolder, int kategoriNo, bool blnHidukeHozon,
                             const Date& today);

}  // namespace yomi
