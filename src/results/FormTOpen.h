#pragma once
// Registers the top-15 table with the main window's hooks.
#include "main/frmMain.h"

namespace yomi {

void registerFormT(frmMain::Hooks& h);

}  // namespace yomi
