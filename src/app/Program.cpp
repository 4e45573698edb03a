#include "app/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "app/StandardHooks.h"
#include "common/FilePlace.h"
#include "common/Messages.h"
#include "common/Shared.h"
#include "main/frmMain.h"
#include "platform/Fonts.h"
#include "platform/HeapWarmUp.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/StartupProbe.h"
#include "platform/Style.h"

namespace {

// SIGTERM, SIGHUP (the session or the system ending the program) and SIGINT
// (Ctrl+C in the terminal that started it) become an end asked of the main
// window: once start-up is over an ordinary close, so the exit steps run
// (after the records of a run whose windows are open). The handler only
// writes one byte to a socket; the event loop does the rest.
int g_termPipe[2] = {-1, -1};

void onTerm(int) {
  // The code the handler interrupted may be about to read errno.
  const int savedErrno = errno;
  const char b = 1;
  [[maybe_unused]] ssize_t n = ::write(g_termPipe[0], &b, 1);
  errno = savedErrno;
}

// A standard stream the program was started without (`yomiuchi 2>&-`, as some
// launchers start it) is /dev/null from here on. Otherwise the next file the
// program opens takes its number, the X server's connection among them, and a
// message meant for standard error (an exit step that fails, Qt's own
// warnings) is written into that file, or into the X protocol stream, after
// which the program blocks in the X library for good and no signal but
// SIGKILL ends it. A stream that is open is left as it is.
void openClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The streams below fd are open by now, so the lowest free number, which
    // open takes, is fd itself.
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0) return;
    if (null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

}  // namespace

namespace yomi {

int runProgram(int argc, char* argv[], const std::function<void(QApplication&, frmMain&)>& started) {
  openClosedStandardStreams();
  // A message written to a standard error that nobody reads (the program's
  // output piped into a pager or tee that has ended, maybe before the program
  // started) fails as a write; it must end neither the exit steps nor the
  // start, where Qt writes its own warnings while the application is made
  // (XDG_RUNTIME_DIR unset, as under su or sudo). So SIGPIPE is ignored
  // before anything else runs.
  std::signal(SIGPIPE, SIG_IGN);
  QElapsedTimer sinceMain;
  sinceMain.start();
  // A start touches about three megabytes of heap (the first growth is 1 MB
  // beyond the pad); a larger warm-up holds up the main thread's own mappings
  // for longer than it saves.
  yomi::HeapWarmUp heap(2 << 20);
  QApplication app(argc, argv);
  yomi::installProgramStyle();

  yomi::SharedState shared;
  shared.programFolder = yomi::programFolder();
  // Others may be able to write the folder: their links in it are not followed.
  yomi::setGuardedFolder(shared.programFolder);
  yomi::SingleInstance instance(shared.programFolder);
  // The program's font names go to installed faces before any text is
  // measured.
  yomi::installProgramFonts();
  if (instance.folderNotWritable()) {
    std::string where = shared.programFolder.string();
    if (!instance.failure().empty()) where += "\n" + instance.failure();
    yomi::messageBox(nullptr, QString::fromUtf8(yomi::kMsgFolderNotWritable).arg(QString::fromStdString(where)));
    return 1;
  }
  if (!instance.isFirst()) {
    yomi::messageBox(nullptr, QString::fromUtf8(yomi::kMsgAlreadyRunning));
    return 0;
  }

  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);

  yomi::frmMain window(shared, yomi::standardMainHooks());

  std::unique_ptr<QSocketNotifier> termNotifier;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termPipe) == 0) {
    termNotifier = std::make_unique<QSocketNotifier>(g_termPipe[1], QSocketNotifier::Read);
    QObject::connect(termNotifier.get(), &QSocketNotifier::activated, &window, [&window] {
      char b = 0;
      [[maybe_unused]] ssize_t n = ::read(g_termPipe[1], &b, 1);
      window.endRequested();
    });
    struct sigaction sa {};
    sa.sa_handler = onTerm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
  }
  // The session ending (logout) ends the program as a signal does: a run's
  // records first, then the exit steps, once, with nobody to answer.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                   [&window](QSessionManager&) { window.endRequested(); });
  // The start-up probe ends the program as soon as the first frame at READY
  // is on the screen, leaving the data as start-up left it: no launch-log
  // line, no settings save.
  bool probed = false;
  if (yomi::startupProbeRequested()) {
    yomi::onFirstFrame(&window, [&probed, &sinceMain, &window] {
      probed = true;
      std::printf("first frame at READY after %lld ms, window %dx%d\n", static_cast<long long>(sinceMain.elapsed()),
                  window.width(), window.height());
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  }
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window, &probed] {
    if (!probed) window.runExitSteps();
  });

  if (!window.startUp(arguments)) return 0;
  if (probed) return 0;
  if (started) started(app, window);
  return app.exec();
}

}  // namespace yomi
