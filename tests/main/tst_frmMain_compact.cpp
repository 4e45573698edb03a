// Compact mode of the main window on the offscreen platform: the switch both
// ways, the compact layout at every display size, start-up in compact mode and
// a run with its countdown letter, miss box and lap squares.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "MainWindowHome.h"
#include "common/DisplaySize.h"
#include "common/History.h"
#include "common/LaunchLog.h"
#include "common/Settings.h"
#include "main/CompactLayout.h"
#include "main/MainView.h"
#include "main/Startup.h"
#include "main/Top99.h"
#include "main/UiCellGrid.h"
#include "ExpectedKey.h"
#include "main/frmMain.h"
#include "platform/Widgets.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

QRect toPx(const TwipRect& r) { return pxRect(r.left, r.top, r.width, r.height); }

// The expected key of the run as a synthetic key event (no scan code: the
// window maps the Qt key back onto the JIS keyboard).
const MenuId kMenuBar[] = {MenuId::mnuFile,   MenuId::mnuTrial,  MenuId::mnuMokuhyou, MenuId::mnuShousai,
                           MenuId::mnuOption, MenuId::mnuSekai, MenuId::mnuHelp};
const MenuId kViewers[] = {MenuId::mnuZenrireki, MenuId::mnuKidou, MenuId::mnuZenkoku};

}  // namespace

class TstFrmMainCompact : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  SharedState& m_shared = m_home.shared;
  int m_opened = 0;  // windows opened through the hooks

  fs::path folder() const { return m_home.folder(); }

  std::unique_ptr<frmMain> start(frmMain::Hooks hooks = {}) {
    // The windows of the items that the size and the mode grey out or hide.
    for (Opens o : {Opens::frmAllRireki, Opens::frmKidou, Opens::frmWebrkg, Opens::frmNigate, Opens::FormT,
                    Opens::FormD, Opens::RankingSite})
      if (!hooks.windows.count(o)) hooks.windows[o] = [this](frmMain&, MenuId, bool) { ++m_opened; };
    auto w = m_home.start(std::move(hooks));
    (void)QTest::qWaitForWindowActive(w.get());  // shortcuts act in the active window
    return w;
  }

  // What the compact layout of the window's display size puts where.
  static void verifyCompactGeometry(frmMain& w) {
    const TwipRect lamp = w.layout().Indicator[0];
    const CompactLayout c = compactLayout(w.gamenSize(), lamp.width, lamp.height, w.shared().WakuH);
    QCOMPARE(w.Picture1()->geometry(), toPx(c.strip));
    QVERIFY(w.Picture1()->isVisible());
    for (int i = 0; i < 15; ++i) QCOMPARE(w.lblBig()->cell(i).rect, toPx(c.letters[static_cast<size_t>(i)]));
    QCOMPARE(w.label("KeikaTime")->geometry(), toPx(c.clock));
    QCOMPARE(w.Start()->geometry(), toPx(c.ready));
    QCOMPARE(w.lblBack()->geometry(), toPx(c.missBox));
    for (int i = 0; i < 20; ++i) QCOMPARE(w.Indicator()->cell(i).rect, toPx(c.lamps[static_cast<size_t>(i)]));
    for (int j = 0; j < 8; ++j) QCOMPARE(w.speSuii()->cell(j).rect, toPx(c.lapSquares[static_cast<size_t>(j)]));
    QCOMPARE(w.clientArea()->size(), QSize(px(c.outerWidth - w.shared().WakuW), px(c.outerHeight)));
    for (QWidget* shown : std::initializer_list<QWidget*>{w.Indicator(), w.speSuii(), w.lblBack(), w.label("KeikaTime"),
                                                          w.Start()})
      QVERIFY(shown->isVisible());
    for (const char* hidden : {"Label3", "Label7", "Label8", "lblMissNo", "Label5"})
      QVERIFY2(!w.label(hidden)->isVisible(), hidden);
    QCOMPARE(w.Start()->text(), QStringLiteral("ready"));
    QVERIFY(!w.Start()->font().bold());
    QVERIFY(!w.label("KeikaTime")->font().bold());
    QCOMPARE(w.label("KeikaTime")->frameShape(), QFrame::NoFrame);
    QCOMPARE(w.lblBig()->cell(0).fore, bgr(ColourCountdownLetter));
    QVERIFY(!w.menuBar()->isVisible());
  }

 private slots:
  void init() {
    m_home.renew();
    m_opened = 0;
  }

  void switchingBothWays() {
    std::ofstream(folder() / kRankingFile) << "";  // shows 全国ランキング
    auto w = start();
    w->action(sizeItem(5))->trigger();
    for (MenuId v : kViewers) QVERIFY(!w->action(v)->isEnabled());
    // Something a return to READY would clear.
    w->label("Label10")->setText(QStringLiteral("ZS"));

    w->action(MenuId::mnuNormal)->trigger();
    QVERIFY(w->compactMode());
    QCOMPARE(w->label("Label10")->text(), QStringLiteral("ZS"));
    for (MenuId m : kMenuBar) QVERIFY(!w->action(m)->isVisible());
    for (MenuId p : {MenuId::mnudd, MenuId::mnuee, MenuId::mnuShousaiP, MenuId::mnuSizeP, MenuId::mnucc})
      QVERIFY(w->action(p)->isVisible());
    QVERIFY(w->action(MenuId::mnuPointP5)->isChecked());
    QCOMPARE(w->action(MenuId::mnuNormal)->text(), QStringLiteral("通常モード(&N)              F2"));
    // The menu bar's shortcuts do not act in compact mode.
    QTest::keyClick(w->Start(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_opened, 0);

    // The compact size menu: size 4 brings the viewers back, size 5 greys them again.
    w->action(MenuId::mnuPointP4)->trigger();
    QCOMPARE(w->gamenSize(), 4);
    for (MenuId v : kViewers) QVERIFY(w->action(v)->isEnabled());
    w->action(MenuId::mnuPointP5)->trigger();
    for (MenuId v : kViewers) QVERIFY(!w->action(v)->isEnabled());

    // A run with a miss leaves cells in the miss box; Esc goes back to READY.
    w->action(MenuId::mnu0)->trigger();
    QTest::mouseClick(w->Start(), Qt::LeftButton);
    QTRY_COMPARE(w->engine().phase(), RunPhase::Running);
    QTest::keyClick(w->clientArea(), expectedKey(*w).key == Qt::Key_Q ? Qt::Key_W : Qt::Key_Q);
    QTest::keyClick(w->clientArea(), Qt::Key_Escape);
    QVERIFY(w->Start()->isEnabled());

    // Back to normal mode with F2 on READY, at size 5.
    QTest::keyClick(w->Start(), Qt::Key_F2);
    QVERIFY(!w->compactMode());
    QVERIFY(w->menuBar()->isVisible());
    for (MenuId m : kMenuBar) QVERIFY(w->action(m)->isVisible());
    QVERIFY(!w->action(MenuId::mnudd)->isVisible());
    QVERIFY(w->action(sizeItem(5))->isChecked());
    for (MenuId v : kViewers) QVERIFY(!w->action(v)->isEnabled());
    QVERIFY(!w->Picture1()->isVisible());
    QVERIFY(!w->lblBack()->isVisible());
    QVERIFY(!w->speSuii()->isVisible());
    QCOMPARE(w->Start()->text(), QStringLiteral("READY"));
    QVERIFY(w->Start()->font().bold());
    QVERIFY(w->label("KeikaTime")->font().bold());
    QCOMPARE(w->label("KeikaTime")->frameShape(), QFrame::Box);
    const MainLayout& l = w->layout();
    QCOMPARE(w->clientArea()->size(), QSize(px(l.client.width), px(l.client.height)));
    QCOMPARE(w->Start()->geometry(), toPx(l.Start.r));
    const QColor kategoriIro = bgr(readyColours(w->shared().KategoriNo, w->settings()).kategoriIro);
    for (int p = 0; p < 280; ++p) {
      const UiCellGrid::Cell& cell = w->lblMoji()->cell(p);
      QCOMPARE(cell.back, kategoriIro);
      QVERIFY(cell.visible);
      QCOMPARE(cell.rect, toPx(l.lblMoji[static_cast<size_t>(p)]));
    }
    // The menu bar's shortcuts act again.
    QTest::keyClick(w->Start(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(m_opened, 1);
  }

  void compactGeometryAtEverySize() {
    auto w = start();
    QTest::keyClick(w->Start(), Qt::Key_F2, Qt::ShiftModifier);
    QVERIFY(w->compactMode());
    for (int size = 1; size <= 5; ++size) {
      w->action(static_cast<MenuId>(static_cast<int>(MenuId::mnuPointP1) + size - 1))->trigger();
      QCOMPARE(w->gamenSize(), size);
      verifyCompactGeometry(*w);
      // Every return to READY lays the compact window out again.
      w->ReadyJunbi();
      verifyCompactGeometry(*w);
    }
  }

  void startsInTheSavedMode() {
    Settings s;
    s.Settei[CompactMode] = 1;
    s.Settei[GamenSize] = 2;
    s.Settei[KeikaTimeOff] = 1;
    QVERIFY(saveSettings(folder(), s).empty());
    auto w = start();
    QVERIFY(w->compactMode());
    verifyCompactGeometry(*w);
    // The clock switched off shows no text in compact mode either.
    const QPalette clock = w->label("KeikaTime")->palette();
    QCOMPARE(clock.color(QPalette::WindowText), bgr(SysButtonFace));
    QCOMPARE(clock.color(QPalette::Window), bgr(SysButtonFace));
    for (MenuId m : kMenuBar) QVERIFY(!w->action(m)->isVisible());
    w->close();
    QCOMPARE(loadSettings(folder()).settings.Settei[CompactMode], 1);
  }

  void staleTemporariesGoInEitherSavedMode_data() {
    QTest::addColumn<int>("compact");
    QTest::newRow("normal mode") << 0;
    QTest::newRow("compact mode") << 1;
  }
  // Once the window is up, start-up removes the temporaries its writers left
  // in the day, month and top-99 folders, whichever mode the window starts in.
  void staleTemporariesGoInEitherSavedMode() {
    QFETCH(int, compact);
    Settings s;
    s.Settei[CompactMode] = compact;
    QVERIFY(saveSettings(folder(), s).empty());
    const fs::path stale[] = {fs::path(kHistoryFolder) / "261214t.txt.tmpAb12Cd",
                              fs::path(kLaunchLogFolder) / "2612Boot.txt.tmpAb12Cd",
                              fs::path(kTop99Folder) / "KHJKTP99.txt.tmpAb12Cd"};
    for (const fs::path& f : stale) {
      fs::create_directories(folder() / f.parent_path());
      std::ofstream(folder() / f) << "x";
    }
    auto w = start();
    QCOMPARE(w->compactMode(), compact == 1);
    for (const fs::path& f : stale) QTRY_VERIFY2(!fs::exists(folder() / f), f.c_str());
    w->close();
  }

  void aRunInCompactMode() {
    frmMain::Hooks hooks;
    int results = 0;
    ResultDialogData shown;
    MainWindowGeometry docked;
    hooks.resultDialog = [&](frmMain& m, const ResultDialogData& d) {
      ++results;
      shown = d;
      docked = m.geometryForDialogs();
      return d.defaultName;
    };
    auto w = start(hooks);
    w->action(MenuId::mnuKakuchouA)->trigger();  // カタカナ語
    w->action(MenuId::mnu1)->trigger();          // one second of countdown
    w->action(MenuId::mnuNormal)->trigger();
    UiCellGrid* big = w->lblBig();

    QTest::mouseClick(w->Start(), Qt::LeftButton);
    QTRY_COMPARE(big->cell(0).text, QStringLiteral("1"));
    QCOMPARE(big->cell(0).fore, bgr(ColourCountdownLetter));
    QVERIFY(w->Start()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(w->engine().phase(), RunPhase::Running, 3000);
    QVERIFY(!w->Start()->isVisible());
    QCOMPARE(big->cell(0).text, QString());
    QCOMPARE(big->cell(0).fore, bgr(ColourGoLetter));
    QCOMPARE(w->label("Label3")->text(), QStringLiteral(" GO!"));

    const QRect box = w->lblBack()->geometry();
    QWidget* target = w->clientArea();
    bool missShown = false;
    while (w->engine().phase() == RunPhase::Running) {
      const int y = w->engine().state().YomiPos;
      if (y == 20 && !missShown) {
        QTest::keyClick(target, expectedKey(*w).key == Qt::Key_Q ? Qt::Key_W : Qt::Key_Q);
        // The missed cell and its neighbours over the miss box, transparent, not bold.
        for (int p : {19, 20, 21}) {
          const UiCellGrid::Cell& cell = w->lblMoji()->cell(p);
          QVERIFY(cell.visible);
          QVERIFY2(box.contains(cell.rect), qPrintable(QString::number(p)));
          QVERIFY(!cell.back.isValid());
          QVERIFY(!cell.bold);
        }
        QVERIFY(w->lblMoji()->cell(19).rect.right() < w->lblMoji()->cell(20).rect.left());
        QCOMPARE(w->lblMoji()->cell(20).fore, bgr(ColourRed));
        missShown = true;
        const TypedKey k = expectedKey(*w);
        QTest::keyClick(target, k.key, k.mods);
        for (int p : {19, 20, 21}) QVERIFY(!w->lblMoji()->cell(p).visible);
        continue;
      }
      const TypedKey k = expectedKey(*w);
      QTest::keyClick(target, k.key, k.mods);
      if (y == 34) {
        QCOMPARE(w->speSuii()->cell(0).back, bgr(ColourLapClosed));
        QCOMPARE(w->speSuii()->cell(1).back, bgr(ColourLapOpen));
      }
      // Nothing but the miss box shows keystroke cells in compact mode.
      if (y % 50 == 0)
        for (int p = 0; p < 280; ++p) {
          const UiCellGrid::Cell& cell = w->lblMoji()->cell(p);
          QVERIFY(!cell.visible || !cell.rect.intersects(QRect(QPoint(0, 0), target->size())));
        }
    }
    // The one-line result, no name asked, no top-15 or detail window.
    QCOMPARE(results, 1);
    QVERIFY(shown.compact);
    QVERIFY(!shown.askName);
    QCOMPARE(shown.missText, std::string("1"));
    QVERIFY(QString::fromStdString(shown.compactTime).startsWith(QStringLiteral("Time:")));
    QCOMPARE(m_opened, 0);
    // The result line docks over the compact window, not over the normal one.
    const TwipRect lamp = w->layout().Indicator[0];
    const CompactLayout c = compactLayout(w->gamenSize(), lamp.width, lamp.height, w->shared().WakuH);
    QCOMPARE(docked.width, c.outerWidth);
    QCOMPARE(docked.top, pixelsToTwips(w->frameGeometry().top()));
    QCOMPARE(docked.picture1Top, c.strip.top);
    // Back at READY in compact mode.
    QVERIFY(w->Start()->isVisible());
    QVERIFY(w->Start()->isEnabled());
    for (int j = 0; j < 8; ++j) QCOMPARE(w->speSuii()->cell(j).back, bgr(ColourLapOpen));
    QCOMPARE(big->cell(0).text, QString());
    verifyCompactGeometry(*w);
  }
};

QTEST_MAIN(TstFrmMainCompact)
#include "tst_frmMain_compact.moc"
