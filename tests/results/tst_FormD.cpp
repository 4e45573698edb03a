// The detail window on the offscreen platform: openers and modes, placement,
// closing, the command-line file, read failures, keys and tooltips.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <tuple>

#include "MainWindowHome.h"
#include "common/Settings.h"
#include "common/WholeFile.h"
#include "main/UiCellGrid.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/TestSeams.h"
#include "platform/Widgets.h"
#include "PointerWalk.h"
#include "Shots.h"
#include "results/DetailRun.h"
#include "results/FormD.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

// Three four-kana words that every run written here is built from; their first kana is the text
// expected in grid cell 0.
const std::vector<std::string> kWords{"あいうえ", "かきくけ", "さしすせ"};

// Closes the next modal window once it shows, noting what it showed.
struct ModalProbe {
  QString title;
  QPoint pos;
  // Stays -1 when no modal window was active as the timer fired, so a test can tell "never opened"
  // apart from any real mode.
  int shousaiWhileOpen = -1;
  // Must be called before the call that opens the window. The zero-delay timer fires only once an
  // event loop runs, which is the modal window's own loop. The probe and the shared state must
  // outlive that loop. If no modal widget is active at that moment, nothing is recorded and the
  // fields keep their defaults.
  void arm(SharedState& shared) {
    QTimer::singleShot(0, [this, &shared] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      title = w->windowTitle();
      pos = w->pos();
      // Read while the window is still open: the tests compare it with the record index the window
      // put into the mode, which is reset again on close.
      shousaiWhileOpen = shared.ShousaiMode;
      w->close();
    });
  }
};

}  // namespace

class TstFormD : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  // Binds to m_home's state, so m_home must stay declared above it; members are built in
  // declaration order.
  SharedState& m_shared = m_home.shared;

  fs::path folder() const { return m_home.folder(); }
  // The window over the record of `mode` at a display size, with the speed
  // graph and the percentages; null when it never showed.
  std::unique_ptr<FormD> openWithGraph(int mode, int size) {
    // Panel 1 and percentages 1 are the settings under which the tests expect the graph and the
    // four figures over it to be visible.
    m_shared.ShousaiMode = mode;
    m_shared.settings.Settei[GamenSize] = size;
    m_shared.settings.Settei[ShousaiPanel] = 1;
    m_shared.settings.Settei[PercentHyouji] = 1;
    auto w = std::make_unique<FormD>(m_shared);
    w->show();
    // The unique_ptr is dropped here, so the window is deleted before returning null.
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    return w;
  }
  static void displaySizes() {
    QTest::addColumn<int>("size");
    // Sizes 1, 4 and 5 give one data row each to every test that uses this as its _data function.
    for (int size : {1, 4, 5}) QTest::newRow(qPrintable(QStringLiteral("size %1").arg(size))) << size;
  }

  // Records 0..3 with totals 50, 51, 52, 53 s (200 + k ms a key... laps even).
  void writeDetail(const fs::path& file) {
    auto t = std::make_unique<DtldTable>();
    // Record k gets 200 + 10k ms a key. The times checked later are 280 keys times that figure:
    // 280 × 0.200 = 56.000 for record 0, 280 × 0.230 = 64.400 for record 3.
    for (int k = 0; k < 4; ++k) (*t)[static_cast<size_t>(k)] = makeRun(kWords, 200.0f + 10 * k);
    // writeWholeFile answers with an error text, and an empty one means success. QCOMPARE returns
    // from this helper only, so a failed write does not stop the caller.
    QCOMPARE(QString::fromStdString(writeWholeFile(file, encodeDtldTable(*t))), QString());
  }

 private slots:
  void init() {
    // Runs before every test: fresh state and folder, display size 4, speed unit 1, and the four
    // records on disk under the name the default category reads.
    m_home.renew();
    m_shared.settings.Settei[GamenSize] = 4;
    m_shared.settings.Settei[SpeedTani] = 1;
    writeDetail(folder() / "DtldKHJK.log");
  }

  // Each mode picks one stored record. Building the window writes that record's index into
  // ShousaiMode, and closing it puts ShousaiLast back. ShousaiJustRun shows the same record as
  // ShousaiLast but under the plain caption.
  void modesShowTheirRecords() {
    struct Case {
      int mode, record;
      const char* caption;
      const char* time;
    } cases[] = {{ShousaiLast, 0, "前回の記録詳細 〔 基本常用語 〕", "56.000"},
                 {ShousaiBest, 1, "最高記録詳細 〔 基本常用語 〕", "58.800"},
                 {ShousaiJustRun, 0, "記録詳細 〔 基本常用語 〕", "56.000"},
                 {ShousaiNoMiss, 2, "ノーミス最高記録詳細 〔 基本常用語 〕", "61.600"},
                 {ShousaiFewMiss, 3, "1-3ミス最高記録詳細 〔 基本常用語 〕", "64.400"}};
    for (const Case& c : cases) {
      m_shared.ShousaiMode = c.mode;
      FormD w(m_shared);
      QVERIFY(w.readOk());
      QCOMPARE(w.windowTitle(), QString::fromUtf8(c.caption));
      // Record 1 at 210 ms a key gives 280 × 0.210 = 58.800, the time expected for ShousaiBest.
      QCOMPARE(m_shared.ShousaiMode, c.record);
      QCOMPARE(w.text("lblTime"), QString::fromUtf8(c.time));
      QCOMPARE(w.text("Command1"), QStringLiteral("OK"));
      QVERIFY(w.analysis().TimeRows != nullptr);
      w.close();
      // The reset must happen on every pass, or the next case would start from a record index
      // instead of a mode.
      QCOMPARE(m_shared.ShousaiMode, ShousaiLast);
    }
  }

  // The caption names the category found in the file name, not the one KategoriNo selects, and
  // adds the external-file suffix.
  void commandLineFileShowsItsOwnCategory() {
    const fs::path file = folder() / "copy" / "DtldKTKK.log";
    fs::create_directories(file.parent_path());
    writeDetail(file);
    m_shared.KategoriNo = 0;
    m_shared.ReplayFile = file.string();
    m_shared.ShousaiMode = ShousaiBest;
    FormD w(m_shared);
    QVERIFY(w.readOk());
    QCOMPARE(w.windowTitle(), QStringLiteral("最高記録詳細 〔 カタカナ語 〕 - 外部リプレイファイル"));
    QCOMPARE(w.text("lblTime"), QStringLiteral("58.800"));
    // With no top table read, Label17 is expected to end in a dash placeholder.
    QVERIFY(w.text("Label17").endsWith(QStringLiteral("  -")));
    QVERIFY(!fs::exists(folder() / "TimeKHJK.log"));  // no top table in this mode
    QVERIFY(w.analysis().TimeRows == nullptr);
    // The colours stay those of the current category.
    QCOMPARE(w.Label1()->cell(0).fore, QColor(0, 0, 0x80));
  }

  void unreadableRecordShowsAMessageAndNoWindow() {
    // No detail file exists for category 2 after init, so reading fails on a file the window
    // creates empty (checked below).
    m_shared.KategoriNo = 2;  // no file: created empty
    m_shared.ShousaiMode = ShousaiBest;
    ModalProbe probe;
    probe.arm(m_shared);
    showFormD(m_shared, nullptr, false);
    QCOMPARE(lastMessage(), QStringLiteral("ファイルを読み込めませんでした。"));
    // The read failure shows only the message; the probe found no modal window to close.
    QVERIFY(probe.title.isEmpty());
    QCOMPARE(m_shared.ShousaiMode, ShousaiLast);
    QVERIFY(fs::exists(folder() / "DtldKNJK.log"));
    // A missing history folder is no failure.
    QVERIFY(!fs::exists(folder() / "QV全履歴"));
    // A later reader of category 0 still succeeds, so the failure leaves no state that would block
    // it.
    m_shared.KategoriNo = 0;
    FormD ok(m_shared);
    QVERIFY(ok.readOk());
  }

  // The opener puts the modal window's top-left on the given widget's frame corner.
  void openersPlaceTheWindowAtTheCorner() {
    QWidget corner;
    corner.setGeometry(200, 150, 300, 200);
    corner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&corner));
    m_shared.ShousaiMode = ShousaiNoMiss;
    ModalProbe probe;
    probe.arm(m_shared);
    showFormD(m_shared, &corner, false);
    QCOMPARE(probe.title, QStringLiteral("ノーミス最高記録詳細 〔 基本常用語 〕"));
    // ShousaiNoMiss stands on record 2 while open, as in the table of modesShowTheirRecords.
    QCOMPARE(probe.shousaiWhileOpen, 2);
    QCOMPARE(probe.pos, corner.frameGeometry().topLeft());
    QCOMPARE(m_shared.ShousaiMode, ShousaiLast);
  }

  // Triggering each enabled menu action opens the modal window with its caption. mnuBestP shares
  // the best-record caption. After each close the mode is back to ShousaiLast.
  void menuItemsOpenTheWindow() {
    m_shared.settings.Settei[GamenSize] = 4;
    frmMain main(m_shared, standardMainHooks());
    QVERIFY(main.startUp({}));
    struct Case {
      MenuId item;
      const char* caption;
    } cases[] = {{MenuId::mnuKako10, "前回の記録詳細 〔 基本常用語 〕"},
                 {MenuId::mnuBest, "最高記録詳細 〔 基本常用語 〕"},
                 {MenuId::mnuNoMiss, "ノーミス最高記録詳細 〔 基本常用語 〕"},
                 {MenuId::mnuFewMiss, "1-3ミス最高記録詳細 〔 基本常用語 〕"},
                 {MenuId::mnuBestP, "最高記録詳細 〔 基本常用語 〕"}};
    for (const Case& c : cases) {
      QAction* a = main.action(c.item);
      QVERIFY(a);
      QVERIFY(a->isEnabled());
      ModalProbe probe;
      probe.arm(m_shared);
      a->trigger();
      QCOMPARE(probe.title, QString::fromUtf8(c.caption));
      QCOMPARE(m_shared.ShousaiMode, ShousaiLast);
    }
    QCOMPARE(main.action(MenuId::mnuBest)->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    // Runs the main window's exit steps before it is destroyed.
    main.runExitSteps();
  }

  // A quoted path on the command line makes startUp return false after showing the window for that
  // file. The caption's category comes from the file name, and the exit steps are not run.
  void commandLineStartUpEndsWithTheWindow() {
    const fs::path file = folder() / "x" / "DtldKNJK.log";
    fs::create_directories(file.parent_path());
    writeDetail(file);
    frmMain main(m_shared, standardMainHooks());
    ModalProbe probe;
    probe.arm(m_shared);
    QVERIFY(!main.startUp({"\"" + file.string() + "\""}));
    QCOMPARE(probe.title, QStringLiteral("最高記録詳細 〔 漢　字 〕 - 外部リプレイファイル"));
    QVERIFY(!main.exitDone());
  }

  void keysChangeTheDisplaySettings() {
    m_shared.ShousaiMode = ShousaiBest;
    m_shared.settings.Settei[ShousaiPanel] = 0;
    m_shared.settings.Settei[PercentHyouji] = 0;
    int f5 = 0, f6 = 0;
    FormD w(m_shared, nullptr, {[&f5](FormD&) { ++f5; }, [&f6](FormD&) { ++f6; }});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Focus starts on Command2 so the test can see F1 move it to Command1.
    w.Command2()->setFocus();
    QVERIFY(!w.control("Frame5")->isVisible());
    // F1 steps the panel setting from 0 to 1: the panel and its graph show.
    QTest::keyClick(w.Command2(), Qt::Key_F1);
    QCOMPARE(m_shared.settings.Settei[ShousaiPanel], 1);
    QVERIFY(w.control("Frame5")->isVisible());
    QVERIFY(w.control("Picture2")->isVisible());
    QVERIFY(w.Command1()->hasFocus());
    // The next F1 keeps the panel and hides the graph; the third hides the panel, so the cycle has
    // three states.
    QTest::keyClick(&w, Qt::Key_F1);
    QVERIFY(w.control("Frame5")->isVisible());
    QVERIFY(!w.control("Picture2")->isVisible());
    QTest::keyClick(&w, Qt::Key_F1);
    QVERIFY(!w.control("Frame5")->isVisible());

    // 210 ms a key in seconds per key; after F3 the unit is keys per second, 1 / 0.210 = 4.76.
    QCOMPARE(w.text("Label13"), QStringLiteral("0.210"));
    QTest::keyClick(&w, Qt::Key_F3);
    QCOMPARE(m_shared.settings.Settei[SpeedTani], 0);
    QCOMPARE(w.text("Label13"), QStringLiteral("4.76"));
    QCOMPARE(w.text("Label18"), QStringLiteral("打/秒 [F3]"));

    // The panel is hidden after the third F1, so it is shown again before F4 so that the
    // percentage label can be seen.
    QTest::keyClick(&w, Qt::Key_F1);
    QTest::keyClick(&w, Qt::Key_F4);
    QCOMPARE(m_shared.settings.Settei[PercentHyouji], 1);
    QVERIFY(w.control("Label14")->isVisible());
    // F5 and F6 each run their hook from the constructor's hook list exactly once.
    QTest::keyClick(&w, Qt::Key_F5);
    QTest::keyClick(&w, Qt::Key_F6);
    QCOMPARE(f5, 1);
    QCOMPARE(f6, 1);
    w.close();
  }

  void graphSurvivesHidingAndF7DrawsPaceLines() {
    m_shared.ShousaiMode = ShousaiBest;
    // Panel 2 keeps the graph hidden. The image is still drawn, and it must come back unchanged
    // once the panel reaches 1 again.
    m_shared.settings.Settei[ShousaiPanel] = 2;  // panel without the graph: drawn all the same
    FormD w(m_shared);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.control("Picture2")->isVisible());
    const QImage drawn = w.graphImage();
    QVERIFY(drawn.pixelColor(drawn.width() / 2, px(1500)) == QColor(Qt::black));  // the frame's bottom line
    // From panel 2, two presses go through 0 to 1, where the graph is visible.
    QTest::keyClick(&w, Qt::Key_F1);
    QTest::keyClick(&w, Qt::Key_F1);
    QVERIFY(w.control("Picture2")->isVisible());
    QCOMPARE(w.graphImage(), drawn);
    // The average bar ends at the final-average marker.
    QWidget* bar = w.control("Picture1(0)");
    // Allows one pixel between the bar's right edge and the marker's left edge.
    QVERIFY(std::abs(bar->geometry().right() + 1 - w.control("Line7(0)")->x()) <= 1);
    struct Step {
      const char* caption;
      QColor colour;
    } steps[] = {{"前半最速ペース維持", QColor(0x80, 0x80, 0xFF)},
                 {"後半最速ペース維持", QColor(0xFF, 0, 0xFF)},
                 {"ミスなしの場合", QColor(0, 0, 0x80)}};
    // Each F7 moves to the next pace line, with its caption and its colour for Label17. The third
    // step leaves the no-miss line showing.
    for (const Step& st : steps) {
      QTest::keyClick(&w, Qt::Key_F7);
      QCOMPARE(w.text("Label16"), QString::fromUtf8(st.caption));
      QCOMPARE(w.label("Label17")->palette().color(QPalette::WindowText), st.colour);
    }
    QCOMPARE(w.text("Label17"), QString::fromStdString(w.analysis().NoMissStr));
    w.close();
  }

  void pointerReadOuts() {
    m_shared.ShousaiMode = ShousaiBest;
    m_shared.settings.Settei[ShousaiPanel] = 1;
    FormD w(m_shared);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    UiCellGrid* g = w.Label1();
    QWidget* pop = w.control("Picture3");
    const auto& a = w.analysis();
    // Rest colours are taken before any pointing, to check later that the cells are painted back.
    const QColor rest13 = g->cell(13).back, restSlow = g->cell(a.SlowPos[0]).back;
    // Cell 12 brings up no pop-up while cell 13 does, so the read-out starts at cell 13.
    moveWithin(g, g->cell(12).rect.center());
    QVERIFY(!pop->isVisible());
    moveWithin(g, g->cell(13).rect.center());
    QVERIFY(pop->isVisible());
    QCOMPARE(g->cell(13).back, QColor(Qt::white));
    QCOMPARE(w.control("Line10")->x(), px(540));
    moveWithin(g, g->cell(279).rect.center());
    QCOMPARE(w.text("Label38"), QString::fromStdString(w.analysis().Label32 + " st"));
    // Moving to another cell paints the earlier highlighted cell back to its resting colour.
    QCOMPARE(g->cell(13).back, rest13);  // repainted
    // Slow kana pointed one after another stay yellow.
    moveWithin(w.control("lblMojinarabi(0)"), QPoint(2, 2));
    moveWithin(w.control("lblMojinarabi(1)"), QPoint(2, 2));
    QCOMPARE(g->cell(a.SlowPos[0]).back, QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(g->cell(a.SlowPos[1]).back, QColor(0xFF, 0xFF, 0xC0));
    moveWithin(w.control("Frame3"), QPoint(2, 2));
    QCOMPARE(g->cell(a.SlowPos[0]).back, restSlow);
    // The top window: its 14 cells white, its speed in the pop-up.
    moveWithin(w.control("Label22(0)"), QPoint(2, 2));
    QCOMPARE(g->cell(a.TopStart).back, QColor(Qt::white));
    QCOMPARE(w.text("Label36"), QString::fromStdString(a.Label22Top + " st"));
    // Over the graph; a lap gap keeps what shows.
    QWidget* graph = w.control("Picture2");
    // On the graph, x 37 lights cell 13. x 68 falls in a lap gap and keeps the pop-up. x 5 hides
    // it.
    moveWithin(graph, QPoint(37, 40));
    QCOMPARE(g->cell(13).back, QColor(Qt::white));
    moveWithin(graph, QPoint(68, 40));
    QVERIFY(pop->isVisible());
    moveWithin(graph, QPoint(5, 40));
    QVERIFY(!pop->isVisible());
    // During a replay the pointer changes nothing.
    qint64 now = 0;
    w.setClock([&now] { return now; });
    w.ReplayStartStop();
    QVERIFY(w.replaying());
    const QColor before = g->cell(100).back;
    moveWithin(g, g->cell(100).rect.center());
    QCOMPARE(g->cell(100).back, before);
    QVERIFY(!pop->isVisible());
    w.close();
  }

  // Every spot of the speed graph answers as the graph itself does there,
  // whatever lies on top of it: the read-out box and its texts, the average
  // speed, the percentages, the level marks. The walk covers every control
  // and a grid over the whole window.
  void pointerWalkOverEveryControl_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("size 1") << 1;
    QTest::newRow("size 4") << 4;
  }
  // Each spot is reached once through the whole window, where a control may lie on top, and once
  // straight on the graph. Both must leave the same pop-up, marker line, read-outs and all 280
  // cell colours.
  void pointerWalkOverEveryControl() {
    QFETCH(int, size);
    const auto shown = openWithGraph(ShousaiBest, size);
    QVERIFY(shown);
    FormD& w = *shown;
    QWidget* graph = w.control("Picture2");
    // The graph's rectangle in window coordinates, used to decide which walk spots are graph
    // spots.
    const QRect area(graph->mapTo(&w, QPoint(0, 0)), graph->size());
    for (const char* n : {"Label37", "Label14", "Label43", "Label44"}) QVERIFY(w.control(n)->isVisible());
    struct View {
      bool pop, line;
      int lineX;
      QString inst, avg;
      QList<QColor> backs;
      bool operator==(const View&) const = default;
    };
    auto view = [&w] {
      View v{w.control("Picture3")->isVisible(), w.control("Line10")->isVisible(), w.control("Line10")->x(),
             w.text("Label36"), w.text("Label38"), {}};
      // All 280 cells, the number of keystrokes the grids hold in these runs.
      for (int i = 0; i < 280; ++i) v.backs << w.Label1()->cell(i).back;
      return v;
    };
    auto viaGraph = [&](QPoint p) { moveWithin(graph, graph->mapFrom(&w, p)); };
    // A keystroke of the other half first, so that the read-out box stands
    // over the spot (it takes the half away from the keystroke).
    const int y = area.center().y();
    const QPoint leftHalf(area.left() + area.width() / 4, y), rightHalf(area.left() + area.width() * 3 / 4, y);
    int graphSpots = 0;
    // Spots come every 6 pixels over the whole window. Spots off the graph are still pointed to,
    // so each control on the walk is met, but they are not compared.
    for (const QPoint& p : pointerSpots(&w, w.rect(), 6)) {
      const QPoint before = p.x() < area.center().x() ? rightHalf : leftHalf;
      if (area.contains(p)) pointTo(&w, before);
      pointTo(&w, p);
      if (!area.contains(p)) continue;
      ++graphSpots;
      const View seen = view();
      // The same other-half spot is visited first on both paths, so the two views start from the
      // same state.
      viaGraph(before);
      viaGraph(p);
      QVERIFY2(view() == seen, qPrintable(QStringLiteral("spot %1,%2 over %3")
                                              .arg(p.x())
                                              .arg(p.y())
                                              .arg(w.childAt(p) ? w.childAt(p)->objectName() : QString())));
    }
    // Guards against a walk that hardly touches the graph and would pass trivially.
    QVERIFY(graphSpots > 500);
  }

  void replayOnAnInjectedClock() {
    m_shared.ShousaiMode = ShousaiBest;
    m_shared.settings.Settei[ShousaiPanel] = 1;
    FormD w(m_shared);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Replay time is read only from this variable. Each step below advances it and then calls the
    // tick slots by hand, so every check sees a fixed instant.
    qint64 now = 5000;
    w.setClock([&now] { return now; });
    UiCellGrid* g = w.Label1();
    const QColor analysedBack = g->cell(0).back;
    w.Command2()->setFocus();
    QTest::keyClick(&w, Qt::Key_R);
    QVERIFY(w.replaying());
    QVERIFY(w.Command1()->hasFocus());
    QCOMPARE(w.text("Command2"), QStringLiteral("ｷｬﾝｾﾙ"));
    QCOMPARE(w.text("lblLap(0)"), QString());
    // 300 ms after the start passes the first keystroke's 210 ms but not the second's 420 ms.
    now += 300;  // 210 ms a key: the first keystroke is due
    w.replayTick();
    w.clockTick();
    QCOMPARE(g->cell(0).back, QColor(Qt::white));
    // The separator cell still shows the grid's button colour: its time has not come.
    QCOMPARE(g->cell(4).back, g->palette().color(QPalette::Button));  // a separator, not yet due
    QCOMPARE(w.text("Label33"), QStringLiteral("Ready"));
    QCOMPARE(w.text("lblTime"), QStringLiteral("0.300"));
    // 35 more keystrokes at 210 ms carry the replay past the first lap, whose lap text then shows.
    now += 35 * 210;
    w.replayTick();
    QCOMPARE(g->cell(4).back, QColor(Qt::white));  // separators turn white too
    QCOMPARE(w.text("lblLap(0)"), QString::fromStdString(w.analysis().lblLap[0]));
    // Cancel mid-way: laps, clock and colours at once.
    QTest::keyClick(&w, Qt::Key_R);
    QVERIFY(!w.replaying());
    QVERIFY(w.Command1()->hasFocus());
    QCOMPARE(w.text("Command2"), QStringLiteral("Replay"));
    QCOMPARE(w.text("lblLap(7)"), QString::fromStdString(w.analysis().lblLap[7]));
    QCOMPARE(w.text("lblTime"), QString::fromStdString(w.analysis().lblTime));
    QCOMPARE(g->cell(0).back, analysedBack);
    // A whole replay ends by itself with the analysed colours.
    w.Command2()->click();
    QVERIFY(w.replaying());
    // 100 s is far beyond the 58.8 s run, so one tick ends the replay by itself.
    now += 100000;
    w.replayTick();
    QVERIFY(!w.replaying());
    QCOMPARE(w.text("Label30"), QStringLiteral("280"));
    QCOMPARE(g->cell(0).back, analysedBack);
    QCOMPARE(w.text("lblTime"), QString::fromStdString(w.analysis().lblTime));
    w.close();
  }

  void clicksOnTheSpeedLabelsToggleTheUnit() {
    m_shared.ShousaiMode = ShousaiBest;
    FormD w(m_shared);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Clicking either speed label flips the unit, like F3.
    QTest::mouseClick(w.control("Label18"), Qt::LeftButton);
    QCOMPARE(m_shared.settings.Settei[SpeedTani], 0);
    QTest::mouseClick(w.control("Label21"), Qt::LeftButton);
    QCOMPARE(m_shared.settings.Settei[SpeedTani], 1);
    QCOMPARE(w.text("Label18"), QStringLiteral("秒/打 [F3]"));
  }

  // Eight rows of good and bad words at every size: nothing of the unused
  // rows below the eighth shows in the lists' frames (their list colours).
  void wordListsShowEightRows_data() { displaySizes(); }
  void wordListsShowEightRows() {
    // Panel 0 leaves the word lists showing. Rows stop at DetailRows - 1, which must hold text; no
    // pixel below it may have the list's colour.
    QFETCH(int, size);
    m_shared.ShousaiMode = ShousaiBest;
    m_shared.settings.Settei[GamenSize] = size;
    m_shared.settings.Settei[ShousaiPanel] = 0;
    FormD w(m_shared);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const auto& [frame, word, colour] : {std::tuple{"Frame2(0)", "GW", GoodIro}, std::tuple{"Frame2(1)", "BW", BadIro}}) {
      QVERIFY(!w.text(indexed(word, DetailRows - 1)).isEmpty());
      const QImage seen = w.control(frame)->grab().toImage();
      const int below = w.control(indexed(word, DetailRows - 1))->geometry().bottom() + 1;
      int tinted = 0;
      for (int y = below; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) tinted += seen.pixelColor(x, y) == bgr(colour) ? 1 : 0;
      QVERIFY2(tinted == 0, qPrintable(QStringLiteral("%1: %2 pixels").arg(QLatin1String(frame)).arg(tinted)));
    }
  }

  // A fast run whose speed swings over the whole graph: its four-digit
  // average and the percentages stand on the graph's face, not on the curve.
  void figuresOverTheGraphStayReadable_data() { displaySizes(); }
  void figuresOverTheGraphStayReadable() {
    QFETCH(int, size);
    DtldRec fast = makeRun(kWords);
    // Keys alternate in blocks of 14 between 20 and 40 ms, so the speed swings across the whole
    // graph.
    for (size_t i = 0; i < 280; ++i) fast.KeyTime[i] = (i / 14) % 2 ? 40.0f : 20.0f;
    finishRun(fast);
    auto t = std::make_unique<DtldTable>();
    (*t)[0] = fast;
    QCOMPARE(QString::fromStdString(writeWholeFile(folder() / "DtldKHJK.log", encodeDtldTable(*t))), QString());
    const auto shown = openWithGraph(ShousaiLast, size);
    QVERIFY(shown);
    FormD& w = *shown;
    // 280 keys in 140 × 20 + 140 × 40 = 8400 ms gives 280 / 8.4 × 60 = 2000.0, a four-digit
    // average.
    QCOMPARE(w.text("Label37"), QStringLiteral("2000.0"));
    QWidget* graph = w.control("Picture2");
    const QColor face = graph->palette().color(QPalette::Window);
    // The curve crosses the figures' row.
    const QImage curve = w.graphImage();
    const int row = w.control("Label37")->geometry().center().y();
    int crossings = 0;
    for (int x = 0; x < curve.width(); ++x) crossings += curve.pixelColor(x, row) == bgr(GraphRed) ? 1 : 0;
    // The red curve must cross the figures' row, or the checks below would pass without testing
    // anything.
    QVERIFY(crossings > 10);
    for (const char* n : {"Label37", "Label14", "Label43", "Label44"}) {
      QWidget* figure = w.control(n);
      QVERIFY(figure->isVisible());
      const QImage seen = graph->grab(figure->geometry()).toImage();
      int red = 0;
      for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) red += seen.pixelColor(x, y) == bgr(GraphRed) ? 1 : 0;
      QVERIFY2(red == 0, qPrintable(QStringLiteral("%1: %2 red pixels").arg(QLatin1String(n)).arg(red)));
      // A figure's top-left pixel must show the graph's face colour.
      QCOMPARE(seen.pixelColor(0, 0), face);
    }
    // Handed to shot with a name for each display size.
    shot(&w, QStringLiteral("FormD-fast-size%1").arg(size));
  }

  // Needs no shown window: cell 0's tooltip is record 0's 200 ms in seconds. cellAt maps a cell's
  // centre back to its index, and cell 0 holds the first kana of the first word.
  void gridCellsCarryTheirTooltips() {
    m_shared.ShousaiMode = ShousaiLast;
    FormD w(m_shared);
    const UiCellGrid* g = w.Label1();
    QCOMPARE(g->cell(0).toolTip, QStringLiteral("0.200秒"));
    QCOMPARE(g->cellAt(g->cell(37).rect.center()), 37);
    QCOMPARE(g->cell(0).text, QStringLiteral("あ"));
  }
};

QTEST_MAIN(TstFormD)
#include "tst_FormD.moc"
