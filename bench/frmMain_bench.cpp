// The main window's key → repaint latency as a typist feels it, on the
// offscreen platform, beside a bare QLabel measured the same way.
//
// Keys enter as the window system hands them over (QWindowSystemInterface,
// with the native scan codes of the JIS keyboard), so shortcut override, the
// event filters, the run's key preview and the focus routing all take part.
// They come at typing cadence: 40 to 90 ms apart with the event loop (and the
// window's timers) running in between, a wrong key about one time in twenty,
// Shift pressed before the shifted kana, every key of the run up to the last,
// whose record chain runs with the standard hooks (the result dialog answered
// by a hook, the windows after it closed as they open). Runs at display sizes
// 1 and 4.
//
// A sample ends when the top-level window has handled the first update
// request after the key: the frame that shows the key painted and flushed,
// whichever widget shows it. A key that brings no frame within a second is
// counted as a time-out and enters the percentiles as that second (a slow
// frame is not left out of the tail); a side where no key brought a frame at
// all, or a reference whose p99 is the time-out, measured nothing and its
// figure says so.
//
// Beside p50 and p99 it lists the slowest keys with what each did (a miss, a
// lap closed, a word ended, the run's last key), which tells where the tail
// comes from.
//
// The reference, typed in the same process half-way between the main
// window's keys (so at the same cadence, with the same timers ticking): a bare
// top-level QLabel whose text changes on every key press.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "FigureMain.h"
#include "Figures.h"
#include "KeyInput.h"
#include "SetupWrite.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "common/DtldRec.h"
#include "common/KanaKey.h"
#include "common/Level.h"
#include "common/Settings.h"
#include "common/TimeFile.h"
#include "main/MainMenu.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Keys.h"

using namespace yomi;
using Clock = std::chrono::steady_clock;

namespace {

// Four runs per size: about 1,180 keys, so that p99 is the twelfth-slowest
// key. On a virtual machine about one key in a hundred meets a pause of the
// host; with fewer keys, whether two more of them fell in a run decided the
// figure. (Each run's last key, with its record chain, is always among the
// slowest.)
constexpr int kRunsPerSize = 4;
constexpr int kFrameTimeoutMs = 1000;

double millisBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Full records for category 1 (a complete top table and detail records), so
// that the run's record chain does all its work.
void fillRecords(const std::filesystem::path& folder, int gamenSize) {
  TimeTable t{};
  for (int i = 0; i < TimeRows; ++i) {
    t[static_cast<size_t>(i)].Name = "ベンチ";
    t[static_cast<size_t>(i)].Total = 30.0f + 0.1f * static_cast<float>(i);
    t[static_cast<size_t>(i)].Lap.fill(3.75f);
    t[static_cast<size_t>(i)].Tasseibi = "26.12.14";
  }
  setupWritten(saveTimeTable(folder, 1, t));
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
  setupWritten(saveDtldTable(folder, 1, d));
  Settings s;
  s.KategoriNo = 1;
  s.blnShokaiZumi = true;
  s.bytCountDown = 3;  // start at once
  s.Settei[MissJougen] = 99;
  s.Settei[GamenSize] = gamenSize;
  setupWritten(saveSettings(folder, s));
}

// Ends a sample at the first frame of `top` after the key reached its window.
class FrameProbe {
 public:
  void arm(QWidget* top) {
    m_top = top;
    m_window = top->windowHandle();
    m_dispatched = false;
    m_done = false;
  }
  void disarm() { m_top = nullptr; }
  bool done() const { return m_done; }
  Clock::time_point end() const { return m_end; }
  void setLoop(QEventLoop* loop) { m_loop = loop; }

  void onEvent(QObject* receiver, QEvent::Type type, bool after) {
    if (!m_top || m_done) return;
    if (!after && type == QEvent::KeyPress && receiver == m_window) {
      m_dispatched = true;
    } else if (after && type == QEvent::UpdateRequest && m_dispatched && (receiver == m_top || receiver == m_window)) {
      m_end = Clock::now();
      m_done = true;
      if (m_loop) m_loop->quit();
    }
  }

 private:
  QWidget* m_top = nullptr;
  QWindow* m_window = nullptr;
  bool m_dispatched = false;
  bool m_done = false;
  Clock::time_point m_end;
  QEventLoop* m_loop = nullptr;
};

// The reference: a bare QLabel that shows another kana on every key press.
class ReferenceLabel : public QLabel {
 public:
  ReferenceLabel() {
    QFont f(QString::fromUtf8(kFontPGothic));
    f.setPixelSize(21);
    setFont(f);
    setText(QStringLiteral("-"));
    resize(120, 40);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    static const char* const kana[] = {"か", "き", "く", "け", "こ", "さ", "し", "す"};
    setText(QString::fromUtf8(kana[m_n++ % 8]));
    e->accept();
  }

 private:
  int m_n = 0;
};

// Runs the event loop (timers, posted events, window-system events) until t.
void runUntil(Clock::time_point t) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
  if (ms <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(ms), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void runFor(int ms) { runUntil(Clock::now() + std::chrono::milliseconds(ms)); }

struct Samples {
  std::vector<double> millis;      // a time-out as kFrameTimeoutMs
  std::vector<std::string> kinds;  // what each key did, for the slowest-keys listing
  int timeouts = 0;

  // The percentile p of the samples; NaN when no key brought a frame.
  double at(double p) const {
    return timeouts < static_cast<int>(millis.size()) ? percentile(millis, p)
                                                      : std::numeric_limits<double>::quiet_NaN();
  }
};

class Typist {
 public:
  Typist(frmMain& w, ReferenceLabel& ref, FrameProbe& probe) : m_w(w), m_ref(ref), m_probe(probe) {
    // Closes the windows that follow a run (top 15, detail) as they open.
    m_closer.setInterval(100);
    QObject::connect(&m_closer, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
  }

  // One whole run from READY; the key samples go to `keys`, the reference's to `ref`.
  void typeRun(Samples& keys, Samples& ref) {
    m_w.activateWindow();
    runFor(300);
    press(m_w.windowHandle(), vk::Enter, false);  // READY
    release(m_w.windowHandle(), vk::Enter, false);
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    while (m_w.engine().phase() != RunPhase::Running && Clock::now() < giveUp) runFor(5);
    runFor(200);
    Clock::time_point last = Clock::now();
    while (m_w.engine().phase() == RunPhase::Running) {
      const int gap = std::uniform_int_distribution<int>(40, 90)(m_rng);
      runUntil(last + std::chrono::milliseconds(gap / 2));
      sample(m_ref, -1, false, ref);

      const RunState& r = m_w.engine().state();
      const auto y = static_cast<size_t>(r.YomiPos);
      const bool miss = std::uniform_int_distribution<int>(1, 20)(m_rng) == 1;
      int code = r.strMoji[y] == "_" ? vk::Space : r.KeyCodeTbl[y];
      if (miss) code = code % 1000 == 'A' ? 'S' : 'A';
      const bool shift = code >= 1000;
      if (r.YomiPos == RunKeys - 1) m_closer.start();
      if (shift) {
        runUntil(last + std::chrono::milliseconds(gap - 15));
        press(m_w.windowHandle(), vk::Shift, false);  // as X11 reports it: the state before the key
      }
      runUntil(last + std::chrono::milliseconds(gap));
      last = Clock::now();
      const auto lapsBefore = r.LapJikoku;
      const int missesBefore = r.MissSu, wordBefore = r.GoNoTbl[y];
      sample(m_w, code % 1000, shift, keys);
      if (keys.kinds.size() < keys.millis.size()) {
        const RunState& after = m_w.engine().state();
        std::string kind = after.MissSu != missesBefore ? "miss" : "key";
        if (after.LapJikoku != lapsBefore) kind += "+lap";
        if (after.YomiPos < RunKeys && after.GoNoTbl[static_cast<size_t>(after.YomiPos)] != wordBefore) kind += "+word";
        if (m_w.engine().phase() != RunPhase::Running) kind += "+last";
        keys.kinds.push_back(kind);
      }
      if (shift) release(m_w.windowHandle(), vk::Shift, true);
    }
    // The record chain and the windows after it.
    while ((QApplication::activeModalWidget() || m_w.engine().phase() != RunPhase::Ready) && Clock::now() < giveUp + std::chrono::seconds(60))
      runFor(20);
    m_closer.stop();
  }

 private:
  // A key press and its release; the sample is the press to its frame.
  // vkCode -1: the reference's key.
  void sample(QWidget& top, int vkCode, bool shift, Samples& out) {
    QWindow* window = top.windowHandle();
    const int code = vkCode < 0 ? 'K' : vkCode;
    QEventLoop loop;
    m_probe.arm(&top);
    m_probe.setLoop(&loop);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(kFrameTimeoutMs);
    const Clock::time_point t0 = Clock::now();
    sendVk(window, QEvent::KeyPress, code, shift);
    if (!m_probe.done()) loop.exec();
    m_probe.setLoop(nullptr);
    m_probe.disarm();
    if (m_probe.done()) {
      out.millis.push_back(millisBetween(t0, m_probe.end()));
    } else {
      out.millis.push_back(kFrameTimeoutMs);
      ++out.timeouts;
    }
    release(window, code, shift);
  }
  void press(QWindow* w, int code, bool shift) { sendVk(w, QEvent::KeyPress, code, shift); }
  void release(QWindow* w, int code, bool shift) { sendVk(w, QEvent::KeyRelease, code, shift); }

  frmMain& m_w;
  ReferenceLabel& m_ref;
  FrameProbe& m_probe;
  std::mt19937 m_rng{20261214};
  QTimer m_closer;
};

void KeyToRepaint(benchmark::State& state) {
  BenchApplication* app = benchApp();
  QTemporaryDir dir;
  fillRecords(dir.path().toStdString(), 1);
  SharedState shared;
  shared.programFolder = dir.path().toStdString();
  frmMain::Hooks hooks = standardMainHooks();
  // The result dialog, answered with the name offered.
  hooks.resultDialog = [](frmMain&, const ResultDialogData& d) { return d.defaultName; };
  ReferenceLabel ref;
  ref.move(1400, 0);
  ref.show();
  frmMain w(shared, std::move(hooks));
  if (!w.startUp({})) {
    for (int size : {1, 4})
      figureNotMeasured("key to repaint p99, display size " + std::to_string(size), "the main window ended its start-up");
    state.SkipWithError("the main window ended its start-up");
    return;
  }
  FrameProbe probe;
  app->watch = [&probe](QObject* receiver, QEvent::Type type, bool after) { probe.onEvent(receiver, type, after); };

  std::map<int, Samples> keys;
  Samples reference;
  Typist typist(w, ref, probe);
  for (auto _ : state) {
    for (int size : {1, 4}) {
      if (QAction* item = w.action(sizeItem(size))) item->trigger();
      for (int run = 0; run < kRunsPerSize; ++run) typist.typeRun(keys[size], reference);
    }
  }
  app->watch = nullptr;

  const double refP50 = reference.at(0.5);
  // A bare label that misses its frame for a second in more than one key in
  // a hundred is no reference.
  double refP99 = reference.at(0.99);
  if (refP99 >= kFrameTimeoutMs) refP99 = std::numeric_limits<double>::quiet_NaN();
  std::printf("reference (bare QLabel): %zu keys, p50 %.3f ms, p99 %.3f ms, %d time-outs\n", reference.millis.size(),
              refP50, refP99, reference.timeouts);
  state.counters["ref_p50_ms"] = refP50;
  state.counters["ref_p99_ms"] = refP99;
  for (auto& [size, s] : keys) {
    const double p50 = s.at(0.5), p99 = s.at(0.99);
    std::printf("display size %d: %zu keys, p50 %.3f ms, p99 %.3f ms, max %.3f ms, %d time-outs\n", size,
                s.millis.size(), p50, p99, percentile(s.millis, 1.0), s.timeouts);
    // The slowest keys and what they did: where the tail comes from.
    std::vector<size_t> order(s.millis.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&s](size_t a, size_t b) { return s.millis[a] > s.millis[b]; });
    std::printf("  slowest:");
    for (size_t i = 0; i < std::min<size_t>(8, order.size()); ++i)
      std::printf(" %.3f (%s)", s.millis[order[i]], order[i] < s.kinds.size() ? s.kinds[order[i]].c_str() : "?");
    std::printf("\n");
    const std::string n = std::to_string(size);
    state.counters["size" + n + "_p50_ms"] = p50;
    state.counters["size" + n + "_p99_ms"] = p99;
    state.counters["size" + n + "_timeouts"] = s.timeouts;
    reportFigure("key to repaint p99, display size " + n, p99, "ms", "bare QLabel p99", refP99, 1.5);
  }
  w.close();
}
BENCHMARK(KeyToRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runFigureBenchmarks(argc, argv); }
