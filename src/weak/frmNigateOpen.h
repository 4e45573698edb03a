#pragma once
// Openers of the weak-word window and its threshold dialog for the main window.
#include "main/frmMain.h"

namespace yomi {

void registerfrmNigate(frmMain::Hooks& h);
void registerfrmNigaSettei(frmMain::Hooks& h);

}  // namespace yomi
