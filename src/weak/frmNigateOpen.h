#pragma once
// Opener of the weak-word window for the main window.
#include "main/frmMain.h"

namespace yomi {

void registerFrmNigate(frmMain::Hooks& h);

}  // namespace yomi
