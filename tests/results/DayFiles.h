#pragma once
// Day files of finished runs for the whole-history tests, written by the
// program's own history writer so the byte layout is the real one.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/Cp932.h"
#include "common/History.h"

namespace yomi::test {

struct DayRun {
  int kategori;
  float total;
  std::array<float, 8> laps;
};

// A run of total t whose laps are all t / 8.
inline DayRun evenRun(int kategori, float total) {
  DayRun r{kategori, total, {}};
  r.laps.fill(total / 8);
  return r;
}

inline std::string historyLine(const DayRun& run) {
  TimeRec r;
  r.Total = run.total;
  r.Lap = run.laps;
  return toCp932Lossy(ZenrirekiLine(LocalTime{{2025, 1, 2}, 3600}, run.kategori, r, "A", 100, 0)) + "\r\n";
}

// Adds `runs`, then `extra`, to the day file `name`. "" when it was written,
// else a message naming the file.
[[nodiscard]] inline std::string writeDayFile(const std::filesystem::path& programFolder, const std::string& name,
                                              const std::vector<DayRun>& runs, const std::string& extra = "") {
  const std::filesystem::path file = programFolder / kHistoryFolder / name;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  for (const DayRun& r : runs) out << historyLine(r);
  out << extra;
  out.close();
  return out ? std::string() : file.string() + ": not written";
}

}  // namespace yomi::test
