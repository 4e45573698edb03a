// Opening the ranking window on 5,000 participants offscreen: the load with
// its loading display, both lists filled, the histograms and the panel, until
// the window has painted. Reported as the median of the openings.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchSupport.h"
#include "HeavyData.h"
#include "common/Points.h"
#include "platform/TextListView.h"
#include "ranking/frmWebrkg.h"

using namespace yomi;

namespace {

void OpenToPainted(benchmark::State& state) {
  benchApp();
  const std::string bytes = benchdata::rankingFileBytes(benchdata::kParticipants);
  UserValues u;
  u.CurTime = {50.5f, 61.25f, 999.0f, 70.0f};
  u.KanouTime = {48.0f, 59.0f, 999.0f, 66.0f};
  u.CurPoint = totalPoints(u.CurTime);
  u.KanouPoint = totalPoints(u.KanouTime);
  frmWebrkg::Options o;
  o.mainFrame = QRect(100, 100, 664, 416);
  std::vector<double> millis;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    frmWebrkg w(nullptr, o, bytes, u);
    PaintCounter paints;
    w.List2()->viewport()->installEventFilter(&paints);
    w.show();
    while (paints.paints == 0) QCoreApplication::processEvents(QEventLoop::AllEvents);
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    state.PauseTiming();
    w.close();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["median_ms"] = percentile(millis, 0.5);
}
BENCHMARK(OpenToPainted)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
