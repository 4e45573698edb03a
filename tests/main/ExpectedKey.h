#pragma once
// The key event that types the current keystroke of a run, for tests that
// play runs through the main window with synthetic events (which carry no scan
// code, so the window maps them back from the Qt key).
#include <QKeyEvent>
#include <QTest>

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

// Types the current run to its end. Synthetic events can type a whole run in
// a few milliseconds, faster than the times tests set up as out of reach (a
// best of 0.006 s, a target of 0.001 s a lap): the run is held up once, after
// its first keystroke, so that it lasts at least `atLeastMs`.
inline void typeWholeRun(frmMain& w, int atLeastMs = 50) {
  bool first = true;
  while (w.engine().phase() == RunPhase::Running) {
    const TypedKey k = expectedKey(w);
    QTest::keyClick(w.clientArea(), k.key, k.mods);
    if (first) QTest::qSleep(atLeastMs);
    first = false;
  }
}

}  // namespace yomi
