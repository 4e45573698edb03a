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
// information. The place search and the first load are timed again with the
// history folder a link of the user's own, beside the plain folder. Work that did not read what the reference's files hold, as far
// as its result tells (the runs the place search found, the day files the
// first load read, the totals the cached load holds), is not measured. The
// files live under the temporary folder (TMPDIR) and are read from the page
// cache after the first pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "FigureMain.h"
#include "Figures.h"
#include "HeavyData.h"
#include "ReadingReference.h"
#include "common/Cp932.h"
#include "common/DateTime.h"
#include "common/FilePlace.h"
#include "common/History.h"
#include "common/Kategori.h"
#include "results/HeavyLoad.h"
#include "results/HistoryScan.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

struct History {
  fs::path root;    // everything the benchmark makes, removed at exit
  fs::path folder;  // program folder
  fs::path dir;     // its history folder
  // A program folder whose history folder is a link of the user's own to
  // `dir` (as into a synced folder): the same files, reached through a link.
  fs::path linkedFolder;
  Date today;
  // What the reference reads holds, for the work to read as well: the day
  // files and the runs of category 0 in them (the lines of its label).
  long long dayFiles = 0, runs = 0;
};

std::vector<std::string> dayFileNames(const History& h) {
  return bench::endingWith(bench::listedNames(h.dir), "t.txt");
}

History makeHistory() {
  History h;
  h.root = fs::temp_directory_path() / ("yomi_heavy_bench_" + std::to_string(::getpid()));
  h.folder = h.root / "plain";
  h.dir = h.folder / kHistoryFolder;
  h.linkedFolder = h.root / "linked";
  fs::remove_all(h.root);
  h.today = benchdata::writeDailyHistory(h.folder);
  fs::create_directories(h.linkedFolder);
  fs::create_directory_symlink(h.dir, h.linkedFolder / kHistoryFolder);
  const std::vector<std::string> names = dayFileNames(h);
  h.dayFiles = static_cast<long long>(names.size());
  h.runs = bench::linesIn(h.dir, names, toCp932Lossy(kKategori[0].historyLabel));
  return h;
}

const History& history() {
  static const History h = makeHistory();
  // Registered once h is made, so it runs before h is destroyed at exit.
  static const bool removedAtExit = std::atexit([] {
    std::error_code ec;
    fs::remove_all(history().root, ec);
  }) == 0;
  (void)removedAtExit;
  return h;
}

// Read as the program reads its own folder, whose links are judged.
void runAs(const fs::path& programFolder) { setGuardedFolder(programFolder); }

void removeCaches(const History& h) {
  for (const auto& e : fs::directory_iterator(h.dir))
    if (e.path().extension() == ".ymw") fs::remove(e.path());
}

// The reference: the folder listed, every day file read; the bytes read, -1
// when one could not be read.
long long catDayFiles(const History& h) { return bench::readThrough(h.dir, dayFileNames(h)); }

// The figure of `body` beside the reference (`prepare` untimed before it);
// body() answers what it read, as `bodyReads` counts it in the reference's files.
template <class Prepare, class F>
void timed(benchmark::State& state, const History& h, const std::string& name, double goal, Prepare&& prepare,
           F&& body, long long bodyReads) {
  const bench::BesideReference t =
      bench::timeBesideReference(state, prepare, body, [&] { return catDayFiles(h); }, bodyReads);
  reportFigure(name, t.workMs, "ms", "cat of every day file, in process", t.refMs, goal);
}

void BM_PlaceSearch(benchmark::State& state) {
  const History& h = history();
  runAs(h.folder);
  timed(
      state, h, "heavy history, place search (median)", 2.0, [] {},
      [&] {
        const HistoryPlace place = historyPlace(h.folder, 0, 45.0);
        benchmark::DoNotOptimize(place);
        return static_cast<long long>(place.count);
      },
      h.runs);
}

void BM_FirstLoad(benchmark::State& state) {
  const History& h = history();
  runAs(h.folder);
  timed(
      state, h, "heavy history, first load (median)", 2.0, [&] { removeCaches(h); },
      [&] {
        HeavyLoad load(h.folder, 0, h.today, listFinishedDayFiles(h.dir));
        load.runAll();
        benchmark::DoNotOptimize(load.lists().col[0].size());
        return static_cast<long long>(load.filesRead().size());
      },
      h.dayFiles);
}

void BM_CachedLoad(benchmark::State& state) {
  const History& h = history();
  runAs(h.folder);
  HeavyLoad(h.folder, 0, h.today, listFinishedDayFiles(h.dir)).runAll();  // leaves today's cache
  // It reads the cache and today's file, not every day file: what shows it
  // read them is a list of totals as full as every run of the category fills.
  timed(
      state, h, "heavy history, cached load (median)", kNoGoal, [] {},
      [&] {
        HeavyLoad load(h.folder, 0, h.today, listFinishedDayFiles(h.dir));
        load.runAll();
        if (!load.cacheUsed()) std::abort();
        benchmark::DoNotOptimize(load.lists().col[0].size());
        return static_cast<long long>(load.lists().col[0].size());
      },
      std::min<long long>(h.runs, kHeavyListCap));
}

// The place search and the first load of a program folder whose history
// folder is a link, beside the same work on the plain folder it leads to, in
// turn: a link of the user's own costs one walk per folder, not one per file.
// Goal: at most 1.1 times the plain folder.
template <class Prepare, class Work>
void linkedBesidePlain(benchmark::State& state, const std::string& name, Prepare&& prepare, Work&& work,
                       long long reads) {
  const History& h = history();
  const bench::BesideReference t = bench::timeBesideReference(
      state,
      [&] {
        prepare();
        runAs(h.linkedFolder);
      },
      [&] { return work(h.linkedFolder); },
      [&] {
        prepare();
        runAs(h.folder);
        return work(h.folder);
      },
      reads);
  reportFigure(name, t.workMs, "ms", "the same on a plain history folder", t.refMs, 1.1);
}

void BM_PlaceSearchLinked(benchmark::State& state) {
  const History& h = history();
  linkedBesidePlain(
      state, "heavy history, place search, history folder a link (median)", [] {},
      [](const fs::path& folder) { return static_cast<long long>(historyPlace(folder, 0, 45.0).count); }, h.runs);
}

void BM_FirstLoadLinked(benchmark::State& state) {
  const History& h = history();
  removeCaches(h);
  linkedBesidePlain(
      // The cache the other side wrote, removed by its name (one call on either side).
      state, "heavy history, first load, history folder a link (median)",
      [&] {
        std::error_code ec;
        fs::remove(h.dir / heavyCacheName(h.today, 0), ec);
      },
      [&](const fs::path& folder) {
        HeavyLoad load(folder, 0, h.today, listFinishedDayFiles(historyFolder(folder)));
        load.runAll();
        benchmark::DoNotOptimize(load.lists().col[0].size());
        return static_cast<long long>(load.filesRead().size());
      },
      h.dayFiles);
}

}  // namespace

BENCHMARK(BM_PlaceSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CachedLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlaceSearchLinked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_FirstLoadLinked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

int main(int argc, char** argv) { return runFigureBenchmarks(argc, argv); }
