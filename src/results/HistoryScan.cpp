/*
 * Finds this category's finished runs in the daily history files and ranks a shown time among
 * them. historyPlace lists the day files and reads each one into a single reused buffer with
 * readFileInto. It then hands the bytes to forEachFinishedRun, which keeps only the lines that
 * parseFinishedLine accepts for the label bytes from historyLabelBytes. Each accepted total is
 * counted, and the totals faster than the shown time set the place. historyPlaceView and
 * historyPlaceMove turn that place into what the detail window shows. millisText and millisOfText
 * convert between thousandths and the "#0.000" texts.
 */
#include "results/HistoryScan.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Cp932.h"
#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Geometry.h"
#include "common/History.h"
#include "common/Kategori.h"

namespace yomi {

namespace {

constexpr size_t kLabelAt = 21;       // bytes 21..28: the label's four double-byte characters
constexpr size_t kTotalColumnAt = 30; // 8 bytes: a space, then the 7-byte total text
constexpr size_t kLapColumnAt = 43;   // 7 bytes each, 8 apart: a space, then the 6-byte lap text
// 43 + 56 + 7 = 106: lap 8's column starts at byte 99 and is 7 bytes wide, so a shorter line
// cannot hold all eight laps.
constexpr size_t kMinLineBytes = kLapColumnAt + 7 * 8 + 7;  // through lap 8's column

// A code page 932 byte that starts a double-byte character.
inline bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A column of width w: its first character a space, then spaces, at least one
// digit, ".", exactly three digits.
[[nodiscard]] inline bool parseColumn(const char* p, size_t w, int32_t& ms) {
  // Worked example: " 12.345" with w = 7 skips the space, reads "12" (i = 3), finds i + 4 == 7 and
  // a '.' at p[3], and gives 12345. A blank before the first digit or a missing whole digit ("
  // .123") fails, as does a space after the digits.
  if (p[0] != ' ') return false;
  size_t i = 1;
  while (i < w && p[i] == ' ') ++i;
  int32_t whole = 0;
  const size_t digitsAt = i;
  while (i < w && isDigit(p[i])) whole = whole * 10 + (p[i++] - '0');
  // i + 4 == w makes the three decimals end exactly at the column's end. Because the column is at
  // most 8 bytes, whole has at most 6 digits and cannot overflow int32.
  if (i == digitsAt || i + 4 != w || p[i] != '.') return false;
  if (!isDigit(p[i + 1]) || !isDigit(p[i + 2]) || !isDigit(p[i + 3])) return false;
  ms = whole * 1000 + (p[i + 1] - '0') * 100 + (p[i + 2] - '0') * 10 + (p[i + 3] - '0');
  return true;
}

}  // namespace

std::filesystem::path historyFolder(const std::filesystem::path& programFolder) {
  return findFileNoCase(programFolder, kHistoryFolder);
}

std::vector<std::string> listFinishedDayFiles(const std::filesystem::path& historyDir) {
  return listFolder(historyDir, [](std::string_view name) {
    if (name.size() < 5) return false;
    // Only the last five characters are checked, for "t.txt" in any letter case, so "yymmddT.TXT"
    // also matches. Names shorter than five characters are rejected.
    std::string_view tail = name.substr(name.size() - 5);
    return (tail[0] == 't' || tail[0] == 'T') && tail[1] == '.' && (tail[2] | 0x20) == 't' &&
           (tail[3] | 0x20) == 'x' && (tail[4] | 0x20) == 't';
  });
}

const std::string& historyLabelBytes(int kategoriNo) {
  // Built once on first use; C++ makes the initialisation of a function-local static happen only
  // once.
  static const std::array<std::string, kKategoriCount> labels = [] {
    std::array<std::string, kKategoriCount> a;
    // The converted label's first byte is dropped, so what remains is compared from byte 21 on.
    for (size_t k = 0; k < a.size(); ++k) a[k] = toCp932Lossy(kKategori[k].historyLabel).substr(1);
    return a;
  }();
  // An invalid category number falls back to category 0's label.
  return labels[static_cast<size_t>(isValidKategori(kategoriNo) ? kategoriNo : 0)];
}

bool parseFinishedLine(std::string_view line, std::string_view labelBytes, FinishedRun& out) {
  // A label that did not convert to exactly 8 bytes rejects every line, so historyPlace then
  // counts 0 runs.
  if (line.size() < kMinLineBytes || labelBytes.size() != 8) return false;
  const char* p = line.data();
  // The label is compared first, so lines of other categories are dropped before any scan or
  // number parsing.
  if (std::memcmp(p + kLabelAt, labelBytes.data(), 8) != 0) return false;
  // Every other character up to lap 8 is single-byte, else the columns would
  // not stand at these bytes.
  for (size_t i = 0; i < kLabelAt; ++i)
    if (isLeadByte(static_cast<unsigned char>(p[i]))) return false;
  // Bytes 29..105: the rest of the line up to the end of lap 8's column.
  for (size_t i = kLabelAt + 8; i < kMinLineBytes; ++i)
    if (isLeadByte(static_cast<unsigned char>(p[i]))) return false;
  if (!parseColumn(p + kTotalColumnAt, 8, out.total)) return false;
  for (size_t k = 0; k < 8; ++k)
    if (!parseColumn(p + kLapColumnAt + 8 * k, 7, out.laps[k])) return false;
  return true;
}

bool readFileInto(const std::filesystem::path& path, std::string& buf) {
  buf.clear();
  const int fd = openToRead(path);  // never waits on a FIFO
  if (fd < 0) return false;
  struct stat st {};
  // Only a regular file no larger than kTextLogMaxBytes is read; anything else leaves buf empty
  // and returns false.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= kTextLogMaxBytes;
  if (ok) {
    // One byte more than the size, so a file that grew meanwhile still ends
    // at a read of 0.
    buf.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
      // When the file has grown past its size at fstat, the buffer doubles, so reading continues
      // until a read of 0 or the size limit.
      if (got == buf.size()) buf.resize(buf.size() * 2);
      const ssize_t n = ::read(fd, buf.data() + got, buf.size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
      if (got > kTextLogMaxBytes) {  // grown past it meanwhile
        ok = false;
        break;
      }
    }
    // A failed read leaves buf empty, so no partial day is parsed.
    buf.resize(ok ? got : 0);
  }
  ::close(fd);
  return ok;
}

std::string millisText(int32_t ms, size_t width) {
  // Worked example: ms = 12345 with width 7 gives "12" + ".345" = "12.345", then one space in
  // front: " 12.345".
  std::string s = std::to_string(ms / 1000);
  const int32_t frac = ms % 1000;
  s += '.';
  s += static_cast<char>('0' + frac / 100);
  s += static_cast<char>('0' + frac / 10 % 10);
  s += static_cast<char>('0' + frac % 10);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

int32_t millisOfText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const size_t dot = text.find('.');
  // dot ≤ 6 allows at most 6 whole digits, so ms stays at most 999999999 and fits int32. Exactly
  // three decimals are required, so "12.34" gives -1.
  if (dot == std::string_view::npos || dot == 0 || dot > 6 || text.size() != dot + 4) return -1;
  // "0.500" is allowed (dot == 1) and gives 500, but "012.345" gives -1.
  if (dot > 1 && text[0] == '0') return -1;  // "#0.000" writes no leading zero
  int32_t ms = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == dot) continue;
    if (!isDigit(text[i])) return -1;
    ms = ms * 10 + (text[i] - '0');
  }
  return ms;
}

HistoryPlace historyPlace(const std::filesystem::path& programFolder, int kategoriNo, double shownTime) {
  HistoryPlace r;
  const std::filesystem::path dir = historyFolder(programFolder);
  const std::string& label = historyLabelBytes(kategoriNo);
  std::string buf;
  int64_t faster = 0;
  for (const std::string& name : listFinishedDayFiles(dir)) {
    if (!readFileInto(dir / name, buf)) continue;  // an unreadable day adds nothing
    forEachFinishedRun(buf, label, [&](const FinishedRun& run) {
      ++r.count;
      // Only strictly faster totals are counted, so a run equal to the shown time does not push
      // the place down.
      if (static_cast<double>(run.total) / 1000.0 < shownTime) ++faster;
    });
  }
  // With no runs found, place is 1 and count is 0; historyPlaceView shows "OverFlow" in that case.
  r.place = faster + 1;
  return r;
}

HistoryPlaceView historyPlaceView(const HistoryPlace& p) {
  HistoryPlaceView v;
  if (p.count <= 0) {
    v.text = "OverFlow";
    v.toolTip = "順位取得不可";
    v.moveLabels = true;
    return v;
  }
  v.text = std::to_string(p.place) + " 位";
  v.toolTip = "打切り " + std::to_string(p.count) + " 回";
  // The labels move aside only from place 1001 on; place 1000 keeps them where they are.
  v.moveLabels = p.place > 1000;
  return v;
}

HistoryPlaceMove historyPlaceMove(double sizeRatio) {
  return {scaleTwips(120, sizeRatio), scaleTwips(585, sizeRatio), scaleTwips(1470, sizeRatio),
          scaleTwips(300, sizeRatio)};
}

// True only without a replay and when the place text is exactly "- 位".
bool historyPlaceWanted(std::string_view junText, bool replaying) { return !replaying && junText == "- 位"; }

bool heavyWindowWanted(size_t dayFileCount, std::string_view row99Tasseibi, bool replaying) {
  // Example: 30 day files with a dated row 99 opens the window; 29 day files does not.
  return !replaying && dayFileCount > 29 && !row99Tasseibi.empty();
}

}  // namespace yomi
