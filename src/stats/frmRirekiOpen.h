#pragma once
#include "main/frmMain.h"

namespace yomi {
// The practice record window behind its menu item, pop-up copy and compact F7.
void registerFrmRireki(frmMain::Hooks& h);
}  // namespace yomi
