/*
 * Shared helpers for the two log lists: a folder listing turned so the greatest name comes first,
 * 1-based record numbers, mapping between list positions and stored order settings, an index
 * ordering by right-aligned key text, and reading one log file whole.
 */
#include "stats/LogListCommon.h"

#include <algorithm>

#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Format.h"
#include "common/Messages.h"

namespace yomi {

std::vector<std::string> listNewestFirst(const std::filesystem::path& dir,
                                         const std::function<bool(std::string_view)>& match, bool* listed) {
  std::vector<std::string> names = listFolder(dir, match, listed);
  std::reverse(names.begin(), names.end());
  return names;
}

std::string recordNumberText(size_t index0) { return rightAlign(std::to_string(index0 + 1), 4); }

int orderIndexFromSettei(int32_t settei, int count) {
  if (settei < 0 || settei >= count) return -1;
  // Positions 0 and 1 swap and the rest pass through: setting 0 gives position 1, setting 1 gives
  // position 0, setting 3 stays 3.
  return settei == 0 ? 1 : settei == 1 ? 0 : settei;
}

int32_t setteiFromOrderIndex(int index) { return index == 0 ? 1 : index == 1 ? 0 : index; }

std::vector<size_t> orderByText(const std::vector<std::string>& keys, bool smallestFirst) {
  size_t width = 0;
  for (const std::string& k : keys) width = std::max(width, k.size());
  std::vector<std::string> aligned;
  aligned.reserve(keys.size());
  // Leading spaces make number texts compare by size: "9" and "10" become " 9" and "10", so 9
  // sorts first.
  for (const std::string& k : keys) aligned.push_back(std::string(width - k.size(), ' ') + k);
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return aligned[a] < aligned[b]; });
  // Read from the other end: largest first, and among equal keys the later record.
  if (!smallestFirst) std::reverse(order.begin(), order.end());
  return order;
}

LogFileRead readLogFile(const std::filesystem::path& file) {
  FileRead r = readFile(file, kTextLogMaxBytes);
  LogFileRead out;
  if (r.status == ReadStatus::Read) {
    out.bytes = std::move(r.bytes);
  } else {
    // An unreadable file's message names its cause; any other failed status gives the bare
    // message.
    out.message = r.status == ReadStatus::Unreadable ? failuresMessage(kMsgCannotReadFile, {r.reason})
                                                     : std::string(kMsgCannotReadFile);
  }
  return out;
}

}  // namespace yomi
