// The built program ended by a signal while start-up waits: in the message
// about a damaged settings file (before the records are loaded) and in the
// detail window of the command line, whose file may also be a FIFO or a
// device. The program ends at once and writes nothing.
// Then the program with a typist (program_end_driver) ended by a signal, or by
// the desktop session's request to save, in the windows the end of a run
// opens, where the run is saved before the exit steps, and at an exit whose
// writes fail, which waits for nobody (not even a standard error nobody
// reads). Last the driver started without a standard error, or with one
// nobody reads, which starts and ends all the same.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "FolderSnapshot.h"
#include "RecordDamage.h"
#include "bench/Processes.h"
#include "common/DateTime.h"
#include "common/DtldRec.h"
#include "common/FileRead.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TimeFile.h"
#include "main/Startup.h"

using namespace yomi;

namespace {

void put(const QString& file, const std::string& bytes) { QCOMPARE(test::putFile(file.toStdString(), bytes), std::string()); }

// The program (or the driver) started over `home` on the offscreen platform,
// its environment then changed by `adjust` where given.
void startOver(QProcess& p, const QString& home, const QString& program, const QStringList& args,
               const std::function<void(QProcessEnvironment&)>& adjust = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("YOMI_HOME"), home);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("YOMI_STARTUP_PROBE"));
  if (adjust) adjust(env);
  p.setProcessEnvironment(env);
  p.start(program, args);
}

// The driver stopped where it was told to: its line "stopped <where>".
bool driverStopped(QProcess& p, const QString& where) {
  const QByteArray line = "stopped " + where.toUtf8() + "\n";
  QByteArray out;
  QDeadlineTimer deadline(60000);
  while (!out.contains(line)) {
    if (deadline.hasExpired() || p.state() == QProcess::NotRunning) return false;
    p.waitForReadyRead(100);
    out += p.readAllStandardOutput();
  }
  return true;
}

// The program has ended after the signal by itself: it waits for nobody. A
// bound, not a measure of speed: the exit's writes and their syncs take a
// fraction of a second, longer on a busy disk.
constexpr int kEndsWithinMs = 10000;

const std::vector<int>& endingSignals() {
  static const std::vector<int> s{SIGTERM, SIGHUP, SIGINT};
  return s;
}

}  // namespace

class TestProgramEnd : public QObject {
  Q_OBJECT

 private slots:
  void signalWhileStartUpWaitsEndsWithoutWriting_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("signal");
    QTest::newRow("damaged settings, SIGTERM") << "damaged settings" << SIGTERM;
    QTest::newRow("damaged settings, SIGHUP") << "damaged settings" << SIGHUP;
    QTest::newRow("detail window, SIGTERM") << "detail file" << SIGTERM;
    QTest::newRow("FIFO as the detail file") << "fifo" << SIGTERM;
    QTest::newRow("/dev/zero as the detail file") << "device" << SIGTERM;
  }
  void signalWhileStartUpWaitsEndsWithoutWriting() {
    QFETCH(QString, setup);
    QFETCH(int, signal);
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home"));
    const QString others = tmp.filePath(QStringLiteral("others"));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(others));
    put(home + "/TimeKHJK.log", test::validTimeFile());
    put(home + "/DtldKHJK.log", encodeDtldTable(*test::validDtld()));
    QStringList args;
    QString waitFor = home + "/" + kSettingsFile;  // a first start writes it once the window is up
    const QString detail = others + "/DtldKHJK.log";
    if (setup == "damaged settings") {
      put(home + "/" + kSettingsFile, settingsFileText(Settings{}).substr(0, 700) + "garbage\r\n");
      waitFor = home + "/" + kSettingsBackupFile;  // made before the message shows
    } else if (setup == "detail file") {
      put(detail, encodeDtldTable(*test::validDtld()));
      args << detail;
    } else if (setup == "fifo") {
      QCOMPARE(::mkfifo(QFile::encodeName(detail).constData(), 0644), 0);
      args << detail;
    } else {
      QVERIFY(QFile::link(QStringLiteral("/dev/zero"), detail));
      args << detail;
    }

    QProcess p;
    startOver(p, home, QStringLiteral(YOMI_PROGRAM), args);
    QVERIFY(p.waitForStarted());
    // Past that point start-up waits in the message or the detail window (a
    // signal that comes sooner is handled there as well).
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(waitFor), 30000);
    const auto before = test::snapshotFolder(home.toStdString());
    ::kill(static_cast<pid_t>(p.processId()), signal);
    QVERIFY2(p.waitForFinished(10000), "still running after the signal");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    auto after = test::snapshotFolder(home.toStdString());
    after.erase("yomiuchi.lock");  // the single-instance lock, removed at the end
    auto expected = before;
    expected.erase("yomiuchi.lock");
    QVERIFY(after == expected);
    QVERIFY(QDir(home + "/" + kLaunchLogFolder).entryList(QDir::Files).isEmpty());
  }

  void signalInTheWindowsAfterARunSavesTheRunFirst_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("signal");
    for (const char* window : {"frmDialog", "FormT"}) {
      for (int signal : endingSignals())
        QTest::addRow("%s, SIG%s", window, sigabbrev_np(signal)) << QString::fromLatin1(window) << signal;
      // 0: no signal but the desktop session's request to save (a logout).
      QTest::addRow("%s, the session ending", window) << QString::fromLatin1(window) << 0;
    }
  }
  // A first run in an empty folder places first: the name dialog shows, then
  // the top-15 table. The signal (or the session's request to save) closes
  // them as their close boxes do (the name keeps its default), the run's
  // records are written, and then the exit steps: the launch-log line counts
  // the run and "Detail.txt" is gone.
  void signalInTheWindowsAfterARunSavesTheRunFirst() {
    QFETCH(QString, window);
    QFETCH(int, signal);
    QTemporaryDir tmp;
    const QString home = tmp.path();
    QProcess p;
    QStringList args{"--stop=" + window};
    if (signal == 0) args << QStringLiteral("--end-session");
    startOver(p, home, QStringLiteral(YOMI_PROGRAM_END_DRIVER), args);
    QVERIFY(p.waitForStarted());
    QVERIFY2(driverStopped(p, window), "the window did not show");
    if (signal != 0) ::kill(static_cast<pid_t>(p.processId()), signal);
    QVERIFY2(p.waitForFinished(kEndsWithinMs), "still running after the signal");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);

    const std::filesystem::path folder = home.toStdString();
    const TimeTable top = decodeTimeTable(readWholeFile(folder / "TimeKHJK.log"));
    QVERIFY2(top[0].Total > 1, "the run is not in the top table");
    QVERIFY(!std::filesystem::exists(folder / kDetailText));
    const Date today = localNow().date;
    QCOMPARE(readWholeFile(finishedHistoryFile(folder, today)).size(), kZenrirekiLineBytes);
    const std::string log = readWholeFile(launchLogFile(folder, today));
    QCOMPARE(log.size(), kKidouLogLineBytes);
    const LaunchLogCuts cut = cutLaunchLogLine(log.substr(0, kKidouLogLineBytes - 2));
    QCOMPARE(cut.finishedCount, std::string("    1"));
    QVERIFY2(std::abs(std::stod(cut.finishedSeconds) - top[0].Total) <= 0.5, cut.finishedSeconds.c_str());
  }

  void exitOnASignalWaitsForNobody_data() {
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("stderrClosed");
    // The exit begun by the signal: its message goes to standard error.
    for (int signal : endingSignals())
      QTest::addRow("at READY, SIG%s", sigabbrev_np(signal)) << "ready" << signal << false;
    // Standard error a pipe nobody reads any more (a `| tee` that Ctrl+C
    // ended too): the message's write fails, and the exit goes on.
    QTest::newRow("at READY, SIGINT, standard error a closed pipe") << "ready" << SIGINT << true;
    // The exit of the close box shows its message; the signal closes it.
    QTest::newRow("signal at the close box's message") << "close" << SIGTERM << false;
  }
  // The top table is a FIFO: start-up says it cannot be read (the driver
  // closes that message) and the exit cannot write it.
  void exitOnASignalWaitsForNobody() {
    QFETCH(QString, stop);
    QFETCH(int, signal);
    QFETCH(bool, stderrClosed);
    QTemporaryDir tmp;
    const QString home = tmp.path();
    QCOMPARE(::mkfifo(QFile::encodeName(home + "/TimeKHJK.log").constData(), 0644), 0);
    QProcess p;
    // Standard error, when it is to be closed: a pipe of the test's own, both
    // ends of which the test closes once the driver has stopped.
    int errPipe[2] = {-1, -1};
    if (stderrClosed) {
      QCOMPARE(::pipe2(errPipe, O_CLOEXEC), 0);
      p.setChildProcessModifier([errPipe] { ::dup2(errPipe[1], STDERR_FILENO); });
    }
    startOver(p, home, QStringLiteral(YOMI_PROGRAM_END_DRIVER), {"--stop=" + stop});
    QVERIFY(p.waitForStarted());
    QVERIFY2(driverStopped(p, stop == "close" ? QStringLiteral("QMessageBox") : stop), "the driver did not stop");
    if (stderrClosed) {
      ::close(errPipe[0]);
      ::close(errPipe[1]);
    }
    ::kill(static_cast<pid_t>(p.processId()), signal);
    QVERIFY2(p.waitForFinished(kEndsWithinMs), "still running after the signal");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(readWholeFile(launchLogFile(home.toStdString(), localNow().date)).size(), kKidouLogLineBytes);
    if (stop == "ready" && !stderrClosed) {
      const QString err = QString::fromUtf8(p.readAllStandardError());
      QVERIFY2(err.contains(QString::fromUtf8(kMsgFilesNotWritten) + "\nTimeKHJK.log"), qPrintable(err));
    }
  }

  void startsAndEndsWithoutAStandardErrorToWriteTo_data() {
    QTest::addColumn<QString>("stderrState");
    QTest::addColumn<QString>("writer");
    // Started without a standard error (`2>&-`), under an X server: number 2
    // is the lowest free descriptor, and the connection to the server takes it.
    // The exit's message about the top table (a FIFO) that it cannot write,
    // or Qt's warning as it starts with XDG_RUNTIME_DIR unset, would go into
    // the X protocol stream, after which the program blocks in it for good.
    QTest::newRow("closed, an exit step fails") << "closed" << "exit step";
    QTest::newRow("closed, Qt warns as it starts") << "closed" << "Qt at start";
    // A pipe whose reader has gone before the program starts, with
    // XDG_RUNTIME_DIR unset (as under su or sudo): Qt writes its warning
    // there while the application is made.
    QTest::newRow("a pipe nobody reads, Qt warns as it starts") << "unread" << "Qt at start";
  }
  // Standard error closed, or there but read by nobody: what is written to it
  // is lost and the program goes on. Ended by SIGTERM at READY, it runs its
  // exit steps and ends with status 0.
  void startsAndEndsWithoutAStandardErrorToWriteTo() {
    QFETCH(QString, stderrState);
    QFETCH(QString, writer);
    std::optional<bench::XServer> x;
    if (stderrState == "closed") {
      if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) QSKIP("needs Xvfb");
      x.emplace();
      QVERIFY2(!x->display().empty(), "Xvfb did not start");
    }
    QTemporaryDir tmp;
    const QString home = tmp.filePath(QStringLiteral("home"));
    const QString runtime = tmp.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(home));
    QCOMPARE(::mkdir(QFile::encodeName(runtime).constData(), 0700), 0);  // Qt warns about any other mode
    if (writer == "exit step") QCOMPARE(::mkfifo(QFile::encodeName(home + "/TimeKHJK.log").constData(), 0644), 0);
    QProcess p;
    int errPipe[2] = {-1, -1};
    if (stderrState == "closed") {
      p.setChildProcessModifier([] { ::close(STDERR_FILENO); });
    } else {
      QCOMPARE(::pipe2(errPipe, O_CLOEXEC), 0);
      ::close(errPipe[0]);
      p.setChildProcessModifier([errPipe] { ::dup2(errPipe[1], STDERR_FILENO); });
    }
    startOver(p, home, QStringLiteral(YOMI_PROGRAM_END_DRIVER), {QStringLiteral("--stop=ready")},
              [&](QProcessEnvironment& env) {
                if (x) {
                  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
                  env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(x->display()));
                }
                if (writer == "Qt at start") env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
                else env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
              });
    QVERIFY(p.waitForStarted());
    if (errPipe[1] >= 0) ::close(errPipe[1]);
    QVERIFY2(driverStopped(p, QStringLiteral("ready")),
             qPrintable(p.state() != QProcess::NotRunning ? QStringLiteral("not at READY")
                        : p.exitStatus() == QProcess::CrashExit
                            ? QStringLiteral("ended before READY by signal %1").arg(p.exitCode())
                            : QStringLiteral("ended before READY with status %1").arg(p.exitCode())));
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    QVERIFY2(p.waitForFinished(kEndsWithinMs), "still running after the signal");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(readWholeFile(launchLogFile(home.toStdString(), localNow().date)).size(), kKidouLogLineBytes);
  }
};

QTEST_MAIN(TestProgramEnd)
#include "tst_program_end.moc"
