/*
 * Builds the fixed-column history lines, appends them to the day files and cuts saved lines back
 * into columns. Writers format each column to its exact width, convert the UTF-8 line to code page
 * 932 and append it with CR LF. Readers convert back to UTF-8 and cut by character position.
 */
#include "common/History.h"

#include <algorithm>
#include <cmath>

#include "common/Append.h"
#include "common/Cp932.h"
#include "common/FolderList.h"
#include "common/Format.h"
#include "common/Kategori.h"
#include "common/TextLines.h"
#include "common/Utf8.h"
#include "common/Writable.h"

namespace yomi {

namespace {

size_t patternDecimals(std::string_view pattern) {
  size_t dot = pattern.find('.');
  return dot == std::string_view::npos ? 0 : pattern.size() - dot - 1;
}

// A text that fits is padded on the left; an overlong one becomes all nines in the pattern's
// shape. Width 7, "#0.000", negative: the decimals, point and sign take 5, leaving "-99.999".
std::string fit(std::string text, bool negative, std::string_view pattern, size_t width) {
  if (text.size() <= width) return rightAlign(text, width);
  size_t decimals = patternDecimals(pattern);
  size_t fixed = (decimals ? decimals + 1 : 0) + (negative ? 1 : 0);
  if (width <= fixed) return std::string(width, '9').substr(0, width);
  std::string capped = (negative ? "-" : "") + std::string(width - fixed, '9');
  if (decimals) capped += "." + std::string(decimals, '9');
  return capped;
}

// An invalid category number falls back to the label of entry 0.
const char* ryaku(int kategoriNo) {
  return kKategori[static_cast<size_t>(isValidKategori(kategoriNo) ? kategoriNo : 0)].historyLabel;
}

// Columns 1-26: date, time of writing, category.
std::string lineHead(const LocalTime& now, int kategoriNo) {
  return formatMmmDdYy(now.date) + "," + rightAlign(formatHhMmSs(now.secondsSinceMidnight), 9) + "," +
         ryaku(kategoriNo) + ",";
}

// Keeps the last width characters, not the first: "ABCDE" in 3 columns gives "CDE".
std::string textColumn(std::string_view text, size_t width) {
  std::vector<std::string> chars = utf8Chars(text);
  if (chars.size() > width) chars.erase(chars.begin(), chars.end() - static_cast<std::ptrdiff_t>(width));
  std::string s;
  for (const std::string& c : chars) s += c;
  return rightAlign(s, width);
}

// A line with a character outside code page 932 is not written at all, and the message names the
// file. Otherwise appendToFile's result is returned as it is.
[[nodiscard]] std::string appendLine(const std::filesystem::path& file, const std::string& utf8Line) {
  std::optional<std::string> bytes = toCp932(utf8Line);
  if (!bytes) return file.filename().string() + "（コードページ932で表せない文字があります）";
  return appendToFile(file, *bytes + "\r\n");
}

// Characters [from, from + count) counted from 1, as far as the text reaches.
std::string mid(const std::vector<std::string>& chars, size_t from, size_t count) {
  std::string s;
  for (size_t i = from - 1; i < chars.size() && i < from - 1 + count; ++i) s += chars[i];
  return s;
}

// Takes the range as mid does, then keeps at most its last keep characters.
std::string lastChars(const std::vector<std::string>& chars, size_t from, size_t count, size_t keep) {
  std::vector<std::string> part;
  for (size_t i = from - 1; i < chars.size() && i < from - 1 + count; ++i) part.push_back(chars[i]);
  if (part.size() > keep) part.erase(part.begin(), part.end() - static_cast<std::ptrdiff_t>(keep));
  std::string s;
  for (const std::string& c : part) s += c;
  return s;
}

}  // namespace

std::string numberColumn(double value, std::string_view pattern, size_t width) {
  if (std::isnan(value)) value = 0;
  return fit(formatNumber(value, pattern), value < 0, pattern, width);
}

std::string singleColumn(float value, std::string_view pattern, size_t width) {
  if (std::isnan(value)) value = 0;
  return fit(formatSingle(value, pattern), value < 0, pattern, width);
}

// Total 80 with six laps of 10, one of 14 and one of 6 gives m 10, d 4 and stability 60. A Total
// of 0 or NaN gives 0 through the !(m > 0) test.
double stabilityValue(const TimeRec& r) {
  double m = static_cast<double>(r.Total) / 8;
  if (!(m > 0)) return 0;
  double d = 0;
  for (float lap : r.Lap) d = std::max(d, std::fabs(static_cast<double>(lap) - m));
  return 100 * (m - d) / m;
}

std::string stabilityText(double value) {
  std::string t = formatNumber(value, "#0.000");
  return value > 0 ? t : "0.000";
}

std::string ZenrirekiLine(const LocalTime& now, int kategoriNo, const TimeRec& konkai, std::string_view levelStr,
                          int rankInNo, int douchakuSu) {
  std::string line = lineHead(now, kategoriNo);
  line += singleColumn(konkai.Total, "#0.000", 8) + ",";
  line += textColumn(levelStr, 3) + ",";
  for (float lap : konkai.Lap) line += singleColumn(lap, "#0.000", 7) + ",";
  line += numberColumn(konkai.Miss, "0", 3) + ",";
  // rankInNo 5 with douchakuSu 2 gives 4. A rankInNo of 100 or more, or below 0, shows "  -".
  line += (rankInNo >= 100 || rankInNo < 0 ? std::string("  -") : numberColumn(rankInNo - douchakuSu + 1, "0", 3)) + ",";
  double st = stabilityValue(konkai);
  // A stability that is not positive is written as fixed text, so no minus sign ever enters the
  // column.
  line += st > 0 ? numberColumn(st, "#0.000", 8) : rightAlign("0.000", 8);
  line += "%";
  return line;
}

std::string EscapeLine(const LocalTime& now, int kategoriNo, double elapsedSeconds, const std::array<float, 8>& laps) {
  std::string line = lineHead(now, kategoriNo);
  line += numberColumn(elapsedSeconds, "#0.000", 8) + ",  -,";
  for (size_t k = 0; k < laps.size(); ++k) {
    // A lap of exactly 0 counts as not completed, and the last lap gets no comma.
    line += laps[k] != 0 ? singleColumn(laps[k], "#0.000", 7) : std::string("    -  ");
    if (k + 1 < laps.size()) line += ",";
  }
  return line;
}

std::filesystem::path finishedHistoryFile(const std::filesystem::path& programFolder, const Date& d) {
  return programFolder / kHistoryFolder / (formatYYMMDD(d) + "t.txt");
}

std::filesystem::path escapeHistoryFile(const std::filesystem::path& programFolder, const Date& d) {
  return programFolder / kHistoryFolder / (formatYYMMDD(d) + "e.txt");
}

std::string UchikiriKiroku(const std::filesystem::path& programFolder, const LocalTime& now, int kategoriNo,
                           const TimeRec& konkai, std::string_view levelStr, int rankInNo, int douchakuSu,
                           RunCounters& counters) {
  counters.sngUchikiriJikan += konkai.Total;
  counters.lngUchikiriKaisuu += 1;
  // The folder and file are looked up without regard to case, so a file spelled differently is
  // appended to. When none exists, the program's spelling is used.
  std::filesystem::path dir = findFileNoCase(programFolder, kHistoryFolder);
  std::filesystem::path file = findFileNoCase(dir, formatYYMMDD(now.date) + "t.txt");
  return appendLine(file, ZenrirekiLine(now, kategoriNo, konkai, levelStr, rankInNo, douchakuSu));
}

std::string EscKiroku(const std::filesystem::path& programFolder, const LocalTime& now, bool blnEscHozon,
                      int kategoriNo, int64_t nowMs, int64_t kaishiJikoku, const std::array<float, 8>& laps,
                      RunCounters& counters) {
  if (!blnEscHozon) return {};
  // The counters change before the write, so they count the run even when appending fails.
  double e = static_cast<double>(nowMs - kaishiJikoku) / 1000;
  counters.sngEscJikan += static_cast<float>(e);
  counters.lngEscKaisuu += 1;
  std::filesystem::path dir = findFileNoCase(programFolder, kHistoryFolder);
  std::filesystem::path file = findFileNoCase(dir, formatYYMMDD(now.date) + "e.txt");
  return appendLine(file, EscapeLine(now, kategoriNo, e, laps));
}

std::string prepareHistoryFolder(const std::filesystem::path& programFolder) {
  std::error_code ec;
  const std::filesystem::path target = programFolder / kHistoryFolder;
  const std::filesystem::path old = programFolder / kOldHistoryFolder;
  // The rename is tried only when the old folder exists and the new one does not. If it fails,
  // ensureFolder makes a fresh target.
  if (std::filesystem::is_directory(old, ec) && !std::filesystem::exists(target, ec)) {
    std::filesystem::rename(old, target, ec);
    if (!ec) return {};
  }
  return ensureFolder(target);
}

HistoryLineCuts cutHistoryLine(std::string_view cp932Line) {
  // The positions skip the comma columns. The time starts at 12 and drops the blank of column 11,
  // and the category cut from 22 gets its blank put back.
  const std::vector<std::string> c = utf8Chars(fromCp932(cp932Line));
  HistoryLineCuts h;
  h.date = mid(c, 1, 9);
  h.time = mid(c, 12, 8);
  h.category = " " + mid(c, 22, 4);
  h.total = lastChars(c, 28, 7, 7);
  h.level = lastChars(c, 37, 2, 2);
  for (size_t k = 0; k < 8; ++k) h.laps[k] = lastChars(c, 41 + 8 * k, 6, 6);
  h.misses = lastChars(c, 105, 2, 2);
  h.place = lastChars(c, 109, 2, 2);
  if (h.place == "00") h.place = " -";
  h.stability = mid(c, 113, 8);
  return h;
}

std::vector<HistoryLineCuts> cutHistoryFile(std::string_view cp932Bytes) {
  std::vector<HistoryLineCuts> out;
  for (std::string_view line : splitLines(cp932Bytes)) out.push_back(cutHistoryLine(line));
  return out;
}

// Checks the byte at index 6 only; a name shorter than 7 bytes is never an escape file.
bool isEscapeHistoryFileName(std::string_view fileName) {
  return fileName.size() >= 7 && (fileName[6] == 'e' || fileName[6] == 'E');
}

// The length test runs first in the chain, so the later substr calls only see 11-byte names. The
// six digits are not checked as a real date.
bool isDayFileName(std::string_view name) {
  const std::string_view date = name.substr(0, 6);
  return name.size() == 11 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         (equalNoCaseAscii(name.substr(6, 1), "t") || equalNoCaseAscii(name.substr(6, 1), "e")) &&
         equalNoCaseAscii(name.substr(7), ".txt");
}

}  // namespace yomi
