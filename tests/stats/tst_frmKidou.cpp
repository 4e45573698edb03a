// The launch-log list: opening from the main window, months and orders,
// closing by Space and Enter. Set YOMI_SHOTS to a folder for pictures.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <array>
#include <filesystem>
#include <functional>

#include "Shots.h"
#include "common/LaunchLog.h"
#include "main/MainMenu.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Fonts.h"
#include "platform/TestSeams.h"
#include "stats/LogListTest.h"
#include "stats/frmKidou.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

const Date kToday{2026, 3, 4};

// The lines of a month file, one a start of the program.
std::string monthLines(int lines) {
  std::string bytes;
  for (int i = 0; i < lines; ++i) {
    const ProgramRun run = startProgramRun({{2026, 2, 1 + i}, 3600 * (i + 1)}, 0);
    RunCounters c;
    c.sngUchikiriJikan = static_cast<float>(55 * i);
    c.lngUchikiriKaisuu = i;
    c.lngEscKaisuu = i % 2;
    bytes += KidouLogLine(run, {{2026, 2, 1 + i}, 3600 * (i + 2)}, 3600 + 600 * (i % 3), c, i != 1) + "\r\n";
  }
  return bytes;
}

}  // namespace

class TstFrmKidou : public QObject, LogListTest {
  Q_OBJECT

 private slots:
  void initTestCase() { installProgramFonts(); }
  void init() { renew(); }

  void opensCentredAndGreysAtSizeFive() {
    const auto main = m_home.startShown(standardMainHooks());
    QVERIFY(main);
    frmMain& m = *main;
    QString title;
    QVERIFY(opensCentred<frmKidou>(this, m, Qt::Key_F7, Qt::ShiftModifier,
                                   [&](frmKidou& w) { title = w.windowTitle(); }));
    // This month's file was made; the window shows it, newest first.
    QVERIFY(fs::exists(launchLogFile(folder(), localNow().date)));
    QCOMPARE(title, QStringLiteral("月別起動履歴　-　") + QString::fromStdString(formatYYMM(localNow().date)) +
                        QStringLiteral("日付降順"));
    m.action(sizeItem(5))->trigger();
    QVERIFY(!m.action(MenuId::mnuKidou)->isEnabled());
  }

  void monthsOrdersAndFocus() {
    writeLogFile(kLaunchLogFolder, "2602Boot.txt", monthLines(5));
    writeLogFile(kLaunchLogFolder, "2601Boot.txt", monthLines(2));
    m_settei[4] = 2;  // 使用時間順
    frmKidou w(nullptr, folder(), m_settei.data(), kToday);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QListWidget* months = w.list("List4");
    QCOMPARE(months->count(), 3);
    QCOMPARE(months->item(0)->text(), QStringLiteral("2603log"));
    QCOMPARE(months->currentRow(), 0);
    QCOMPARE(w.list("List1")->count(), 0);
    QCOMPARE(w.label("Label5_0")->text(), QStringLiteral("00:00:00"));
    QCOMPARE(w.list("List2")->currentRow(), -1);  // no order highlighted

    months->setCurrentRow(1);
    QCOMPARE(w.windowTitle(), QStringLiteral("月別起動履歴　-　2602使用時間順"));
    QCOMPARE(w.list("List1")->count(), 5);
    QCOMPARE(w.list("List1")->item(0)->text().left(4), QStringLiteral("   3"));  // 4800 s
    QCOMPARE(w.list("List1")->item(1)->text().left(4), QStringLiteral("   5"));  // 4200 s, the later of two
    QCOMPARE(w.label("Label5_1")->text(), QStringLiteral("5"));
    shot(&w, QStringLiteral("kidou_2602"));

    // Another order is remembered; another month keeps it.
    w.list("List2")->setCurrentRow(4);
    QCOMPARE(m_settei[4], 4);
    QCOMPARE(w.windowTitle(), QStringLiteral("月別起動履歴　-　2602Esc回数順"));
    QVERIFY(w.list("List1")->item(4)->text().endsWith(QStringLiteral("    -")));
    // A month file that went away: an empty month and the message.
    fs::remove(folder() / kLaunchLogFolder / "2601Boot.txt");
    months->setCurrentRow(2);
    QCOMPARE(w.windowTitle(), QStringLiteral("月別起動履歴　-　2601Esc回数順"));
    QCOMPARE(lastMessage(), QStringLiteral("ファイルを読み込めませんでした。"));
    QCOMPARE(w.list("List1")->count(), 0);
    QCOMPARE(w.label("Label5_1")->text(), QStringLiteral("0"));
    months->setCurrentRow(1);

    // A row click hands the focus to the order list; Space then closes.
    QListWidget* rows = w.list("List1");
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(0)).center());
    QVERIFY(w.list("List2")->hasFocus());
    QTest::keyClick(w.list("List2"), Qt::Key_Space);
    QVERIFY(!w.isVisible());
  }

  void enterClosesAndBadOrderListsNothing() {
    writeLogFile(kLaunchLogFolder, "2603Boot.txt", monthLines(3));
    m_settei[4] = 8;
    frmKidou w(nullptr, folder(), m_settei.data(), kToday);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.list("List1")->count(), 0);
    QCOMPARE(w.label("Label5_1")->text(), QStringLiteral("3"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    w.list("List2")->setCurrentRow(0);
    QCOMPARE(w.list("List1")->count(), 3);
    QCOMPARE(m_settei[4], 1);
    w.list("List4")->setFocus();
    QTest::keyClick(w.list("List4"), Qt::Key_Return);
    QVERIFY(!w.isVisible());
  }
};

QTEST_MAIN(TstFrmKidou)
#include "tst_frmKidou.moc"
