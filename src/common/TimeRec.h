#pragma once
// One row of a category's top table, and the record of the run in progress.
#include <array>
#include <cstdint>
#include <string>

namespace yomi {

inline constexpr float EmptyTime = 999.9f;  // Total of an empty top-table row

struct TimeRec {
  std::string Name;              // UTF-8 here, code page 932 in the file
  float Total = 0;               // seconds for the 280 keystrokes
  std::array<float, 8> Lap{};    // Lap[0] is lap 1: seconds for 35 keystrokes each
  int32_t Miss = 0;
  std::string Tasseibi;          // "yy.mm.dd", " *" appended for BackSpace mode
  friend bool operator==(const TimeRec&, const TimeRec&) = default;
};

}  // namespace yomi
