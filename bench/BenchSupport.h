#pragma once
// What the window benchmarks share: one offscreen application with the
// program's fonts, a paint counter, and percentiles of the samples (Figures.h).
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <vector>

#include "Figures.h"
#include "platform/Platform.h"

namespace yomi {

inline QApplication* benchApp() {
  static int argc = 1;
  static char arg0[] = "bench";
  static char* argv[] = {arg0, nullptr};
  static QApplication* a = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* q = new QApplication(argc, argv);
    installFontSubstitutions();
    setMessageBoxesSilent(true);
    return q;
  }();
  return a;
}

// Counts the paints of the widgets it filters.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace yomi
