// The ranking window opened the way a user opens it: Ctrl+Z on the main
// window with the standard hooks, a ranking file in the program folder.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "DesktopOpens.h"
#include "MainWindowHome.h"
#include "PointerWalk.h"
#include "common/FileErrors.h"
#include "common/FileRead.h"
#include "common/Messages.h"
#include "common/WholeFile.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/QtStrings.h"
#include "platform/TestSeams.h"
#include "platform/TextListView.h"
#include "ranking/RankingFixture.h"
#include "ranking/RankingList.h"
#include "ranking/frmWebrkg.h"
#include "WhenModal.h"

using namespace yomi;
namespace fs = std::filesystem;

// Tests the ranking window the way the main window opens it, through its menu action. Each test
// writes a ranking file into the renewed program folder, either with writeRanking or with its own
// people, and starts the main window with the standard hooks. It then registers a check with
// whenOpen or checkOpened and triggers the action, so the check runs while the window is shown
// modal. init turns on recording of desktop opens and cleanup turns it off, so desktopOpens()
// lists only what one test asked the desktop to open.
class TstFrmWebrkg : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  SharedState& m_shared = m_home.shared;

  fs::path folder() const { return m_home.folder(); }
  // The caller owns the returned window; it must outlive every trigger of its actions in the test.
  std::unique_ptr<frmMain> start() {
    auto w = m_home.start(standardMainHooks());
    w->show();
    return w;
  }
  // Runs `check` on the ranking window once it is shown modal, then closes it.
  void whenOpen(const std::function<void(frmWebrkg&)>& check) {
    // The check runs first, and the window is rejected only if the check left it open, since some
    // checks close it themselves with Space or Return.
    whenModal<frmWebrkg>(this, [check](frmWebrkg& w) {
      check(w);
      if (w.isVisible()) w.reject();
    });
  }
  void writeRanking(int people) {
    std::vector<rankfix::Person> p;
    std::array<std::vector<int>, 4> order;
    for (int i = 0; i < people; ++i) {
      // Times rise with the index, e.g. i = 0 gives "30.100" and i = 50 gives "31.150", while
      // scores fall by 100 from 1100000; the fourth time is "999" with level "-".
      const std::string t = std::to_string(30 + i / 50) + "." + std::to_string(100 + i % 900);
      p.push_back({"名前" + std::to_string(i), std::to_string(1100000 - i * 100), "XA", {t, t, t, "999"},
                   {"XA", "XA", "XA", "-"}});
      for (auto& o : order) o.push_back(i);
    }
    // An empty string from writeWholeFile means the write succeeded; the date 26.12.14 is the one
    // the window title must show.
    QCOMPARE(writeWholeFile(folder() / kRankingFileName, rankfix::csv("26.12.14", p, order)), std::string());
  }

 private slots:
  void init() {
    m_home.renew();
    recordDesktopOpens(true);
  }
  void cleanup() { recordDesktopOpens(false); }

  void ctrlZOpensAndF1WritesTheMemo() {
    writeRanking(4);
    auto m = start();
    QAction* item = m->action(MenuId::mnuZenkoku);
    QVERIFY(item && item->isVisible() && item->isEnabled());
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    bool seen = false;
    whenOpen([&](frmWebrkg& w) {
      seen = true;
      QVERIFY(w.windowTitle().startsWith(QStringLiteral("全国ランキング　26.12.14現在　参加者4名")));
      // Rows are the people plus two (5000 people give 5002 below); one of the two is the
      // current-position line selected here.
      QCOMPARE(w.List1()->count(), 6);
      QVERIFY(w.Option2(0)->isChecked());
      QVERIFY(w.List1()->itemText(w.List1()->currentRow()).startsWith(QStringLiteral("*** 現在の位置")));
      // F1 writes the memo and asks the desktop to open it, exactly once.
      QTest::keyClick(w.List1(), Qt::Key_F1);
      QCOMPARE(desktopOpens().size(), 1);
      QVERIFY(desktopOpens()[0].endsWith(QStringLiteral("QVmemo.txt")));
      QTest::keyClick(w.List1(), Qt::Key_F2);
      QVERIFY(w.view().hensaMode());
      QTest::keyClick(w.List1(), Qt::Key_P, Qt::ControlModifier);
      QVERIFY(w.Option2(1)->isChecked());
      QTest::keyClick(w.List1(), Qt::Key_3, Qt::AltModifier);  // the option's access key
      // QTRY waits because the option changes only after pending events are processed.
      QTRY_VERIFY(w.Option1(2)->isChecked());
      // Person 0 has the smallest times, so it heads List2.
      QCOMPARE(w.List2()->itemText(0).right(4), QStringLiteral(" 名前0"));
      // Alt with the keypad 2 also reaches an option's access key, selecting index 1.
      QTest::keyClick(w.List1(), Qt::Key_2, Qt::AltModifier | Qt::KeypadModifier);
      QTRY_COMPARE(w.view().option1(), 1);
      QVERIFY(w.List2()->isVisible());
      // Space closes the window, so whenOpen's reject is skipped.
      QTest::keyClick(w.List1(), Qt::Key_Space);
      QVERIFY(!w.isVisible());
    });
    item->trigger();
    // seen is set only inside the check, so it proves the trigger opened the window.
    QVERIFY(seen);
    const std::string memo = readWholeFile(folder() / "QVmemo.txt");
    // The memo is read back as CP932 bytes, so the search word is converted the same way.
    QVERIFY(memo.find(toCp932Lossy("カレント")) != std::string::npos);
    QCOMPARE(qs(m->settings().SetteiStr[LastCurrentLine]).isEmpty(), false);

    // Reopened: time mode and the current position again.
    whenOpen([&](frmWebrkg& w) {
      // A reopened window is back in time mode and on the first order option, whatever F2 and
      // Ctrl+P chose before.
      QVERIFY(!w.view().hensaMode());
      QVERIFY(w.Option2(0)->isChecked());
      QVERIFY(w.lblSuji(1)->text().endsWith(QStringLiteral("秒")));
    });
    item->trigger();
  }

  void fileGoneOrDamaged() {
    writeRanking(3);
    auto m = start();
    fs::remove(folder() / kRankingFileName);  // removed after start-up
    m->action(MenuId::mnuZenkoku)->trigger();
    // With the file gone no window opens, and the message names the file.
    QVERIFY(lastMessage().contains(QStringLiteral("QVlkg.csv")));

    QCOMPARE(writeWholeFile(folder() / kRankingFileName, "26.12.14\r\nA,5,XA\r\njunk\r\n--\r\nA,0,XA\r\n--\r\n"),
             std::string());
    // The window still opens on a damaged file and counts the lines it skipped; the message
    // afterwards shows that count.
    whenOpen([](frmWebrkg& w) { QCOMPARE(w.skippedLines(), 2); });
    m->action(MenuId::mnuZenkoku)->trigger();
    QVERIFY(lastMessage().contains(QStringLiteral("2")));

    // Far larger than any ranking (a hole after its lines): refused by its
    // size, and named.
    fs::resize_file(folder() / kRankingFileName, kRankingFileMaxBytes + 1);
    // checkOpened returns false because the size check refuses the file before any window appears.
    QVERIFY(!checkOpened<frmWebrkg>(this, [&] { m->action(MenuId::mnuZenkoku)->trigger(); }, [](frmWebrkg&) {}));
    QCOMPARE(lastMessage(), QString::fromUtf8(kMsgCannotReadFile) + QStringLiteral("\n") +
                                qs(tooLargeFailure(folder() / kRankingFileName)));
  }

  void largeFileOpensAndCloses() {
    writeRanking(5000);
    auto m = start();
    whenOpen([](frmWebrkg& w) {
      QCOMPARE(w.List1()->count(), 5002);
      QCOMPARE(w.List2()->count(), 5002);
      // Return closes the window just as Space does.
      QTest::keyClick(w.List1(), Qt::Key_Return);
      QVERIFY(!w.isVisible());
    });
    m->action(MenuId::mnuZenkoku)->trigger();
  }

  void hoverTip() {
    writeRanking(4);
    auto m = start();
    whenOpen([](frmWebrkg& w) {
      // Bar and height positions are divided by 15 to reach Picture1's coordinates, as in every
      // test here.
      const int x = barLeft(31, false) / 15, y = 450 / 15;
      moveWithin(w.Picture1(), QPoint(x, y));
      QVERIFY(w.Picture2()->isVisible());
      QCOMPARE(w.Label8()->text(), QStringLiteral("XA"));
      // All four people share level XA, so the tip over that bar names XA and counts four.
      QCOMPARE(w.Label9()->text(), QStringLiteral("4名"));
    });
    m->action(MenuId::mnuZenkoku)->trigger();
  }

  // Every spot over the histograms answers as the same spot of Picture1:
  // over a bar, a "v" marker, a baseline or the tip box itself. Each spot
  // is reached from the tip of bar 0, so a stale tip shows.
  void tipsOverEveryControlOfTheHistograms() {
    // One person per bar, bars 1..38 taller the faster, bar 0 without times.
    std::vector<rankfix::Person> p;
    std::array<std::vector<int>, 4> order;
    // Bar k gets k / 4 + 1 people, e.g. k = 38 gives 10 people with times "54.100" to "54.109";
    // bar 0 gets "999", so its tip shows "-".
    for (int k = kBars - 1; k >= 0; --k)
      for (int n = 0; n <= k / 4; ++n) {
        const std::string lv = barName(k, false);
        const std::string t = k ? std::to_string(130 - 2 * k) + "." + std::to_string(100 + n) : "999";
        const int i = static_cast<int>(p.size());
        p.push_back({"名前" + std::to_string(i), std::to_string(1000000 - i), lv, {t, t, t, t}, {lv, lv, lv, lv}});
        for (auto& o : order) o.push_back(i);
      }
    QCOMPARE(writeWholeFile(folder() / kRankingFileName, rankfix::csv("26.12.14", p, order)), std::string());
    auto m = start();
    QVERIFY(checkOpened<frmWebrkg>(this, [&] { m->action(MenuId::mnuZenkoku)->trigger(); }, [](frmWebrkg& w) {
      QWidget* pic = w.Picture1();
      struct Tip {
        bool shown;
        QString name, count;
        int left;
        bool operator==(const Tip&) const = default;
      };
      // A tip snapshot: shown or not, both labels, and the left edge of the tip box.
      auto tip = [&w] { return Tip{w.Picture2()->isVisible(), w.Label8()->text(), w.Label9()->text(), w.Picture2()->x()}; };
      auto viaPicture1 = [pic](QPoint at) { moveWithin(pic, at); };
      const QPoint bar0(barLeft(0, false) / 15 + 2, 450 / 15);
      viaPicture1(bar0);
      QCOMPARE(w.Label8()->text(), QStringLiteral("-"));
      const QRect area(pic->mapTo(&w, QPoint(0, 0)), pic->size());
      int overControls = 0;
      for (const QPoint& s : pointerSpots(&w, area, 4)) {
        // Each spot is reached from bar 0, so a tip left over from an earlier spot would differ.
        pointTo(&w, pic->mapTo(&w, bar0));
        pointTo(&w, s);
        const Tip seen = tip();
        viaPicture1(bar0);
        // The same spot reached through Picture1 directly must give the same tip as reaching it
        // over the window.
        viaPicture1(pic->mapFrom(&w, s));
        QWidget* over = w.childAt(s);
        QVERIFY2(tip() == seen, qPrintable(QStringLiteral("spot %1,%2 over %3")
                                               .arg(s.x())
                                               .arg(s.y())
                                               .arg(over ? over->objectName() : QString())));
        // Counts only spots where another control covers Picture1 and a tip showed.
        if (over && over != pic && seen.shown) ++overControls;
      }
      // More than 100 such spots show that the loop really crossed the controls over the
      // histograms.
      QVERIFY(overControls > 100);
    }));
  }
};

QTEST_MAIN(TstFrmWebrkg)
#include "tst_frmWebrkg.moc"
