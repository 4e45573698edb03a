// The weak-word window and its threshold dialog on the offscreen platform,
// over record files written by the test.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "MainWindowHome.h"
#include "main/TestMainWindow.h"
#include "common/Bptn.h"
#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/Poor.h"
#include "common/TimeFile.h"
#include "common/WholeFile.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Keys.h"
#include "platform/TestSeams.h"
#include "platform/Widgets.h"
#include "weak/frmNigaSettei.h"
#include "weak/frmNigate.h"

using namespace yomi;
namespace fs = std::filesystem;

// Test slots share one home. Qt Test calls init before each slot, which renews the folder and
// resets the settings that every window here reads.
class TstFrmNigate : public QObject {
  Q_OBJECT

 private:
  // Owns the record folder and the shared state that every window in these tests is built over.
  MainWindowHome m_home;
  // This is declared after m_home, so the reference binds to a member that is already constructed,
  // because members are initialised in declaration order.
  SharedState& m_shared = m_home.shared;

  // Every record file a test writes or reads back goes under this folder.
  fs::path folder() const { return m_home.folder(); }

  // Best run 70 s (0.250 s/keystroke); words 3 (0.6 s), 0 (0.5 s, three
  // samples) and 5 (0.41 s) weak at the default threshold, word 2 not.
  void writeRecords(int kategoriNo) {
    // A run is 280 keystrokes, so a best total of 70 s gives the 0.250 s per keystroke that lblNow
    // and TopSecPerKey report.
    TimeTable t{};
    t[0].Total = 70;
    QVERIFY(writeWholeFile(folder() / kategoriFileName("Time", kategoriNo), encodeTimeTable(t)).empty());
    // Record 0 averages (0.4 + 0.5 + 0.6) / 3 = 0.5 s, with loss 0.03 / 3 = 0.01 over three
    // samples. These are the 0.500, 0.010 and 3 the window shows once that word is selected.
    PoorTable p(PoorRecords);
    p[0].Sec = {0.4f, 0.5f, 0.6f};
    p[0].Loss = {0.03f, 0, 0};
    p[2].Sec = {0.3f};
    p[3].Sec = {0.6f};
    p[5].Sec = {0.41f};
    QVERIFY(writeWholeFile(folder() / kategoriFileName("Poor", kategoriNo), encodePoorTable(p)).empty());
    // Only two kana get times, so lblMojinarabi0 and 1 show す (0.5) then あ (0.3), and every later
    // slot shows "-".
    BptnFile b{};
    b.Kana[12].Time[0] = 0.5f;  // す
    b.Kana[0].Time[0] = 0.3f;   // あ
    QVERIFY(writeWholeFile(folder() / kategoriFileName("Bptn", kategoriNo), encodeBptnFile(b)).empty());
  }

  // Reads a label that the window finds by its object name.
  QString text(frmNigate& w, const char* name) { return w.label(name)->text(); }

  // Types the drill's current cell with a synthetic key event at the focus.
  static void typeRight(frmNigate& w) {
    const NigateDrill& d = w.drill();
    // KeyTbl codes the expected keystroke of the cell at KeyPos.
    const int e = d.KeyTbl[static_cast<size_t>(d.KeyPos)];
    // Falls back to the window when nothing has the focus, so the click still reaches the drill.
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    // A code of 0 is Space. A code of 1000 or more is Shift plus key code e % 1000, so 1065 would
    // be Shift with code 65.
    if (e == 0) QTest::keyClick(at, Qt::Key_Space);
    else QTest::keyClick(at, qtKeyFromVk(e % 1000), e >= 1000 ? Qt::ShiftModifier : Qt::NoModifier);
  }

  // A shown window with a clock the test moves.
  std::unique_ptr<frmNigate> openDrill(int64_t& now) {
    auto w = std::make_unique<frmNigate>(nullptr, m_shared);
    // The lambda captures now by reference, so the test moves time by assigning to now and then
    // calling Timer1_Timer. This is why now is declared before the window and outlives it.
    w->setClock([&now] { return now; });
    w->show();
    // A null return makes the caller's QVERIFY(w) fail instead of driving a window that has no
    // focus.
    if (!QTest::qWaitForWindowActive(w.get())) return nullptr;
    return w;
  }

 private slots:
  void init() {
    // Runs before each slot, so every test starts from a fresh folder, a 0.15 threshold and screen
    // size 4.
    m_home.renew();
    m_shared.settings.sngNigateSec = 0.15f;
    m_shared.settings.Settei[GamenSize] = 4;
    m_shared.settings.SetteiStr[MojiFont] = "ＭＳ Ｐゴシック";
    m_shared.settings.SetteiStr[YomiFont] = "ＭＳ ゴシック";
  }

  void opensOnTheRecordFiles() {
    writeRecords(0);
    frmNigate w(nullptr, m_shared);
    QCOMPARE(w.windowTitle(), QStringLiteral("ヨミウチミナモ 〔 基本常用語 〕 苦手語句練習"));
    // Records 3, 0 and 5 are listed and record 2 is not. Record 3 (0.6 s) stands above record 0
    // (0.5 s).
    QCOMPARE(w.List2()->count(), 3);
    QCOMPARE(w.List2()->item(0)->text(), QStringLiteral("あいまい"));
    QCOMPARE(w.List2()->item(1)->text(), QStringLiteral("あいさつ"));
    // No row is current after construction, so every per-word figure still shows "- ".
    QCOMPARE(w.List2()->currentRow(), -1);
    QCOMPARE(text(w, "Label12_0"), QStringLiteral("3"));
    QCOMPARE(text(w, "Label1"), QStringLiteral("リストから練習する語句を選択してください。"));
    QCOMPARE(text(w, "lblNow"), QStringLiteral("0.250"));
    QCOMPARE(w.TopSecPerKey(), 0.25f);
    for (const char* n : {"lblMoku", "lblMiss", "Label12_1", "lblLimit"}) QCOMPARE(text(w, n), QStringLiteral("- "));
    QCOMPARE(text(w, "lblMojinarabi0"), QStringLiteral("す"));
    QCOMPARE(text(w, "lblMojinarabi1"), QStringLiteral("あ"));
    QCOMPARE(text(w, "lblMojinarabi2"), QStringLiteral("-"));

    // Taking the focus makes a row current but selects no word.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.List2()->setFocus();
    QCOMPARE(text(w, "lblMoku"), QStringLiteral("- "));
    // Row 1 is record 0: mean 0.500, loss 0.010 and 3 samples, as worked out in writeRecords.
    w.List2()->setCurrentRow(1);
    QCOMPARE(w.SelNo(), 1);
    QCOMPARE(text(w, "lblMoku"), QStringLiteral("0.500"));
    QCOMPARE(text(w, "lblMiss"), QStringLiteral("0.010"));
    QCOMPARE(text(w, "Label12_1"), QStringLiteral("3"));
  }

  void emptyFolderHasNoData() {
    // No records were written for category 2, so the window opens on an empty folder.
    m_shared.KategoriNo = 2;
    frmNigate w(nullptr, m_shared);
    QCOMPARE(w.windowTitle(), QStringLiteral("ヨミウチミナモ 〔 漢　字 〕　苦手語句練習"));
    QCOMPARE(w.List2()->count(), 0);
    QCOMPARE(text(w, "Label12_0"), QStringLiteral("0"));
    QCOMPARE(text(w, "Label1"), QStringLiteral("データが不足しています。"));
    QCOMPARE(text(w, "lblNow"), QStringLiteral("0.000"));
    QCOMPARE(text(w, "lblMojinarabi9"), QStringLiteral("-"));
    // Opening the window leaves all three record files of the category behind, even when there is
    // no data to show.
    for (const char* f : {"PoorKNJK.log", "TimeKNJK.log", "BptnKNJK.log"}) QVERIFY(fs::exists(folder() / f));
  }

  void layoutFollowsTheTable() {
    // Sizes 1 and 5 sit at both ends. The list and Command2 must match the table's twip rectangles
    // converted to pixels, and the list font drops from 14 to 9 points.
    for (int size : {1, 5}) {
      m_shared.settings.Settei[GamenSize] = size;
      frmNigate w(nullptr, m_shared);
      const NigateLayout L = frmNigateLayout(size);
      const TwipRect r = L.List2.rect;
      QCOMPARE(w.List2()->geometry(), pxRect(r.left, r.top, r.width, r.height));
      const TwipRect c = L.Command2.rect;
      QCOMPARE(w.Command2()->geometry(), pxRect(c.left, c.top, c.width, c.height));
      QCOMPARE(w.List2()->font().pointSizeF(), size == 1 ? 14.0 : 9.0);
    }
  }

  void thresholdDialog() {
    struct Step {
      const char* typed;
      bool closes;
      const char* hint;
    };
    // Each rejected entry clears the box, shows its hint in red and leaves value at 0.15. 0.51 is
    // above 0.50, an empty or non-numeric entry is no number, and 0.150 has a third decimal. 0.01,
    // the lower bound, closes the dialog.
    const Step steps[] = {
        {"0.51", false, "0.01秒 ～ 0.50秒（小数点第２位まで）の間で設定してください。"},
        {"", false, "数値を入れてください。"},
        {"abc", false, "数値を入れてください。"},
        {"0.150", false, "0.01秒 ～ 0.50秒（小数点第２位まで）の間で設定してください。"},
        {"0.01", true, ""},
    };
    float value = 0.15f;
    // value is passed by reference and is written only when an entry is accepted. The dialog opens
    // with it in the box, fully selected.
    frmNigaSettei dlg(nullptr, 4, testMainWindow(), 30, value);
    QCOMPARE(dlg.text1()->text(), QStringLiteral("0.15"));
    QCOMPARE(dlg.text1()->selectedText(), QStringLiteral("0.15"));
    dlg.show();
    for (const Step& s : steps) {
      dlg.text1()->setText(QString::fromUtf8(s.typed));
      QTest::keyClick(dlg.text1(), Qt::Key_Return);
      QCOMPARE(dlg.isVisible(), !s.closes);
      if (s.closes) break;
      QCOMPARE(dlg.hint()->text(), QString::fromUtf8(s.hint));
      QCOMPARE(dlg.hint()->palette().color(QPalette::WindowText), bgr(0xFF));
      QCOMPARE(dlg.text1()->text(), QString());
      QCOMPARE(value, 0.15f);
    }
    QCOMPARE(value, 0.01f);

    // Cancel (Esc) after an error keeps the value.
    frmNigaSettei again(nullptr, 1, testMainWindow(), 30, value);
    // At size 1 the dialog measures 6210 by 3870 twips.
    QCOMPARE(again.size(), QSize(px(6210), px(3870)));
    again.show();
    // 0 lies below 0.01, so Return is rejected and the dialog stays up until Esc.
    again.text1()->setText(QStringLiteral("0"));
    QTest::keyClick(again.text1(), Qt::Key_Return);
    QVERIFY(again.isVisible());
    QTest::keyClick(again.text1(), Qt::Key_Escape);
    QVERIFY(!again.isVisible());
    QCOMPARE(value, 0.01f);
  }

  void aDrillMastersTheWord() {
    writeRecords(0);
    int64_t now = 0;
    auto w = openDrill(now);
    QVERIFY(w);
    QTest::keyClick(w.get(), Qt::Key_F2);  // before any selection F2 selects the second word
    QCOMPARE(w->List2()->currentRow(), 1);
    w->List2()->setCurrentRow(0);  // あいまい, record 3
    QCOMPARE(text(*w, "lblLimit"), QStringLiteral("12.500"));
    QCOMPARE(text(*w, "Label16"), QStringLiteral("スペースでスタート"));
    // Selecting a word moves the focus to Command1, so Space on it starts the drill.
    QCOMPARE(QApplication::focusWidget(), w->Command1());
    QTest::keyClick(w->Command1(), Qt::Key_Space);
    QVERIFY(w->drill().running);
    // Command1 stays disabled for the whole run.
    QVERIFY(!w->Command1()->isEnabled());
    // A miss turns the current cells red; the next right key clears it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
    QCOMPARE(w->lblKana(0)->palette().color(QPalette::WindowText), bgr(0xFF));
    // Moving the clock 2 s and ticking the timer by hand makes Picture1 sink below its rest top of
    // 360 px after the miss.
    now = 2000;
    w->Timer1_Timer();
    QVERIFY(w->Picture1()->y() > px(360));
    while (w->drill().running) typeRight(*w);
    // Typing every remaining cell right ends the run, drops the word from the list and empties its
    // record on disk.
    QCOMPARE(text(*w, "Label16"), QStringLiteral("克服！リストから削除しました。"));
    QCOMPARE(w->List2()->count(), 2);
    QCOMPARE(w->List2()->item(0)->text(), QStringLiteral("あいさつ"));
    QVERIFY(w->List2()->selectedItems().isEmpty());
    QCOMPARE(text(*w, "Label12_0"), QStringLiteral("2"));
    QCOMPARE(text(*w, "lblMoku"), QStringLiteral("0.600"));  // the mastered word's figures stay
    const PoorTable onDisk = loadPoorTable(folder(), 0);
    // Only record 3 is emptied; record 0 keeps its samples.
    QCOMPARE(onDisk[3], PoorRec{});
    QCOMPARE(onDisk[0].Sec[0], 0.4f);
    QCOMPARE(w->Picture1()->y(), px(360));
    // No word selected: F1 selects the first word, F2 the second.
    QTest::keyClick(w.get(), Qt::Key_F1);
    QCOMPARE(w->List2()->currentRow(), 0);
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(w->List2()->currentRow(), 1);
    QCOMPARE(w->SelNo(), 1);
  }

  void restartsWhileTheClockRuns() {
    writeRecords(0);
    // With BackSpaceMode on, a miss sets BsLock until BackSpace is typed, and each restart below
    // must clear it.
    m_shared.settings.BackSpaceMode = true;
    m_shared.settings.blnOtoNashi = true;
    int64_t now = 0;
    auto w = openDrill(now);
    QVERIFY(w);
    QTest::keyClick(w.get(), Qt::Key_Escape);  // nothing selected: nothing happens
    QVERIFY(w->isVisible());
    QVERIFY(!w->drill().prepared);

    struct Restart {
      const char* what;
      std::function<void(frmNigate&)> act;
      int row;
    };
    // Each action starts from the row the one before it left. Esc keeps row 0, choosing row 2
    // changes the word, and F1 then lands on row 1.
    const Restart restarts[] = {
        {"Esc", [](frmNigate&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, 0},
        {"another word", [](frmNigate& f) { f.List2()->setCurrentRow(2); }, 2},
        {"F1", [](frmNigate&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }, 1},
    };
    w->List2()->setCurrentRow(0);
    for (const Restart& r : restarts) {
      // Each pass starts the run, types one cell right, misses and moves the clock 1 s before the
      // restart action.
      QTest::keyClick(w->Command1(), Qt::Key_Space);
      QVERIFY(w->drill().running);
      typeRight(*w);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);  // a miss waiting for BackSpace
      QVERIFY(w->drill().BsLock);
      now += 1000;
      w->Timer1_Timer();
      r.act(*w);
      // QVERIFY2 names the action whose restart failed.
      QVERIFY2(w->drill().prepared && !w->drill().running, r.what);
      QVERIFY2(!w->drill().BsLock, r.what);
      QCOMPARE(w->drill().KeyPos, 0);
      QCOMPARE(w->SelNo(), r.row);
      QCOMPARE(text(*w, "Label16"), QStringLiteral("スペースでスタート"));
      QCOMPARE(w->Picture1()->y(), px(360));
      QVERIFY(w->isVisible());
    }

    // Time over: the rating, Retry with the focus; Space on Retry or Cancel presses neither.
    QTest::keyClick(w->Command1(), Qt::Key_Space);
    // 60 s is far past the limit, so this tick ends the run as time over.
    now += 60000;
    w->Timer1_Timer();
    QCOMPARE(text(*w, "Label16"), QStringLiteral("話になりません"));
    QCOMPARE(QApplication::focusWidget(), w->Command3());
    // Space on Command3 leaves the rating shown, and Space on Command2 leaves the window open.
    // Only the mouse clicks below act.
    QTest::keyClick(w->Command3(), Qt::Key_Space);
    QCOMPARE(text(*w, "Label16"), QStringLiteral("話になりません"));
    w->Command2()->setFocus();
    QTest::keyClick(w->Command2(), Qt::Key_Space);
    QVERIFY(w->isVisible());
    QTest::mouseClick(w->Command3(), Qt::LeftButton);
    QCOMPARE(text(*w, "Label16"), QStringLiteral("スペースでスタート"));
    // Command2 closes the window, drops the prepared drill and leaves SelNo at 0.
    QTest::mouseClick(w->Command2(), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->drill().prepared);
    QCOMPARE(w->SelNo(), 0);
  }

  void aFailedWriteKeepsTheWord() {
    writeRecords(0);
    int64_t now = 0;
    auto w = openDrill(now);
    QVERIFY(w);
    // Something that is not a file now stands where the samples are written.
    fs::remove(folder() / "PoorKHJK.log");
    // The records were already read when the window opened, so the list still holds three words.
    // Only the write of the samples at the end of the run fails.
    fs::create_directories(folder() / "PoorKHJK.log" / "x");
    w->List2()->setCurrentRow(0);
    QTest::keyClick(w->Command1(), Qt::Key_Space);
    while (w->drill().running) typeRight(*w);
    // The failure is reported in a message naming the file. The word stays listed and current, and
    // the drill is prepared again.
    QVERIFY(lastMessage().contains(QStringLiteral("PoorKHJK.log")));
    QCOMPARE(w->List2()->count(), 3);
    QCOMPARE(w->List2()->currentRow(), 0);
    QVERIFY(w->drill().prepared);
    QCOMPARE(text(*w, "Label16"), QStringLiteral("スペースでスタート"));
  }

  void menuDropsTheRunAndOpensAtTheCorner() {
    writeRecords(0);
    // Default settings replace those that init set.
    m_shared.settings = Settings{};
    frmMain m(m_shared, standardMainHooks());
    QVERIFY(m.startUp({}));
    m.show();
    m.action(MenuId::mnuEscY)->trigger();
    m.action(MenuId::mnu3)->trigger();
    QVERIFY(m.action(MenuId::mnuNigateSettei) != nullptr);
    // A run is in its countdown when the weak-word window is opened from the menu.
    QTest::mouseClick(m.Start(), Qt::LeftButton);
    QCOMPARE(m.engine().phase(), RunPhase::Countdown);
    QRect seen;
    int listed = -1;
    // This is queued before the trigger because the menu action opens the window modally and
    // returns only after it closes. The queued call runs inside that modal loop, records the
    // window and closes it with Command2. listed stays -1 if no modal window appeared.
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<frmNigate*>(QApplication::activeModalWidget());
      if (!w) return;
      seen = w->frameGeometry();
      listed = w->List2()->count();
      w->Command2()->click();
    });
    m.action(MenuId::mnuRenshuu)->trigger();
    QCOMPARE(listed, 3);
    // The window covered the main window's frame exactly, at the same corner and size.
    QCOMPARE(seen.topLeft(), m.frameGeometry().topLeft());
    QCOMPARE(seen.size(), m.frameGeometry().size());
    // Opening the window dropped the countdown: Start is enabled again, no Esc was counted, and
    // nothing was written under QV全履歴.
    QVERIFY(m.Start()->isEnabled());
    QCOMPARE(m.counters().lngEscKaisuu, 0);
    QVERIFY(!fs::exists(folder() / "QV全履歴") || listFolder(folder() / "QV全履歴", [](std::string_view) {
                                                     return true;
                                                   }).empty());
    QCOMPARE(m.action(MenuId::mnuRenshuu)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
  }
};

QTEST_MAIN(TstFrmNigate)
#include "tst_frmNigate.moc"
