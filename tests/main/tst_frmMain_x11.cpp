// The main window under a real X server with real key events: xdotool types
// the keys by their JIS keyboard keycodes, so they arrive as X key events with
// their scan codes. Skipped on the offscreen platform; run it under Xvfb with
// QT_QPA_PLATFORM=xcb (after `setxkbmap -model jp106 -layout jp` where the
// server takes it).
// YOMI_SHOT_DIR, when set, receives screenshots of the practice screen.
#include <QApplication>
#include <functional>
#include <QLabel>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "main/UiCellGrid.h"
#include "main/frmMain.h"
#include "main/frmMainHooks.h"
#include "platform/Keys.h"
#include "platform/Platform.h"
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
  QTemporaryDir m_dir;
  SharedState m_shared;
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
  // last key gets `answer` (typing into it, a screenshot), then Enter.
  void typeKeysAnsweringTheResult(const std::function<void()>& answer) {
    bool answered = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || answered || !modal->isVisible()) return;
      answered = true;
      poll.stop();
      QTest::qWait(300);
      answer();
      xdo({QStringLiteral("key"), QStringLiteral("Return")});
    });
    poll.start(100);
    typeKeys(280);
    QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
  }

  // The window at a display size in the screen's corner, the pointer over it,
  // and a run started.
  void startRunAtSize(int size) {
    m_w->action(sizeItem(size))->trigger();
    m_w->move(0, 0);
    QTest::qWait(100);
    const QPoint centre = m_w->mapToGlobal(m_w->rect().center());
    xdo({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
    m_w->activateWindow();
    startRun();
  }

  void startRun() {
    QTest::mouseClick(m_w->Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_w->engine().phase(), RunPhase::Running, 3000);
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server (xcb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) QSKIP("needs xdotool");
    qputenv("YOMI_HOME", m_dir.path().toUtf8());
    setMessageBoxesSilent(true);
    installFontSubstitutions();
    m_shared.programFolder = m_dir.path().toStdString();
    m_w = std::make_unique<frmMain>(m_shared, standardMainHooks());
    m_w->startUp({});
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
    typeKeysAnsweringTheResult([this] {
      xdo({QStringLiteral("type"), QStringLiteral("abc")});
      QTest::qWait(200);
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
    m_w->activateWindow();
    m_w->Start()->setFocus();
    QTest::qWait(100);
    xdo({QStringLiteral("key"), QStringLiteral("F2")});
    QTRY_VERIFY(m_w->compactMode());
    for (int size : {1, 4}) {
      m_w->action(static_cast<MenuId>(static_cast<int>(MenuId::mnuPointP1) + size - 1))->trigger();
      m_w->move(0, 0);
      QTest::qWait(100);
      shot(QStringLiteral("compact_ready_size%1.png").arg(size));
      m_w->activateWindow();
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
      typeKeysAnsweringTheResult([this] { shot(QStringLiteral("compact_result_size4.png")); });
      QTRY_VERIFY_WITH_TIMEOUT(m_w->Start()->isEnabled(), 5000);
      QVERIFY(m_w->Start()->isVisible());
    }
    m_w->Start()->setFocus();
    xdo({QStringLiteral("key"), QStringLiteral("F2")});
    QTRY_VERIFY(!m_w->compactMode());
  }

  void cleanupTestCase() {
    if (m_w) m_w->close();
  }
};

QTEST_MAIN(TstFrmMainX11)
#include "tst_frmMain_x11.moc"
