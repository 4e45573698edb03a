#pragma once
// The daily history list: one day file of "QV全履歴" (finished or interrupted
// runs), narrowed to a category and put in one of three orders, with the
// Average row, the detail panel of one run and the help text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/History.h"

namespace yomi {

inline constexpr int kDailyFilters = 5;  // 0 all, 1..4 the categories 0..3
inline constexpr int kDailyOrders = 3;   // 0 時刻昇順, 1 時刻降順, 2 タイム順
inline constexpr const char* kDailyNoAverage = "   -  ";

// List5: the day files newest first and their items ("yymmdd" + "Record" or
// "Escape"). Only the writer's names count; other files are left alone.
struct DayFiles {
  std::vector<std::string> names;
  std::vector<std::string> items;
  bool listed = false;  // the folder could be listed
};
[[nodiscard]] DayFiles listDayFiles(const std::filesystem::path& historyFolder);

// A loaded day file.
struct DayFile {
  std::vector<HistoryLineCuts> records;
  bool escape = false;   // interrupted runs
  std::string fileTag;   // "yymmdd", + "(Escape)" for interrupted runs
};
// fileName: the day file's name (its first six characters give the tag).
DayFile dayFileFromBytes(std::string_view cp932Bytes, const std::string& fileName);

// One listing of the loaded day.
struct DailyListing {
  std::vector<std::string> rows;   // List1
  std::vector<size_t> rowMap;      // record index of each row
  std::string caption;             // "日別練習履歴 - " + tag + mode text
  std::array<std::string, 11> average;  // Label14(0..10): time, laps 1..8, level, misses
};
// filter 0..4, order 0..2; callers check the ranges (out of range lists nothing).
DailyListing dailyListing(const DayFile& day, int filter, int order);
bool dailyModeValid(int filter, int order);
const char* dailyModeText(int filter, int order);

// The detail panel.
struct DailyDetail {
  std::string time, level, rank;   // Label10(0), Label11(0), Label11(1)
  std::array<std::string, 8> laps; // Label10(1..8)
  std::string miss, stable;        // Label11(2), Label11(3)
  std::string date, clock;         // Label8(0), Label8(1)
  std::string recordLabel;         // Label6
};
DailyDetail dailyDetail(const DayFile& day, size_t record);
DailyDetail dailyBlankDetail(const DayFile& day);

// Category filter and order <-> the items of List2 and List4 and the values
// of Settei(2) and Settei(3).
int filterFromSettei(int32_t settei2, int kategoriNo);
int32_t setteiFromFilter(int filter);
// Colour (0xBBGGRR) of the title cells for a filter.
int32_t filterColour(int filter);

const std::array<const char*, 5>& dailyFilterItems();
const std::array<const char*, 3>& dailyOrderItems();
// The help text shown in List1 instead of the runs.
const std::vector<std::string>& dailyHelpLines();

}  // namespace yomi
