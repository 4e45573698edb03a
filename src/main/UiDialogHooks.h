#pragma once
// The dialogs the main window opens through its hooks: the warning box, the
// key guide and the three option dialogs.
#include "main/frmMain.h"

namespace yomi {

// Fills the hooks of these dialogs into `hooks` (others are left as they are).
void addDialogHooks(frmMain::Hooks& hooks);

}  // namespace yomi
