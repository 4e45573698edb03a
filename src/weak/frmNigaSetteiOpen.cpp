/*
 * Registers the main window's opener for the threshold dialog, which runs modally and is bound to
 * the settings' sngNigateSec, so an accepted entry changes that setting in place.
 */
#include "weak/frmNigaSetteiOpen.h"

#include "weak/frmNigaSettei.h"

namespace yomi {

void registerFrmNigaSettei(frmMain::Hooks& h) {
  h.windows[Opens::frmNigaSettei] = [](frmMain& m, MenuId, bool) {
    frmNigaSettei dlg(&m, m.gamenSize(), m.geometryForDialogs(), m.layout().Label5.height,
                      m.settings().sngNigateSec);
    dlg.exec();
  };
}

}  // namespace yomi
