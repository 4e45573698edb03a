#pragma once
// Opener of the weak-word threshold dialog for the main window.
#include "main/frmMain.h"

namespace yomi {

void registerFrmNigaSettei(frmMain::Hooks& h);

}  // namespace yomi
