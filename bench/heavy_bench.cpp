// The whole-history statistics over ten years of a heavy user's daily files
// (3650 days, 40 finished runs a day, most of them in one category): the
// detail window's place search (F5), the heavy-user window's first load (no
// cache: every day file read, the cache written) and a cached load (the cache
// and today's file), each against `cat` of the same files. The counter x_cat
// is the median time over the median of three runs of `cat` (cat_ms); the goal for the place
// search and the first load is at most 2. The files live under the temporary
// folder (TMPDIR) and are read from the page cache after the first pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "HeavyData.h"
#include "common/DateTime.h"
#include "common/History.h"
#include "results/HeavyLoad.h"
#include "results/HistoryScan.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

struct History {
  fs::path folder;  // program folder
  fs::path dir;     // its history folder
  Date today;
  double catSeconds = 0;
};

double catOnce(const fs::path& dir) {
  const std::string cmd = "cd '" + dir.string() + "' && cat -- *t.txt > /dev/null";
  const auto t0 = std::chrono::steady_clock::now();
  if (std::system(cmd.c_str()) != 0) std::abort();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

const History& history() {
  static const History h = [] {
    History h;
    h.folder = fs::temp_directory_path() / ("yomi_heavy_bench_" + std::to_string(::getpid()));
    h.dir = h.folder / kHistoryFolder;
    fs::remove_all(h.folder);
    h.today = benchdata::writeDailyHistory(h.folder);
    std::vector<double> cats;
    for (int i = 0; i < 3; ++i) cats.push_back(catOnce(h.dir));
    h.catSeconds = median(cats);
    std::atexit([] { fs::remove_all(history().folder); });
    return h;
  }();
  return h;
}

void removeCaches(const History& h) {
  for (const auto& e : fs::directory_iterator(h.dir))
    if (e.path().extension() == ".ymw") fs::remove(e.path());
}

// Times each iteration by hand so x_cat compares medians.
template <class F>
void timed(benchmark::State& state, const History& h, F&& body) {
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    body();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    times.push_back(s);
  }
  state.counters["x_cat"] = median(times) / h.catSeconds;
  state.counters["cat_ms"] = h.catSeconds * 1000;
}

void BM_PlaceSearch(benchmark::State& state) {
  const History& h = history();
  timed(state, h, [&] { benchmark::DoNotOptimize(historyPlace(h.folder, 0, 45.0)); });
}

void BM_FirstLoad(benchmark::State& state) {
  const History& h = history();
  const std::vector<std::string> days = listFinishedDayFiles(h.dir);
  timed(state, h, [&] {
    removeCaches(h);
    HeavyLoad load(h.folder, 0, h.today, days);
    load.runAll();
    benchmark::DoNotOptimize(load.lists().col[0].size());
  });
}

void BM_CachedLoad(benchmark::State& state) {
  const History& h = history();
  const std::vector<std::string> days = listFinishedDayFiles(h.dir);
  HeavyLoad(h.folder, 0, h.today, days).runAll();  // leaves today's cache
  timed(state, h, [&] {
    HeavyLoad load(h.folder, 0, h.today, days);
    load.runAll();
    if (!load.cacheUsed()) std::abort();
    benchmark::DoNotOptimize(load.lists().col[0].size());
  });
}

}  // namespace

BENCHMARK(BM_PlaceSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CachedLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
