// The top-15 table's opening on the offscreen platform: from reading a full
// top-table file to the window painted (every column box and the strip done),
// median and 99th percentile reported as counters.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "SetupWrite.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "common/TimeFile.h"
#include "main/UiCellGrid.h"
#include "results/FormT.h"

using namespace yomi;
using Clock = std::chrono::steady_clock;

namespace {

void fullTable(const std::filesystem::path& folder) {
  TimeTable t{};
  for (int i = 0; i < TimeRows; ++i) {
    TimeRec& r = t[static_cast<size_t>(i)];
    r.Name = "ベンチ" + std::to_string(i);
    r.Total = 40.0f + 0.1f * static_cast<float>(i);
    for (int k = 0; k < 8; ++k) r.Lap[static_cast<size_t>(k)] = 4.5f + 0.05f * static_cast<float>(k + i);
    r.Miss = i % 4;
    r.Tasseibi = "26.12.14";
  }
  for (int i = 0; i < 5; ++i) t[RowTopLap].Lap[static_cast<size_t>(i)] = t[RowTopLap + 1].Lap[static_cast<size_t>(i)] = 4.5f;
  setupWritten(saveTimeTable(folder, 0, t));
}

void OpenToPainted(benchmark::State& state) {
  benchApp();
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  fullTable(folder);
  {
    // The program has its fonts loaded by the time the table opens.
    FormT warm(nullptr, loadTimeTable(folder, 0), FormT::Options{});
    warm.show();
    QCoreApplication::processEvents();
  }
  std::vector<double> micros;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    FormT::Options o;
    o.TopFromMenu = false;
    o.RankInNo = 7;
    FormT w(nullptr, loadTimeTable(folder, 0), o);
    PaintCounter dates, strip;
    w.column(ColDate)->installEventFilter(&dates);
    w.entry(kStripEntries - 1)->installEventFilter(&strip);
    w.show();
    while (dates.paints == 0 || strip.paints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    state.PauseTiming();
    w.close();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(OpenToPainted)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
