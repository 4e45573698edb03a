#pragma once
// The main window's own dialogs: the warning box, the result dialogs, the key
// guide, the display and miss options, and the top-99 report.
#include "main/frmMain.h"

namespace yomi {

void registerMainDialogs(frmMain::Hooks& h);

}  // namespace yomi
