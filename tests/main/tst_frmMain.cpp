// The main window on the offscreen platform: layout per display size, menus,
// READY keys, start-up and exit with the files they leave.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "common/Settings.h"
#include "main/UiCellGrid.h"
#include "main/frmMain.h"
#include "platform/Platform.h"
#include "platform/Widgets.h"

using namespace yomi;
namespace fs = std::filesystem;

class TstFrmMain : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  SharedState m_shared;

  fs::path folder() const { return fs::path(m_dir->path().toStdString()); }
  std::unique_ptr<frmMain> start(frmMain::Hooks hooks = {}, std::vector<std::string> args = {}) {
    m_shared = SharedState{};
    m_shared.programFolder = folder();
    auto w = std::make_unique<frmMain>(m_shared, std::move(hooks));
    w->startUp(args);
    return w;
  }

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("YOMI_HOME", m_dir->path().toUtf8());
    setMessageBoxesSilent(true);
  }

  void layoutFollowsTheTablesAtEverySize() {
    auto w = start();
    for (int size = 1; size <= 5; ++size) {
      w->action(sizeItem(size))->trigger();
      const MainLayout& l = w->layout();
      QCOMPARE(w->clientArea()->size(), QSize(px(l.client.width), px(l.client.height)));
      QCOMPARE(w->Start()->geometry(), pxRect(l.Start.r.left, l.Start.r.top, l.Start.r.width, l.Start.r.height));
      const TwipRect m = l.lblMoji[279];
      QCOMPARE(w->lblMoji()->cell(279).rect, pxRect(m.left, m.top, m.width, m.height));
      const TwipRect k = l.lblKana[100];
      QCOMPARE(w->lblKana()->cell(100).rect, pxRect(k.left, k.top, k.width, k.height));
      QCOMPARE(w->label("KeikaTime")->geometry(),
               pxRect(l.KeikaTime.r.left, l.KeikaTime.r.top, l.KeikaTime.r.width, l.KeikaTime.r.height));
      QCOMPARE(w->Picture1()->y(), px(l.Picture1.top));
      QCOMPARE(w->action(sizeItem(size))->isChecked(), true);
      for (MenuId id : {MenuId::mnuZenrireki, MenuId::mnuKidou, MenuId::mnuZenkoku})
        QVERIFY(w->action(id) == nullptr);  // their windows are not part of the program yet
      QCOMPARE(w->settings().Settei[GamenSize], size);
    }
  }

  void itemsOfMissingWindowsAreLeftOut() {
    auto w = start();
    for (MenuId id : {MenuId::mnuTopL, MenuId::mnuKako10, MenuId::mnuRenshuu, MenuId::mnuSougou, MenuId::mnuMail,
                      MenuId::mnuKeikaTime, MenuId::mnuTopLP})
      QVERIFY2(w->action(id) == nullptr, "item without its window");
    QVERIFY(w->action(MenuId::mnuTop99) != nullptr);
    QVERIFY(w->action(MenuId::mnuReadMe) != nullptr);

    // Supplying the window brings the item in.
    frmMain::Hooks hooks;
    int opened = 0;
    hooks.windows[Opens::FormD] = [&](frmMain& m, MenuId, bool) {
      ++opened;
      QCOMPARE(m.shared().ShousaiMode, 10);
    };
    w.reset();
    w = start(hooks);
    QVERIFY(w->action(MenuId::mnuNoMiss) != nullptr);
    QVERIFY(!w->action(MenuId::mnuNoMiss)->isEnabled());  // no run stored yet
  }

  void categoryChangeSetsTitleAndCaptions() {
    auto w = start();
    w->action(MenuId::mnuKakuchouH)->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("ヨミウチミナモ　〔 漢　字 〕"));
    QCOMPARE(w->label("Label7")->text(), QStringLiteral("【 漢　字 】"));
    QCOMPARE(w->action(MenuId::mnuTop99)->text(), QStringLiteral("漢　字トップ99出力(&Q)"));
    QVERIFY(w->action(MenuId::mnuKakuchouH)->isChecked());
    QVERIFY(!w->action(MenuId::mnuKisoJouyou)->isChecked());
    QVERIFY(fs::exists(folder() / "TimeKNJK.log"));
    QVERIFY(fs::exists(folder() / "DtldKNJK.log"));
  }

  void readyKeysOpenThePopupAndSwitchCategories() {
    int switched = 0;
    frmMain::Hooks hooks;
    hooks.compactKirikae = [&](frmMain& m) {
      ++switched;
      m.settings().Settei[CompactMode] = m.settings().Settei[CompactMode] == 1 ? 0 : 1;
    };
    auto w = start(hooks);
    QTest::keyClick(w->Start(), Qt::Key_F2, Qt::ControlModifier);  // normal mode: not a READY key
    QCOMPARE(switched, 0);
    QTest::keyClick(w->Start(), Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(switched, 1);
    QTest::keyClick(w->Start(), Qt::Key_F2, Qt::ControlModifier);  // compact mode: カタカナ語
    QCOMPARE(w->shared().KategoriNo, 1);
    QCOMPARE(switched, 1);
    QVERIFY(w->action(MenuId::mnuKakuchouAP)->isChecked());
  }

  void popupShowsElapsedTime() {
    auto w = start();
    w->setPopupCaptions();
    QVERIFY(w->action(MenuId::mnuTimeb)->text().endsWith(QStringLiteral("分 経過(&J)")));
    QVERIFY(!w->action(MenuId::mnudd)->isVisible());
    w->action(MenuId::mnuOnce)->trigger();
    QVERIFY(w->action(MenuId::mnuOnce)->isChecked());
    QVERIFY(!w->action(MenuId::mnuConti)->isChecked());
  }

  void startUpInAnEmptyFolderAndExit() {
    std::ofstream(folder() / "Detail.txt") << "x";
    auto w = start();
    QVERIFY(fs::is_directory(folder() / "QV全履歴"));
    QVERIFY(fs::is_directory(folder() / "QV起動ログ"));
    QVERIFY(fs::exists(folder() / "ComQV.ymw"));
    QVERIFY(fs::exists(folder() / "TimeKHJK.log"));
    QVERIFY(fs::exists(folder() / "pastK.Log"));
    QCOMPARE(w->gamenSize(), 4);
    QCOMPARE(w->settings().Settei[MissJougen], 99);
    QVERIFY(w->action(MenuId::mnu3)->isChecked());
    w->action(MenuId::mnuOtoN)->trigger();
    w->close();
    QVERIFY(w->exitDone());
    QVERIFY(!fs::exists(folder() / "Detail.txt"));
    const SettingsLoad saved = loadSettings(folder());
    QVERIFY(saved.settings.blnOtoNashi);
  }

  void twoLogFilesOnTheCommandLine() {
    auto w = start({}, {"a/DtldKHJK.log", "b/DtldKTKK.log"});
    QCOMPARE(lastMessage(), QStringLiteral("参照できるファイルはひとつだけです。"));
    QVERIFY(w->isVisible());
    QVERIFY(w->shared().ReplayFile.empty());
  }
};

QTEST_MAIN(TstFrmMain)
#include "tst_frmMain.moc"
