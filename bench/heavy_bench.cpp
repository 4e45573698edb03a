// The whole-history statistics over ten years of a heavy user's daily files
// (3650 days, 40 finished runs a day, most of them in one category): the
// detail window's place search (F5), the heavy-user window's first load (no
// cache: every day file read, the cache written) and a cached load (the cache
// and today's file), each beside what `cat *t.txt` in the history folder does
// (the folder listed, every day file read), done in this process
// (ReadingReference.h). Both sides list the folder inside their clock, and
// each iteration times both in turn. The figures are the medians; the goal for
// the place search and the first load is at most twice the reference, the
// cached load (which reads far less than the reference) is shown for
// information. The files live under the temporary folder (TMPDIR) and are read
// from the page cache after the first pass.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "FigureMain.h"
#include "Figures.h"
#include "HeavyData.h"
#include "ReadingReference.h"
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
};

const History& history() {
  static const History h = [] {
    History h;
    h.folder = fs::temp_directory_path() / ("yomi_heavy_bench_" + std::to_string(::getpid()));
    h.dir = h.folder / kHistoryFolder;
    fs::remove_all(h.folder);
    h.today = benchdata::writeDailyHistory(h.folder);
    std::atexit([] { fs::remove_all(history().folder); });
    return h;
  }();
  return h;
}

void removeCaches(const History& h) {
  for (const auto& e : fs::directory_iterator(h.dir))
    if (e.path().extension() == ".ymw") fs::remove(e.path());
}

// The reference: the folder listed, every day file read; the bytes read, -1
// when one could not be read.
long long catDayFiles(const History& h) {
  return bench::readThrough(h.dir, bench::endingWith(bench::listedNames(h.dir), "t.txt"));
}

// The figure of `body` beside the reference (`prepare` untimed before it).
template <class Prepare, class F>
void timed(benchmark::State& state, const History& h, const std::string& name, double goal, Prepare&& prepare,
           F&& body) {
  const bench::BesideReference t = bench::timeBesideReference(state, prepare, body, [&] { return catDayFiles(h); });
  reportFigure(name, t.workMs, "ms", "cat of every day file, in process", t.refMs, goal);
}

void BM_PlaceSearch(benchmark::State& state) {
  const History& h = history();
  timed(state, h, "heavy history, place search (median)", 2.0, [] {},
        [&] { benchmark::DoNotOptimize(historyPlace(h.folder, 0, 45.0)); });
}

void BM_FirstLoad(benchmark::State& state) {
  const History& h = history();
  timed(state, h, "heavy history, first load (median)", 2.0, [&] { removeCaches(h); }, [&] {
    HeavyLoad load(h.folder, 0, h.today, listFinishedDayFiles(h.dir));
    load.runAll();
    benchmark::DoNotOptimize(load.lists().col[0].size());
  });
}

void BM_CachedLoad(benchmark::State& state) {
  const History& h = history();
  HeavyLoad(h.folder, 0, h.today, listFinishedDayFiles(h.dir)).runAll();  // leaves today's cache
  timed(state, h, "heavy history, cached load (median)", kNoGoal, [] {}, [&] {
    HeavyLoad load(h.folder, 0, h.today, listFinishedDayFiles(h.dir));
    load.runAll();
    if (!load.cacheUsed()) std::abort();
    benchmark::DoNotOptimize(load.lists().col[0].size());
  });
}

}  // namespace

BENCHMARK(BM_PlaceSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CachedLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return runFigureBenchmarks(argc, argv); }
