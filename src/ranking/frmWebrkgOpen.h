#pragma once
// Registers the ranking window with the main window's openers.
#include "main/frmMain.h"

namespace yomi {

void registerFrmWebrkg(frmMain::Hooks& h);

}  // namespace yomi
