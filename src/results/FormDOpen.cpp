#include "results/FormDOpen.h"

#include "results/FormD.h"

namespace yomi {

FormD::Actions formDActions() { return {}; }

void registerFormD(frmMain::Hooks& h) {
  h.windows[Opens::FormD] = [](frmMain& m, MenuId, bool keepOnScreen) {
    showFormD(m.shared(), &m, keepOnScreen, formDActions());
  };
}

}  // namespace yomi
