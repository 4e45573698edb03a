// The heavy-user window: keys before and after the load, the progress marks,
// closing mid-load, Esc. Set YOMI_SHOTS to a folder to save a picture.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "MainWindowHome.h"
#include "Shots.h"
#include "common/FileRead.h"
#include "platform/Fonts.h"
#include "platform/TestSeams.h"
#include "platform/Widgets.h"
#include "results/DayFiles.h"
#include "results/frmHeavy.h"

using namespace yomi;
using yomi::test::evenRun;
using yomi::test::writeDayFile;

namespace {

// The window's "today": init writes a day file for the same date, and a finished load leaves a
// cache named 2502100.ymw.
constexpr Date kToday{2025, 2, 10};

// Header values for the window; the caption comes back in the window title with " 補足データ" added.
HeavySource source() {
  HeavySource s;
  s.caption = "基本常用語 詳細";
  s.time = "40.000";
  s.grade = "B";
  s.laps = {"4.900", "5.000", "5.100", "5.000", "5.000", "5.000", "5.000", "5.000"};
  s.lapLevels = {"SA", "SA", "SB", "SA", "SA", "SA", "SA", "SA"};
  return s;
}


}  // namespace

class TestFrmHeavy : public QObject {
  Q_OBJECT
  MainWindowHome m_home;
  std::filesystem::path dir;

 private slots:
  void initTestCase() { installProgramFonts(); }
  void init() {
    m_home.renew();
    dir = m_home.folder();
    // 31 days of runs, the last one today.
    for (int d = 1; d <= 31; ++d) {
      // Day d becomes "2501" plus the day in two digits, so d = 7 gives "250107t.txt".
      const std::string name = "2501" + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')).toStdString() + "t.txt";
      // Each January file holds a category-0 run of 38 + 0.5·d s (38.5 s on day 1, 53.5 s on day
      // 31) and a category-1 run of 20 s.
      QCOMPARE((writeDayFile(dir, name, {evenRun(0, 38.0f + static_cast<float>(d) * 0.5f), evenRun(1, 20.0f)})), std::string());
    }
    // Today's single 36.0 s run beats every January run, so it is the Best Record, and day 1's
    // 38.5 s is the 2nd Record.
    QCOMPARE(writeDayFile(dir, "250210t.txt", {evenRun(0, 36.0f)}), std::string());
  }

  void keysWorkOnlyAfterTheLoad() {
    frmHeavy w(nullptr, dir, 0, source(), kToday);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("基本常用語 詳細 補足データ"));
    // Before the load, a digit key changes neither the header nor the empty cells.
    QTest::keyClick(&w, Qt::Key_2);
    QCOMPARE(w.header(8)->text(), QStringLiteral("Best Record"));
    QCOMPARE(w.cell("lblTimeB", 1)->text(), QString());

    QTest::mouseClick(w.loadButton(), Qt::LeftButton);
    QVERIFY(w.loaded());
    QVERIFY(!w.loadButton()->isEnabled());
    QVERIFY(w.closeButton()->isEnabled());
    // 32 matches the 31 January category-0 runs plus today's run.
    QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblNo"))->text(), QStringLiteral("32"));
    QCOMPARE(w.cell("lblTimeB", 0)->text(), QStringLiteral(" 36.000"));
    for (int i = 1; i < kHeavyMarks; ++i)  // without a cache, the walk over 32 older days lights 1..19
      QCOMPARE(w.mark(i)->palette().color(QPalette::Window), bgr(static_cast<int32_t>(kHeavyMarkLit)));
    QVERIFY(std::filesystem::exists(dir / kHistoryFolder / "2502100.ymw"));
    shot(&w, QStringLiteral("heavy_loaded"));

    QTest::keyClick(w.closeButton(), Qt::Key_2);  // the focused button passes digits on
    QCOMPARE(w.header(8)->text(), QStringLiteral("2nd Record"));
    QCOMPARE(w.cell("lblTimeB", 0)->text(), QStringLiteral(" 38.500"));
    QCOMPARE(w.cell("lblJunC", 0)->text(), QStringLiteral("2"));
    // Keypad 0 selects Average 99, where the place column shows "- " instead of a place.
    QTest::keyClick(&w, Qt::Key_0, Qt::KeypadModifier);
    QCOMPARE(w.header(8)->text(), QStringLiteral("Average 99"));
    QCOMPARE(w.cell("lblJunC", 0)->text(), QStringLiteral("- "));
    QCOMPARE(w.cell("lblTimeB", 1)->palette().color(QPalette::WindowText), bgr(0x0000FF));
    // A letter key is not a view key, so the header stays on Average 99.
    QTest::keyClick(&w, Qt::Key_A);
    QCOMPARE(w.header(8)->text(), QStringLiteral("Average 99"));

    // Once the load has finished, Esc closes the dialog with Rejected.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
  }

  void closingMidLoadStopsTheLoadAndKeepsTheCache() {
    {  // a first load leaves yesterday's cache
      frmHeavy first(nullptr, dir, 0, source(), Date{2025, 2, 9});
      first.Command1_Click();
    }
    const auto old = dir / kHistoryFolder / "2502090.ymw";
    // Keep yesterday's cache bytes so the check can show that an interrupted load neither rewrites
    // nor removes them.
    const std::string bytes = readWholeFile(old);
    QVERIFY(!bytes.empty());

    frmHeavy w(nullptr, dir, 0, source(), kToday);
    w.show();
    bool escIgnored = false;
    // The hook runs inside the load at each progress mark, and acts only at mark 5.
    w.setYieldHook([&](int mark) {
      if (mark != 5) return;
      QTest::keyClick(&w, Qt::Key_Escape);  // "閉じる" is disabled: Esc does nothing
      escIgnored = w.isVisible();
      w.close();                            // the close box
    });
    // The click returns only after the load and the hook have run, so the checks below see the
    // final state.
    QTest::mouseClick(w.loadButton(), Qt::LeftButton);
    QVERIFY(escIgnored);
    QVERIFY(!w.isVisible());
    QVERIFY(!w.loaded());
    QCOMPARE(readWholeFile(old), bytes);
    // An interrupted load writes no cache for today and leaves no message.
    QVERIFY(!std::filesystem::exists(dir / kHistoryFolder / "2502100.ymw"));
    QCOMPARE(lastMessage(), QString());
  }
};

QTEST_MAIN(TestFrmHeavy)
#include "tst_frmHeavy.moc"
