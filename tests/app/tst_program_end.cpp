// The built program ended by a signal while start-up waits: in the message
// about a damaged settings file (before the records are loaded) and in the
// detail window of the command line, whose file may also be a FIFO or a
// device. The program ends at once and writes nothing.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>

#include "FolderSnapshot.h"
#include "RecordDamage.h"
#include "common/DtldRec.h"
#include "common/LaunchLog.h"
#include "common/Settings.h"

using namespace yomi;

namespace {

void put(const QString& file, const std::string& bytes) { QCOMPARE(test::putFile(file.toStdString(), bytes), std::string()); }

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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("YOMI_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("YOMI_STARTUP_PROBE"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(YOMI_PROGRAM), args);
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
};

QTEST_MAIN(TestProgramEnd)
#include "tst_program_end.moc"
