// Opening the ranking window on 5,000 participants offscreen: the load with
// its loading display, both lists filled, the histograms and the panel, until
// the window has painted. Reported as the median of the openings.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <QListWidget>

#include "BenchSupport.h"
#include "common/Cp932.h"
#include "common/Points.h"
#include "ranking/frmWebrkg.h"

using namespace yomi;

namespace {

std::string generatedFile(int n) {
  static const char* const levels[] = {"XA", "XB", "SS", "SA", "A", "B", "-", "ZC", "J"};
  std::string s = "26.12.14\r\n";
  for (int i = 0; i < n; ++i)
    s += "参加者" + std::to_string(i) + "," + std::to_string(1200000 - i * 200) + "," + levels[i % 9] + "\r\n";
  s += "--\r\n";
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < n; ++i)
      s += "参加者" + std::to_string((i * 7 + k) % n) + "," + std::to_string(30 + i / 40) + ".5" + "," +
           levels[(i + k) % 9] + "\r\n";
    s += "--\r\n";
  }
  return toCp932Lossy(s);
}

void OpenToPainted(benchmark::State& state) {
  benchApp();
  const std::string bytes = generatedFile(5000);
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
