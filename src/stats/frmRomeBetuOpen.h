#pragma once
// The main window's opener of the per-kana statistics window.
#include "main/frmMain.h"

namespace yomi {

void registerFrmRomeBetu(frmMain::Hooks& h);

}  // namespace yomi
