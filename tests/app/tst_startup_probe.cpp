// The start-up probe: the first-frame watch, the switch, and the built program
// with and without it (with it: a line at the first frame and an end that
// leaves the data as start-up left it; without it: the ordinary exit steps).
#include <QLabel>
#include <QVBoxLayout>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "common/LaunchLog.h"
#include "platform/StartupProbe.h"

using namespace yomi;

namespace {

// The launch-log files under a program folder.
QStringList launchLogs(const QString& folder) {
  return QDir(folder + QStringLiteral("/") + QString::fromUtf8(kLaunchLogFolder)).entryList(QDir::Files);
}

QProcessEnvironment programEnvironment(const QString& home, const char* probe) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("YOMI_HOME"), home);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("YOMI_STARTUP_PROBE"));
  if (probe) env.insert(QStringLiteral("YOMI_STARTUP_PROBE"), QString::fromLatin1(probe));
  return env;
}

}  // namespace

class TestStartupProbe : public QObject {
  Q_OBJECT

 private slots:
  void firstFrameIsReportedOnceAfterItsPaint() {
    QLabel w(QStringLiteral("READY"));
    int calls = 0;
    onFirstFrame(&w, [&calls] { ++calls; });
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);  // not shown, nothing painted
    w.show();
    QTRY_COMPARE(calls, 1);
    w.setText(QStringLiteral("GO"));
    w.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);
  }

  // A window its children cover whole (the compact layout) gets no paint
  // event of its own: the first paint of any of its widgets counts.
  void firstFrameOfAWindowItsChildrenCoverIsReported() {
    QWidget w;
    auto* cover = new QLabel(QStringLiteral("ready"), &w);
    cover->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cover);
    int calls = 0;
    onFirstFrame(&w, [&calls] { ++calls; });
    w.show();
    QTRY_COMPARE(calls, 1);
  }

  void switchedOnByAnyValueButZero_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("on");
    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("yes") << QByteArray("yes") << true;
  }
  void switchedOnByAnyValueButZero() {
    QFETCH(QByteArray, value);
    QFETCH(bool, on);
    if (value.isNull()) qunsetenv("YOMI_STARTUP_PROBE");
    else qputenv("YOMI_STARTUP_PROBE", value);
    QCOMPARE(startupProbeRequested(), on);
    qunsetenv("YOMI_STARTUP_PROBE");
  }

  void programWithProbeEndsAtItsFirstFrameLeavingNoExitTrace() {
    QTemporaryDir home;
    QProcess p;
    p.setProcessEnvironment(programEnvironment(home.path(), "1"));
    p.start(QStringLiteral(YOMI_PROGRAM), {});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(p.readAllStandardOutput().startsWith("first frame at READY after "), "no probe line");
    // The record files start-up makes are there (a fresh settings file follows
    // the first frame); the exit steps wrote nothing and the lock is released.
    QVERIFY(QFile::exists(home.path() + QStringLiteral("/pastK.Log")));
    QVERIFY(launchLogs(home.path()).isEmpty());
    QVERIFY(!QFile::exists(home.path() + QStringLiteral("/yomiuchi.lock")));
  }

  void programWithoutProbeKeepsRunningAndLogsItsExit() {
    QTemporaryDir home;
    QProcess p;
    p.setProcessEnvironment(programEnvironment(home.path(), "0"));
    p.start(QStringLiteral(YOMI_PROGRAM), {});
    QVERIFY(p.waitForStarted());
    // Up once start-up has made the day-record file; still running a while later.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.path() + QStringLiteral("/pastK.Log")), 30000);
    QVERIFY(!p.waitForFinished(300));
    QVERIFY(p.readAllStandardOutput().isEmpty());
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(launchLogs(home.path()).size(), 1);
  }
};

QTEST_MAIN(TestStartupProbe)
#include "tst_startup_probe.moc"
