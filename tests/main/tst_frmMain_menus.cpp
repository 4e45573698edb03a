// Every item of the standard menus, as users get them (standardMainHooks, no
// test doubles), acts in the running program: each enabled item at READY,
// in normal and in compact mode, opens a window, writes or opens a file, or
// changes what the window shows. Only the desktop's opening of a file is
// recorded instead of performed. Also: READY keeps the keyboard focus.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "MainWindowHome.h"
#include "common/Messages.h"
#include "common/TimeFile.h"
#include "main/frmMain.h"
#include "app/StandardHooks.h"
#include "platform/MessageBox.h"
#include "DesktopOpens.h"
#include "platform/TestSeams.h"

using namespace yomi;
namespace fs = std::filesystem;

namespace {

// Every action reachable from a menu, submenus first-level included.
void collect(QMenu* m, QList<QAction*>& out) {
  if (!m) return;
  for (QAction* a : m->actions()) {
    if (a->isSeparator()) continue;
    if (a->menu()) {
      collect(a->menu(), out);
      continue;
    }
    out.append(a);
  }
}

// What a user can see of the window: its title, every item's caption, check
// mark and enabled state, the read-outs, and what the program wrote or opened.
QString snapshot(frmMain& w, const fs::path& folder) {
  QString s = w.windowTitle() + '|' + QString::number(w.gamenSize()) + '|' + QString::number(w.compactMode()) + '|' +
              QString::number(w.shared().blnKeyGuid) + '|' + lastOpened() + '|' + lastMessage() + '|';
  QList<QAction*> all;
  for (QAction* a : w.menuBar()->actions()) collect(a->menu(), all);
  collect(w.menu(MenuId::mnuTimea), all);
  collect(w.menu(MenuId::mnuEscape), all);
  for (QAction* a : all) s += a->text() + QString::number(a->isChecked()) + QString::number(a->isEnabled()) + ';';
  for (QLabel* l : w.clientArea()->findChildren<QLabel*>()) s += l->text() + ';';
  const Settings& st = w.settings();
  s += QString::fromStdString(st.SetteiStr[MojiFont] + st.SetteiStr[YomiFont]);
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    s += QString::fromStdString(it->path().filename().string()) + ';';
  return s;
}

// The processes this one started that have not been reaped yet.
QByteArray childProcesses() {
  QFile f(QStringLiteral("/proc/self/task/%1/children").arg(QCoreApplication::applicationPid()));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
}

}  // namespace

class TstFrmMainMenus : public QObject {
  Q_OBJECT

 private:
  MainWindowHome m_home;
  SharedState& m_shared = m_home.shared;
  QStringList m_modals;  // class names of the modal windows that opened

  fs::path folder() const { return m_home.folder(); }

  std::unique_ptr<frmMain> start() {
    auto w = m_home.start(standardMainHooks());
    return w;
  }

  // Triggers an item; a modal window it opens is noted and closed.
  void trigger(QAction* a) {
    QTimer closer;
    connect(&closer, &QTimer::timeout, [this] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        m_modals << QString::fromLatin1(m->metaObject()->className());
        m->close();
      }
    });
    closer.start(10);
    recordDesktopOpens(true);
    a->trigger();
  }

  // Walks the enabled, shown, unchecked items of the current mode. Items that
  // end the program or only act during a run are handled apart.
  void walk(frmMain& w, const char* mode) {
    QList<QAction*> all;
    for (QAction* a : w.menuBar()->actions()) collect(a->menu(), all);
    collect(w.menu(MenuId::mnuTimea), all);
    collect(w.menu(MenuId::mnuEscape), all);
    const QList<QAction*> apart = {w.action(MenuId::mnuEnd), w.action(MenuId::mnuEndb),
                                   w.action(MenuId::mnuYarinaoshi), w.action(MenuId::mnuYarinaoshiP),
                                   w.action(MenuId::mnucc), w.action(MenuId::mnuNormal)};
    int walked = 0;
    for (QAction* a : all) {
      w.setPopupCaptions();
      if (apart.contains(a) || !a->isEnabled() || !a->isVisible() || a->isChecked()) continue;
      const QString before = snapshot(w, folder());
      const int modals = static_cast<int>(m_modals.size());
      trigger(a);
      QVERIFY2(m_modals.size() > modals || snapshot(w, folder()) != before,
               qPrintable(QStringLiteral("%1: %2 did nothing").arg(QLatin1String(mode), a->text())));
      ++walked;
    }
    QVERIFY(walked > 10);
  }

 private slots:
  void init() {
    m_home.renew();
    recordDesktopOpens(true);
    m_modals.clear();
    // One stored run, so that the items about stored runs are enabled.
    TimeTable best{};
    best[0].Total = 41.234f;
    best[0].Lap.fill(5.15f);
    best[0].Tasseibi = "26.12.01";
    QCOMPARE(saveTimeTable(folder(), 0, best), std::string());
    std::ofstream(folder() / "ReadMe.txt") << "readme";
  }

  void everyStandardItemActs() {
    auto w = start();
    walk(*w, "normal");
    // What the report item wrote, and that it was handed to the desktop.
    w->action(MenuId::mnuKisoJouyou)->trigger();
    w->action(MenuId::mnuTop99)->trigger();
    QVERIFY(fs::exists(folder() / "QVTOP99"));
    QVERIFY(lastOpened().contains(QStringLiteral("QVTOP99")));
    QVERIFY(lastOpened().endsWith(QStringLiteral(".txt")));
    w->action(MenuId::mnuReadMe)->trigger();
    QVERIFY(lastOpened().endsWith(QStringLiteral("ReadMe.txt")));

    // やり直し during a countdown goes back to READY.
    for (MenuId id : {MenuId::mnuYarinaoshi, MenuId::mnuYarinaoshiP}) {
      w->action(MenuId::mnu3)->trigger();
      w->Start_Click();
      QVERIFY(!w->Start()->isEnabled());
      w->action(id)->trigger();
      QVERIFY(w->Start()->isEnabled());
    }

    w->action(MenuId::mnuNormal)->trigger();
    QVERIFY(w->compactMode());
    walk(*w, "compact");
    w->action(MenuId::mnuNormal)->trigger();
    QVERIFY(!w->compactMode());

    w->action(MenuId::mnuEnd)->trigger();
    QVERIFY(w->exitDone());
  }

  void aReportThatCannotBeOpenedIsSaid() {
    recordDesktopOpens(false);
    fs::remove(folder() / "ReadMe.txt");
    auto w = start();
    w->action(MenuId::mnuReadMe)->trigger();
    QVERIFY(!lastMessage().isEmpty());
    recordDesktopOpens(true);
  }

  // The desktop's opener (xdg-open, here a stand-in on the PATH) is handed
  // the document as one argument; when it ends saying it found no application,
  // the user is told as when there is no opener at all, and not when it
  // opened the document.
  void aDocumentTheOpenerCannotShowIsSaid() {
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    recordDesktopOpens(false);
    auto w = start();
    struct Case {
      MenuId item;
      const char* file;
      int exitCode;
    } cases[] = {{MenuId::mnuReadMe, "ReadMe.txt", 0},
                 {MenuId::mnuReadMe, "ReadMe.txt", 3},
                 {MenuId::mnuTop99, "QVTOP99/KHJKTP99.txt", 4},
                 {MenuId::mnuTop99, "QVTOP99/KHJKTP99.txt", 0}};
    for (const Case& c : cases) {
      const QString said = bin.filePath(QStringLiteral("said"));
      QFile::remove(said);
      const QString script = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1.part'\nmv '%1.part' '%1'\nexit %2\n")
                                 .arg(said)
                                 .arg(c.exitCode);
      QFile opener(bin.filePath(QStringLiteral("xdg-open")));
      QVERIFY(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
      opener.write(script.toUtf8());
      opener.close();
      opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      messageBox(nullptr, QString());  // forget the last message
      w->action(c.item)->trigger();
      QTRY_VERIFY(QFile::exists(said));
      QFile f(said);
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QString name = QString::fromStdString((folder() / c.file).string());
      QCOMPARE(QString::fromUtf8(f.readAll()),
               QStringLiteral("1\n") + QString::fromLatin1(QUrl::fromLocalFile(name).toEncoded()) + '\n');
      const QString expected = c.exitCode ? QString::fromUtf8(kMsgCannotOpen).arg(name) : QString();
      if (c.exitCode) QTRY_COMPARE(lastMessage(), expected);
      // The opener has ended and been reaped, which is when its end is heard.
      QTRY_VERIFY(childProcesses().trimmed().isEmpty());
      QCOMPARE(lastMessage(), expected);
    }
    qputenv("PATH", path);
    recordDesktopOpens(true);
  }

  void readyKeepsTheFocus() {
    auto w = start();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTRY_COMPARE(QApplication::focusWidget(), w->Start());
    // A click on the text area, the key guide opened and closed, the pop-up
    // closed with Esc: READY has the focus after each, and its keys act.
    QTest::mouseClick(w->clientArea(), Qt::LeftButton, {}, QPoint(40, 200));
    QTRY_COMPARE(QApplication::focusWidget(), w->Start());
    for (int i = 0; i < 2; ++i) {
      w->action(MenuId::mnuGuid)->trigger();
      QTRY_COMPARE(QApplication::focusWidget(), w->Start());
    }
    w->showTimeaAt(w->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(w->menu(MenuId::mnuTimea)->isVisible());
    QTest::keyClick(w->menu(MenuId::mnuTimea), Qt::Key_Escape);
    QTRY_VERIFY(!w->menu(MenuId::mnuTimea)->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), w->Start());
    w->action(MenuId::mnu3)->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w->engine().phase(), RunPhase::Countdown);
  }
};

QTEST_MAIN(TstFrmMainMenus)
#include "tst_frmMain_menus.moc"
