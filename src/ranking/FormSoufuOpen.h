#pragma once
// Registers the record entry form and the ranking-site item with the main
// window's openers.
#include "main/frmMain.h"

namespace yomi {

void registerFormSoufu(frmMain::Hooks& h);

}  // namespace yomi
