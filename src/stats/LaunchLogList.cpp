/*
 * Builds the monthly launch-log list. listMonthFiles names the month files newest first.
 * monthFileFromBytes cuts a file into records and preformats their three durations. kidouPanel
 * sums the records into the nine summary values, and kidouListing puts the records in one of five
 * orders as row texts. Each numeric field is read through secondsOf, so damaged text counts as 0
 * rather than failing.
 */
#include "stats/LaunchLogList.h"

#include <algorithm>
#include <cmath>

#include "common/Format.h"
#include "stats/LogListCommon.h"

namespace yomi {

namespace {

// An Esc count field holding exactly this text marks a record whose interrupted runs were not
// kept. kidouPanel leaves such records out of the Esc totals and out of the count L.
constexpr const char* kNotKept = "    -";  // interrupted runs were not kept that program run

// Whole seconds of a field's text; hand-edited nonsense stays within sane bounds.
int64_t secondsOf(const std::string& text) {
  const double v = Val(text);
  // A value that is not positive, including NaN, reads as 0. The cap at 1e15 keeps llround within
  // int64 range.
  if (!(v > 0)) return 0;
  return static_cast<int64_t>(std::llround(std::min(v, 1e15)));
}

std::string two(int64_t n) {
  std::string s = std::to_string(n);
  // Pads to two digits only; a longer value such as 125 hours stays "125".
  return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

// Seconds are dropped: 3725 gives "01:02".
std::string hoursMinutes(int64_t seconds) { return two(seconds / 3600) + ":" + two(seconds % 3600 / 60); }

std::string rowText(const KidouRecord& r, size_t index) {
  const LaunchLogCuts& c = r.cuts;
  return recordNumberText(index) + "  " + c.startDate + "  " + c.startTime + "  - " + c.endDate + "  " + c.endTime +
         "    " + r.usageText + "    " + r.finishedText + c.finishedCount + "   " + r.escapeText + c.escapeCount;
}

}  // namespace

MonthFiles listMonthFiles(const std::filesystem::path& launchLogFolder) {
  MonthFiles f;
  f.names = listNewestFirst(launchLogFolder, isMonthFileName, &f.listed);
  for (const std::string& n : f.names) f.items.push_back(n.substr(0, 4) + "log");
  return f;
}

std::string durationText(int64_t seconds, bool zeroSecondsDashed) {
  // For example, 3605 seconds gives "01h--m05s". With zeroSecondsDashed, 3600 gives "01h--m--s";
  // without it, "01h--m00s".
  const int64_t h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
  const auto part = [](int64_t v, bool dashed) { return v == 0 && dashed ? std::string("--") : two(v); };
  return part(h, true) + "h" + part(m, true) + "m" + part(s, zeroSecondsDashed) + "s";
}

MonthFile monthFileFromBytes(std::string_view cp932Bytes, const std::string& fileName) {
  MonthFile m;
  m.name = fileName;
  for (LaunchLogCuts& c : cutLaunchLogFile(cp932Bytes)) {
    KidouRecord r;
    r.usageText = durationText(secondsOf(c.usageSeconds), false);
    r.finishedText = durationText(secondsOf(c.finishedSeconds), true);
    r.escapeText = durationText(secondsOf(c.escapeSeconds), true);
    r.cuts = std::move(c);
    m.records.push_back(std::move(r));
  }
  return m;
}

std::array<std::string, 9> kidouPanel(const MonthFile& m) {
  int64_t U = 0, C = 0, F = 0, E = 0, S = 0, L = 0;
  for (const KidouRecord& r : m.records) {
    U += secondsOf(r.cuts.usageSeconds);
    // Counts are read through secondsOf too, which rounds them to whole numbers and makes negative
    // ones 0.
    C += secondsOf(r.cuts.finishedCount);
    F += secondsOf(r.cuts.finishedSeconds);
    if (r.cuts.escapeCount == kNotKept) continue;
    E += secondsOf(r.cuts.escapeCount);
    S += secondsOf(r.cuts.escapeSeconds);
    ++L;
  }
  const int64_t N = static_cast<int64_t>(m.records.size());
  std::array<std::string, 9> p;
  if (N >= 1) {
    // Mean usage per launch, rounded half away from zero, then split into hours, minutes and
    // seconds.
    const auto mean = static_cast<int64_t>(roundHalfAway(static_cast<double>(U) / static_cast<double>(N)));
    p[0] = two(mean / 3600) + ":" + two(mean % 3600 / 60) + ":" + two(mean % 60);
  } else {
    p[0] = "00:00:00";
  }
  p[1] = std::to_string(N);
  p[2] = hoursMinutes(U);
  p[3] = N >= 1 ? formatNumber(static_cast<double>(C) / static_cast<double>(N), "#0") : "0";
  p[4] = std::to_string(C);
  p[5] = hoursMinutes(F);
  // The Esc mean divides only by the records whose escapes were kept.
  p[6] = L >= 1 ? formatNumber(static_cast<double>(E) / static_cast<double>(L), "#0") : "0";
  p[7] = std::to_string(E);
  p[8] = hoursMinutes(S);
  return p;
}

const std::array<const char*, 9>& kidouPanelCaptions() {
  static const std::array<const char*, 9> c{"平均使用時間", "総起動回数", "総使用時間 m", "平均打切回数", "総打切回数",
                                            "総打切時間 m", "平均Esc回数", "総Esc回数", "総Esc時間 m"};
  return c;
}

const std::array<const char*, 5>& kidouOrderItems() {
  static const std::array<const char*, 5> items{"日付昇順", "日付降順", "使用時間順", "打切回数順", "Esc 回数順"};
  return items;
}

KidouListing kidouListing(const MonthFile& m, int order) {
  KidouListing l;
  if (order < 0 || order >= kKidouOrders) return l;
  static constexpr const char* kCaptionTexts[kKidouOrders] = {"日付昇順", "日付降順", "使用時間順", "打切回数順",
                                                              "Esc回数順"};
  l.caption = "月別起動履歴　-　" + m.name.substr(0, 4) + kCaptionTexts[order];
  std::vector<size_t> rows(m.records.size());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = i;
  if (order == 1) {
    std::reverse(rows.begin(), rows.end());
  } else if (order >= 2) {
    std::vector<std::string> keys;
    keys.reserve(m.records.size());
    for (const KidouRecord& r : m.records)
      keys.push_back(order == 2 ? r.cuts.usageSeconds : order == 3 ? r.cuts.finishedCount : r.cuts.escapeCount);
    // The keys are built over every record in file order, so the positions orderByText returns are
    // record indices.
    rows = orderByText(keys, false);
  }
  // Row numbers come from the record index, so they stay with their records in every order.
  for (size_t i : rows) l.rows.push_back(rowText(m.records[i], i));
  return l;
}

}  // namespace yomi
