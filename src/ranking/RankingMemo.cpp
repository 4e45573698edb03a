/*
 * Builds the score memo's lines and appends a block of them to the memo file. memoLine ranks the
 * user's row of one kind in the overall list and in each category list through userRank, and lays
 * points, times, levels and ranks out in fixed-width fields. writeMemo compares the lines with the
 * two remembered slots, converts the block to code page 932 and hands it to an appender,
 * appendMemoBytes by default.
 */
#include "ranking/RankingMemo.h"

#include <cerrno>

#include "common/Cp932.h"
#include "common/Files.h"
#include "common/Format.h"
#include "common/Level.h"
#include "common/Messages.h"

namespace yomi {

namespace {

// Rank of the first user row of the kind: 1 + participants above it.
int userRank(const std::vector<RankRow>& rows, RowKind kind, const RankRow** found) {
  // Other user rows above are not counted: with rows P, Kanou, P, Current the Current row ranks 3.
  // With no row of the kind, found is null and the rank is one past all participants.
  int above = 0;
  for (const RankRow& r : rows) {
    if (r.kind == kind) {
      *found = &r;
      return above + 1;
    }
    if (!r.isUser()) ++above;
  }
  *found = nullptr;
  return above + 1;
}

}  // namespace

std::string memoLine(const RankingData& d, const UserValues& u, RowKind kind) {
  const bool cur = kind == RowKind::Current;
  const RankRow* row = nullptr;
  int rank = userRank(d.SougouRank, kind, &row);
  std::string line = " (" + rightAlign(std::to_string(cur ? u.CurPoint : u.KanouPoint), 7) + "点" +
                     rightAlign(row ? row->level : std::string(), 3) + rightAlign(std::to_string(rank), 5) + "位) ";
  for (size_t k = 0; k < 4; ++k) {
    const float t = cur ? u.CurTime[k] : u.KanouTime[k];
    // A time that is not positive, NaN, or above 998 (999, say) prints as a dash, but its level
    // and rank are still written.
    const bool none = !(t > 0) || t > 998.0f;
    line += none ? "(   -   秒" : "(" + rightAlign(formatSingle(t, "#0.000"), 7) + "秒";
    rank = userRank(d.ModeRank[k], kind, &row);
    line += rightAlign(GetLevel(t).LevelStr, 3) + rightAlign(std::to_string(rank), 5) + "位)";
  }
  return line;
}

std::string memoHeader(const RankingData& d, const std::string& today) {
  return "-------- ランキング更新日：" + d.header + "、参加者：" + rightAlign(std::to_string(d.Sankasha), 4) +
         "名、出力日：" + today + " " + std::string(45, '-');
}

std::string appendMemoBytes(const std::filesystem::path& path, std::string_view bytes) {
  // A memo the user made read-only stays read-only: the append is refused
  // rather than the file made writable, as the record files are.
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  // Only an existing file whose owner-write bit is clear is refused here; a missing file or a
  // failed status check goes on to appendToFile.
  if (!ec && std::filesystem::exists(st) &&
      (st.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
    return std::string(kMsgMemoNotWritten) + "\n" + fileFailure(path, EACCES);
  const std::string failure = appendToFile(path, bytes);
  return failure.empty() ? failure : std::string(kMsgMemoNotWritten) + "\n" + failure;
}

MemoOutcome writeMemo(const std::filesystem::path& folder, const std::string& header, const std::string& currentLine,
                      const std::string& kanouLine, std::string& lastCurrent, std::string& lastKanou,
                      const MemoAppender& append) {
  MemoOutcome out;
  const std::filesystem::path path = findFileNoCase(folder, kMemoFileName);
  const bool curChanged = currentLine != lastCurrent;
  const bool kanouChanged = kanouLine != lastKanou;
  std::string block;
  // Only the changed lines go under the header; the leading CRLF sets the block apart from the
  // previous one.
  if (curChanged || kanouChanged) {
    block = "\r\n" + header + "\r\n";
    if (curChanged) block += "カレント" + currentLine + "\r\n";
    if (kanouChanged) block += "到達可能" + kanouLine + "\r\n";
  } else {
    // Nothing changed and the memo exists: nothing is written and the outcome stays empty. A
    // missing memo gets a full block with both lines.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return out;
    block = "\r\n" + header + "\r\n" + "カレント" + currentLine + "\r\n" + "到達可能" + kanouLine + "\r\n";
  }
  out.message = append(path, toCp932Lossy(block));
  // On failure the slots keep their old lines, so the next request tries the same block again.
  if (!out.message.empty()) return out;
  out.wrote = true;
  lastCurrent = currentLine;
  lastKanou = kanouLine;
  return out;
}

}  // namespace yomi
