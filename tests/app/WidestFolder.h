#pragma once
// A program folder holding the widest values a user can reach in every
// window, written by the program's own writers: laps over 10 s, totals over
// 100 s (up to the 400 s a run may last), four-digit speeds, misses up to the
// limit, places beyond 1000 in the whole history, five-digit ranks in a
// ranking file, dates with their BackSpace mark, names as long as the name
// box takes, the longest words of the lists.
//   category 0  slow: every run over 100 s, laps over 10 s
//   category 1  fast: two-letter levels, speeds over 1000 a minute
//   category 2  the slowest a run can finish (totals near 400 s)
//   category 3  between the two
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Cp932.h"
#include "common/DtldRec.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/Messages.h"
#include "common/PastDay.h"
#include "common/TimeFile.h"
#include "common/Utf8.h"
#include "common/WholeFile.h"
#include "main/RecordUpdates.h"
#include "ranking/Ranking.h"
#include "ranking/RankingFixture.h"
#include "results/DayFiles.h"
#include "results/DetailRun.h"
#include "words/WordList.h"

namespace widest {

namespace fs = std::filesystem;

// The longest name the name box takes (12 bytes of code page 932).
inline const std::string kName = "ＷＷＷＷＷＷ";
// The longest handle name the entry form takes.
inline const std::string kHandle = "WWWWWWWWWWWWWWW";
inline const std::string kDate = "26.12.31";
inline const std::string kDateBackSpace = "26.12.31 *";

// Totals of the 100 rows of a category, fastest first.
inline float rowTotal(int kategori, int r) {
  switch (kategori) {
    case 0: return 100.123f + 3.0f * static_cast<float>(r);       // 100.123 .. 397.123
    case 1: return 9.876f + 0.66f * static_cast<float>(r);        // 9.876 .. 75.2
    case 2: return 300.456f + 0.99f * static_cast<float>(r);      // 300.456 .. 398.466
    default: return 76.543f + 1.3f * static_cast<float>(r);       // 76.543 .. 205.2
  }
}

// Eight laps that add up to `total`, the first the longest (14 % over the
// mean, the last 14 % under it).
inline std::array<float, 8> lapsOf(float total) {
  std::array<float, 8> laps{};
  const float mean = total / 8;
  for (size_t k = 0; k < 8; ++k) laps[k] = mean * (1 + 0.04f * (3.5f - static_cast<float>(k)));
  return laps;
}

inline yomi::TimeTable topTable(int kategori) {
  yomi::TimeTable t{};
  yomi::TimeTblEmptyValues(t);
  for (int r = 0; r < 100; ++r) {
    yomi::TimeRec& row = t[static_cast<size_t>(r)];
    row.Name = kName;
    row.Total = rowTotal(kategori, r);
    row.Lap = lapsOf(row.Total);
    row.Miss = r % 2 ? 99 : 0;
    row.Tasseibi = r % 2 ? kDate : kDateBackSpace;
  }
  // The slowest lap a run may have in the slowest row.
  if (kategori == 0) {
    yomi::TimeRec& last = t[99];
    last.Lap.fill((last.Total - 99.899f) / 7);
    last.Lap[3] = 99.899f;
  }
  const bool slow = kategori != 1;
  std::array<float, 10> topSpeed{}, worstSpeed{}, firstSpeed{}, topLap{};
  for (size_t i = 0; i < 10; ++i) {
    topSpeed[i] = 1702.1f - 50.5f * static_cast<float>(i);
    worstSpeed[i] = slow ? 188.8f - 8.8f * static_cast<float>(i) : 1234.5f - 20.5f * static_cast<float>(i);
    firstSpeed[i] = 12.345f + 1.5f * static_cast<float>(i);
    topLap[i] = slow ? 10.356f + 0.25f * static_cast<float>(i) : 1.234f + 0.01f * static_cast<float>(i);
  }
  yomi::setTenList(t, 101, topSpeed);
  yomi::setTenList(t, 103, worstSpeed);
  yomi::setTenList(t, 105, firstSpeed);
  yomi::setTenList(t, 108, topLap);
  t[107].Miss = 2;
  return t;
}

// The longest words of a category's list, longest first, and their indexes.
struct Words {
  std::vector<yomi::GokuEntry> entries;
  std::vector<int32_t> indexes;
};
inline Words longestWords(int kategori, size_t count) {
  std::vector<std::pair<size_t, int32_t>> bySize;
  for (int32_t i = 0; i < yomi::GokuSu(kategori); ++i) {
    yomi::GokuEntry e;
    if (yomi::GokuShutoku(kategori, i, e)) bySize.emplace_back(yomi::utf8Chars(e.strGoku).size(), i);
  }
  std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  Words w;
  for (size_t k = 0; k < count && k < bySize.size(); ++k) {
    yomi::GokuEntry e;
    (void)yomi::GokuShutoku(kategori, bySize[k].second, e);  // found in the loop above
    w.entries.push_back(e);
    w.indexes.push_back(bySize[k].second);
  }
  return w;
}

// A run of the longest words: keystrokes of `keyMs` (so 35 x keyMs a lap),
// a burst of 14 keystrokes at 59 ms (over 1000 a minute), one keystroke of
// 25.678 s, and `misses` misses spread over the run.
inline yomi::DtldRec detailRun(const Words& words, float keyMs, int misses) {
  std::vector<std::string> yomis;
  for (const yomi::GokuEntry& e : words.entries) yomis.push_back(e.strYomi);
  yomi::DtldRec r = makeRun(yomis, keyMs);
  for (size_t w = 0; w < yomi::DtldWords; ++w)
    if (!r.Goku[w].empty()) r.Goku[w] = words.entries[w % words.entries.size()].strGoku;
  for (size_t i = 100; i < 114; ++i) r.KeyTime[i] = 59;
  r.KeyTime[150] = 25678;
  for (int m = 0; m < misses; ++m) r.MissTime[static_cast<size_t>(3 + m * 277 / std::max(misses, 1))] = 1234;
  finishRun(r);
  return r;
}

// Word indexes of a run, word slot by word slot (for the per-word samples).
inline std::vector<int32_t> runIndexes(const Words& words, const yomi::DtldRec& r) {
  std::vector<int32_t> idx;
  for (size_t w = 0; w < yomi::DtldWords && !r.Goku[w].empty(); ++w) idx.push_back(words.indexes[w % words.indexes.size()]);
  return idx;
}

// Each writer returns its writes' messages ("" for a write that succeeded).
inline std::vector<std::string> writeRecords(const fs::path& folder, int kategori) {
  const yomi::TimeTable t = topTable(kategori);
  std::vector<std::string> failures{yomi::saveTimeTable(folder, kategori, t)};
  const Words words = longestWords(kategori, 30);
  // 35 keystrokes of keyMs make a lap: over 10 s in the slow categories.
  const float keyMs = kategori == 1 ? 36.0f : kategori == 3 ? 300.0f : 1300.0f;
  auto d = std::make_unique<yomi::DtldTable>();
  (*d)[0] = detailRun(words, keyMs, 99);
  (*d)[0].JunDate = 100;  // not placed: the whole-history place is looked up
  (*d)[1] = detailRun(words, keyMs, 0);
  (*d)[2] = detailRun(words, keyMs, 0);
  (*d)[2].JunDate = 46387;
  (*d)[3] = detailRun(words, keyMs, 3);
  (*d)[3].JunDate = 46387;
  failures.push_back(yomi::saveDtldTable(folder, kategori, *d));
  failures.push_back(yomi::KanaBetsuKirokuFile(folder, kategori, (*d)[0]));
  failures.push_back(yomi::PoorKoushinFile(folder, kategori, (*d)[0], runIndexes(words, (*d)[0])));
  failures.push_back(yomi::PoorKoushinFile(folder, kategori, (*d)[3], runIndexes(words, (*d)[3])));
  return failures;
}

// 360 days and a carry record: every day with runs in all four categories.
inline std::string writeDays(const fs::path& folder) {
  yomi::PastTable p{};
  for (int i = 0; i < yomi::PastDays; ++i) {
    yomi::PastDay& d = p[static_cast<size_t>(i)];
    const int day = 28 - i % 28, month = 12 - (i / 28) % 12;
    d.Hiduke = i == yomi::PastCarry ? "1234" : "26." + std::to_string(100 + month).substr(1) + "." + std::to_string(100 + day).substr(1);
    if (i == yomi::PastCarry) {
      d.RunCount.fill(99999);
      continue;
    }
    for (int k = 0; k < 4; ++k) {
      d.BestTime[static_cast<size_t>(k)] = rowTotal(k, i % 100);
      d.TopFlag[static_cast<size_t>(k)] = i % 5 == 0 ? -1 : 0;
      d.RunCount[static_cast<size_t>(k)] = 999;
    }
  }
  return yomi::savePastTable(folder, p);
}

// 40 days of history, 40 finished runs of category 0 and one of each other a
// day, and interrupted runs; two months of launch log.
inline std::vector<std::string> writeHistory(const fs::path& folder) {
  std::vector<std::string> failures;
  for (int day = 1; day <= 40; ++day) {
    std::vector<yomi::test::DayRun> runs;
    for (int i = 0; i < 40; ++i) {
      const float total = rowTotal(0, (day * 7 + i * 13) % 100) + 0.017f * static_cast<float>(i);
      runs.push_back({0, total, lapsOf(total)});
    }
    for (int k = 1; k < 4; ++k) runs.push_back({k, rowTotal(k, day), lapsOf(rowTotal(k, day))});
    const int month = day <= 28 ? 11 : 12, dom = day <= 28 ? day : day - 28;
    const std::string date = "26" + std::to_string(100 + month).substr(1) + std::to_string(100 + dom).substr(1);
    failures.push_back(yomi::test::writeDayFile(folder, date + "t.txt", runs));
    std::string escapes;
    for (int i = 0; i < 3; ++i)
      escapes += yomi::toCp932Lossy(yomi::EscapeLine(yomi::LocalTime{{2026, month, dom}, 86399}, i, 399.9,
                                                     lapsOf(399.9f))) + "\r\n";
    failures.push_back(yomi::writeWholeFile(folder / yomi::kHistoryFolder / (date + "e.txt"), escapes));
  }
  for (int month = 11; month <= 12; ++month) {
    yomi::ProgramRun run = yomi::startProgramRun(yomi::LocalTime{{2026, month, 1}, 1}, 0);
    yomi::RunCounters c{99999.9f, 99999, 99999.9f, 99999};
    for (int i = 0; i < 3; ++i)
      failures.push_back(
          yomi::appendKidouLog(folder, run, yomi::LocalTime{{2026, month, 28}, 86399}, int64_t{999999} * 1000, c, i % 2));
  }
  return failures;
}

// 12,000 participants, every one faster than the user in category 0 and in
// the overall points, so the user's places there have five digits.
inline std::string writeRanking(const fs::path& folder) {
  std::vector<rankfix::Person> people;
  std::array<std::vector<int>, 4> order;
  constexpr int kPeople = 12000;
  for (int i = 0; i < kPeople; ++i) {
    const std::string t = std::to_string(20 + i / 200) + "." + std::to_string(100 + i % 200);
    people.push_back({"ＷＷＷＷＷＷＷ" + std::to_string(i % 10), std::to_string(1020000 - i * 10), "XX",
                      {t, t, t, t}, {"XX", "XX", "XX", "XX"}});
    for (auto& o : order) o.push_back(i);
  }
  return yomi::writeWholeFile(folder / yomi::kRankingFileName, rankfix::csv("26.12.31", people, order));
}

// "" when every file was written, else one message naming those that were not.
[[nodiscard]] inline std::string build(const fs::path& folder) {
  std::vector<std::string> failures;
  for (int k = 0; k < 4; ++k) {
    const std::vector<std::string> records = writeRecords(folder, k);
    failures.insert(failures.end(), records.begin(), records.end());
  }
  failures.push_back(writeDays(folder));
  const std::vector<std::string> history = writeHistory(folder);
  failures.insert(failures.end(), history.begin(), history.end());
  failures.push_back(writeRanking(folder));
  return yomi::failuresMessage("widest folder:", failures);
}

}  // namespace widest
