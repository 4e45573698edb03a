#pragma once
// What the program hands the desktop to open, recorded instead of opened.
#include <QString>
#include <QStringList>

#include "platform/TestSeams.h"

namespace yomi {

// What was asked to be opened since recording was last switched, oldest first.
inline QStringList& desktopOpens() {
  static QStringList opens;
  return opens;
}

// On: what the program would open (an address as given, an existing file's
// absolute path) is recorded and counts as opened. Off: the desktop opens it
// again. Either way the record starts empty.
inline void recordDesktopOpens(bool on) {
  desktopOpens().clear();
  if (on)
    setDesktopOpenSeam([](const QString& s) {
      desktopOpens() << s;
      return true;
    });
  else
    setDesktopOpenSeam(nullptr);
}

inline QString lastOpened() { return desktopOpens().isEmpty() ? QString() : desktopOpens().back(); }

}  // namespace yomi
