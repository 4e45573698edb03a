// The daily history list and the launch-log list over ten years of files:
// opening (folder listing, today's day or the newest month, its listing) and
// choosing the busiest day or every month, beside what `ls` of the folder and
// `cat` of the same files do, done in this process (ReadingReference.h), each
// iteration timing both sides in turn. Goal: at most twice the reference
// (medians). The lists must have made a record of every line of the files the
// reference read, or their figure is not measured.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "FigureMain.h"
#include "Figures.h"
#include "ReadingReference.h"
#include "SetupWrite.h"
#include "common/Cp932.h"
#include "common/FilePlace.h"
#include "common/FileRead.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/Level.h"
#include "common/Writable.h"
#include "stats/DailyHistory.h"
#include "stats/LaunchLogList.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

const Date kToday{2026, 3, 4};
constexpr int kBusyRuns = 600;

struct Folders {
  fs::path root;
  fs::path history, launch;
  std::string todayName, busiestName;
  std::string newestMonth;
};

// Plain writes: the atomic writer's flush per file would make setting up
// thousands of files slow.
void put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string dayBytes(const Date& d, int runs) {
  std::string bytes;
  for (int i = 0; i < runs; ++i) {
    TimeRec t;
    t.Total = 45.0f + static_cast<float>(i % 17);
    for (float& lap : t.Lap) lap = t.Total / 8;
    t.Miss = i % 4;
    bytes += toCp932Lossy(ZenrirekiLine({d, 30000 + i * 20}, i % 4, t, GetLevel(t.Total).LevelStr, 100, 0)) + "\r\n";
  }
  return bytes;
}

std::string monthBytes(const Date& d, int lines) {
  std::string bytes;
  ProgramRun run = startProgramRun({d, 3600}, 0);
  for (int i = 0; i < lines; ++i) {
    RunCounters c;
    c.sngUchikiriJikan = static_cast<float>(60 * (i % 9));
    c.lngUchikiriKaisuu = i % 9;
    c.lngEscKaisuu = i % 3;
    bytes += KidouLogLine(run, {d, 7200 + i % 80000}, 3600 + i, c, i % 5 != 0) + "\r\n";
  }
  return bytes;
}

const Folders& folders() {
  static const Folders f = [] {
    Folders x;
    x.root = fs::temp_directory_path() / ("yomi_loglists_bench_" + std::to_string(::getpid()));
    fs::remove_all(x.root);
    x.history = x.root / kHistoryFolder;
    x.launch = x.root / kLaunchLogFolder;
    setupWritten(ensureFolder(x.history));
    setupWritten(ensureFolder(x.launch));
    const int32_t today = dayNumber(kToday);
    for (int back = 0; back < 3650; ++back) {
      const Date d = dateFromDayNumber(today - back);
      const std::string stem = formatYYMMDD(d);
      put(x.history / (stem + "t.txt"), dayBytes(d, back == 0 ? kBusyRuns : 3 + back % 7));
      if (back % 4 == 0) put(x.history / (stem + "e.txt"), dayBytes(d, 2).substr(0, 108));
    }
    x.todayName = formatYYMMDD(kToday) + "t.txt";
    x.busiestName = x.todayName;
    for (int m = 0; m < 120; ++m) {
      const Date d{2026 - m / 12, 12 - m % 12, 1};
      const std::string name = formatYYMM(d) + "Boot.txt";
      put(x.launch / name, monthBytes(d, m == 5 ? 3000 : 40));
      if (m == 0) x.newestMonth = name;
    }
    // Read as the program reads its own folder, whose links are judged.
    setGuardedFolder(x.root);
    return x;
  }();
  return f;
}

// work() answers the lines it made records of, which must be every line of
// the files the reference reads (`dir`, `names`).
template <class Work, class Reference>
void againstReference(benchmark::State& state, const std::string& name, Work&& work, Reference&& reference,
                      const fs::path& dir, const std::vector<std::string>& names) {
  const bench::BesideReference t =
      bench::timeBesideReference(state, [] {}, work, reference, bench::linesIn(dir, names));
  reportFigure(name, t.workMs, "ms", "ls and cat of the same files, in process", t.refMs, 2.0);
}

void BM_DailyHistoryOpenAndBusiestDay(benchmark::State& state) {
  const Folders& f = folders();
  const std::vector<std::string> days = {f.todayName, f.busiestName};
  againstReference(
      state, "daily history, open and busiest day (median)",
      [&] {
        const DayFiles files = listDayFiles(f.history);
        DayFile day = dayFileFromBytes(readWholeFile(f.history / f.todayName), f.todayName);
        DailyListing l = dailyListing(day, 0, 1);
        benchmark::DoNotOptimize(l);
        const size_t records = day.records.size();
        day = dayFileFromBytes(readWholeFile(f.history / f.busiestName), f.busiestName);
        l = dailyListing(day, 0, 2);
        benchmark::DoNotOptimize(files);
        benchmark::DoNotOptimize(l);
        return static_cast<long long>(records + day.records.size());
      },
      [&] {
        benchmark::DoNotOptimize(bench::listedNames(f.history));
        return bench::readThrough(f.history, days);
      },
      f.history, days);
}
BENCHMARK(BM_DailyHistoryOpenAndBusiestDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_LaunchLogOpenAndEveryMonth(benchmark::State& state) {
  const Folders& f = folders();
  againstReference(
      state, "launch log, open and every month (median)",
      [&] {
        const MonthFiles files = listMonthFiles(f.launch);
        long long records = 0;
        for (const std::string& name : files.names) {
          const MonthFile m = monthFileFromBytes(readWholeFile(f.launch / name), name);
          benchmark::DoNotOptimize(kidouPanel(m));
          benchmark::DoNotOptimize(kidouListing(m, 2));
          records += static_cast<long long>(m.records.size());
        }
        return records;
      },
      [&] { return bench::readThrough(f.launch, bench::listedNames(f.launch)); }, f.launch,
      bench::listedNames(f.launch));
}
BENCHMARK(BM_LaunchLogOpenAndEveryMonth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
  const int status = runFigureBenchmarks(argc, argv);
  std::error_code ec;
  fs::remove_all(folders().root, ec);
  return status;
}
