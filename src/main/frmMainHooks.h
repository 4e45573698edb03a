#pragma once
// The windows the main window opens that live in their own files: the result
// dialogs, the warning box, the key guide and the option dialogs.
#include "main/frmMain.h"

namespace yomi {

frmMain::Hooks standardMainHooks();

}  // namespace yomi
