// The program (runProgram, with its signal handling) with a typist, for the
// tests that end it by a signal where only typing gets it: in the windows the
// end of a run opens, or after an exit message. Once the main window is up it
// types one whole run (held up so that it lasts over a second), closing every
// modal window that shows (as its close box does) until the one it stops at.
//
//   program_end_driver --stop=WHERE [--end-session] [program arguments]
//     WHERE: a modal window's class (frmDialog, FormT): the run is typed and
//            that window is left open;
//            ready: no run; the start-up's messages are closed, READY waits;
//            close: no run; the start-up's messages are closed, then the main
//            window is closed as by its close box and its exit message left
//            open.
//
//     --end-session: once stopped, the desktop session asks the program to
//            save its data before the session ends (the request a logout
//            makes), as the session manager does.
//
// Prints one line once it stops: "stopped <class>" for the window left open,
// "stopped ready" at READY. From then on it leaves every window alone.
#include <QApplication>
#include <QByteArray>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/Program.h"
#include "main/ExpectedKey.h"
#include "main/MainMenu.h"
#include "main/frmMain.h"

using namespace yomi;

namespace {

QByteArray g_stopAt;
bool g_endSession = false;  // --end-session
bool g_closing = false;  // --stop=close: the main window was closed
bool g_stopped = false;

void stopped(const QByteArray& what) {
  g_stopped = true;
  std::printf("stopped %s\n", what.constData());
  std::fflush(stdout);
  if (!g_endSession) return;
  // The application's own session manager, with which the platform emits the
  // request when the session ends.
  QTimer::singleShot(0, qApp, [] {
    auto* session = qApp->findChild<QSessionManager*>();
    if (!session) {
      std::fputs("program_end_driver: the application has no session manager\n", stderr);
      std::exit(3);
    }
    emit qApp->commitDataRequest(*session);
  });
}

// The class name without its namespace.
QByteArray shortClassName(const QWidget& w) {
  QByteArray name = w.metaObject()->className();
  const int colons = name.lastIndexOf("::");
  return colons < 0 ? name : name.mid(colons + 2);
}

// From the application's construction on (start-up's messages come before
// runProgram's `started`): every modal window is closed until the stop.
void watchModalWindows() {
  auto* poll = new QTimer(qApp);
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll] {
    if (g_stopped) return poll->stop();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    const QByteArray name = shortClassName(*modal);
    if (name == g_stopAt || (g_closing && name == "QMessageBox")) return stopped(name);
    modal->close();
  });
  poll->start();
}
Q_COREAPP_STARTUP_FUNCTION(watchModalWindows)

void typeRun(frmMain& w) {
  w.action(MenuId::mnu0)->trigger();  // no countdown
  w.Start_Click();
  auto* wait = new QTimer(&w);
  wait->setInterval(5);
  QObject::connect(wait, &QTimer::timeout, &w, [wait, &w] {
    if (w.engine().phase() != RunPhase::Running) return;
    wait->deleteLater();
    wait->stop();
    typeWholeRun(w, 1500);
  });
  wait->start();
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<char*> args(argv, argv + argc);
  if (args.size() < 2 || std::strncmp(args[1], "--stop=", 7) != 0) {
    std::fputs("usage: program_end_driver --stop=WHERE [program arguments]\n", stderr);
    return 2;
  }
  g_stopAt = QByteArray(args[1] + 7);
  args.erase(args.begin() + 1);
  if (args.size() > 1 && std::strcmp(args[1], "--end-session") == 0) {
    g_endSession = true;
    args.erase(args.begin() + 1);
  }
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  return runProgram(n, args.data(), [](QApplication&, frmMain& w) {
    // Once the event loop runs: the end of a run closes the window, which
    // ends that loop.
    QTimer::singleShot(0, &w, [&w] {
      if (g_stopAt == "ready") return stopped("ready");
      if (g_stopAt == "close") {
        g_closing = true;
        w.close();
        return;
      }
      typeRun(w);
    });
  });
}
