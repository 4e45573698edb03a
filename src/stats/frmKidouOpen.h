#pragma once
#include "main/frmMain.h"

namespace yomi {
// The launch-log list behind its menu item (Shift+F7).
void registerFrmKidou(frmMain::Hooks& h);
}  // namespace yomi
