/*
 * Connects the main window's dialog hooks to concrete dialogs and shows the result of a finished
 * run. The warning box and the three option dialogs are built on the stack, run modally with
 * exec() and gone when it returns. The key guide is instead one modeless window shared by three
 * hooks through a shared QPointer, which becomes null once the guide deletes itself on close, so
 * each hook tests it first. The guide's menu caption and the shared open flag change together in
 * setGuideCaption.
 */
#include "main/UiDialogHooks.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <memory>

#include "common/DisplaySize.h"
#include "common/Settings.h"
#include "main/KeyGuid.h"
#include "main/frmDialog.h"
#include "main/frmDialog2.h"
#include "main/frmIndicator.h"
#include "main/frmKeikaTime.h"
#include "main/frmKeikoku.h"
#include "main/frmMiss.h"
#include "platform/Platform.h"

namespace yomi {

namespace {
// Label5's height converted from pixels to twips, or 0 when the main window has no label of that
// name; each option dialog is given it.
int label5Height(frmMain& m) {
  QLabel* rule = m.label("Label5");
  return rule ? pixelsToTwips(rule->height()) : 0;
}

// A missing menu action still leaves blnKeyGuid updated; only the caption change is skipped.
void setGuideCaption(frmMain& m, bool open) {
  m.shared().blnKeyGuid = open;
  if (QAction* a = m.action(MenuId::mnuGuid)) a->setText(QString::fromUtf8(open ? kGuideMenuClose : kGuideMenuShow));
}
}  // namespace

std::string showResultDialog(frmMain& m, const ResultDialogData& d) {
  const MainWindowGeometry g = m.geometryForDialogs();
  if (d.compact) {
    frmDialog2 bar(&m, m.gamenSize(), g,
                   frmDialog2Texts(m.shared().KategoriNo, d.RankInNo, d.Douchaku, d.DouchakuSu, d.levelText, d.missText),
                   qs(d.compactTime));
    bar.exec();
    return d.defaultName;
  }
  frmDialog dialog(&m, frmDialogLayout(m.gamenSize(), d.RankInNo, d.Douchaku, d.DouchakuSu, g, d.distance1, d.distance15),
                   m.gamenSize(), qs(d.defaultName));
  // Only OK clicked, or Enter on the button, with a valid name hides the strip; Enter in the name
  // box accepts without emitting okClicked, so the strip stays shown.
  QObject::connect(&dialog, &frmDialog::okClicked, &m, [&m] {
    if (QWidget* strip = m.Picture1()) strip->hide();
  });
  dialog.exec();
  return d.askName ? ss(dialog.RankInName()) : d.defaultName;
}

void addDialogHooks(frmMain::Hooks& hooks) {
  hooks.showWarning = [](frmMain& m, const QString& text) {
    frmKeikoku box(&m, m.gamenSize(), m.compactMode(), m.geometryForDialogs(), text);
    box.exec();
  };

  // One guide at a time, owned here and closed with the main window.
  auto guide = std::make_shared<QPointer<KeyGuid>>();
  // Returns whether the guide is open afterwards. Closing only calls close(); the closed
  // connection below then clears the flag and caption. A guide is built only when none exists, and
  // because it deletes itself on close the next open makes a fresh one; it is also closed when the
  // main window is destroyed.
  hooks.keyGuide = [guide](frmMain& m, bool open) {
    if (!open) {
      if (*guide) (*guide)->close();
      return false;
    }
    if (!*guide) {
      auto* g = new KeyGuid(&m, m.gamenSize(), m.geometryForDialogs());
      g->setAttribute(Qt::WA_DeleteOnClose);
      QObject::connect(g, &KeyGuid::closed, &m, [&m] { setGuideCaption(m, false); });
      QObject::connect(&m, &QObject::destroyed, g, &QWidget::close);
      *guide = g;
    }
    (*guide)->show();
    setGuideCaption(m, true);
    m.activateWindow();  // the main window keeps the keyboard
    return true;
  };
  // This hook and restoreGuide do nothing while no guide exists.
  hooks.colourGuideKey = [guide](frmMain&, int key, int32_t colour) {
    if (*guide) (*guide)->setKeyColour(key, colour);
  };
  hooks.restoreGuide = [guide](frmMain&) {
    if (*guide) (*guide)->restoreColours();
  };

  // The menu id and the flag are not used by any of the three option hooks.
  hooks.windows[Opens::frmIndicator] = [](frmMain& m, MenuId, bool) {
    Settings& s = m.settings();
    frmIndicator d(&m, m.gamenSize(), m.geometryForDialogs(), label5Height(m), s.sngIndiUe, s.sngIndiShita);
    d.exec();
  };
  hooks.windows[Opens::frmKeikaTime] = [](frmMain& m, MenuId, bool) {
    // The last argument lets the dialog call ReadyJunbi on the main window.
    frmKeikaTime d(&m, m.gamenSize(), m.geometryForDialogs(), label5Height(m), m.settings().Settei.data(),
                   [&m] { m.ReadyJunbi(); });
    d.exec();
  };
  hooks.windows[Opens::frmMiss] = [](frmMain& m, MenuId, bool) {
    Settings& s = m.settings();
    frmMiss d(&m, m.gamenSize(), m.geometryForDialogs(), label5Height(m), s.Settei[MissJougen], s.BackSpaceMode);
    d.exec();
  };
}

}  // namespace yomi
