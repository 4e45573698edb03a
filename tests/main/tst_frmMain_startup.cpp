// Start-up under faults: an end asked for (SIGTERM, SIGHUP, the session) while
// start-up waits in one of its messages or in the command-line detail window,
// and damaged record files, kept before the first save writes over them.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "FolderSnapshot.h"
#include "MainWindowHome.h"
#include "RecordDamage.h"
#include "common/DtldRec.h"
#include "common/FileErrors.h"
#include "common/FileRead.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/Messages.h"
#include "common/Settings.h"
#include "common/TimeFile.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/TestSeams.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

size_t launchLogBytes(const fs::path& folder) {
  size_t n = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder / kLaunchLogFolder, ec)) n += readWholeFile(e.path()).size();
  return n;
}

// The top table with its 100 placed runs.
TimeTable storedTable() { return decodeTimeTable(test::validTimeFile()); }

}  // namespace

class TstFrmMainStartup : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  fs::path folder() const { return m_home.folder(); }

  // A folder as an earlier start left it.
  void writeRecords() {
    QCOMPARE(test::putFile(folder() / "TimeKHJK.log", test::validTimeFile()), std::string());
    QCOMPARE(test::putFile(folder() / "DtldKHJK.log", encodeDtldTable(*test::validDtld())), std::string());
    QCOMPARE(test::putFile(folder() / "pastK.Log", ""), std::string());
    QCOMPARE(test::putFile(folder() / kSettingsFile, settingsFileText(Settings{})), std::string());
    fs::create_directories(folder() / kHistoryFolder);
    fs::create_directories(folder() / kLaunchLogFolder);
  }

 private slots:
  void init() {
    m_home.renew();
  }

  void farTooLargeFilesAreNamedAndNeverWrittenOver_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("top table") << QStringLiteral("TimeKHJK.log");
    QTest::newRow("settings file") << QString::fromUtf8(kSettingsFile);
  }
  // A record or settings file with 4 GiB after its valid bytes (a hole:
  // sparse, so cheap) is not read: start-up names it, and the exit leaves it
  // exactly as it was (the top table, which it saves, named again).
  void farTooLargeFilesAreNamedAndNeverWrittenOver() {
    QFETCH(QString, name);
    writeRecords();
    const fs::path f = folder() / name.toStdString();
    const std::string head = readWholeFile(f);
    const uintmax_t size = head.size() + (uintmax_t{4} << 30);
    fs::resize_file(f, size);
    struct stat before {};
    QCOMPARE(::stat(f.c_str(), &before), 0);

    auto w = m_home.start(standardMainHooks());
    QCOMPARE(lastMessage(), QString::fromUtf8(kMsgFilesNotRead) + '\n' + QString::fromStdString(tooLargeFailure(f)));
    w->runExitSteps();
    if (name == QStringLiteral("TimeKHJK.log")) {
      QVERIFY(lastMessage().startsWith(QString::fromUtf8(kMsgFilesNotWritten)));
      QVERIFY(lastMessage().contains(QString::fromStdString(tooLargeKeptFailure(f))));
    }
    struct stat after {};
    QCOMPARE(::stat(f.c_str(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(static_cast<uintmax_t>(after.st_size), size);
    std::string kept(head.size(), '\0');
    std::ifstream(f, std::ios::binary).read(kept.data(), static_cast<std::streamsize>(kept.size()));
    QVERIFY(kept == head);
  }

  void endAskedWhileStartUpWaits_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("exitSteps");  // the records were loaded when the end was asked for
    QTest::newRow("damaged settings") << "settings" << false;
    QTest::newRow("unreadable record file") << "unreadable" << false;
    QTest::newRow("damaged record file") << "damaged" << false;
    QTest::newRow("file not written, window shown") << "not written" << true;
    QTest::newRow("two files on the command line") << "two files" << true;
    QTest::newRow("command-line detail window") << "detail" << false;
  }
  // The window start-up waits in closes, start-up stops, and the exit steps
  // run once then when the records had been loaded; before that, and for the
  // command-line detail window, no file is written.
  void endAskedWhileStartUpWaits() {
    QFETCH(QString, where);
    QFETCH(bool, exitSteps);
    writeRecords();
    std::vector<std::string> args;
    if (where == "settings") {
      // Its copy is there already, as an earlier start left it.
      for (const char* name : {kSettingsFile, kSettingsBackupFile})
        QCOMPARE(test::putFile(folder() / name, settingsFileText(Settings{}).substr(0, 700) + "garbage\r\n"), std::string());
    } else if (where == "unreadable") {
      fs::remove(folder() / "DtldKHJK.log");
      QCOMPARE(::mkfifo((folder() / "DtldKHJK.log").c_str(), 0644), 0);
    } else if (where == "damaged") {
      // Its copy is there already, as an earlier start left it.
      for (const char* name : {"DtldKHJK.log", "DtldKHJK.log.bak"})
        QCOMPARE(test::putFile(folder() / name, encodeDtldTable(*test::validDtld()).substr(0, 10000)), std::string());
    } else if (where == "not written") {
      fs::remove(folder() / kHistoryFolder);
      QCOMPARE(test::putFile(folder() / kHistoryFolder, "a file where the history folder belongs"), std::string());
    } else if (where == "two files") {
      args = {"a/DtldKHJK.log", "b/DtldKTKK.log"};
    } else {
      const fs::path other = folder() / "other";
      fs::create_directories(other);
      QCOMPARE(test::putFile(other / "DtldKTKK.log", encodeDtldTable(*test::validDtld())), std::string());
      args = {(other / "DtldKTKK.log").string()};
    }
    const auto before = test::snapshotFolder(folder());

    setMessageBoxesSilent(false);
    frmMain w(m_home.shared, standardMainHooks());
    // The end is asked for in the first modal window; any window still or
    // newly shown after that is counted and closed, so start-up goes on.
    int asked = 0, shownAfter = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (!m) return;
      if (asked++ == 0) {
        w.endRequested();
      } else {
        ++shownAfter;
        m->close();
      }
    });
    poll.start(5);
    const bool goesOn = w.startUp(args);
    poll.stop();
    setMessageBoxesSilent(true);
    QVERIFY(!goesOn);
    QCOMPARE(shownAfter, 0);
    QCOMPARE(w.exitDone(), exitSteps);
    // Whatever ends the program next (the end of the event loop) adds nothing.
    w.runExitSteps();
    QCOMPARE(launchLogBytes(folder()), exitSteps ? size_t{kKidouLogLineBytes} : size_t{0});
    if (exitSteps) {
      // The loaded records were saved, not empty tables.
      const TimeTable saved = decodeTimeTable(readWholeFile(folder() / "TimeKHJK.log"));
      const TimeTable stored = storedTable();
      for (size_t i = 0; i < TopRows; ++i) QCOMPARE(saved[i].Total, stored[i].Total);
      QCOMPARE(readWholeFile(folder() / "DtldKHJK.log"), encodeDtldTable(*test::validDtld()));
    } else {
      QVERIFY(test::snapshotFolder(folder()) == before);
    }
  }

  void damagedRecordsAreKeptBeforeTheSave_data() {
    QTest::addColumn<bool>("copiesBlocked");  // folders stand where the copies go
    QTest::newRow("copies kept") << false;
    QTest::newRow("copies cannot be written") << true;
  }
  // A bit of a name count flipped (the count runs past the end: 95 runs would
  // be lost) and a detail file cut in a record: each is kept as its copy
  // before the exit saves what could be read, and the user is told; without a
  // copy the damaged file is not written over.
  void damagedRecordsAreKeptBeforeTheSave() {
    QFETCH(bool, copiesBlocked);
    std::string time = test::validTimeFile();
    RecordReader r(time);
    for (int row = 0; row < 5; ++row) readTimeRec(r);
    time[r.position() + 1] = static_cast<char>(time[r.position() + 1] ^ 0x80);
    const std::string dtld = encodeDtldTable(*test::validDtld()).substr(0, 3 * EmptyDtldRecBytes);
    QCOMPARE(test::putFile(folder() / "TimeKHJK.log", time), std::string());
    QCOMPARE(test::putFile(folder() / "DtldKHJK.log", dtld), std::string());
    if (copiesBlocked) {
      fs::create_directories(folder() / "TimeKHJK.log.bak" / "x");
      fs::create_directories(folder() / "DtldKHJK.log.bak" / "x");
    }

    auto w = m_home.start(standardMainHooks());
    const QString told = lastMessage();
    const QString line = copiesBlocked ? QStringLiteral("%1：元のファイルを %1.bak として残せなかったため、このファイルには書き込みません。")
                                       : QStringLiteral("%1：元のファイルは %1.bak として残してあります。");
    QCOMPARE(told, QString::fromUtf8(kMsgRecordsDamaged) + '\n' + line.arg("TimeKHJK.log") + '\n' +
                       line.arg("DtldKHJK.log"));
    // The rows before the damage are loaded.
    const TimeTable stored = storedTable();
    for (size_t i = 0; i < 5; ++i) QCOMPARE(w->TimeTbl()[i].Name, stored[i].Name);
    w->runExitSteps();

    if (copiesBlocked) {
      QCOMPARE(readWholeFile(folder() / "TimeKHJK.log"), time);
      QCOMPARE(readWholeFile(folder() / "DtldKHJK.log"), dtld);
      QVERIFY(lastMessage().startsWith(QString::fromUtf8(kMsgFilesNotWritten)));
      QVERIFY(lastMessage().contains(QStringLiteral("TimeKHJK.log")));
      QVERIFY(lastMessage().contains(QStringLiteral("DtldKHJK.log")));
    } else {
      QCOMPARE(readWholeFile(folder() / "TimeKHJK.log.bak"), time);
      QCOMPARE(readWholeFile(folder() / "DtldKHJK.log.bak"), dtld);
      bool whole = false;
      const TimeTable saved = decodeTimeTable(readWholeFile(folder() / "TimeKHJK.log"), whole);
      QVERIFY(whole);
      QCOMPARE(saved[4].Name, stored[4].Name);
    }
  }
};

QTEST_MAIN(TstFrmMainStartup)
#include "tst_frmMain_startup.moc"
