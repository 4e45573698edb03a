#pragma once
// The dialogs the main window opens through its hooks: the warning box, the
// key guide and the three option dialogs.
#include <string>

#include "main/RunEngine.h"
#include "main/frmMain.h"

namespace yomi {

// Shows the result of a finished run: frmDialog in normal mode (returns the
// name typed when one is asked, else the default), frmDialog2 in compact mode.
std::string showResultDialog(frmMain& m, const ResultDialogData& d);

// Fills the hooks of these dialogs into `hooks` (others are left as they are).
void addDialogHooks(frmMain::Hooks& hooks);

}  // namespace yomi
