#include "weak/frmNigateOpen.h"

#include "weak/frmNigate.h"

namespace yomi {

void registerFrmNigate(frmMain::Hooks& h) {
  // The main window has already dropped a countdown or a run.
  h.windows[Opens::frmNigate] = [](frmMain& m, MenuId, bool) {
    frmNigate w(&m, m.shared());
    // At the main window's corner, in its outer size: the same frame around
    // the same client size.
    w.resize(m.size());
    w.move(m.frameGeometry().topLeft());
    w.exec();
  };
}

}  // namespace yomi
