// The daily history list: opening from the main window, choosing days,
// categories and orders, the help text, closing by Space and Enter.
// Set YOMI_SHOTS to a folder for pictures.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <array>
#include <filesystem>
#include <functional>

#include "Shots.h"
#include "common/Cp932.h"
#include "common/History.h"
#include "common/Level.h"
#include "main/MainMenu.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Fonts.h"
#include "platform/TestSeams.h"
#include "stats/LogListTest.h"
#include "stats/frmAllRireki.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

const Date kToday{2026, 3, 4};

// The lines of a day file: finished runs, or interrupted ones.
std::string dayLines(int runs, bool escape) {
  std::string bytes;
  for (int i = 0; i < runs; ++i) {
    const LocalTime at{kToday, 36000 + 60 * i};
    if (escape) {
      bytes += toCp932Lossy(EscapeLine(at, i % 4, 5.0 + i, {})) + "\r\n";
    } else {
      TimeRec t;
      t.Total = 50.0f + static_cast<float>(i % 5);
      for (float& lap : t.Lap) lap = t.Total / 8;
      t.Miss = i % 3;
      bytes += toCp932Lossy(ZenrirekiLine(at, i % 4, t, GetLevel(t.Total).LevelStr, 100, 0)) + "\r\n";
    }
  }
  return bytes;
}

}  // namespace

class TstFrmAllRireki : public QObject, LogListTest {
  Q_OBJECT

 private slots:
  void initTestCase() { installProgramFonts(); }
  void init() { renew(); }

  void opensCentredAndGreysAtSizeFive() {
    const auto main = m_home.startShown(standardMainHooks());
    QVERIFY(main);
    frmMain& m = *main;
    QVERIFY(opensCentred<frmAllRireki>(this, m, Qt::Key_F7, Qt::ControlModifier));
    // Today's file was made empty.
    QVERIFY(fs::exists(finishedHistoryFile(folder(), localNow().date)));
    m.action(sizeItem(5))->trigger();
    QVERIFY(!m.action(MenuId::mnuZenrireki)->isEnabled());
    m.action(sizeItem(4))->trigger();
    QVERIFY(m.action(MenuId::mnuZenrireki)->isEnabled());
  }

  void spaceAndEnterCloseFromEachList() {
    writeLogFile(kHistoryFolder, "260304t.txt", dayLines(3, false));
    for (const char* list : {"List1", "List2", "List4", "List5"}) {
      for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        frmAllRireki w(nullptr, folder(), m_settei.data(), 0, kToday);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.list(QString::fromLatin1(list))->setFocus();
        QTest::keyClick(w.list(QString::fromLatin1(list)), key);
        QVERIFY2(!w.isVisible(), list);
      }
    }
  }

  void categoryOrderAndSettings() {
    writeLogFile(kHistoryFolder, "260304t.txt", dayLines(12, false));
    writeLogFile(kHistoryFolder, "260304e.txt", dayLines(2, true));
    writeLogFile(kHistoryFolder, "260301t.txt", dayLines(1, false));
    m_settei[2] = 7;  // any category: the main window's
    m_settei[3] = 2;  // タイム順
    frmAllRireki w(nullptr, folder(), m_settei.data(), 2, kToday);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    shot(&w, QStringLiteral("allrireki_open"));
    QCOMPARE(w.filter(), 3);
    QCOMPARE(w.order(), 2);
    QCOMPARE(m_settei[2], 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("日別練習履歴 - 260304漢字タイム順リスト"));
    QCOMPARE(w.list("List1")->count(), 3);
    QCOMPARE(w.list("List1")->currentRow(), 0);
    QListWidget* days = w.list("List5");
    QCOMPARE(days->count(), 3);
    QCOMPARE(days->item(0)->text(), QStringLiteral("260304Record"));
    QCOMPARE(days->item(1)->text(), QStringLiteral("260304Escape"));
    QCOMPARE(days->currentRow(), -1);
    QCOMPARE(w.label("Label6")->text(), QStringLiteral("個別記録　Record No. 11 / 12"));

    // All categories, 時刻降順: the last line first; its detail in the panel.
    w.list("List2")->setCurrentRow(0);
    QCOMPARE(m_settei[2], 0);
    w.list("List4")->setCurrentRow(1);
    QCOMPARE(m_settei[3], 0);
    QCOMPARE(w.list("List1")->item(0)->text().left(4), QStringLiteral("  12"));
    QCOMPARE(w.label("Label6")->text(), QStringLiteral("個別記録　Record No. 12 / 12"));

    // Help, then a click on the chosen order brings the list back.
    QTest::mouseClick(w.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QVERIFY(w.helpShown());
    QVERIFY(!w.list("List1")->isEnabled());
    QCOMPARE(w.list("List1")->count(), 11);
    QCOMPARE(w.label("Label14_0")->text(), QStringLiteral("   -  "));
    // Choosing today's day (not yet chosen) reads it again and lists it.
    days->setCurrentRow(0);
    QVERIFY(!w.helpShown());
    QCOMPARE(w.list("List1")->count(), 12);
    // Help, then the same day again: nothing changes.
    QTest::mouseClick(w.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualItemRect(days->item(0)).center());
    QVERIFY(w.helpShown());
    QListWidget* orders = w.list("List4");
    QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->visualItemRect(orders->item(1)).center());
    QVERIFY(!w.helpShown());
    QVERIFY(w.list("List1")->isEnabled());
    QCOMPARE(w.list("List1")->count(), 12);
    QTest::mouseClick(w.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QListWidget* cats = w.list("List2");
    QTest::mouseClick(cats->viewport(), Qt::LeftButton, {}, cats->visualItemRect(cats->item(0)).center());
    QVERIFY(!w.helpShown());

    // The interrupted runs of the day.
    days->setCurrentRow(1);
    QCOMPARE(w.windowTitle(), QStringLiteral("日別練習履歴 - 260304(Escape)全種目時刻降順リスト"));
    QCOMPARE(w.label("Label14_0")->text(), QStringLiteral("   -  "));
    QCOMPARE(w.list("List1")->count(), 2);
    shot(&w, QStringLiteral("allrireki_escape"));
    // A day file that went away: an empty day and the message.
    fs::remove(folder() / kHistoryFolder / "260301t.txt");
    days->setCurrentRow(2);
    QCOMPARE(lastMessage(), QStringLiteral("ファイルを読み込めませんでした。"));
    QCOMPARE(w.list("List1")->count(), 0);
    QCOMPARE(w.label("Label6")->text(), QStringLiteral("個別記録　Record No. 0 / 0"));
    QCOMPARE(w.label("Label8_0")->text(), QStringLiteral("-"));
  }

  void orderOutOfRangeListsNothing() {
    writeLogFile(kHistoryFolder, "260304t.txt", dayLines(4, false));
    m_settei[3] = 9;
    frmAllRireki w(nullptr, folder(), m_settei.data(), 0, kToday);
    QCOMPARE(w.list("List1")->count(), 0);
    QCOMPARE(w.list("List4")->currentRow(), -1);
    QCOMPARE(w.label("Label6")->text(), QStringLiteral("個別記録　Record No. 0 / 4"));
    w.list("List4")->setCurrentRow(0);
    QCOMPARE(w.list("List1")->count(), 4);
    QCOMPARE(QApplication::overrideCursor(), nullptr);  // the busy pointer is back
  }
};

QTEST_MAIN(TstFrmAllRireki)
#include "tst_frmAllRireki.moc"
