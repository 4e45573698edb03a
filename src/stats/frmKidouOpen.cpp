/*
 * Registers the window hook that opens the launch-log list modally, centred over the main window,
 * for today's local date.
 */
#include "stats/frmKidouOpen.h"

#include "common/DateTime.h"
#include "stats/frmKidou.h"
#include "stats/frmPlace.h"

namespace yomi {

void registerFrmKidou(frmMain::Hooks& h) {
  h.windows[Opens::frmKidou] = [](frmMain& m, MenuId, bool) {
    frmKidou w(&m, m.shared().programFolder, m.settings().Settei.data(), localNow().date);
    placeOverMain(&w, &m, Placement::Centred, false);
    w.exec();
  };
}

}  // namespace yomi
