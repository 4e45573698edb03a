#pragma once
// Real X key events for the tests that run under Xvfb: xdotool presses keys by
// X keycode (evdev code + 8), so the events carry the scan codes a JIS
// keyboard sends. YOMI_SHOT_DIR, when set, receives screenshots.
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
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

// The first statement of the initTestCase of a test that needs a real X
// server. Without one (any platform but xcb) the whole run is skipped, which
// ctest reports as skipped; xdotool, which scripts/setup installs, missing is
// a failure.
#define YOMI_NEEDS_X_SERVER()                                                     \
  do {                                                                            \
    if (QGuiApplication::platformName() != QLatin1String("xcb"))                  \
      QSKIP("needs an X server (QT_QPA_PLATFORM=xcb)");                           \
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())      \
      QFAIL("xdotool is missing (scripts/setup installs it)");                    \
  } while (false)

}  // namespace yomi
