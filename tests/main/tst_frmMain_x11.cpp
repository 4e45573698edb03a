// The main window under a real X server with real key events: xdotool types
// the keys by their JIS keyboard keycodes, so they arrive as X key events with
// their scan codes. Without an X server (any platform but xcb) the whole run
// is skipped; run it under Xvfb with
// QT_QPA_PLATFORM=xcb (after `setxkbmap -model jp106 -layout jp` where the
// server takes it).
// YOMI_SHOT_DIR, when set, receives screenshots of the practice screen.
#include <QApplication>
#include <QMenu>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "main/UiCellGrid.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/Keys.h"
#include "platform/Fonts.h"
#include "MainWindowHome.h"
#include "XdoKeys.h"

using namespace yomi;

namespace {

QString expectedKeyName(frmMain& w) {
  const RunState& r = w.engine().state();
  const auto y = static_cast<size_t>(r.YomiPos);
  if (r.strMoji[y] == "_") return xdoKeyName(32);
  return xdoExpectedKey(r.KeyCodeTbl[y]);
}

}  // namespace

class TstFrmMainX11 : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  SharedState& m_shared = m_home.shared;
  std::unique_ptr<frmMain> m_w;

  void shot(const QString& name) { xShot(name); }

  void typeKeys(int upTo) {
    while (m_w->engine().phase() == RunPhase::Running && m_w->engine().state().YomiPos < upTo) {
      const int before = m_w->engine().state().YomiPos;
      xdo({QStringLiteral("key"), expectedKeyName(*m_w)});
      QTRY_VERIFY_WITH_TIMEOUT(m_w->engine().state().YomiPos != before || m_w->engine().phase() != RunPhase::Running,
                               3000);
    }
  }

  // Types the rest of the run; the result dialog that opens modally after the
  // last key gets `answer` (typing into it, a screenshot), then Enter. X gives
  // the dialog the keyboard some time after Qt shows it: keys are sent again
  // until the dialog shows their effect.
  void typeKeysAnsweringTheResult(const std::function<void(QWidget*)>& answer) {
    // The result dialog comes first; the windows that follow it (the top-15
    // table after a placed run, the detail window) are closed in turn.
    bool answered = false;
    QPointer<QWidget> first;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (answered) {
        if (modal != first) modal->close();
        return;
      }
      answered = true;
      first = modal;
      answer(modal);
      for (int i = 0; i < 30 && modal->isVisible(); ++i) {
        xdo({QStringLiteral("key"), QStringLiteral("Return")});
        if (QTest::qWaitFor([modal] { return !modal->isVisible(); }, 300)) break;
      }
    });
    poll.start(100);
    typeKeys(280);
    QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(m_w->Start()->isEnabled() && !QApplication::activeModalWidget(), 20000);
  }

  // The window at a display size in the screen's corner, the pointer over it,
  // and a run started.
  void startRunAtSize(int size) {
    m_w->action(sizeItem(size))->trigger();
    placeAndActivate();
    const QPoint centre = m_w->mapToGlobal(m_w->rect().center());
    xdo({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
    startRun();
  }

  // The window in the screen's corner, active, with READY holding the focus.
  void placeAndActivate() {
    m_w->move(0, 0);
    m_w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    QTRY_VERIFY(m_w->Start()->hasFocus());
  }

  void startRun() {
    QTest::mouseClick(m_w->Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_w->engine().phase(), RunPhase::Running, 3000);
  }

 private slots:
  void initTestCase() {
    YOMI_NEEDS_X_SERVER();
    m_home.renew();
    installProgramFonts();
    m_w = m_home.start(standardMainHooks());
    QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
    m_w->action(MenuId::mnu0)->trigger();
  }

  void practiceScreenAtSizes1And5() {
    for (int size : {1, 5}) {
      startRunAtSize(size);
      typeKeys(60);
      QCOMPARE(m_w->engine().state().YomiPos, 60);
      shot(QStringLiteral("practice_size%1.png").arg(size));
      xdo({QStringLiteral("key"), QStringLiteral("Escape")});
      QTRY_VERIFY(m_w->Start()->isEnabled());
    }
  }

  void aWholeRunTypedOnTheJisLayoutAtSize4() {
    startRunAtSize(4);
    typeKeys(12);
    xdo({QStringLiteral("key"), QStringLiteral("space")});  // a miss unless a separator is due
    typeKeys(190);
    shot(QStringLiteral("practice_size4.png"));
    // The result dialog opens modally after the last key: answer it with a
    // name and Enter once it shows.
    typeKeysAnsweringTheResult([this](QWidget* dialog) {
      auto* name = dialog->findChild<QLineEdit*>();
      for (int i = 0; i < 30 && name && name->text() != QStringLiteral("abc"); ++i) {
        xdo({QStringLiteral("key"), QStringLiteral("ctrl+a")});
        xdo({QStringLiteral("type"), QStringLiteral("abc")});
        if (QTest::qWaitFor([name] { return name->text() == QStringLiteral("abc"); }, 300)) break;
      }
      shot(QStringLiteral("result_dialog_size4.png"));
    });
    QTRY_VERIFY_WITH_TIMEOUT(m_w->Start()->isEnabled(), 5000);
    QCOMPARE(m_shared.runCounters.lngUchikiriKaisuu, 1);
    const TimeTable t = loadTimeTable(m_shared.programFolder, m_shared.KategoriNo);
    QVERIFY(t[0].Total > 0);
    QCOMPARE(t[0].Name, std::string("abc"));
    shot(QStringLiteral("ready_size4_after_run.png"));
  }

  // Compact mode with real keys: a miss over the miss box, a closed lap's
  // square, and the one-line result after the last key.
  void compactModeAtSizes1And4() {
    placeAndActivate();
    xdo({QStringLiteral("key"), QStringLiteral("F2")});
    QTRY_VERIFY(m_w->compactMode());
    for (int size : {1, 4}) {
      m_w->action(static_cast<MenuId>(static_cast<int>(MenuId::mnuPointP1) + size - 1))->trigger();
      placeAndActivate();
      shot(QStringLiteral("compact_ready_size%1.png").arg(size));
      startRun();
      QVERIFY(!m_w->Start()->isVisible());
      typeKeys(38);
      QCOMPARE(m_w->speSuii()->cell(0).back, QColor(Qt::black));
      const RunState& r = m_w->engine().state();
      const bool atSeparator = r.strMoji[static_cast<size_t>(r.YomiPos)] == "_";
      xdo({QStringLiteral("key"), atSeparator ? xdoKeyName('A') : xdoKeyName(32)});
      QTRY_COMPARE(m_w->engine().state().MissSu, 1);
      shot(QStringLiteral("compact_run_size%1.png").arg(size));
      if (size == 1) {
        xdo({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(m_w->Start()->isEnabled());
        continue;
      }
      typeKeysAnsweringTheResult([this](QWidget*) { shot(QStringLiteral("compact_result_size4.png")); });
      QTRY_VERIFY_WITH_TIMEOUT(m_w->Start()->isEnabled(), 5000);
      QVERIFY(m_w->Start()->isVisible());
    }
    placeAndActivate();
    xdo({QStringLiteral("key"), QStringLiteral("F2")});
    QTRY_VERIFY(!m_w->compactMode());
  }

  // At READY a click on the text area and the key guide opened and closed
  // leave the focus on READY: F11 opens the pop-up, Esc closes it, F2 switches
  // to compact mode and back, Enter starts.
  void readyKeysAfterAClickAndTheKeyGuide() {
    m_w->action(sizeItem(4))->trigger();
    placeAndActivate();
    const QPoint text = m_w->clientArea()->mapToGlobal(QPoint(m_w->clientArea()->width() / 2, 200));
    xdo({QStringLiteral("mousemove"), QString::number(text.x()), QString::number(text.y())});
    xdo({QStringLiteral("click"), QStringLiteral("1")});
    m_w->action(MenuId::mnuGuid)->trigger();
    m_w->action(MenuId::mnuGuid)->trigger();
    QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    QTRY_VERIFY(m_w->Start()->hasFocus());
    xdo({QStringLiteral("key"), QStringLiteral("F11")});
    QTRY_VERIFY(m_w->menu(MenuId::mnuTimea)->isVisible());
    xdo({QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY(!m_w->menu(MenuId::mnuTimea)->isVisible());
    QTRY_VERIFY(m_w->Start()->hasFocus());
    xdo({QStringLiteral("key"), QStringLiteral("F2")});
    QTRY_VERIFY(m_w->compactMode());
    xdo({QStringLiteral("key"), QStringLiteral("F2")});
    QTRY_VERIFY(!m_w->compactMode());
    QTRY_VERIFY(m_w->Start()->hasFocus());
    xdo({QStringLiteral("key"), QStringLiteral("Return")});
    QTRY_COMPARE_WITH_TIMEOUT(m_w->engine().phase(), RunPhase::Running, 3000);
    xdo({QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY(m_w->Start()->isEnabled());
  }

  void cleanupTestCase() {
    if (m_w) m_w->close();
  }
};

QTEST_MAIN(TstFrmMainX11)
#include "tst_frmMain_x11.moc"
