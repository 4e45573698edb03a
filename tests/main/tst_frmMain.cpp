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
#include <set>
#include <unistd.h>

#include "MainWindowHome.h"
#include "common/FileRead.h"
#include "common/Messages.h"
#include "common/TimeFile.h"
#include "common/LaunchLog.h"
#include "common/Settings.h"
#include "main/UiCellGrid.h"
#include "ExpectedKey.h"
#include "main/frmDialog.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/QtStrings.h"
#include "platform/Fonts.h"
#include "platform/Style.h"
#include "platform/TestSeams.h"
#include "platform/Widgets.h"
#include "WhenModal.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

// The Qt key of a virtual-key code on the JIS keyboard (synthetic events carry
// no scan code, so the window maps them back from the Qt key).

// The runs of pixel columns that a widget's text inks, drawn alone (no
// background), left to right, in its parent's coordinates.
std::vector<std::pair<int, int>> inkRuns(QWidget* w) {
  QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  w->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < img.width(); ++x) {
    bool inked = false;
    for (int y = 0; y < img.height() && !inked; ++y) inked = qAlpha(img.pixel(x, y)) > 0;
    if (!inked) continue;
    if (!runs.empty() && runs.back().second == w->x() + x - 1)
      runs.back().second = w->x() + x;
    else
      runs.push_back({w->x() + x, w->x() + x});
  }
  return runs;
}
}  // namespace

class TstFrmMain : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  SharedState& m_shared = m_home.shared;

  fs::path folder() const { return m_home.folder(); }
  std::unique_ptr<frmMain> start(frmMain::Hooks hooks = {}, std::vector<std::string> args = {}) {
    auto w = m_home.start(std::move(hooks), args);
    return w;
  }

 private slots:
  // The program's faces and style, as the program installs them before its
  // first window: a text measured earlier would keep the face it found then.
  void initTestCase() {
    installProgramFonts();
    installProgramStyle();
  }
  void init() { m_home.renew(); }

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
      QCOMPARE(m.shared().ShousaiMode, ShousaiNoMiss);
    };
    w.reset();
    w = start(hooks);
    QVERIFY(w->action(MenuId::mnuNoMiss) != nullptr);
    QVERIFY(!w->action(MenuId::mnuNoMiss)->isEnabled());  // no run stored yet
    // With a run stored the item opens the window, in its mode.
    DtldTable d{};
    d[2].TotalTime = 50.0f;
    QCOMPARE(saveDtldTable(folder(), 0, d), std::string());
    w->action(MenuId::mnuKisoJouyou)->trigger();  // back to READY: the records are read again
    QVERIFY(w->action(MenuId::mnuNoMiss)->isEnabled());
    w->action(MenuId::mnuNoMiss)->trigger();
    QCOMPARE(opened, 1);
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
    auto w = start();
    QTest::keyClick(w->Start(), Qt::Key_F2, Qt::ControlModifier);  // normal mode: not a READY key
    QVERIFY(!w->compactMode());
    QTest::keyClick(w->Start(), Qt::Key_F2, Qt::ShiftModifier);
    QVERIFY(w->compactMode());
    QTest::keyClick(w->Start(), Qt::Key_F2, Qt::ControlModifier);  // compact mode: カタカナ語
    QCOMPARE(w->shared().KategoriNo, 1);
    QVERIFY(w->compactMode());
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
    // The fresh settings file follows the first frame, with the start values.
    QTRY_VERIFY(fs::exists(folder() / "ComQV.ymw"));
    QCOMPARE(readWholeFile(folder() / "ComQV.ymw"), settingsFileText(Settings{}));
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

  void staleTemporariesGoTheDayFoldersOnceTheWindowIsUp() {
    fs::create_directories(folder() / "QV全履歴");
    std::ofstream(folder() / "TimeKHJK.log.tmpAb12Cd") << "x";
    std::ofstream(folder() / "QV全履歴" / "261214t.txt.tmpAb12Cd") << "x";
    auto w = start();
    QVERIFY(!fs::exists(folder() / "TimeKHJK.log.tmpAb12Cd"));  // before the window shows
    QTRY_VERIFY(!fs::exists(folder() / "QV全履歴" / "261214t.txt.tmpAb12Cd"));
    w->close();
  }

  void aWholeRunWithMisses() {
    frmMain::Hooks hooks;
    ResultDialogData shown;
    QString levelAtResult;
    hooks.resultDialog = [&](frmMain& m, const ResultDialogData& d) {
      shown = d;
      levelAtResult = m.label("Label10")->text();
      return std::string("タイピスト");
    };
    auto w = start(hooks);
    w->action(MenuId::mnuKakuchouA)->trigger();  // カタカナ語
    w->action(MenuId::mnu1)->trigger();          // one second of countdown
    QTest::mouseClick(w->Start(), Qt::LeftButton);
    QVERIFY(!w->Start()->isEnabled());
    QVERIFY(!w->action(MenuId::mnuOption)->isEnabled());
    QVERIFY(w->action(MenuId::mnuKakuchouA)->isEnabled());
    QTRY_COMPARE(w->label("Label3")->text(), QStringLiteral("     1"));
    QCOMPARE(w->engine().phase(), RunPhase::Countdown);
    QTRY_COMPARE_WITH_TIMEOUT(w->engine().phase(), RunPhase::Running, 3000);
    QCOMPARE(w->label("Label3")->text(), QStringLiteral(" GO!"));
    QVERIFY(w->Picture1()->isVisible());
    // The keystroke grid shows the readings, the text grid the words.
    QCOMPARE(w->lblMoji()->cell(0).text, qs(w->engine().state().strMoji[0]));
    QCOMPARE(w->lblKana()->cell(0).text, qs(w->engine().state().TextMoji[0]));

    const std::set<int> missAt = {10, 100, 250};
    int misses = 0;
    QWidget* target = w->clientArea();
    while (w->engine().phase() == RunPhase::Running) {
      const int y = w->engine().state().YomiPos;
      if (missAt.count(y) && misses < static_cast<int>(missAt.size()) && w->engine().state().MissSu == misses) {
        const TypedKey k = expectedKey(*w);
        QTest::keyClick(target, k.key == Qt::Key_Q ? Qt::Key_W : Qt::Key_Q);  // a wrong key
        ++misses;
        QCOMPARE(w->label("lblMissNo")->text(), QString::number(misses));
        QCOMPARE(w->lblMoji()->cell(y).fore, bgr(0x0000FF));
        continue;
      }
      const TypedKey k = expectedKey(*w);
      QTest::keyClick(target, k.key, k.mods);
      if (y == 34) QVERIFY(!w->label("LapTime0")->text().isEmpty());
    }
    QCOMPARE(misses, 3);
    // The result: first place of an empty table, the name asked, the level shown.
    QCOMPARE(shown.RankInNo, 0);
    QVERIFY(shown.askName);
    QCOMPARE(shown.missText, std::string("3"));
    QCOMPARE(levelAtResult, QStringLiteral("ZS"));
    // Back at READY after the run, with the run in the records.
    QVERIFY(w->Start()->isEnabled());
    QVERIFY(w->action(MenuId::mnuOption)->isEnabled());
    QCOMPARE(w->engine().phase(), RunPhase::Ready);
    QCOMPARE(w->shared().runCounters.lngUchikiriKaisuu, 1);
    QVERIFY(fs::exists(folder() / "Detail.txt"));
    w->close();
    QVERIFY(w->exitDone());

    const TimeTable t = loadTimeTable(folder(), 1);
    QVERIFY(t[0].Total > 0);
    QCOMPARE(t[0].Miss, 3);
    QCOMPARE(t[0].Name, std::string("タイピスト"));
    DtldTable d{};
    loadDtldTable(folder(), 1, d);
    QCOMPARE(d[0].MissCount, 3);
    QCOMPARE(d[1].TotalTime, t[0].Total);  // the best run's detail
    for (const char* f : {"BptnKTKK.log", "PoorKTKK.log", "pastK.Log", "ComQV.ymw"}) QVERIFY2(fs::exists(folder() / f), f);
    QVERIFY(!fs::exists(folder() / "Detail.txt"));
    const LocalTime now = localNow();
    const std::string history = readWholeFile(finishedHistoryFile(folder(), now.date));
    QCOMPARE(history.size(), kZenrirekiLineBytes);
    const std::string log = readWholeFile(launchLogFile(folder(), now.date));
    QCOMPARE(log.size(), kKidouLogLineBytes);
    const LaunchLogCuts cut = cutLaunchLogLine(log.substr(0, kKidouLogLineBytes - 2));
    QCOMPARE(cut.finishedCount, std::string("    1"));
    QCOMPARE(cut.escapeCount, std::string("    -"));
  }

  // Record files that cannot be written (a folder of the same name stands in
  // for a file, which stops root as well as anyone else): one message names
  // every file and says the run was not saved; the stored top table stays.
  void aRunWhoseFilesCannotBeWrittenSaysSoOnce() {
    TimeTable stored{};
    stored[0].Total = 99.5f;
    stored[0].Lap.fill(12.4f);
    stored[0].Name = "stored";
    QCOMPARE(saveTimeTable(folder(), 0, stored), std::string());
    const std::string before = readWholeFile(folder() / "TimeKHJK.log");
    for (const char* f : {"BptnKHJK.log", "PoorKHJK.log", "pastK.Log"}) fs::create_directories(folder() / f);
    const bool canLockFolder = ::geteuid() != 0;
    auto w = start();
    w->action(MenuId::mnu0)->trigger();
    if (canLockFolder) fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec);
    QTest::mouseClick(w->Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->engine().phase(), RunPhase::Running, 3000);
    typeWholeRun(*w);
    const QString m = lastMessage();
    if (canLockFolder) fs::permissions(folder(), fs::perms::owner_all);
    QVERIFY2(m.startsWith(QString::fromUtf8(kMsgRunNotSaved)), qPrintable(m));
    for (const char* f : {"BptnKHJK.log", "PoorKHJK.log", "pastK.Log"}) QVERIFY2(m.contains(QLatin1String(f)), f);
    if (canLockFolder) {
      QVERIFY(m.contains(QStringLiteral("TimeKHJK.log")));
      QCOMPARE(readWholeFile(folder() / "TimeKHJK.log"), before);
    }
    QVERIFY(w->Start()->isEnabled());
  }

  void escapeDuringARunIsLoggedWhenKept() {
    auto w = start();
    w->action(MenuId::mnuKakuchouO)->trigger();
    w->action(MenuId::mnu0)->trigger();
    w->action(MenuId::mnuEscY)->trigger();
    QTest::mouseClick(w->Start(), Qt::LeftButton);
    QTRY_COMPARE(w->engine().phase(), RunPhase::Running);
    for (int i = 0; i < 5; ++i) {
      const TypedKey k = expectedKey(*w);
      QTest::keyClick(w->clientArea(), k.key, k.mods);
    }
    QTest::keyClick(w->clientArea(), Qt::Key_Escape);
    QVERIFY(w->Start()->isEnabled());
    QCOMPARE(w->counters().lngEscKaisuu, 1);
    // Esc during the countdown logs nothing.
    w->action(MenuId::mnu3)->trigger();
    QTest::mouseClick(w->Start(), Qt::LeftButton);
    QCOMPARE(w->engine().phase(), RunPhase::Countdown);
    QTest::keyClick(w->clientArea(), Qt::Key_Escape);
    QVERIFY(w->Start()->isEnabled());
    QCOMPARE(w->counters().lngEscKaisuu, 1);
  }

  void targetChoiceIsSavedAndShown() {
    TimeTable best{};
    best[0].Total = 41.234f;  // level XD
    best[0].Lap.fill(5.15f);
    best[0].Tasseibi = "26.12.01";
    QCOMPARE(saveTimeTable(folder(), 0, best), std::string());
    auto w = start();
    QMenu* target = w->menu(MenuId::mnuMokuhyou);
    QVERIFY(target);
    QAction* xc = nullptr;
    std::function<void(QMenu*)> find = [&](QMenu* m) {
      for (QAction* a : m->actions()) {
        if (a->menu()) find(a->menu());
        if (a->text() == QStringLiteral("レベル - XC 　(&C)")) xc = a;
      }
    };
    find(target);
    QVERIFY(xc);
    QVERIFY(xc->isEnabled());  // the level right above the best's own
    QVERIFY(w->action(MenuId::mnuTop99)->isEnabled());
    xc->trigger();
    QCOMPARE(w->label("Label8")->text(), QStringLiteral("目標 -- XC"));
    QCOMPARE(w->label("Label8")->toolTip(), QStringLiteral(" 40.0秒未満 "));
    QCOMPARE(loadTimeTable(folder(), 0)[RowTarget].Lap[0], 5.0f);
    QVERIFY(xc->isChecked());
  }

  // The verdict of a run with a target: red when the target is reached,
  // black when it is not, also right after a red one.
  void targetVerdictColours() {
    const struct {
      float perLap;  // the target, seconds a lap
      QString text;
      QColor colour;
    } runs[] = {
        {400.0f, QStringLiteral("目標達成！"), QColor(255, 0, 0)},
        {0.001f, QStringLiteral("目標まであと　"), QColor(0, 0, 0)},
    };
    QString text;
    QColor colour;
    frmMain::Hooks hooks;
    hooks.resultDialog = [&](frmMain& m, const ResultDialogData& d) {
      QLabel* l = m.label("Label9");
      text = l->isVisibleTo(&m) ? l->text() : QString();
      colour = l->palette().color(QPalette::WindowText);
      return d.defaultName;
    };
    auto w = start(hooks);
    w->action(MenuId::mnu0)->trigger();
    for (const auto& r : runs) {
      TimeTable t = loadTimeTable(folder(), 0);
      t[RowTarget].Lap[0] = r.perLap;
      QCOMPARE(saveTimeTable(folder(), 0, t), std::string());
      w->action(MenuId::mnuKisoJouyou)->trigger();  // READY again, with the target read
      text.clear();
      QTest::mouseClick(w->Start(), Qt::LeftButton);
      QTRY_COMPARE_WITH_TIMEOUT(w->engine().phase(), RunPhase::Running, 3000);
      typeWholeRun(*w);
      QVERIFY2(text.startsWith(r.text), qPrintable(text));
      QCOMPARE(colour, r.colour);
    }
  }

  // The status row after a run with a target, at every size: the verdict
  // covers the target label (what shows in the target's rectangle does not
  // depend on its text), the result dialog opens below the row's labels, and
  // back at READY the target shows again.
  void statusRowAfterARunWithATarget() {
    TimeTable t{};
    t[RowTarget].Lap[0] = 1.25f;  // level ZS
    QCOMPARE(saveTimeTable(folder(), 0, t), std::string());
    auto seen = [](frmMain& m, QLabel* l) { return m.clientArea()->grab(l->geometry()).toImage(); };
    auto targetShows = [&](frmMain& m) {
      QLabel* target = m.label("Label8");
      const QImage with = seen(m, target);
      const QString text = target->text();
      target->setText(QString());
      const QImage without = seen(m, target);
      target->setText(text);
      return with != without;
    };
    frmMain::Hooks hooks;
    hooks.resultDialog = standardMainHooks().resultDialog;
    auto w = start(hooks);
    w->action(MenuId::mnu0)->trigger();
    for (int size = 1; size <= 5; ++size) {
      w->action(sizeItem(size))->trigger();
      QVERIFY(targetShows(*w));
      bool verdictShown = false, targetCovered = false;
      QStringList cut;
      whenModal<frmDialog>(w.get(), [&](frmDialog& d) {
        verdictShown = w->label("Label9")->isVisible() && !w->label("Label9")->text().isEmpty();
        targetCovered = !targetShows(*w);
        for (const char* name : {"Label8", "Label9", "Label10", "Label12", "Label13", "lblMissNo"}) {
          QLabel* l = w->label(name);
          if (d.frameGeometry().top() <= l->mapToGlobal(l->rect().bottomLeft()).y()) cut << QLatin1String(name);
        }
        d.close();
      });
      QTest::mouseClick(w->Start(), Qt::LeftButton);
      QTRY_COMPARE(w->engine().phase(), RunPhase::Running);
      typeWholeRun(*w);
      QVERIFY2(verdictShown, qPrintable(QString::number(size)));
      QVERIFY2(targetCovered, qPrintable(QString::number(size)));
      QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("size %1: %2").arg(size).arg(cut.join(' '))));
      QVERIFY(!w->label("Label9")->isVisible());
      QVERIFY(targetShows(*w));
    }
  }

  void rightClickDuringANormalRunShowsNoMenu() {
    auto w = start();
    w->action(MenuId::mnuKakuchouA)->trigger();
    w->action(MenuId::mnu0)->trigger();
    QTest::mouseClick(w->Start(), Qt::LeftButton);
    QTRY_COMPARE(w->engine().phase(), RunPhase::Running);
    QTest::mouseClick(w->clientArea(), Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!w->menu(MenuId::mnuTimea)->isVisible());
    QVERIFY(!w->menu(MenuId::mnuEscape)->isVisible());
    QTest::keyClick(w->clientArea(), Qt::Key_Escape);
    QTest::mouseClick(w->clientArea(), Qt::RightButton, {}, QPoint(5, 5));
    QTRY_VERIFY(w->menu(MenuId::mnuTimea)->isVisible());
    w->menu(MenuId::mnuTimea)->close();
  }

  void twoLogFilesOnTheCommandLine() {
    auto w = start({}, {"a/DtldKHJK.log", "b/DtldKTKK.log"});
    QCOMPARE(lastMessage(), QStringLiteral("参照できるファイルはひとつだけです。"));
    QVERIFY(w->isVisible());
    QVERIFY(w->shared().ReplayFile.empty());
  }

  // The miss count reads apart from its caption at every size: the clear
  // columns between the ink of "Miss" and that of a one- or two-digit count
  // are more than the widest gap between the caption's own letters.
  void missCountStandsApartFromItsCaption() {
    auto w = start();
    QLabel* caption = w->label("Label13");
    QLabel* count = w->label("lblMissNo");
    for (int size = 1; size <= 5; ++size) {
      w->action(sizeItem(size))->trigger();
      const auto letters = inkRuns(caption);
      QCOMPARE(letters.size(), size_t{4});
      int widest = 0;
      for (size_t i = 1; i < letters.size(); ++i) widest = std::max(widest, letters[i].first - letters[i - 1].second - 1);
      for (const char* misses : {"1", "99"}) {
        count->setText(QLatin1String(misses));
        const int gap = inkRuns(count).front().first - letters.back().second - 1;
        QVERIFY2(gap > widest, qPrintable(QStringLiteral("size %1, %2 misses: %3 clear columns, %4 inside \"Miss\"")
                                              .arg(size).arg(misses).arg(gap).arg(widest)));
      }
    }
  }
};

QTEST_MAIN(TstFrmMain)
#include "tst_frmMain.moc"
