#pragma once
// What the daily history list and the launch-log list share: their files in
// a folder newest first, reading one file into cut records, record numbers
// and the orders by a value's text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace yomi {

// Names of the files of dir that match, greatest name first (the newest day
// or month on top). *listed tells whether the folder could be listed.
[[nodiscard]] std::vector<std::string> listNewestFirst(const std::filesystem::path& dir,
                                                       const std::function<bool(std::string_view)>& match,
                                                       bool* listed = nullptr);

// The 1-based line position, right-aligned in 4 (longer numbers are not cut).
std::string recordNumberText(size_t index0);

// Both order lists show the ascending order first, while their setting
// stores the descending one as 0: list index <-> setting value (-1 when the
// value names none of `count` items).
int orderIndexFromSettei(int32_t settei, int count);
int32_t setteiFromOrderIndex(int index);

// Indexes 0..keys.size()-1 ordered by the key texts compared as text after
// right-aligning them to one width. smallestFirst: equal keys in record
// order; otherwise largest first, equal keys the later record first.
std::vector<size_t> orderByText(const std::vector<std::string>& keys, bool smallestFirst);

// One day or month file read whole for a list ("" when it cannot be read).
// message: "" when it was read, else what the list says: the file named with
// its cause when it is there but unreadable (refused for its size, say).
struct [[nodiscard]] LogFileRead {
  std::string bytes;
  std::string message;
};
LogFileRead readLogFile(const std::filesystem::path& file);

}  // namespace yomi
