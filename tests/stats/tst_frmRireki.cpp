// The practice record window: opening from the main window, paging by key and
// button, focus, tooltips, closing. Set YOMI_SHOTS to a folder for pictures.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "MainWindowHome.h"
#include "Shots.h"
#include "WhenModal.h"
#include "common/PastDay.h"
#include "main/MainMenu.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Fonts.h"
#include "platform/Widgets.h"
#include "stats/frmRireki.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

// Two and a half pages of days; category 0 took first place on days 2 and 20.
PastTable sampleTable() {
  // Days 0 to 39 take dates from 10 to 27 in turn, so the date texts repeat. Category 0's best
  // time grows by 0.5 s per day. Every third day, starting at day 0, also has one category-2 run
  // of 90.125 s.
  PastTable t{};
  for (int i = 0; i < 40; ++i) {
    PastDay& d = t[static_cast<size_t>(i)];
    d.Hiduke = "26.02." + std::to_string(10 + i % 18);
    d.BestTime[0] = 45.5f + static_cast<float>(i) * 0.5f;
    d.RunCount[0] = 3 + i % 4;
    if (i % 3 == 0) {
      d.BestTime[2] = 90.125f;
      d.RunCount[2] = 1;
    }
  }
  t[2].TopFlag[0] = -1;
  t[20].TopFlag[0] = -1;
  return t;
}

}  // namespace

class TstFrmRireki : public QObject {
  Q_OBJECT

  MainWindowHome m_home;
  // Declared after m_home, so it binds to the already constructed shared state.
  SharedState& m_shared = m_home.shared;
  fs::path folder() const { return m_home.folder(); }

 private slots:
  void initTestCase() { installProgramFonts(); }
  // Each test starts from a fresh home folder and state.
  void init() { m_home.renew(); }

  // The menu opens the window at the main window's top-left corner. The pop-up item and F7 in the
  // compact mode instead keep the whole window on the screen, here at least 33 pixels above its
  // bottom edge.
  void opensAtTheMainWindowsCorner() {
    QCOMPARE(savePastTable(folder(), sampleTable()), std::string());
    const auto main = m_home.startShown(standardMainHooks());
    QVERIFY(main);
    frmMain& m = *main;
    const QSize screen = m.screen()->geometry().size();
    struct Open {
      const char* how;
      std::function<void()> open;
      bool kept;
    };
    const Open opens[] = {
        {"menu", [&] { m.action(MenuId::mnuRenJisseki)->trigger(); }, false},
        {"pop-up", [&] { m.action(MenuId::mnuRenJissekiP)->trigger(); }, true},
        {"compact F7",
         [&] {
           // The first trigger switches to the compact mode for the F7 press; the second switches
           // back so the next opening starts from the normal mode.
           m.action(MenuId::mnuNormal)->trigger();
           QTest::keyClick(m.Start(), Qt::Key_F7);
           m.action(MenuId::mnuNormal)->trigger();
         },
         true},
    };
    for (const Open& o : opens) {
      // Near the screen's bottom right corner, so keeping on the screen shows.
      m.move(screen.width() - 300, screen.height() - 200);
      QPoint at;
      QSize size;
      const bool shown = checkOpened<frmRireki>(this, o.open, [&](frmRireki& w) {
        at = w.frameGeometry().topLeft();
        size = w.size();
      });
      QVERIFY2(shown, o.how);
      // The expected client size comes from the same layout function, fed with the main window's
      // size and WakuW and WakuH.
      const RirekiLayout l = rirekiLayout(m.gamenSize(), m_shared.WakuW, m_shared.WakuH);
      QCOMPARE(size, QSize(px(l.clientWidth), px(l.clientHeight)));
      if (o.kept) {
        QVERIFY2(at.x() + size.width() <= screen.width(), o.how);
        QVERIFY2(at.y() + size.height() <= screen.height() - 33, o.how);
      } else {
        QCOMPARE(at, m.frameGeometry().topLeft());
      }
    }
  }

  void pagingByKeysAndButtons() {
    QCOMPARE(savePastTable(folder(), sampleTable()), std::string());
    frmRireki w(nullptr, folder(), 4, 0, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    shot(&w, QStringLiteral("rireki_size4_page1"));
    const auto counter = [&] { return w.label("lblBunshi0")->text() + "/" + w.label("lblBunshi1")->text(); };
    // With 15 days a page, 40 days make three pages: page 2 starts at day 15 and page 3 at day 30.
    QCOMPARE(counter(), QStringLiteral("1/3"));
    QCOMPARE(w.label("Label12")->text(), QStringLiteral("40"));
    QCOMPARE(w.label("lblTime0_2")->palette().color(QPalette::WindowText), bgr(0xFF));
    // Day 2's category-0 top flag shows its star, but category 1 has no star and no time on that
    // day.
    QVERIFY(w.label("lblHoshi2_0")->isVisibleTo(&w));
    QVERIFY(!w.label("lblHoshi2_1")->isVisibleTo(&w));
    QCOMPARE(w.label("lblTime2_1")->text(), QStringLiteral("-"));
    for (int b = 0; b < 4; ++b) QVERIFY(!w.cmdKuri(b)->toolTip().isEmpty());
    QCOMPARE(w.cmdKuri(1)->toolTip(), QStringLiteral("ひとつ前の実績へ [F2]"));

    struct Step {
      const char* what;
      std::function<void()> act;
      QString counter;
      QString firstDate;
      std::array<bool, 4> enabled;
    };
    const QString d15 = QString::fromStdString(sampleTable()[15].Hiduke);
    const QString d30 = QString::fromStdString(sampleTable()[30].Hiduke);
    const QString d0 = QString::fromStdString(sampleTable()[0].Hiduke);
    // F1 and the first button go to the oldest page, F2 one page older, F3 one page newer, and F4
    // to the newest. A Shift held with F2 still pages. On the first page only the older-going
    // buttons are enabled; on the last page only the newer-going ones are.
    const Step steps[] = {
        {"F3 on page 1 refused", [&] { QTest::keyClick(w.cmdKuri(0), Qt::Key_F3); }, "1/3", d0, {1, 1, 0, 0}},
        {"F2", [&] { QTest::keyClick(&w, Qt::Key_F2, Qt::ShiftModifier); }, "2/3", d15, {1, 1, 1, 1}},
        {"F1", [&] { QTest::keyClick(&w, Qt::Key_F1); }, "3/3", d30, {0, 0, 1, 1}},
        {"F1 again", [&] { QTest::keyClick(&w, Qt::Key_F1); }, "3/3", d30, {0, 0, 1, 1}},
        {"newer button", [&] { QTest::mouseClick(w.cmdKuri(2), Qt::LeftButton); }, "2/3", d15, {1, 1, 1, 1}},
        {"F4", [&] { QTest::keyClick(&w, Qt::Key_F4); }, "1/3", d0, {1, 1, 0, 0}},
        {"oldest button", [&] { QTest::mouseClick(w.cmdKuri(0), Qt::LeftButton); }, "3/3", d30, {0, 0, 1, 1}},
    };
    for (const Step& s : steps) {
      s.act();
      QVERIFY2(counter() == s.counter, s.what);
      QVERIFY2(w.label("lblDate0")->text() == s.firstDate, s.what);
      for (int b = 0; b < 4; ++b) QVERIFY2(w.cmdKuri(b)->isEnabled() == s.enabled[static_cast<size_t>(b)], s.what);
      // After each accepted or refused step the focus must be on OK.
      QVERIFY2(w.Command1()->hasFocus(), s.what);
    }
    shot(&w, QStringLiteral("rireki_size4_page3"));
    // Page 3 shows days 30..39 and "-" below.
    QCOMPARE(w.label("lblDate10")->text(), QStringLiteral("-"));
    // A refused key leaves the focus where it is; another key gives it to OK.
    w.cmdKuri(2)->setFocus();
    // F2 is refused on the last page, so the focus stays on the newer button. The plain key A is
    // not a paging key, and it still moves the focus to OK.
    QTest::keyClick(w.cmdKuri(2), Qt::Key_F2);
    QVERIFY(w.cmdKuri(2)->hasFocus());
    QTest::keyClick(w.cmdKuri(2), Qt::Key_A);
    QVERIFY(w.Command1()->hasFocus());
    QTest::mouseClick(w.Command1(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
  }

  // With no saved table, the constructor itself creates the file, and the window shows page 1 of 0
  // with every total at 0 and no paging possible.
  void emptyRecordAndCloseBox() {
    frmRireki w(nullptr, folder(), 1, 0, 300);
    QVERIFY(fs::exists(folder() / PastFileName));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.label("lblBunshi0")->text(), QStringLiteral("1"));
    QCOMPARE(w.label("lblBunshi1")->text(), QStringLiteral("0"));
    for (const char* total : {"Label12", "Label11", "Label13", "Label14", "Label15", "Label2"})
      QCOMPARE(w.label(total)->text(), QStringLiteral("0"));
    for (int b = 0; b < 4; ++b) QVERIFY(!w.cmdKuri(b)->isEnabled());
    QVERIFY(!w.label("lblHoshi0_0")->isVisibleTo(&w));
    QTest::keyClick(&w, Qt::Key_F1);  // refused: nothing changes
    QCOMPARE(w.label("lblBunshi0")->text(), QStringLiteral("1"));
    w.close();
    QVERIFY(!w.isVisible());
  }

  void screenshotsAtSizeOne() {
    QCOMPARE(savePastTable(folder(), sampleTable()), std::string());
    frmRireki w(nullptr, folder(), 1, 0, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Level below 76 s sits 30 twips lower at size 1.
    QCOMPARE(w.label("lblLebel0_0")->y(), px(w.layout().rowTop(0) + 30));
    QCOMPARE(w.label("lblLebel2_0")->y(), px(w.layout().rowTop(0)));
    shot(&w, QStringLiteral("rireki_size1_page1"));
    QTest::keyClick(&w, Qt::Key_F2);
    shot(&w, QStringLiteral("rireki_size1_page2"));
  }
};

QTEST_MAIN(TstFrmRireki)
#include "tst_frmRireki.moc"
