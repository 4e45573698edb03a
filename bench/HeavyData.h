#pragma once
// A heavy user's program folder for the benchmarks: ten years of daily history
// (40 finished runs a day, most of them in one category) and of monthly launch
// logs, every record file full for the four categories (top table, run
// details, per-kana and per-word samples), the day records, the settings and
// a ranking file of 5,000 participants.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "SetupWrite.h"
#include "common/Bptn.h"
#include "common/Cp932.h"
#include "common/DateTime.h"
#include "common/DtldRec.h"
#include "common/History.h"
#include "common/Kategori.h"
#include "common/LaunchLog.h"
#include "common/PastDay.h"
#include "common/Poor.h"
#include "common/Settings.h"
#include "common/TimeFile.h"
#include "ranking/Ranking.h"

namespace yomi::benchdata {

namespace fs = std::filesystem;

inline constexpr int kYears10 = 3650;  // days of history
inline constexpr int kRunsPerDay = 40;
inline const Date kFirstDay{2015, 1, 1};

// One finished-run line as the program writes it (126 bytes with CR LF).
inline std::string historyLine(const Date& d, int kategori, int totalMs, int seed) {
  char head[64];
  std::snprintf(head, sizeof head, "%s, %02d:%02d:%02d,", formatMmmDdYy(d).c_str(), seed % 24, seed % 60, seed % 59);
  std::string s = head;
  s += toCp932Lossy(kKategori[static_cast<size_t>(kategori)].historyLabel);
  char tail[128];
  std::snprintf(tail, sizeof tail, ",%4d.%03d,  C,", totalMs / 1000, totalMs % 1000);
  s += tail;
  for (int k = 0; k < 8; ++k) {
    const int lap = totalMs / 8 + ((seed + k * 37) % 400) - 200;
    std::snprintf(tail, sizeof tail, "%3d.%03d,", lap / 1000, lap % 1000);
    s += tail;
  }
  std::snprintf(tail, sizeof tail, "%3d,  -,  91.234%%\r\n", seed % 7);
  s += tail;
  return s;
}

// The daily history files "yymmddt.txt" of `days` days from kFirstDay, in
// programFolder / "QV全履歴"; returns the last day.
inline Date writeDailyHistory(const fs::path& programFolder, int days = kYears10) {
  const fs::path dir = programFolder / kHistoryFolder;
  fs::create_directories(dir);
  const int first = dayNumber(kFirstDay);
  Date last = kFirstDay;
  for (int day = 0; day < days; ++day) {
    last = dateFromDayNumber(first + day);
    std::string bytes;
    for (int r = 0; r < kRunsPerDay; ++r) {
      const int seed = day * kRunsPerDay + r;
      bytes += historyLine(last, r % 5 == 4 ? 1 : 0, 38000 + (seed * 7919) % 30000, seed);
    }
    std::ofstream(dir / (formatYYMMDD(last) + "t.txt"), std::ios::binary) << bytes;
  }
  return last;
}

// The monthly launch logs of `days` days from kFirstDay, two program runs a day.
inline void writeLaunchLogs(const fs::path& programFolder, int days = kYears10) {
  std::map<fs::path, std::string> files;
  const int first = dayNumber(kFirstDay);
  for (int day = 0; day < days; ++day) {
    const Date d = dateFromDayNumber(first + day);
    for (int k = 0; k < 2; ++k) {
      const LocalTime start{d, 9 * 3600 + k * 36000};
      const ProgramRun run = startProgramRun(start, 0);
      const RunCounters counters{1500.0f, kRunsPerDay / 2, 30.0f, 3};
      const LocalTime end{d, start.secondsSinceMidnight + 3000};
      files[launchLogFile(programFolder, d)] += KidouLogLine(run, end, 3000, counters, true) + "\r\n";
    }
  }
  fs::create_directories(programFolder / kLaunchLogFolder);
  for (const auto& [path, bytes] : files) std::ofstream(path, std::ios::binary) << bytes;
}

// Every record file full, for all four categories, and the settings of a user
// who has run them all (category 1 current, display size 4).
inline void writeFullRecords(const fs::path& programFolder) {
  const char* kana[] = {"か", "っ", "ス", "゛", "ー", "ん", "よ"};
  for (int kat = 0; kat < 4; ++kat) {
    TimeTable t{};
    TimeTblEmptyValues(t);
    for (size_t i = 0; i < TopRows; ++i) {
      t[i].Name = "みなも";
      t[i].Total = 30.0f + static_cast<float>(i) * 0.1f;
      t[i].Lap.fill(t[i].Total / 8);
      t[i].Miss = static_cast<int32_t>(i % 5);
      t[i].Tasseibi = "24.12.28";
    }
    setupWritten(saveTimeTable(programFolder, kat, t));

    auto d = std::make_unique<DtldTable>();
    for (DtldRec& rec : *d) {
      for (size_t p = 0; p < 280; ++p) {
        const bool sep = p % 5 == 4;
        rec.Moji[p] = sep ? "_" : kana[p % 7];
        rec.KeyTime[p] = 80.0f + static_cast<float>((p * 7) % 60);
        rec.GoNo[p] = sep ? DtldSeparator : static_cast<int32_t>(p / 5);
        rec.MissTime[p] = p % 9 ? -1.0f : 40.0f;
        rec.KeyPtn[p] = "１";
      }
      for (size_t w = 0; w < 56; ++w) rec.Goku[w] = "語句";
      rec.TotalTime = 32.0f;
      rec.LapTime.fill(4.0f);
      rec.MissCount = 31;
      rec.JunDate = 45654;
    }
    setupWritten(saveDtldTable(programFolder, kat, *d));

    auto b = std::make_unique<BptnFile>();
    for (auto& s : b->Kana)
      for (size_t k = 0; k < s.Capacity; ++k) s.push(0.2f, k % 7 ? 0.0f : 0.05f);
    for (auto& s : b->Boin)
      for (size_t k = 0; k < s.Capacity; ++k) s.push(0.2f, 0.0f);
    for (auto& s : b->Gyou)
      for (size_t k = 0; k < s.Capacity; ++k) s.push(0.2f, 0.0f);
    setupWritten(saveBptnFile(programFolder, kat, *b));

    PoorTable p(PoorRecords);
    for (PoorRec& rec : p)
      for (int k = 0; k < 10; ++k) rec.push(0.2f, 0.01f);
    setupWritten(savePoorTable(programFolder, kat, p));
  }

  PastTable past{};
  const int first = dayNumber(kFirstDay);
  for (int i = 0; i < PastCarry; ++i) {
    PastDay& day = past[static_cast<size_t>(i)];
    day.Hiduke = formatYYMMDD(dateFromDayNumber(first + kYears10 - 1 - i)).insert(4, ".").insert(2, ".");
    day.BestTime = {31.0f, 33.0f, 40.0f, 45.0f};
    day.RunCount = {30, 8, 1, 1};
  }
  past[PastCarry].Hiduke = std::to_string(kYears10 - PastCarry);
  past[PastCarry].RunCount = {80000, 25000, 3000, 3000};
  setupWritten(savePastTable(programFolder, past));

  Settings s;
  s.KategoriNo = 1;
  s.blnShokaiZumi = true;
  s.Settei[MissJougen] = 99;
  s.Settei[GamenSize] = 4;
  s.SetteiStr[KeisaiMei] = "みなも";
  s.SetteiStr[MojiFont] = "ＭＳ Ｐゴシック";
  s.SetteiStr[YomiFont] = "ＭＳ ゴシック";
  s.bytCountDown = 3;  // runs start at once
  setupWritten(saveSettings(programFolder, s));
}

// The bytes of a ranking file of n participants: the overall section best
// first, then the four category sections, the last 200 of each without a
// record ("999"), nine levels in turn.
inline std::string rankingFileBytes(int n) {
  static const char* const levels[] = {"XA", "XB", "SS", "SA", "A", "B", "-", "ZC", "J"};
  std::string s = "26.12.14 全国ランキング\r\n";
  for (int i = 0; i < n; ++i)
    s += "参加者" + std::to_string(i) + "," + std::to_string(1200000 - i * 200) + "," + levels[i % 9] + "\r\n";
  s += "--\r\n";
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < n; ++i) {
      const std::string t = i > n - 200 ? "999" : std::to_string(30 + i / 40) + "." + std::to_string(100 + i % 900);
      s += "参加者" + std::to_string((i * 7 + k) % n) + "," + t + "," + levels[(i + k) % 9] + "\r\n";
    }
    s += "--\r\n";
  }
  return toCp932Lossy(s);
}

inline constexpr int kParticipants = 5000;

// The whole heavy folder.
inline void writeHeavyFolder(const fs::path& programFolder) {
  fs::create_directories(programFolder);
  writeFullRecords(programFolder);
  writeDailyHistory(programFolder);
  writeLaunchLogs(programFolder);
  std::ofstream(programFolder / kRankingFileName, std::ios::binary) << rankingFileBytes(kParticipants);
}

}  // namespace yomi::benchdata
