#pragma once
// Fast reading of the daily history of finished runs for the whole-history
// statistics: the day files "yymmddt.txt" in "QV全履歴", cut by byte position
// straight from their code page 932 bytes (ten years of a heavy user's files
// are read in one go, so no line is decoded to text).
//
// Byte layout of a finished-run line (see common/History.h for the columns):
// characters 1..21 are single-byte, 22..25 the four double-byte characters
// of the category label (bytes 21..28), so every character from 26 on sits
// four bytes further than its column: the total column (27..34) is bytes
// 30..37, lap k's column (40 + 8(k-1) .. 46 + 8(k-1)) bytes 43 + 8(k-1) ..
// 49 + 8(k-1).
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace yomi {

// Times are kept as whole thousandths of a second: the history writes three
// decimals, so a text and its value map one to one and integer order is the
// order of the right-aligned texts.
struct FinishedRun {
  int32_t total = 0;              // ms, 0..999999
  std::array<int32_t, 8> laps{};  // ms, 0..99999
};

// The history folder "QV全履歴" of a program folder (found without regard to case).
std::filesystem::path historyFolder(const std::filesystem::path& programFolder);

// Names of the finished-run day files ("*t.txt", any letter case) in name
// (= date) order.
std::vector<std::string> listFinishedDayFiles(const std::filesystem::path& historyDir);

// The category label's code page 932 bytes as it stands at bytes 21..28.
const std::string& historyLabelBytes(int kategoriNo);

// Cuts one line (without its line end). False when the line is not of the
// category, or when its total or any lap is not a number in its column
// ("#0.000" right-aligned, the column's first character a space): such a line
// is skipped whole.
[[nodiscard]] bool parseFinishedLine(std::string_view line, std::string_view labelBytes, FinishedRun& out);

// Calls f(run) for every line of the category in the bytes of one day file
// (CR LF or LF; a last line without its end counts).
template <class F>
void forEachFinishedRun(std::string_view bytes, std::string_view labelBytes, F&& f) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    FinishedRun run;
    if (parseFinishedLine(line, labelBytes, run)) f(run);
    pos = end + 1;
  }
}

// Reads a whole file into buf (reused between files to spare allocations).
// False, with buf empty, when the file cannot be read or is larger than a
// day file can grow (kTextLogMaxBytes).
[[nodiscard]] bool readFileInto(const std::filesystem::path& path, std::string& buf);

// "#0.000" of a time in thousandths, right-aligned in width characters
// (7 for totals, 6 for laps), as the history lists show it.
std::string millisText(int32_t ms, size_t width);
// The thousandths a text spells when it is exactly the "#0.000" form of a
// time (surrounding spaces allowed); -1 otherwise.
int32_t millisOfText(std::string_view text);

// ---- place in the whole history (the detail window's F5) ---------------------

struct HistoryPlace {
  int64_t count = 0;  // totals of the category found in the history
  int64_t place = 0;  // faster totals + 1 (equal totals share the best place)
};
// Reads every finished-run day file of the history folder once.
HistoryPlace historyPlace(const std::filesystem::path& programFolder, int kategoriNo, double shownTime);

// What the detail window shows for a search result: the place text, its tool
// tip, and whether the place and level labels move aside to make room (a
// place above 1000, or "OverFlow" when no total was found).
struct HistoryPlaceView {
  std::string text;     // "42 位" / "OverFlow"
  std::string toolTip;  // "打切り 87 回" / "順位取得不可"
  bool moveLabels = false;
  int32_t colour = 0x800000;
};
HistoryPlaceView historyPlaceView(const HistoryPlace& p);
// Where the place and level labels go when they move aside (twips, scaled by
// the detail window's factor).
struct HistoryPlaceMove {
  int junLeft, junTop, gradeLeft, gradeTop;
};
HistoryPlaceMove historyPlaceMove(double sizeRatio);
// The search runs only when the run has no place in the top 100 ("- 位")
// and no replay runs.
bool historyPlaceWanted(std::string_view junText, bool replaying);
// The heavy-user window opens (F6) only for a long history (more than 29
// day files), a full top 100 (row 99 has a date) and no replay.
bool heavyWindowWanted(size_t dayFileCount, std::string_view row99Tasseibi, bool replaying);

}  // namespace yomi
