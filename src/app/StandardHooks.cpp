#include "app/StandardHooks.h"

#include "main/frmMainDialogsOpen.h"
#include "ranking/FormSoufuOpen.h"
#include "ranking/frmWebrkgOpen.h"
#include "results/FormDOpen.h"
#include "results/FormTOpen.h"
#include "stats/frmAllRirekiOpen.h"
#include "stats/frmKidouOpen.h"
#include "stats/frmRirekiOpen.h"
#include "stats/frmRomeBetuOpen.h"
#include "stats/frmSougouOpen.h"
#include "weak/frmNigaSetteiOpen.h"
#include "weak/frmNigateOpen.h"

namespace yomi {

// The windows users get. A window brings its opener in a file of its own,
// named after the window so that the build counts it as UI (for example
// src/results/FormDOpen.cpp), as `void registerFormD(frmMain::Hooks& h)`
// setting h.windows[Opens::FormD]; it is registered here with one line
// (`registerFormD(h);`) and its #include. Menu items whose window has no hook
// are left out of the menus, so a window appears once it is registered.
frmMain::Hooks standardMainHooks() {
  frmMain::Hooks h;
  registerMainDialogs(h);
  registerFormT(h);
  registerFrmWebrkg(h);
  registerFormSoufu(h);
  registerFormD(h);
  registerFrmRomeBetu(h);
  registerFrmSougou(h);
  registerFrmRireki(h);
  registerFrmAllRireki(h);
  registerFrmKidou(h);
  registerFrmNigate(h);
  registerFrmNigaSettei(h);
  return h;
}

}  // namespace yomi
