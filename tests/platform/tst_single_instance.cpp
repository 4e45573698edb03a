// One program per program folder: the lock, a second program refused, a lock
// file left by a program that crashed, a folder where no lock file can be made.
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "platform/SingleInstance.h"

using namespace yomi;
namespace fs = std::filesystem;

class TestSingleInstance : public QObject {
  Q_OBJECT

 private slots:
  void secondProgramIsRefusedUntilTheFirstEnds() {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    {
      SingleInstance first(folder);
      QVERIFY(first.isFirst());
      QVERIFY(fs::exists(folder / "yomiuchi.lock"));
      SingleInstance second(folder);
      QVERIFY(!second.isFirst());
      QVERIFY(!second.folderNotWritable());  // refused because the first runs
    }
    QVERIFY(!fs::exists(folder / "yomiuchi.lock"));
    SingleInstance next(folder);
    QVERIFY(next.isFirst());
  }

  void lockFileLeftByACrashIsTakenOver() {
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    std::ofstream(folder / "yomiuchi.lock") << "4242\nyomiuchi\nhost\n";
    SingleInstance s(folder);
    QVERIFY(s.isFirst());
  }

  void folderWhereNoLockCanBeMade() {
    QTemporaryDir dir;
    SingleInstance s(fs::path(dir.path().toStdString()) / "missing" / "folder");
    QVERIFY(!s.isFirst());
    QVERIFY(s.folderNotWritable());
  }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
