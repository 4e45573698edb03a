#pragma once
#include "main/frmMain.h"

namespace yomi {
// The daily history list behind its menu item (Ctrl+F7).
void registerFrmAllRireki(frmMain::Hooks& h);
}  // namespace yomi
