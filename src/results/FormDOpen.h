#pragma once
// The detail window's opener for the main window's hooks: the detail menu
// items and their pop-up copies, the READY keys, the end of a run and the
// detail file named on the command line.
#include "main/frmMain.h"
#include "results/FormD.h"

namespace yomi {

// What F5 and F6 of the detail window open (the windows that own them fill it).
FormD::Actions formDActions();
void registerFormD(frmMain::Hooks& h);

}  // namespace yomi
