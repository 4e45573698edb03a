// Start-up under faults: damaged record files, kept before the first save
// writes over them.
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "MainWindowHome.h"
#include "RecordDamage.h"
#include "common/DtldRec.h"
#include "common/Files.h"
#include "common/Messages.h"
#include "common/TimeFile.h"
#include "main/frmMain.h"
#include "main/frmMainHooks.h"
#include "platform/Platform.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The top table with its 100 placed runs.
TimeTable storedTable() { return decodeTimeTable(test::validTimeFile()); }

}  // namespace

class TstFrmMainStartup : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  fs::path folder() const { return m_home.folder(); }

 private slots:
  void init() {
    m_home.renew();
    setMessageBoxesSilent(true);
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
    put(folder() / "TimeKHJK.log", time);
    put(folder() / "DtldKHJK.log", dtld);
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
    for (size_t i = 0; i < 5; ++i) QCOMPARE(w->TimeTbl()[i].Name, storedTable()[i].Name);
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
      QCOMPARE(saved[4].Name, storedTable()[4].Name);
    }
  }
};

QTEST_MAIN(TstFrmMainStartup)
#include "tst_frmMain_startup.moc"
