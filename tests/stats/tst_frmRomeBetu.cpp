// The per-kana statistics window: opened from the main window's menu, its
// buttons, keys and the file it leaves behind.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "MainWindowHome.h"
#include "WhenModal.h"
#include "common/Bptn.h"
#include "common/DisplaySize.h"
#include "common/TimeFile.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Widgets.h"
#include "stats/UiStatBar.h"
#include "stats/frmRomeBetu.h"

using namespace yomi;
namespace fs = std::filesystem;

// Drives the per-kana statistics window from a home folder that is renewed before each test. Time
// tables or a kana file are written into that folder first. The window is then opened from a
// started main window's menu or built directly with a size, a category and the folder. checkOpened
// fires a trigger and runs the assertions on the window that opens. Checks read the window's
// buttons, labels and bars through its accessors, and the menu test also looks at the log file
// left in the folder.
class TstFrmRomeBetu : public QObject {
  Q_OBJECT

  MainWindowHome m_home;
  // Every file the tests write or expect goes through this folder.
  fs::path folder() const { return m_home.folder(); }

 private slots:
  // Qt Test calls init before every test function, so each one starts from a freshly renewed home.
  void init() { m_home.renew(); }

  void theMenuItemOpensItAtTheMainWindowsCornerWithItsSize() {
    // A top table with a run enables the item.
    for (int k = 0; k < 4; ++k) {
      // The table is value-initialised, so only the first record's total and first lap are set;
      // that is enough to enable the menu item.
      TimeTable t{};
      t[0].Total = 50;
      t[0].Lap[0] = 6;
      // saveTimeTable returns an empty string when it succeeds, which is what the comparison
      // requires.
      QCOMPARE(saveTimeTable(folder(), k, t), std::string());
    }
    const auto main = m_home.start(standardMainHooks());
    frmMain& m = *main;
    m.show();
    // The fourth title is worded differently from the other three, so each category is compared
    // with its own string.
    const QString titles[] = {QStringLiteral("かな別成績 〔 基本常用語 〕"), QStringLiteral("かな別成績 〔 カタカナ語 〕"),
                              QStringLiteral("かな別成績 〔 漢　字 〕"),
                              QStringLiteral("かな字別成績 〔 慣用句・ことわざ 〕")};
    const MenuId kategori[] = {MenuId::mnuKisoJouyou, MenuId::mnuKakuchouA, MenuId::mnuKakuchouH,
                               MenuId::mnuKakuchouO};
    // Sizes 1 and 4 give two different scale factors, so placement and size are checked at both.
    for (int size : {1, 4}) {
      m.action(sizeItem(size))->trigger();
      for (int k = 0; k < 4; ++k) {
        m.action(kategori[k])->trigger();
        QAction* item = m.action(MenuId::mnuRom);
        QVERIFY(item && item->isEnabled());
        // The expected size comes from the main window's dialog geometry in design units,
        // converted with px. It is read after the size item has taken effect.
        const MainWindowGeometry g = m.geometryForDialogs();
        // checkOpened's result must be true, so the window has to open and pass every check.
        QVERIFY(checkOpened<frmRomeBetu>(this, [item] { item->trigger(); }, [&](frmRomeBetu& w) {
          QCOMPARE(w.windowTitle(), titles[k]);
          QCOMPARE(w.geometry().topLeft(), m.geometry().topLeft());
          QCOMPARE(w.size(), QSize(px(g.width), px(g.height)));
          // The focus starts on Command1, the button that the later tests expect to keep it.
          QCOMPARE(w.focusWidget(), w.button(RomeButton::Command1));
        }));
      }
    }
    // After eight openings the log file exists but is still empty.
    QVERIFY(fs::exists(folder() / "BptnKTWK.log"));
    QCOMPARE(fs::file_size(folder() / "BptnKTWK.log"), uintmax_t{0});
  }

  // Only slots 0 and 45 have samples, and slot 45 is both the slowest and the only one with a
  // miss. This sets the scale of the bars in both views.
  void buttonsSwitchPageAndViewAndOkHoldsTheFocus() {
    BptnFile f;
    f.Kana[0].Time[0] = 0.3f;
    f.Kana[45].Time[0] = 0.6f;
    f.Kana[45].Miss[0] = 0.2f;
    QCOMPARE(saveBptnFile(folder(), 1, f), std::string());
    // Size 4, category 1, read from the file just saved.
    frmRomeBetu w(nullptr, 4, 1, folder());
    w.show();
    auto enabled = [&] {
      return QList<bool>{w.button(RomeButton::Page1)->isEnabled(), w.button(RomeButton::Page2)->isEnabled(),
                         w.button(RomeButton::Command3)->isEnabled(), w.button(RomeButton::Command2)->isEnabled()};
    };
    auto red = [&](int i) { return w.Label1(i)->palette().color(QPalette::WindowText) == bgr(kStatRed); };
    // The order is Page1, Page2, Command3, Command2: on the first page Page1 is off, and in the
    // time view Command3 is off.
    QCOMPARE(enabled(), (QList<bool>{false, true, false, true}));
    QVERIFY(red(0) && !red(1) && !red(2));
    QCOMPARE(w.lblRomaji(5)->text(), QStringLiteral("カ"));
    QCOMPARE(w.lblRTime(0)->text(), QStringLiteral("0.300"));
    // Bar width is 885 design units times the time over the largest time: 885 × 0.3 / 0.6 = 442.5,
    // which the +0.5 rounds to 443.
    QCOMPARE(w.speGraph(0)->barWidth(), px(static_cast<int>(885.0 * 0.3 / 0.6 + 0.5)));

    // Page 2 moves the red marker from label 0 to label 1 and hides the rows past the end, such as
    // row 8.
    QTest::mouseClick(w.button(RomeButton::Page2), Qt::LeftButton);
    QCOMPARE(enabled(), (QList<bool>{true, false, false, true}));
    QVERIFY(!red(0) && red(1) && !red(2));
    QCOMPARE(w.lblRomaji(5)->text(), QStringLiteral("ワ"));
    QVERIFY(!w.lblRomaji(8)->isVisible());
    QCOMPARE(w.speGraph(5)->barWidth(), px(885));
    // A button click must not take the focus away from Command1.
    QCOMPARE(w.focusWidget(), w.button(RomeButton::Command1));

    // Command2 switches to the miss figures, so the one kana with a miss gets the full-width bar,
    // drawn red.
    QTest::mouseClick(w.button(RomeButton::Command2), Qt::LeftButton);
    QCOMPARE(enabled(), (QList<bool>{true, false, true, false}));
    QVERIFY(!red(0) && red(1) && red(2));
    QCOMPARE(w.lblRTime(5)->text(), QStringLiteral("0.200"));
    QCOMPARE(w.speGraph(5)->fill(), bgr(kStatRed));
    QCOMPARE(w.focusWidget(), w.button(RomeButton::Command1));

    QTest::mouseClick(w.button(RomeButton::Page1), Qt::LeftButton);
    QCOMPARE(enabled(), (QList<bool>{false, true, true, false}));
    QVERIFY(red(0) && !red(1) && red(2));
    // Slot 0 has no misses, so its row reads 0.000 in the ordinary button-text colour.
    QCOMPARE(w.lblRTime(0)->text(), QStringLiteral("0.000"));
    QCOMPARE(w.lblRTime(0)->palette().color(QPalette::WindowText), w.palette().color(QPalette::ButtonText));

    // Command3 restores the times. Slot 1 has no samples, so its tooltip counts 0 and its label is
    // grey.
    QTest::mouseClick(w.button(RomeButton::Command3), Qt::LeftButton);
    QCOMPARE(enabled(), (QList<bool>{false, true, false, true}));
    QVERIFY(red(0) && !red(1) && !red(2));
    QCOMPARE(w.lblRTime(0)->text(), QStringLiteral("0.300"));
    QCOMPARE(w.lblRomaji(1)->toolTip(), QStringLiteral("サンプル数　0"));
    QCOMPARE(w.lblRomaji(1)->palette().color(QPalette::WindowText), bgr(kStatGrey));
  }

  // Return and Space each close the window from whatever widget holds the focus, even after a
  // click on Page2.
  void enterAndSpaceClose() {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
      frmRomeBetu w(nullptr, 5, 0, folder());
      bool closed = false;
      // The flag is set from QDialog::finished, so the close is seen without polling.
      connect(&w, &QDialog::finished, [&] { closed = true; });
      w.show();
      // Waits until the window is exposed so that the click and the key reach a shown window.
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      QTest::mouseClick(w.button(RomeButton::Page2), Qt::LeftButton);
      QTest::keyClick(QApplication::focusWidget(), key);
      QVERIFY(closed);
    }
  }
};

QTEST_MAIN(TstFrmRomeBetu)
#include "tst_frmRomeBetu.moc"
