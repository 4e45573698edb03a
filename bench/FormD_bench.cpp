// The detail window's speed on the offscreen platform:
//  - OpenToFirstPaint: reading full record files, the analysis, building the
//    window and painting it once (median and 99th percentile as counters).
//  - Analysis: the analysis of one run alone.
//  - ReplayTick: one 10 ms replay tick of the core over whole replays.
//  - FullRedraw: F7 in the window: panel reset, whole graph and pace line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "SetupWrite.h"
#include "common/DtldRec.h"
#include "common/Settings.h"
#include "common/TimeFile.h"
#include "BenchSupport.h"
#include "results/DetailAnalysis.h"
#include "results/DetailGraph.h"
#include "results/FormD.h"

using namespace yomi;
using Clock = std::chrono::steady_clock;

namespace {

// A full run in every record: words of four kana, a miss now and then.
std::unique_ptr<DtldTable> fullRecords() {
  // Indexed by (p * 7) % 8, which steps through all eight kana because 7 and 8 share no factor: p
  // = 0, 1, 2 gives 0, 7, 6.
  static const char* const kana[] = {"か", "き", "く", "け", "さ", "し", "す", "せ"};
  auto d = std::make_unique<DtldTable>();
  for (DtldRec& r : *d) {
    int w = 0;
    for (int p = 0; p < 280; ++p) {
      // Every fifth position (4, 9, 14, …) is a separator, so each word has four kana. w numbers
      // the words and moves on after each separator, so 280 positions give words 0 to 55.
      const bool sep = p % 5 == 4;
      r.Moji[static_cast<size_t>(p)] = sep ? "_" : kana[(p * 7) % 8];
      r.GoNo[static_cast<size_t>(p)] = sep ? DtldSeparator : w;
      if (sep) ++w;
      // Key times run from 120 to 269 ms. TotalTime adds them in seconds, hence the division by
      // 1000.
      r.KeyTime[static_cast<size_t>(p)] = static_cast<float>(120 + (p * 37) % 150);
      // Positions 0, 23, 46, … carry an 80 ms miss. Every other position holds -1.
      r.MissTime[static_cast<size_t>(p)] = p % 23 == 0 ? 80.0f : -1.0f;
      r.TotalTime += r.KeyTime[static_cast<size_t>(p)] / 1000;
    }
    // Each of the eight laps is an equal eighth of the run's total.
    for (int k = 0; k < 8; ++k) r.LapTime[static_cast<size_t>(k)] = r.TotalTime / 8;
    for (int g = 0; g < DtldWords; ++g) r.Goku[static_cast<size_t>(g)] = "語句かきくけ";
  }
  return d;
}

// Writes category 0's top table (totals 30.0, 30.1, … s) and its full detail records into
// `folder`, the files the window reads when it opens.
void fillRecords(const std::filesystem::path& folder) {
  auto t = std::make_unique<TimeTable>();
  for (int i = 0; i < TimeRows; ++i) {
    (*t)[static_cast<size_t>(i)].Name = "ベンチ";
    (*t)[static_cast<size_t>(i)].Total = 30.0f + 0.1f * static_cast<float>(i);
    (*t)[static_cast<size_t>(i)].Lap.fill(3.75f);
  }
  setupWritten(saveTimeTable(folder, 0, *t));
  setupWritten(saveDtldTable(folder, 0, *fullRecords()));
}

void OpenToFirstPaint(benchmark::State& state) {
  benchApp();
  QTemporaryDir dir;
  fillRecords(dir.path().toStdString());
  SharedState shared;
  shared.programFolder = dir.path().toStdString();
  shared.settings.Settei[GamenSize] = 1;
  shared.settings.Settei[ShousaiPanel] = 1;
  std::vector<double> millis;
  for (auto _ : state) {
    // Set again before every window, so each one opens in the same mode whatever the previous
    // window left in `shared`.
    shared.ShousaiMode = ShousaiBest;
    const auto t0 = Clock::now();
    FormD w(shared);
    w.show();
    // grab() renders the shown window, so the sample ends only after a first paint. The close that
    // follows runs with timing paused.
    benchmark::DoNotOptimize(w.grab());
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    state.PauseTiming();
    w.close();
    state.ResumeTiming();
  }
  // With 30 samples, the 99th percentile is the sample at rank floor(0.99 × 29) = 28, the second
  // largest.
  state.counters["median_ms"] = percentile(millis, 0.5);
  state.counters["p99_ms"] = percentile(millis, 0.99);
}
BENCHMARK(OpenToFirstPaint)->Iterations(30)->Unit(benchmark::kMillisecond);

void Analysis(benchmark::State& state) {
  const auto d = fullRecords();
  auto top = std::make_unique<TimeTable>();
  DetailInput in;
  in.shousaiMode = ShousaiBest;
  for (auto _ : state) benchmark::DoNotOptimize(analyseDetail(*d, 4, 1, in, top.get()));
}
BENCHMARK(Analysis)->Unit(benchmark::kMicrosecond);

void ReplayTick(benchmark::State& state) {
  const auto d = fullRecords();
  const DetailAnalysis a = analyseDetail(*d, 4, 1, DetailInput{}, nullptr);
  const GraphScale s = graphScale(a, 1.357, 1755, 1);
  DetailReplay replay(a, s);
  std::vector<double> micros;
  for (auto _ : state) {
    replay.start(0);
    // Ticks come 10 ms apart, starting at 10, until the replay stops. Each tick is timed on its
    // own, so the counters describe single ticks gathered over three whole replays.
    for (int64_t now = 10; replay.running(); now += 10) {
      const auto t0 = Clock::now();
      benchmark::DoNotOptimize(replay.tick(now));
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
  }
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(ReplayTick)->Iterations(3)->Unit(benchmark::kMillisecond);

void FullRedraw(benchmark::State& state) {
  benchApp();
  QTemporaryDir dir;
  fillRecords(dir.path().toStdString());
  SharedState shared;
  shared.programFolder = dir.path().toStdString();
  shared.settings.Settei[GamenSize] = 1;
  shared.settings.Settei[ShousaiPanel] = 1;
  shared.ShousaiMode = ShousaiBest;
  FormD w(shared);
  w.show();
  // Lets the first show and paint finish before the loop, so the first sample times only the
  // redraw.
  QCoreApplication::processEvents();
  std::vector<double> millis;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    w.handleKey(0x76);  // F7
    // Takes the graph image inside the timed span, so the sample covers the redraw up to the
    // finished image.
    benchmark::DoNotOptimize(w.graphImage());
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  state.counters["median_ms"] = percentile(millis, 0.5);
  state.counters["p99_ms"] = percentile(millis, 0.99);
  w.close();
}
BENCHMARK(FullRedraw)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

// The plain main: these benchmarks report counters, not figures, so figuresExitStatus plays no
// part in the exit status.
BENCHMARK_MAIN();
