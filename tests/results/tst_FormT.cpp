// The top-15 table window: its openers and placement, keys and buttons, the
// sweep, and OK leading to the run's detail. Set YOMI_SHOTS to a folder to
// save pictures of the window at sizes 1 and 4.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "MainWindowHome.h"
#include "Shots.h"
#include "WhenModal.h"
#include "common/DisplaySize.h"
#include "main/ExpectedKey.h"
#include "common/Level.h"
#include "common/Settings.h"
#include "main/MainMenu.h"
#include "main/UiCellGrid.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Fonts.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"
#include "results/FormD.h"
#include "results/FormT.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

// Eight runs of category 0, 40.0 s .. 47.0 s, and a TOP Lap 10 from them.
TimeTable eightRuns() {
  TimeTable t{};
  for (int r = 0; r < TopRows; ++r) t[r].Total = EmptyTime;
  for (int r = 0; r < 8; ++r) {
    t[r].Name = "run" + std::to_string(r);
    t[r].Total = 40.0f + r;
    t[r].Lap.fill(5.0f + 0.125f * r);
    t[r].Tasseibi = "26.12.14";
  }
  for (int i = 0; i < 5; ++i) t[RowTopLap].Lap[i] = 5.0f;
  for (int i = 0; i < 5; ++i) t[RowTopLap + 1].Lap[i] = i < 3 ? 5.0f : 5.125f;
  t[RowTopSpeed].Lap = {500, 490, 480, 0, 0, 0, 0, 1};
  return t;
}

}  // namespace

class TstFormT : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  SharedState& m_shared = m_home.shared;

  fs::path folder() const { return m_home.folder(); }
  std::unique_ptr<frmMain> start(frmMain::Hooks hooks) {
    auto w = m_home.start(std::move(hooks));
    return w;
  }

 private slots:
  void initTestCase() { installProgramFonts(); }
  void init() { m_home.renew(); }

  // The menu item, its pop-up copy and F5 in compact mode open the table from
  // the menu at the main window's corner (the last two kept on the screen).
  void openersPlaceTheTable() {
    QCOMPARE(saveTimeTable(folder(), 0, eightRuns()), std::string());
    auto w = start(standardMainHooks());
    w->show();
    QVERIFY(w->action(MenuId::mnuTopL) != nullptr);
    QCOMPARE(w->action(MenuId::mnuTopL)->shortcut(), QKeySequence(Qt::Key_F5));
    const QRect screen = w->screen()->geometry();

    struct Case {
      const char* name;
      QPoint mainAt;
      bool keepOnScreen;
      std::function<void()> open;
    };
    frmMain* m = w.get();
    const Case cases[] = {
        {"menu", {40, 30}, false, [m] { m->action(MenuId::mnuTopL)->trigger(); }},
        {"menu at the screen's edge", {screen.width() - 100, screen.height() - 100}, false,
         [m] { m->action(MenuId::mnuTopL)->trigger(); }},
        {"pop-up", {screen.width() - 100, screen.height() - 100}, true, [m] { m->action(MenuId::mnuTopLP)->trigger(); }},
        {"compact F5", {screen.width() - 100, screen.height() - 100}, true,
         [m] {
           if (!m->compactMode()) m->CompactKirikae();
           QTest::keyClick(m->Start(), Qt::Key_F5);
         }},
    };
    for (const Case& c : cases) {
      w->move(c.mainAt);
      QTest::qWait(20);
      bool seen = false;
      whenModal<QWidget>(this, [&](QWidget& modal) {
        auto* t = qobject_cast<FormT*>(&modal);
        QVERIFY2(t, c.name);
        seen = true;
        QVERIFY(w->shared().TopFromMenu);
        const MainWindowGeometry g = w->geometryForDialogs();
        WinRect want = placeAtCorner({double(g.left), double(g.top), double(g.width), double(g.height)},
                                     t->layout().clientWidth, t->layout().clientHeight);
        if (c.keepOnScreen)
          want = keepOnScreen(want, pixelsToTwips(screen.width()), pixelsToTwips(screen.height()));
        QCOMPARE(t->pos(), QPoint(px(int(want.left)), px(int(want.top))));
        QCOMPARE(t->size(), QSize(px(t->layout().clientWidth), px(t->layout().clientHeight)));
        for (int r = 0; r < kTopShown; ++r)
          for (int col = 0; col < kTopColumns; ++col) QVERIFY(t->table().cell(r, col).colour != kTopRed);
        QVERIFY(!t->sweepTimer()->isActive());
        QTest::mouseClick(t->okButton(), Qt::LeftButton);
      });
      c.open();
      QVERIFY2(seen, c.name);
      QVERIFY(!QApplication::activeModalWidget());
    }
  }

  // After a run that placed 7th: red row and sweep; OK with details on opens
  // the detail window at the table's corner over it, and both close in turn.
  void okAfterARunLeadsToTheDetail() {
    TimeTable t = eightRuns();
    struct Case {
      bool fromMenu, shousaiNashi, closeByTitleBar, detail;
    };
    const Case cases[] = {
        {false, false, false, true}, {false, true, false, false}, {true, false, false, false}, {false, false, true, false}};
    for (const Case& c : cases) {
      QCOMPARE(saveTimeTable(folder(), 0, t), std::string());
      frmMain::Hooks hooks = standardMainHooks();
      int detailOpened = 0;
      QPoint detailAt;
      hooks.windows[Opens::FormD] = [&](frmMain& m, MenuId, bool) {
        ++detailOpened;
        QCOMPARE(m.shared().ShousaiMode, ShousaiJustRun);
        QVERIFY(m.openedOver() != nullptr);
        detailAt = m.openedOver()->pos();
        auto* table = qobject_cast<FormT*>(QApplication::activeModalWidget());
        QVERIFY(table && table->isVisible());  // still open beneath
      };
      auto w = start(hooks);
      w->settings().ShousaiNashi = c.shousaiNashi;
      w->shared().TopFromMenu = c.fromMenu;
      w->shared().RankInNo = 6;
      QPoint tableAt;
      bool closed = false;
      whenModal<QWidget>(this, [&](QWidget& modal) {
        auto* table = qobject_cast<FormT*>(&modal);
        QVERIFY(table);
        tableAt = table->pos();
        QCOMPARE(table->column(ColName)->cell(6).fore == bgr(kTopRed), !c.fromMenu);
        QCOMPARE(table->sweepTimer()->isActive(), !c.fromMenu);
        if (c.closeByTitleBar)
          table->close();
        else
          QTest::mouseClick(table->okButton(), Qt::LeftButton);
        closed = !table->isVisible();
      });
      hooks.windows.at(Opens::FormT)(*w, MenuId::None, false);
      QVERIFY(closed);
      QCOMPARE(detailOpened, c.detail ? 1 : 0);
      if (c.detail) QCOMPARE(detailAt, tableAt);
    }
  }

  // A whole run through the main window that places 7th: the table opens
  // with the new row red, and OK shows the run's detail at the table's corner.
  void runPlacedSeventhOpensTheTableThenTheDetail() {
    TimeTable t{};
    for (int r = 0; r < TopRows; ++r) t[r].Total = EmptyTime;
    for (int r = 0; r < 6; ++r) {  // six runs no test can beat
      t[r].Name = "fast" + std::to_string(r);
      t[r].Total = 0.001f * static_cast<float>(r + 1);
      t[r].Lap.fill(0.0001f);
      t[r].Tasseibi = "26.12.14";
    }
    QCOMPARE(saveTimeTable(folder(), 0, t), std::string());
    frmMain::Hooks hooks = standardMainHooks();
    hooks.resultDialog = [](frmMain&, const ResultDialogData&) { return std::string("テスト"); };
    QPoint detailAt, tableAt;
    int detailOpened = 0;
    auto w = start(hooks);
    w->show();
    w->action(MenuId::mnu0)->trigger();  // no countdown
    QTest::mouseClick(w->Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->engine().phase(), RunPhase::Running, 3000);
    bool tableSeen = false;
    whenModal<QWidget>(this, [&](QWidget& modal) {
      auto* table = qobject_cast<FormT*>(&modal);
      QVERIFY(table);
      tableSeen = true;
      tableAt = table->frameGeometry().topLeft();
      QCOMPARE(table->table().cell(6, ColName).text, std::string("テスト"));
      QCOMPARE(table->table().cell(6, ColRank).colour, kTopRed);
      QVERIFY(table->sweepTimer()->isActive());
      shot(table, QStringLiteral("FormT_after_run"));
      // The detail window of the run, over the table at its corner.
      whenModal<QWidget>(
          this,
          [&](QWidget& detail) {
            auto* d = qobject_cast<FormD*>(&detail);
            QVERIFY(d);
            ++detailOpened;
            detailAt = d->frameGeometry().topLeft();
            const bool beneath = table->isVisible();
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            QVERIFY(beneath);  // the table stays open beneath
          },
          table);
      QTest::mouseClick(table->okButton(), Qt::LeftButton);
    });
    typeWholeRun(*w);
    QVERIFY(tableSeen);
    QCOMPARE(detailOpened, 1);
    QCOMPARE(detailAt, tableAt);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w->engine().phase(), RunPhase::Ready);
    QCOMPARE(w->shared().ShousaiMode, ShousaiLast);  // the detail window set it back
  }

  void keysButtonsAndCells() {
    FormT::Options o;
    o.TopFromMenu = false;
    o.RankInNo = 2;
    FormT t(nullptr, eightRuns(), o);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QCOMPARE(t.focusWidget(), t.okButton());

    // Cells mirror the table: text, tool tip, underline, place.
    UiCellGrid* lap1 = t.column(ColLap1);
    QCOMPARE(lap1->cell(0).text, QStringLiteral("5.0"));
    QCOMPARE(lap1->cell(0).toolTip, QStringLiteral("5.000"));
    QVERIFY(lap1->cell(0).underline);
    QVERIFY(lap1->cell(1).underline);
    QVERIFY(!lap1->cell(2).underline);
    const TwipRect c0 = t.layout().cell0[ColLap1];
    QCOMPARE(lap1->cell(3).rect, pxRect(c0.left, c0.top + 3 * t.layout().pitch, c0.width, c0.height));
    QCOMPARE(t.column(ColTime)->cell(0).toolTip, QStringLiteral("40.000"));

    // F1 with the focus on OK: speed view; the [F1] button back, focus to OK.
    QTest::keyClick(t.okButton(), Qt::Key_F1);
    QCOMPARE(t.label("Label6_2")->text(), QStringLiteral("Speed"));
    QCOMPARE(t.column(ColTime)->cell(0).text, QStringLiteral("420.0"));
    QTest::mouseClick(t.button(2), Qt::LeftButton);
    QCOMPARE(t.label("Label6_2")->text(), QStringLiteral("Time"));
    QCOMPARE(t.focusWidget(), t.okButton());

    // F2 and its button move through the lists; F3 switches to levels; the
    // [F3] button hides on First Speed 10.
    QTest::keyClick(t.okButton(), Qt::Key_F2);
    QCOMPARE(t.label("Label4_1")->text(), QStringLiteral("Top Speed 10"));
    QCOMPARE(t.entry(0)->text(), QStringLiteral("500.0"));
    QTest::mouseClick(t.button(4), Qt::LeftButton);
    QCOMPARE(t.entry(0)->text(), qs(GetLevel(16800.0f / 500).LevelStr));
    QCOMPARE(t.focusWidget(), t.okButton());
    QTest::mouseClick(t.button(3), Qt::LeftButton);
    QTest::keyClick(t.okButton(), Qt::Key_F2);
    QCOMPARE(t.label("Label4_1")->text(), QStringLiteral("First Speed 10"));
    QVERIFY(!t.button(4)->isVisible());
    QVERIFY(!t.label("Label15")->isVisible());
    QCOMPARE(t.button(3)->toolTip(), QStringLiteral("表示切替"));

    // The sweep ends with the whole row red.
    QTRY_VERIFY_WITH_TIMEOUT(!t.sweepTimer()->isActive(), 5000);
    for (int c = 0; c < kTopColumns; ++c) QCOMPARE(t.column(c)->cell(2).fore, bgr(kTopRed));
  }

  void picturesAtSizesOneAndFour() {
    if (qEnvironmentVariable("YOMI_SHOTS").isEmpty()) QSKIP("YOMI_SHOTS not set");
    for (int size : {1, 4}) {
      for (bool fromMenu : {true, false}) {
        FormT::Options o;
        o.gamenSize = size;
        o.WakuH = 300;
        o.TopFromMenu = fromMenu;
        o.RankInNo = 6;
        FormT t(nullptr, eightRuns(), o);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        if (!fromMenu) QTest::qWait(650);  // mid-sweep
        shot(&t, QStringLiteral("FormT_size%1_%2").arg(size).arg(fromMenu ? "menu" : "run"));
      }
    }
  }
};

QTEST_MAIN(TstFormT)
#include "tst_FormT.moc"
