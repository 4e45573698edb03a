/*
 * Registers the window hook that opens the daily history list modally, centred over the main
 * window, for today's local date.
 */
#include "stats/frmAllRirekiOpen.h"

#include "common/DateTime.h"
#include "stats/frmAllRireki.h"
#include "stats/frmPlace.h"

namespace yomi {

void registerFrmAllRireki(frmMain::Hooks& h) {
  h.windows[Opens::frmAllRireki] = [](frmMain& m, MenuId, bool) {
    frmAllRireki w(&m, m.shared().programFolder, m.settings().Settei.data(), m.shared().KategoriNo, localNow().date);
    placeOverMain(&w, &m, Placement::Centred, false);
    w.exec();
  };
}

}  // namespace yomi
