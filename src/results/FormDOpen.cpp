#include "results/FormDOpen.h"

#include "results/FormD.h"
#include "results/frmHeavyOpen.h"

namespace yomi {

FormD::Actions formDActions() { return {GetAllRirekiJun, openHeavyFromDetail}; }

void registerFormD(frmMain::Hooks& h) {
  h.windows[Opens::FormD] = [](frmMain& m, MenuId, bool keepOnScreen) {
    // Over the top-15 table (OK after a run) it opens at the table's corner.
    showFormD(m.shared(), m.openedOver() ? m.openedOver() : &m, keepOnScreen, formDActions());
  };
}

}  // namespace yomi
