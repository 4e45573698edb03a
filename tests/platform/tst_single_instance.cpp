// One program per program folder: the lock, a second program refused, a lock
// file left by a program that crashed, a folder where no lock file can be
// made, a lock file that is someone else's link.
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "common/FilePlace.h"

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

  // A lock file that is a link of another user's (someone who can write the
  // program folder planted it) is not followed: nothing is made or changed
  // where it points, and the refusal names the lock file.
  void lockThatIsAnotherUsersLinkIsNotFollowed_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("to a private file") << "secret";
    QTest::newRow("to a file that is not there") << "new";
  }
  void lockThatIsAnotherUsersLinkIsNotFollowed() {
    if (::geteuid() != 0) QSKIP("making another user's link needs root");
    QFETCH(QString, target);
    constexpr uid_t kOther = 65534;
    QTemporaryDir dir;
    const fs::path folder = fs::path(dir.path().toStdString()) / "home";
    const fs::path mine = fs::path(dir.path().toStdString()) / "private";
    fs::create_directories(folder);
    fs::create_directories(mine);
    std::ofstream(mine / "secret") << "private bytes";
    QCOMPARE(::chmod((mine / "secret").c_str(), 0600), 0);
    const fs::path lock = folder / "yomiuchi.lock";
    fs::create_symlink(mine / target.toStdString(), lock);
    QCOMPARE(::lchown(lock.c_str(), kOther, kOther), 0);
    struct stat before {};
    QCOMPARE(::stat((mine / "secret").c_str(), &before), 0);

    setGuardedFolder(folder);
    {
      SingleInstance s(folder);
      QVERIFY(!s.isFirst());
      QVERIFY(s.folderNotWritable());
      QVERIFY2(s.failure().find("yomiuchi.lock（") == 0, s.failure().c_str());
    }
    setGuardedFolder({});
    QVERIFY(fs::is_symlink(lock));
    QVERIFY(!fs::exists(mine / "new"));
    struct stat after {};
    QCOMPARE(::stat((mine / "secret").c_str(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_size, before.st_size);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
