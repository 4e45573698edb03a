#pragma once
// The key event that types the current keystroke of a run, for tests that
// play runs through the main window with synthetic events (which carry no scan
// code, so the window maps them back from the Qt key).
#include <QKeyEvent>

#include "common/RunState.h"
#include "main/frmMain.h"
#include "platform/Keys.h"

namespace yomi {

struct TypedKey {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
};

inline TypedKey expectedKey(frmMain& w) {
  const RunState& r = w.engine().state();
  const auto y = static_cast<size_t>(r.YomiPos);
  if (r.strMoji[y] == "_") return {Qt::Key_Space, Qt::NoModifier};
  const int code = r.KeyCodeTbl[y];
  return {qtKeyFromVk(code % 1000), code >= 1000 ? Qt::ShiftModifier : Qt::NoModifier};
}

}  // namespace yomi
