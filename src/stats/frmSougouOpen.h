#pragma once
// The main window's opener of the overall results window.
#include "main/frmMain.h"

namespace yomi {

void registerFrmSougou(frmMain::Hooks& h);

}  // namespace yomi
