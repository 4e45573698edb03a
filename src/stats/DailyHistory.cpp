/*
 * Builds the daily history list from one day file. listDayFiles names the day files newest first.
 * dayFileFromBytes cuts one file's bytes into records and tags it. dailyListing filters those
 * records by category, orders the ones that pass and computes the Average row. Its rowMap links
 * each shown row to a record index, and dailyDetail takes that index to fill the detail panel;
 * dailyBlankDetail fills dashes when no record applies. The remaining functions map between the
 * list boxes' items, the Settei values and the title colour.
 */
#include "stats/DailyHistory.h"

#include <algorithm>

#include "common/Format.h"
#include "common/Kategori.h"
#include "common/Level.h"
#include "stats/LogListCommon.h"

namespace yomi {

namespace {

// Texts of the fifteen modes (filter x order), the caption's last part.
constexpr const char* kModeTexts[kDailyFilters][kDailyOrders] = {
    {"全種目時刻昇順リスト", "全種目時刻降順リスト", "全種目タイム順リスト"},
    {"基本常用語時刻昇順リスト", "基本常用語時刻降順リスト", "基本常用語タイム順リスト"},
    {"カタカナ語時刻昇順リスト", "カタカナ語時刻降順リスト", "カタカナ語タイム順リスト"},
    {"漢字時刻昇順リスト", "漢字時刻降順リスト", "漢字タイム順リスト"},
    {"慣用句・ことわざ時刻昇順リスト", "慣用句・ことわざ時刻降順リスト", "慣用句・ことわざタイム順リスト"},
};

bool passes(const HistoryLineCuts& r, int filter) {
  // Filter 0 passes every record. Filters 1..4 compare the record's category with the history
  // label of category filter-1, so filter 2 keeps the records labelled with
  // kKategori[1].historyLabel.
  return filter == 0 || r.category == kKategori[static_cast<size_t>(filter - 1)].historyLabel;
}

std::string rowText(const HistoryLineCuts& r, size_t index) {
  // The number comes from the record's index in the file, not from its row position, so a reversed
  // or time-sorted list keeps each run's own number.
  std::string s = recordNumberText(index) + r.category + "  " + r.total + "  " + r.level;
  for (const std::string& lap : r.laps) s += "  " + lap;
  return s + "  " + r.misses + "  " + r.place;
}

std::string recordLabel(size_t number, size_t of) {
  return "個別記録　Record No. " + std::to_string(number) + " / " + std::to_string(of);
}

}  // namespace

DayFiles listDayFiles(const std::filesystem::path& historyFolder) {
  DayFiles f;
  f.names = listNewestFirst(historyFolder, isDayFileName, &f.listed);
  for (const std::string& n : f.names) f.items.push_back(n.substr(0, 6) + (isEscapeHistoryFileName(n) ? "Escape" : "Record"));
  return f;
}

DayFile dayFileFromBytes(std::string_view cp932Bytes, const std::string& fileName) {
  DayFile d;
  d.records = cutHistoryFile(cp932Bytes);
  d.escape = isEscapeHistoryFileName(fileName);
  d.fileTag = fileName.substr(0, 6) + (d.escape ? "(Escape)" : "");
  return d;
}

bool dailyModeValid(int filter, int order) {
  return filter >= 0 && filter < kDailyFilters && order >= 0 && order < kDailyOrders;
}

const char* dailyModeText(int filter, int order) {
  return dailyModeValid(filter, order) ? kModeTexts[filter][order] : "";
}

DailyListing dailyListing(const DayFile& day, int filter, int order) {
  DailyListing l;
  if (!dailyModeValid(filter, order)) return l;
  // The Average row's sums are Singles, as the values were kept; misses are
  // whole numbers.
  float totalSum = 0;
  std::array<float, 8> lapSums{};
  int64_t missSum = 0;
  std::vector<size_t> passing;
  // Sums build up over the passing records in file order, before any ordering, so the Average row
  // is the same for all three orders of one filter.
  for (size_t i = 0; i < day.records.size(); ++i) {
    const HistoryLineCuts& r = day.records[i];
    if (!passes(r, filter)) continue;
    passing.push_back(i);
    totalSum += static_cast<float>(Val(r.total));
    for (size_t k = 0; k < 8; ++k) lapSums[k] += static_cast<float>(Val(r.laps[k]));
    // Misses are summed as 64-bit whole numbers, apart from the float sums of times.
    missSum += CLng(Val(r.misses));
  }
  // Order 0 keeps file order. Order 1 is that order reversed.
  if (order == 1) {
    std::reverse(passing.begin(), passing.end());
  } else if (order == 2) {
    std::vector<std::string> keys;
    keys.reserve(passing.size());
    for (size_t i : passing) keys.push_back(day.records[i].total);
    std::vector<size_t> sorted;
    // orderByText returns positions into keys, and they are mapped back through passing to get
    // record indices. For example, passing {2,5,7} with positions {1,0,2} gives {5,2,7}.
    for (size_t k : orderByText(keys, true)) sorted.push_back(passing[k]);
    passing = std::move(sorted);
  }
  for (size_t i : passing) {
    l.rows.push_back(rowText(day.records[i], i));
    l.rowMap.push_back(i);
  }
  l.caption = "日別練習履歴 - " + day.fileTag + kModeTexts[filter][order];
  const size_t n = l.rows.size();
  // Escape files and empty listings get dashes in all eleven cells. This also keeps the divisions
  // below from dividing by a zero count.
  if (day.escape || n == 0) {
    l.average.fill(kDailyNoAverage);
    return l;
  }
  const float count = static_cast<float>(n);
  const float meanTotal = totalSum / count;
  l.average[0] = formatSingle(meanTotal, "#0.000");
  for (size_t k = 0; k < 8; ++k) l.average[k + 1] = formatSingle(lapSums[k] / count, "#0.000");
  // The average level is the level of the mean total time, not a mean of the rows' levels.
  l.average[9] = GetLevel(meanTotal).LevelStr;
  // Mean misses per shown row. For example, 7 misses over 4 rows gives 1.75 before formatting with
  // no decimals.
  l.average[10] = formatNumber(static_cast<double>(missSum) / static_cast<double>(n), "#0");
  return l;
}

DailyDetail dailyDetail(const DayFile& day, size_t record) {
  // Any index past the end, including one from an empty file, gives the blank panel instead of
  // reading out of range.
  if (record >= day.records.size()) return dailyBlankDetail(day);
  const HistoryLineCuts& r = day.records[record];
  DailyDetail d;
  d.time = r.total;
  d.level = r.level;
  d.rank = r.place;
  d.laps = r.laps;
  d.miss = r.misses;
  d.stable = r.stability;
  d.date = r.date;
  d.clock = r.time;
  // Counts from 1, out of every record in the file, whatever the filter shows.
  d.recordLabel = recordLabel(record + 1, day.records.size());
  return d;
}

DailyDetail dailyBlankDetail(const DayFile& day) {
  DailyDetail d;
  d.time = "-";
  d.laps.fill("-  ");
  d.level = "-";
  d.date = "-";
  d.clock = "-";
  // Shows record 0 of the file's total. Rank, misses and stability stay empty strings rather than
  // "-".
  d.recordLabel = recordLabel(0, day.records.size());
  return d;
}

int filterFromSettei(int32_t settei2, int kategoriNo) {
  // Settei(2) 0 means all categories. Otherwise the filter is the current category's number plus
  // one, or 0 when that category is invalid.
  if (settei2 == 0) return 0;
  return isValidKategori(kategoriNo) ? kategoriNo + 1 : 0;
}

// Only "all" versus "one category" is kept; which category is not stored here.
int32_t setteiFromFilter(int filter) { return filter == 0 ? 0 : 1; }

int32_t filterColour(int filter) {
  // Filter 0 or a value out of range gives colour 0.
  return filter >= 1 && filter <= 4 ? kKategori[static_cast<size_t>(filter - 1)].colour : 0;
}

const std::array<const char*, 5>& dailyFilterItems() {
  static const std::array<const char*, 5> items{"全　種目", "基本常用", "カタカナ", "漢　　字", "慣用こと"};
  return items;
}

const std::array<const char*, 3>& dailyOrderItems() {
  static const std::array<const char*, 3> items{"時刻昇順", "時刻降順", "タイム順"};
  return items;
}

const std::vector<std::string>& dailyHelpLines() {
  static const std::string rule = "            " + std::string(77, '-');
  static const std::vector<std::string> lines{
      "",
      "",
      "",
      rule,
      "　　 　　　　「全履歴」フォルダに入っている日別履歴ファイルは CSV形式で保存されています。",
      "　 　　　　　そのため表計算ソフトを利用して加工することができます。",
      "",
      "　　 　　　　加工する場合は、加工したいファイルを別のディレクトリにコピーして、拡張子を",
      "　　　 　　　\".txt\"から\".csv\"に変更してください。日別履歴ファイルは直接編集しないように",
      "　　　 　　　注意してください。直接編集するとリストが正しく表示されなくなります。",
      rule,
  };
  return lines;
}

}  // namespace yomi
