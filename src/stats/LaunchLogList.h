#pragma once
// The launch-log list: one month file of "QV起動ログ", its nine totals and
// means, and its records in five orders.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/LaunchLog.h"

namespace yomi {

inline constexpr int kKidouOrders = 5;  // 日付昇順, 日付降順, 使用時間順, 打切回数順, Esc 回数順

// List4: the month files newest first and their items ("yymm" + "log"). Only
// the writer's names count; other files are left alone.
struct MonthFiles {
  std::vector<std::string> names;
  std::vector<std::string> items;
  bool listed = false;
};
[[nodiscard]] MonthFiles listMonthFiles(const std::filesystem::path& launchLogFolder);

// A loaded month: the cut records and their three duration texts.
struct KidouRecord {
  LaunchLogCuts cuts;
  std::string usageText, finishedText, escapeText;
};
struct MonthFile {
  std::vector<KidouRecord> records;
  std::string name;  // the file's name; its first four characters go into the caption
};
MonthFile monthFileFromBytes(std::string_view cp932Bytes, const std::string& fileName);

// "01h02m05s": hours (never cut), minutes and seconds, "00" each. A zero
// part reads "--": hours and minutes in every text, seconds only when
// zeroSecondsDashed (the two run-time texts).
std::string durationText(int64_t seconds, bool zeroSecondsDashed);

// The totals panel, Label5(0..8) in value order: mean usage, program runs,
// usage time; mean finished runs, finished runs, their time; mean
// interrupted runs, interrupted runs, their time.
std::array<std::string, 9> kidouPanel(const MonthFile& m);
const std::array<const char*, 9>& kidouPanelCaptions();

// The listing of order 0..4 (List2's items); an order out of range lists nothing.
struct KidouListing {
  std::vector<std::string> rows;
  std::string caption;
};
KidouListing kidouListing(const MonthFile& m, int order);
const std::array<const char*, 5>& kidouOrderItems();

}  // namespace yomi
