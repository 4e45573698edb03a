// The program driven as a user drives it, for the benchmarks that time its
// windows or weigh its memory. It is the program itself (the same start-up,
// runProgram) with a script that starts once the main window is up; keys go in
// through the window system interface (KeyInput.h). Not a benchmark by
// itself: the window and start-up benchmarks start it and read its lines.
//
//   --keys=SEQ --window=CLASS [--times=N] [--via=SEQ:CLASS]
//       At READY, N times (default 6): the key sequence SEQ (as QKeySequence
//       reads it: "Ctrl+F7", or "Alt+O, Q" for a menu item by its access
//       keys), then one line "opening <ms> <cpu ms>": from the press of the
//       sequence's last key to the first frame of the window of class CLASS
//       painted and handed to the screen (the next turn of the event loop
//       after its first paint), and the main thread's processor time in that
//       span (what a busy machine does not lengthen). The window is closed before the next opening. With --via, the
//       window CLASS of the keys SEQ is opened first, once and untimed, and
//       the keys go to it (a window opened from another window).
//   --runs=N
//       Types N whole runs from READY (a key every 15 ms, the windows that
//       follow a run closed as they open), then prints "rss ready <kB>" (the
//       peak resident memory at READY) and "rss runs <kB>" (after the runs).
//
// The program folder is YOMI_HOME's. Ends with 0 once its lines are written;
// with 1 (and a line "timeout") when a window did not come within five
// seconds.
#include <QApplication>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "Figures.h"
#include "KeyInput.h"
#include "app/Program.h"
#include "main/RunEngine.h"
#include "main/frmMain.h"

using namespace yomi;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  QKeySequence keys;
  QByteArray window;
  QKeySequence viaKeys;
  QByteArray viaWindow;
  int times = 6;
  int runs = 0;
};

// The peak resident memory of this process so far, kB (VmHWM).
long peakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

void say(const char* format, double value) {
  std::printf(format, value);
  std::fflush(stdout);
}

[[noreturn]] void giveUp(const char* what) {
  std::printf("timeout %s\n", what);
  std::fflush(stdout);
  std::_Exit(1);
}

// A visible top-level widget of the class, or null.
QWidget* shownWindow(const QByteArray& className) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits(className.constData())) return w;
  return nullptr;
}

// Where a key goes now: an open menu, else the window with the focus.
QWindow* keyWindow(frmMain& main) {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
  if (QWindow* w = QGuiApplication::focusWindow()) return w;
  return main.windowHandle();
}

class Driver : public QObject {
 public:
  Driver(frmMain& main, Options o) : QObject(&main), m_main(main), m_o(std::move(o)) {}

  void start() {
    // READY shown and the start-up's own work after its first frame done.
    waitFor([this] { return m_main.isVisible() && m_main.windowHandle() && m_main.windowHandle()->isExposed(); },
            "the main window", [this] {
              QTimer::singleShot(300, this, [this] {
                m_readyRss = peakRssKb();
                if (m_o.runs > 0) return typeRuns();
                if (!m_o.viaKeys.isEmpty()) return openVia();
                nextOpening();
              });
            });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (m_watching && e->type() == QEvent::Paint && watched->isWidgetType()) {
      QWidget* top = static_cast<QWidget*>(watched)->window();
      if (top->inherits(m_o.window.constData())) {
        m_watching = false;
        // The paint ends in the backing store's flush; the frame is on the
        // screen once this event has been handled.
        QTimer::singleShot(0, this, [this, top] { opened(top); });
      }
    }
    return false;
  }

 private:
  // Runs `then` once `ready` holds, polling every 10 ms; gives up after 5 s.
  template <class Ready, class Then>
  void waitFor(Ready ready, const char* what, Then then, int waited = 0) {
    if (ready()) return then();
    if (waited > 5000) giveUp(what);
    QTimer::singleShot(10, this, [=, this] { waitFor(ready, what, then, waited + 10); });
  }

  // The sequence's combinations in turn, 60 ms apart (a menu opens in
  // between); `beforeLast` runs just before the last key goes down.
  template <class BeforeLast>
  void sendSequence(const QKeySequence& seq, BeforeLast beforeLast, int i = 0) {
    const bool last = i + 1 == seq.count();
    sendCombination(keyWindow(m_main), seq[i], [&] {
      if (last) beforeLast();
    });
    if (!last) QTimer::singleShot(60, this, [=, this] { sendSequence(seq, beforeLast, i + 1); });
  }

  void openVia() {
    sendSequence(m_o.viaKeys, [] {});
    waitFor([this] { return shownWindow(m_o.viaWindow) != nullptr; }, "the first window",
            [this] { QTimer::singleShot(300, this, [this] { nextOpening(); }); });
  }

  void nextOpening() {
    if (m_openings == m_o.times) return finish();
    ++m_openings;
    qApp->installEventFilter(this);
    sendSequence(m_o.keys, [this] {
      m_watching = true;
      m_cpu0 = threadCpuMs();
      m_t0 = Clock::now();
    });
    const int opening = m_openings;
    QTimer::singleShot(5000, this, [this, opening] {
      if (m_openings == opening && m_watching) giveUp("the window");
    });
  }

  void opened(QWidget* top) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - m_t0).count();
    const double cpu = threadCpuMs() - m_cpu0;
    qApp->removeEventFilter(this);
    std::printf("opening %.3f %.3f\n", ms, cpu);
    std::fflush(stdout);
    // Closed as its close box closes it, once it has settled.
    QTimer::singleShot(30, top, [top] { top->close(); });
    waitFor([this] { return shownWindow(m_o.window) == nullptr; }, "the window to close",
            [this] { QTimer::singleShot(100, this, [this] { activateBelow(); }); });
  }

  // The window manager's part: the window below the closed one is active
  // again before the next keys.
  void activateBelow() {
    QWidget* below = m_o.viaWindow.isEmpty() ? &m_main : shownWindow(m_o.viaWindow);
    if (!below) giveUp("the window below");
    below->activateWindow();
    waitFor([below] { return QApplication::activeWindow() == below; }, "the window below to be active",
            [this] { QTimer::singleShot(30, this, [this] { nextOpening(); }); });
  }

  void typeRuns() {
    auto* tick = new QTimer(this);
    tick->setInterval(15);
    connect(tick, &QTimer::timeout, this, [this, tick] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();  // the result dialog and the windows after a run
        return;
      }
      RunEngine& e = m_main.engine();
      switch (e.phase()) {
        case RunPhase::Ready:
          if (m_inRun) {
            m_inRun = false;
            ++m_runsDone;
          }
          if (m_runsDone == m_o.runs) {
            tick->stop();
            return finish();
          }
          if (!m_readyPressed) {
            m_readyPressed = true;
            sendVk(m_main.windowHandle(), QEvent::KeyPress, vk::Enter, false);
            sendVk(m_main.windowHandle(), QEvent::KeyRelease, vk::Enter, false);
          }
          return;
        case RunPhase::Running: {
          m_readyPressed = false;
          m_inRun = true;
          const RunState& r = e.state();
          const auto y = static_cast<size_t>(r.YomiPos);
          const int code = r.strMoji[y] == "_" ? vk::Space : r.KeyCodeTbl[y];
          const bool shift = code >= 1000;
          QWindow* w = m_main.windowHandle();
          if (shift) sendVk(w, QEvent::KeyPress, vk::Shift, false);
          sendVk(w, QEvent::KeyPress, code % 1000, shift);
          sendVk(w, QEvent::KeyRelease, code % 1000, shift);
          if (shift) sendVk(w, QEvent::KeyRelease, vk::Shift, true);
          return;
        }
        default:
          return;
      }
    });
    tick->start();
  }

  void finish() {
    if (m_o.runs > 0) {
      say("rss ready %.0f\n", static_cast<double>(m_readyRss));
      say("rss runs %.0f\n", static_cast<double>(peakRssKb()));
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &m_main && w->isVisible()) w->close();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  }

  frmMain& m_main;
  Options m_o;
  long m_readyRss = 0;
  int m_openings = 0;
  bool m_watching = false;
  Clock::time_point m_t0;
  double m_cpu0 = 0;
  int m_runsDone = 0;
  bool m_inRun = false;
  bool m_readyPressed = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&a](const char* name) -> const char* {
      const size_t n = std::strlen(name);
      return a.compare(0, n, name) == 0 ? a.c_str() + n : nullptr;
    };
    if (const char* v = value("--keys=")) o.keys = QKeySequence(QString::fromUtf8(v));
    if (const char* v = value("--window=")) o.window = v;
    if (const char* v = value("--times=")) o.times = std::max(1, std::atoi(v));
    if (const char* v = value("--runs=")) o.runs = std::max(1, std::atoi(v));
    if (const char* v = value("--via=")) {
      const std::string s = v;
      const size_t colon = s.find(':');
      o.viaKeys = QKeySequence(QString::fromStdString(s.substr(0, colon)));
      o.viaWindow = QByteArray::fromStdString(s.substr(colon + 1));
    }
  }
  if (o.runs == 0 && (o.keys.isEmpty() || o.window.isEmpty())) {
    std::fprintf(stderr, "program_driver: --keys and --window, or --runs\n");
    return 2;
  }
  // The program sees no arguments of ours.
  int programArgc = 1;
  return runProgram(programArgc, argv, [&o](QApplication&, frmMain& main) { (new Driver(main, o))->start(); });
}
