// The record entry form opened from the main window with the standard hooks
// (F9); the clipboard and the openings go through the platform test seams.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <filesystem>
#include <functional>

#include "DesktopOpens.h"
#include "MainWindowHome.h"
#include "PointerWalk.h"
#include "Shots.h"
#include "common/WholeFile.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Fonts.h"
#include "platform/TestSeams.h"
#include "ranking/FormSoufu.h"
#include "ranking/frmCopyOK.h"
#include "WhenModal.h"

using namespace yomi;
namespace fs = std::filesystem;

class TstFormSoufu : public QObject {
  Q_OBJECT

 private:
  // Supplies the data folder and the shared state; init renews it before each test.
  MainWindowHome m_home;
  SharedState& m_shared = m_home.shared;
  // Collects every string passed through the clipboard seam while m_clipboardWorks is true.
  QStringList m_clipboard;
  // When false, the clipboard seam reports failure and records nothing, which lets a test force
  // the clipboard refusal.
  bool m_clipboardWorks = true;
  std::string m_rankingSite;  // RankingSite= of entry.ini

  fs::path folder() const { return m_home.folder(); }
  // Writes entry.ini with the given EntryAddress and the current m_rankingSite. It then saves one
  // category 0 time (45.5 seconds with a date), so the form has a record to send. A failed write
  // ends the test through QCOMPARE.
  void writeFolder(const std::string& address) {
    QCOMPARE(writeWholeFile(folder() / "entry.ini", "EntryAddress=" + address +
                                                        "\r\nEntryPage=https://example.org/list\r\nRankingSite=" +
                                                        m_rankingSite + "\r\n"),
             std::string());
    TimeTable t{};
    t[0].Total = 45.5f;
    t[0].Tasseibi = "26.12.10";
    QCOMPARE(saveTimeTable(folder(), 0, t), std::string());
  }
  // Sets the manual-mailer flag after the window is built, before it is shown, so the form reads
  // it when it opens.
  std::unique_ptr<frmMain> start(bool manual = false, const std::string& address = "entry@example.com") {
    writeFolder(address);
    auto w = m_home.start(standardMainHooks());
    w->settings().blnMailerShudou = manual;
    w->show();
    return w;
  }
  template <class T>
  void whenOpen(const std::function<void(T&)>& act) {
    whenModal<T>(this, act);
  }
  // The form at a display size with the widest preview lines (slow times
  // with their levels, a date with its mark), shown; null when it never showed.
  static std::unique_ptr<FormSoufu> openWidest(int size, Settings& settings) {
    // All four category tables get the same slow time and a marked date. This gives the longest
    // preview lines.
    std::array<TimeTable, 4> t{};
    for (TimeTable& table : t) {
      table[0].Total = 123.456f;
      table[0].Tasseibi = "26.12.10 *";
    }
    FormSoufu::Options o;
    o.gamenSize = size;
    o.values = entryValues(t);
    o.settings = &settings;
    auto f = std::make_unique<FormSoufu>(nullptr, o);
    f->show();
    // Returns null when the window is never exposed, so callers can fail with QVERIFY instead of
    // working on a hidden form.
    if (!QTest::qWaitForWindowExposed(f.get())) return nullptr;
    return f;
  }
  // Turns the key guide on through its menu. Later checks see it turned off after a send that
  // succeeds and left on after a refusal.
  void openGuide(frmMain& m) {
    m.action(MenuId::mnuGuid)->trigger();
    QVERIFY(m.shared().blnKeyGuid);
  }

 private slots:
  // The program's faces, as the program installs them before its first
  // window: a text measured earlier would keep the face it found then.
  void initTestCase() { installProgramFonts(); }
  // Clears each piece of per-test state. Desktop opens are recorded, and the clipboard seam
  // reports success only while m_clipboardWorks is true.
  void init() {
    m_home.renew();
    m_clipboard.clear();
    m_clipboardWorks = true;
    m_rankingSite.clear();
    recordDesktopOpens(true);
    setClipboardSeam([this](const QString& s) {
      if (m_clipboardWorks) m_clipboard << s;
      return m_clipboardWorks;
    });
  }
  // Stops recording and removes the seam so no later test uses this object's clipboard.
  void cleanup() {
    recordDesktopOpens(false);
    setClipboardSeam(nullptr);
  }

  void rankingSiteItemOnlyWhenConfigured() {
    // With RankingSite empty, the window has no ranking-site menu item at all.
    QCOMPARE(start()->action(MenuId::mnuWeb), nullptr);
    m_rankingSite = "https://example.net/ranking";
    auto m = start();
    QAction* web = m->action(MenuId::mnuWeb);
    QVERIFY(web);
    QCOMPARE(web->shortcut(), QKeySequence(Qt::Key_F8));
    web->trigger();
    // Triggering the F8 item opens exactly the configured URL and nothing else.
    QCOMPARE(desktopOpens(), QStringList{QStringLiteral("https://example.net/ranking")});
  }

  void manualModeShownAndKeptAfterCancel() {
    auto m = start(true);
    QVERIFY(m->action(MenuId::mnuMail));
    whenOpen<FormSoufu>([](FormSoufu& f) {
      // In manual mode the form opens with the manual option checked in red, and Label4 struck out
      // and disabled.
      QVERIFY(f.Option1(1)->isChecked());
      QCOMPARE(f.Option1(1)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
      QVERIFY(f.Label4()->font().strikeOut());
      QVERIFY(!f.Label4()->isEnabled());
      QVERIFY(f.Text1()->toPlainText().startsWith(QStringLiteral("◆掲載名（ハンドルネーム）: ")));
      f.Option1(0)->click();
      QVERIFY(!f.Label4()->font().strikeOut());
      f.Option1(1)->click();
      // Command1 closes the form without sending. The manual setting stays and nothing reaches the
      // clipboard.
      f.Command1()->click();
    });
    m->action(MenuId::mnuMail)->trigger();
    QVERIFY(m->settings().blnMailerShudou);
    QVERIFY(m_clipboard.isEmpty());
  }

  void oldNameTakenAndKeptAfterCancel() {
    auto m = start();
    TimeTable t = loadTimeTable(folder(), 0);
    // A name stored in the top-lap row, with Miss set to 1, is what the form should pick up as the
    // old name and the update choice.
    t[RowTopLap].Name = "旧名";
    t[RowTopLap].Miss = 1;
    QCOMPARE(saveTimeTable(folder(), 0, t), std::string());
    whenOpen<FormSoufu>([](FormSoufu& f) {
      QCOMPARE(f.Text2()->text(), QStringLiteral("旧名"));
      QVERIFY(f.Option2(1)->isChecked());
      f.reject();
    });
    m->action(MenuId::mnuMail)->trigger();
    // The settings hold the old name and the update flag even though the form was rejected.
    QCOMPARE(m->settings().SetteiStr[KeisaiMei], std::string("旧名"));
    QCOMPARE(m->settings().Settei[ShinkiKoushin], 1);
  }

  // The two links turn white under the pointer and stay so over other
  // controls; the window's free area or the frame around the entry page
  // turns both blue again.
  void linksTurnWhiteUnderThePointer() {
    auto m = start();
    QStringList seen, expected;
    // checkOpened returns false when the form never opened; the test asserts it after the
    // callback.
    const bool opened = checkOpened<FormSoufu>(this, [&] { m->action(MenuId::mnuMail)->trigger(); }, [&](FormSoufu& f) {
      auto centre = [&f](QWidget* c) { return c->mapTo(&f, c->rect().center()); };
      // A spot of `under` (the window when null) with no other control on top.
      auto bare = [&f](QWidget* under) {
        // Scans the area every 2 pixels, starting 4 pixels in, and stops at the first point where
        // childAt returns under itself. It returns (-1, -1) when no such point is found.
        const QRect r = under ? QRect(under->mapTo(&f, QPoint(0, 0)), under->size()) : f.rect();
        for (int y = r.top() + 4; y < r.bottom(); y += 2)
          for (int x = r.left() + 4; x < r.right(); x += 2)
            if (f.childAt(x, y) == under) return QPoint(x, y);
        return QPoint(-1, -1);
      };
      QWidget* frame3 = f.findChild<QWidget*>(QStringLiteral("Frame3"));
      const QPoint link1 = centre(f.Label1()), link8 = centre(f.Label8()),
                   other = centre(f.findChild<QWidget*>(QStringLiteral("Label10")));
      const QString white = QStringLiteral("#ffffff"), blue = QStringLiteral("#0000ff");
      const struct {
        const char* what;
        QPoint at;
        QString label1, label8;
      } steps[] = {
          {"address", link1, white, blue},   {"another control", other, white, blue},
          {"entry page", link8, white, white}, {"frame", bare(frame3), blue, blue},
          {"address", link1, white, blue},   {"free area", bare(nullptr), blue, blue},
      };
      for (const auto& s : steps) {
        pointTo(&f, s.at);
        expected << QStringLiteral("%1: %2 %3").arg(QLatin1String(s.what), s.label1, s.label8);
        // A step with no bare spot is logged as "no spot", so the list comparison fails with a
        // readable line.
        seen << (s.at.x() < 0 ? QStringLiteral("%1: no spot").arg(QLatin1String(s.what))
                              : QStringLiteral("%1: %2 %3")
                                    .arg(QLatin1String(s.what), f.Label1()->palette().color(QPalette::WindowText).name(),
                                         f.Label8()->palette().color(QPalette::WindowText).name()));
      }
      f.reject();
    });
    QVERIFY(opened);
    QCOMPARE(seen, expected);
  }

  void manualSendCopiesThenConfirms() {
    auto m = start(true);
    openGuide(*m);
    bool confirmed = false;
    whenOpen<FormSoufu>([&](FormSoufu& f) {
      f.Text2()->setText(QStringLiteral(" 山田 "));
      f.Option2(1)->click();
      whenOpen<frmCopyOK>([&](frmCopyOK& ok) {
        confirmed = true;
        // The copy confirmation opens only after the form has closed, so the form must be hidden
        // by the time it runs.
        QVERIFY(!f.isVisible());  // the form closed first
        ok.accept();
      });
      f.Label1_Click();
    });
    m->action(MenuId::mnuMail)->trigger();
    // Waits, because the confirmation opens after the form's own modal loop has ended.
    QTRY_VERIFY(confirmed);
    QCOMPARE(m_clipboard.size(), 1);
    // The copied text ends with the send address and starts with the update header chosen by
    // Option2(1).
    QVERIFY(m_clipboard[0].endsWith(QStringLiteral("送付先 Address : entry@example.com")));
    QVERIFY(m_clipboard[0].startsWith(QStringLiteral("------------　<　記録更新　>")));
    QVERIFY(desktopOpens().isEmpty());
    // The name is stored as typed, spaces included, and manual mode opens no mail link.
    QCOMPARE(m->settings().SetteiStr[KeisaiMei], std::string(" 山田 "));
    QCOMPARE(m->settings().Settei[ShinkiKoushin], 1);
    QVERIFY(!m->shared().blnKeyGuid);
  }

  void automaticSendOpensOneMailto() {
    auto m = start(false);
    whenOpen<FormSoufu>([](FormSoufu& f) {
      f.Text2()->setText(QStringLiteral("Taro"));
      f.Label1_Click();
    });
    m->action(MenuId::mnuMail)->trigger();
    QCOMPARE(m_clipboard.size(), 1);
    // Automatic mode still copies the text, which here ends with the new-entry footer, and opens
    // one mailto link to the address.
    QVERIFY(m_clipboard[0].endsWith(QStringLiteral("------------　<　新規参加　>  ------------")));
    QCOMPARE(desktopOpens(), QStringList{QStringLiteral("mailto:entry@example.com")});
    QCOMPARE(m->settings().Settei[ShinkiKoushin], 0);
  }

  // At every size, with the widest values, the preview cannot be edited but
  // scrolls under the wheel down to its last line, keeping the greyed look of
  // a box that cannot be used.
  void previewScrollsToItsLastLine() {
    // The program fonts are installed again before measuring, as initTestCase notes that text
    // measured earlier keeps its old face.
    installProgramFonts();
    Settings settings;
    settings.SetteiStr[KeisaiMei] = "ＡＢＣＤＥＦＧＨＩＪ";
    for (int size = 1; size <= 5; ++size) {
      const auto shown = openWidest(size, settings);
      QVERIFY(shown);
      FormSoufu& f = *shown;
      QPlainTextEdit* preview = f.Text1();
      const QString text = preview->toPlainText();
      // Typing into the preview must leave its text unchanged.
      QTest::keyClicks(preview, QStringLiteral("x"));
      QCOMPARE(preview->toPlainText(), text);
      QWidget* view = preview->viewport();
      // Sends ten downward wheel notches of -120 each, which should be enough to reach the bottom.
      for (int i = 0; i < 10; ++i) {
        const QPointF at(view->width() / 2, view->height() / 2);
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
      }
      // Block 8 is the ninth and last line, the achievement date.
      QTextCursor last(preview->document()->findBlockByNumber(8));
      QVERIFY(last.block().text().startsWith(QStringLiteral("◆達成日")));
      last.movePosition(QTextCursor::EndOfBlock);
      // The end of the last line must lie inside the viewport after scrolling.
      QVERIFY2(view->rect().contains(preview->cursorRect(last)), qPrintable(QStringLiteral("size %1").arg(size)));
      // The active text colour must match the disabled one, so the preview keeps its greyed look.
      QCOMPARE(preview->palette().color(QPalette::Active, QPalette::Text),
               preview->palette().color(QPalette::Disabled, QPalette::Text));
    }
  }

  // With the widest values, the preview's nine lines stand whole, one line
  // each, inside its box at every size: nothing to scroll.
  void previewShowsItsNineLinesWhole() {
    Settings settings;
    // One name uses ten full-width letters and the other fifteen W's, to test wide text in both
    // scripts.
    for (const char* name : {"ＡＢＣＤＥＦＧＨＩＪ", "WWWWWWWWWWWWWWW"}) {
      settings.SetteiStr[KeisaiMei] = name;
      for (int size = 1; size <= 5; ++size) {
        const auto shown = openWidest(size, settings);
        QVERIFY(shown);
        FormSoufu& f = *shown;
        QPlainTextEdit* preview = f.Text1();
        const QString where = QStringLiteral("size %1, %2").arg(size).arg(QString::fromUtf8(name));
        const QRect view = preview->viewport()->rect();
        for (int b = 0; b < 9; ++b) {
          QTextCursor line(preview->document()->findBlockByNumber(b));
          const QRect first = preview->cursorRect(line);
          line.movePosition(QTextCursor::EndOfBlock);
          const QRect last = preview->cursorRect(line);
          // When the cursor tops at the start and the end of a line are the same, the line has not
          // wrapped.
          QVERIFY2(first.top() == last.top(), qPrintable(where + QStringLiteral(": line %1 wraps").arg(b + 1)));
          QVERIFY2(view.contains(first) && view.contains(last),
                   qPrintable(where + QStringLiteral(": line %1 at %2..%3 of %4")
                                          .arg(b + 1).arg(first.top()).arg(first.bottom()).arg(view.height())));
        }
        // A scroll-bar maximum of 0 means the content fits and nothing scrolls.
        QCOMPARE(preview->verticalScrollBar()->maximum(), 0);
        // Saves a picture of the form at each size.
        shot(&f, QStringLiteral("FormSoufu-size%1").arg(size));
      }
    }
  }

  void refusalsStoreNothing() {
    struct Case {
      QString name;
      bool clipboard;
      std::string address;
      QString message;
    } cases[] = {
        {QStringLiteral("   "), true, "entry@example.com", QStringLiteral("掲載名を入力してください。")},
        {QStringLiteral("a,b"), true, "entry@example.com", QStringLiteral("掲載名に使えない文字")},
        {QStringLiteral("Taro"), false, "entry@example.com", QStringLiteral("クリップボード")},
        {QStringLiteral("Taro"), true, "not an address", QStringLiteral("entry.ini")},
    };
    for (const Case& c : cases) {
      // Every case runs in one test slot, so init and cleanup are called by hand to reset the
      // state between cases.
      init();
      auto m = start(false, c.address);
      // Set after start, so only the send itself sees a failing clipboard.
      m_clipboardWorks = c.clipboard;
      openGuide(*m);
      whenOpen<FormSoufu>([&](FormSoufu& f) {
        f.Text2()->setText(c.name);
        f.Label1_Click();
        // After a refusal the form stays open so the user can correct the entry.
        QVERIFY(f.isVisible());
        QVERIFY(lastMessage().contains(c.message));
        f.reject();
      });
      m->action(MenuId::mnuMail)->trigger();
      QVERIFY(m_clipboard.isEmpty());
      QVERIFY(desktopOpens().isEmpty());
      // A refusal stores no name, copies and opens nothing, and leaves the key guide on.
      QCOMPARE(m->settings().SetteiStr[KeisaiMei], std::string());
      QVERIFY(m->shared().blnKeyGuid);
      cleanup();
    }
  }
};

// Builds the QApplication-based main that runs every private slot of TstFormSoufu.
QTEST_MAIN(TstFormSoufu)
#include "tst_FormSoufu.moc"
