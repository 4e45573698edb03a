#include "results/FormDOpen.h"

#include "results/FormD.h"
#include "results/frmHeavyOpen.h"

namespace yomi {

FormD::Actions formDActions() { return {GetAllRirekiJun, openHeavyFromDetail}; }

void registerFormD(frmMain::Hooks& h) {
  h.windows[Opens::FormD] = [](frmMain& m, MenuId, bool keepOnScreen) {
    showFormD(m.shared(), &m, keepOnScreen, formDActions());
  };
}

}  // namespace yomi
