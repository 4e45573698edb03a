#pragma once
// The composition root: every window the program registers with the main
// window. Menu tests run against these hooks, since they are what users get.
#include "main/frmMain.h"

namespace yomi {

frmMain::Hooks standardMainHooks();

}  // namespace yomi
