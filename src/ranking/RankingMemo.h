#pragma once
// The score memo "QVmemo.txt": a block of the user's current and reachable
// position appended on request, only when one of them changed since the last
// block (kept in SetteiStr(198)/(199)) or when the memo file is gone.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/ProgramFiles.h"
#include "ranking/Ranking.h"
#include "ranking/RankingList.h"

namespace yomi {

// CurrentLine (kind Current) or KanouLine (kind Kanou): overall points, level
// and rank, then time, level and rank per category. Needs the lists built (the
// user rows' levels).
std::string memoLine(const RankingData& d, const UserValues& u, RowKind kind);

// The block's header line; today as "yy.mm.dd".
std::string memoHeader(const RankingData& d, const std::string& today);

// Appends code page 932 bytes; "" on success, else a message.
using MemoAppender = std::function<std::string(const std::filesystem::path&, std::string_view)>;
// Appends as every text file is appended to (created in one step when missing,
// an append that cannot be written whole taken back); a read-only memo is
// refused, not made writable. The message leads with kMsgMemoNotWritten.
[[nodiscard]] std::string appendMemoBytes(const std::filesystem::path& path, std::string_view bytes);

struct [[nodiscard]] MemoOutcome {
  bool wrote = false;
  std::string message;  // "" unless the append failed
};

// Appends the block the two slots call for. The slots change only after the
// block was written; a failed append changes nothing.
MemoOutcome writeMemo(const std::filesystem::path& folder, const std::string& header, const std::string& currentLine,
                      const std::string& kanouLine, std::string& lastCurrent, std::string& lastKanou,
                      const MemoAppender& append = appendMemoBytes);

}  // namespace yomi
