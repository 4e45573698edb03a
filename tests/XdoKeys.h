#pragma once
// Real X key events for the tests that run under Xvfb: xdotool presses keys by
// X keycode (evdev code + 8), so the events carry the scan codes a JIS
// keyboard sends. YOMI_SHOT_DIR, when set, receives screenshots.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include "platform/Keys.h"

namespace yomi {

// The X keycode of the physical key of a virtual-key code, from the program's
// own scan-code table.
inline QString xdoKeyName(int vk) {
  const quint32 keycode = scanCodeFromVk(vk);
  return keycode ? QString::number(keycode) : QString();
}

// The key of an expected code as the run tables hold it (+1000: with Shift).
inline QString xdoExpectedKey(int code) {
  const QString name = xdoKeyName(code % 1000);
  return code >= 1000 ? QStringLiteral("shift+") + name : name;
}

inline void xdo(const QStringList& args) { QProcess::execute(QStringLiteral("xdotool"), args); }

// A screenshot of the whole screen into YOMI_SHOT_DIR.
inline void xShot(const QString& name) {
  const QString dir = qEnvironmentVariable("YOMI_SHOT_DIR");
  if (dir.isEmpty()) return;
  QTest::qWait(200);
  QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), dir + "/" + name});
}

}  // namespace yomi
