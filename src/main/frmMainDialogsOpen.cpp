/*
 * Fills the main window's hook table with lambdas that open its own dialogs: a modal warning box,
 * two result dialogs, the elapsed-time, indicator and miss-limit option dialogs, the top-99
 * report, and a modeless key guide. Each modal opener builds its dialog on the stack from the
 * screen size and the geometry the main window gives for dialogs, then runs exec(). The three
 * key-guide lambdas share one QPointer through a shared_ptr, so opening, recolouring and restoring
 * all reach the same window, and the pointer turns null once the guide deletes itself on close.
 */
#include "main/frmMainDialogsOpen.h"

#include <QLabel>
#include <QPointer>
#include <memory>

#include "common/DateTime.h"
#include "main/KeyGuid.h"
#include "main/Top99.h"
#include "main/frmDialog.h"
#include "main/frmDialog2.h"
#include "main/frmIndicator.h"
#include "main/frmKeikaTime.h"
#include "main/frmKeikoku.h"
#include "main/frmMiss.h"
#include "platform/Desktop.h"
#include "platform/MessageBox.h"
#include "platform/QtStrings.h"

namespace yomi {

namespace {

// The rule along the top of the client area, twips; the option dialogs sit
// just under it.
int label5Height(const frmMain& m) { return m.layout().Label5.height; }

}  // namespace

void registerMainDialogs(frmMain::Hooks& h) {
  // One key guide for the program run; it closes itself by its close box.
  auto guide = std::make_shared<QPointer<KeyGuid>>();

  h.showWarning = [](frmMain& m, const QString& text) {
    frmKeikoku box(&m, m.gamenSize(), m.compactMode(), m.geometryForDialogs(), text);
    box.exec();
  };
  h.resultDialog = [](frmMain& m, const ResultDialogData& d) -> std::string {
    const MainWindowGeometry g = m.geometryForDialogs();
    // The compact result dialog only shows texts and takes no name, so the default name goes back
    // unchanged.
    if (d.compact) {
      const CompactResultTexts texts =
          frmDialog2Texts(m.shared().KategoriNo, d.RankInNo, d.Douchaku, d.DouchakuSu, d.levelText, d.missText);
      frmDialog2 dlg(&m, m.gamenSize(), g, texts, qs(d.compactTime));
      dlg.exec();
      return d.defaultName;
    }
    const ResultDialogLayout l =
        frmDialogLayout(m.gamenSize(), d.RankInNo, d.Douchaku, d.DouchakuSu, g, d.distance1, d.distance15);
    frmDialog dlg(&m, l, m.gamenSize(), qs(d.defaultName));
    // Connected before exec, so the strip is hidden as soon as OK is clicked, while the dialog is
    // still up.
    QObject::connect(&dlg, &frmDialog::okClicked, &m, [&m] { m.Picture1()->hide(); });
    dlg.exec();
    // The name typed in the dialog becomes the name the record chain stores.
    return ss(dlg.RankInName());
  };
  // The return value becomes blnKeyGuid in onMenu: false after closing, true once the guide is
  // shown.
  h.keyGuide = [guide](frmMain& m, bool open) {
    if (!open) {
      if (*guide) (*guide)->close();
      return false;
    }
    // Only one guide is made; a later open reshows the existing window.
    if (!*guide) {
      *guide = new KeyGuid(&m, m.gamenSize(), m.geometryForDialogs());
      (*guide)->setAttribute(Qt::WA_DeleteOnClose);
      // Closing by its close box clears the main window's flag, so the menu check and the run's
      // guide colouring stop too.
      QObject::connect(guide->data(), &KeyGuid::closed, &m, [&m] { m.setKeyGuideShown(false); });
    }
    (*guide)->show();
    // Focus goes back to the main window, so keys keep reaching READY or the run.
    m.activateWindow();
    return true;
  };
  h.colourGuideKey = [guide](frmMain&, int key, int32_t colour) {
    if (*guide) (*guide)->setKeyColour(key, colour);
  };
  h.restoreGuide = [guide](frmMain&) {
    if (*guide) (*guide)->restoreColours();
  };
  h.top99 = [](frmMain& m) {
    Top99Result r;
    {
      // The busy cursor is scoped to the report, so it is gone before a message box or the opened
      // document.
      BusyCursor busy;
      r = Top99Shutsuryoku(m.shared().programFolder, m.shared().KategoriNo, m.settings().blnHidukeHozon,
                           localNow().date);
    }
    if (!r.error.empty()) {
      messageBox(&m, qs(r.error));
      return;
    }
    m.openDocument(r.path);
  };
  h.windows[Opens::frmKeikaTime] = [](frmMain& m, MenuId, bool) {
    // The dialog gets the Settei array's data and a callback that reapplies the main window's
    // display options.
    frmKeikaTime dlg(&m, m.gamenSize(), m.geometryForDialogs(), label5Height(m), m.settings().Settei.data(),
                     [&m] { m.applyDisplayOptions(); });
    dlg.exec();
  };
  h.windows[Opens::frmIndicator] = [](frmMain& m, MenuId, bool) {
    frmIndicator dlg(&m, m.gamenSize(), m.geometryForDialogs(), label5Height(m), m.settings().sngIndiUe,
                     m.settings().sngIndiShita);
    dlg.exec();
  };
  h.windows[Opens::frmMiss] = [](frmMain& m, MenuId, bool) {
    frmMiss dlg(&m, m.gamenSize(), m.geometryForDialogs(), label5Height(m), m.settings().Settei[MissJougen],
                m.settings().BackSpaceMode);
    dlg.exec();
  };
}

}  // namespace yomi
