// The main window's speed on the offscreen platform:
//  - KeyToRepaint: one key event of a run, from its arrival to the practice
//    screen painted with the change (the paint of the keystroke grid done),
//    over whole runs; median and 99th percentile are reported as counters.
//  - StartupToReady: construction and start-up of the main window up to READY
//    with full record files (a complete top table and four detail records).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "common/DtldRec.h"
#include "common/Settings.h"
#include "common/TimeFile.h"
#include "main/UiCellGrid.h"
#include "main/frmMain.h"
#include "platform/Keys.h"
#include "platform/Platform.h"

using namespace yomi;
using Clock = std::chrono::steady_clock;

namespace {

void fillRecords(const std::filesystem::path& folder) {
  TimeTable t{};
  for (int i = 0; i < TimeRows; ++i) {
    t[static_cast<size_t>(i)].Name = "ベンチ";
    t[static_cast<size_t>(i)].Total = 30.0f + 0.1f * static_cast<float>(i);
    t[static_cast<size_t>(i)].Lap.fill(3.75f);
    t[static_cast<size_t>(i)].Tasseibi = "26.12.14";
  }
  saveTimeTable(folder, 1, t);
  DtldTable d{};
  for (DtldRec& r : d) {
    for (int p = 0; p < 280; ++p) {
      r.Moji[static_cast<size_t>(p)] = "か";
      r.KeyTime[static_cast<size_t>(p)] = 100;
    }
    r.TotalTime = 30;
    r.MissCount = 1;
    for (auto& g : r.Goku) g = "語句";
  }
  saveDtldTable(folder, 1, d);
  Settings s;
  s.KategoriNo = 1;
  s.blnShokaiZumi = true;
  s.Settei[MissJougen] = 99;
  s.Settei[GamenSize] = 4;
  saveSettings(folder, s);
}

void KeyToRepaint(benchmark::State& state) {
  benchApp();
  QTemporaryDir dir;
  SharedState shared;
  shared.programFolder = dir.path().toStdString();
  frmMain w(shared);
  w.startUp({});
  w.action(MenuId::mnuKakuchouA)->trigger();
  w.action(MenuId::mnu0)->trigger();
  PaintCounter counter;
  w.lblMoji()->installEventFilter(&counter);
  std::vector<double> micros;
  for (auto _ : state) {
    state.PauseTiming();
    w.Start_Click();
    while (w.engine().phase() != RunPhase::Running) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    while (w.engine().phase() == RunPhase::Running && w.engine().state().YomiPos < 279) {
      const RunState& r = w.engine().state();
      const auto y = static_cast<size_t>(r.YomiPos);
      const bool sep = r.strMoji[y] == "_";
      const int code = r.KeyCodeTbl[y];
      QKeyEvent ev(QEvent::KeyPress, sep ? Qt::Key_Space : qtKeyFromVk(code % 1000),
                   !sep && code >= 1000 ? Qt::ShiftModifier : Qt::NoModifier);
      const int before = counter.paints;
      const auto t0 = Clock::now();
      QApplication::sendEvent(w.clientArea(), &ev);
      while (counter.paints == before) QCoreApplication::processEvents(QEventLoop::AllEvents);
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    state.PauseTiming();
    w.ReadyJunbi();  // the last keystroke (and the record chain) is left out
    state.ResumeTiming();
  }
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
  state.counters["keys"] = static_cast<double>(micros.size());
  w.close();
}
BENCHMARK(KeyToRepaint)->Iterations(5)->Unit(benchmark::kMillisecond);

void StartupToReady(benchmark::State& state) {
  benchApp();
  QTemporaryDir dir;
  fillRecords(dir.path().toStdString());
  for (auto _ : state) {
    SharedState shared;
    shared.programFolder = dir.path().toStdString();
    frmMain w(shared);
    w.startUp({});
    benchmark::DoNotOptimize(w.Start()->isEnabled());
    state.PauseTiming();
    w.close();
    state.ResumeTiming();
  }
}
BENCHMARK(StartupToReady)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
