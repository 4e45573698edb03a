/*
 * Opens the record window modally, built from the main window's shared settings and placed at its
 * corner.
 */
#include "stats/frmRirekiOpen.h"

#include "stats/frmPlace.h"
#include "stats/frmRireki.h"

namespace yomi {

void registerFrmRireki(frmMain::Hooks& h) {
  h.windows[Opens::frmRireki] = [](frmMain& m, MenuId, bool keepOnScreen) {
    frmRireki w(&m, m.shared().programFolder, m.gamenSize(), m.shared().WakuW, m.shared().WakuH);
    placeOverMain(&w, &m, Placement::AtCorner, keepOnScreen);
    w.exec();
  };
}

}  // namespace yomi
