#pragma once
// What the window benchmarks share: one offscreen application with the
// program's fonts and a hook on event delivery, a paint counter, and
// percentiles of the samples (Figures.h).
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <functional>
#include <vector>

#include "Figures.h"
#include "platform/Fonts.h"
#include "platform/Style.h"
#include "platform/TestSeams.h"

namespace yomi {

// The application of the window benchmarks. `watch`, when set, sees every
// event delivered, just before (after = false) and just after its receiver
// handled it; a benchmark times what it needs from there.
class BenchApplication : public QApplication {
 public:
  using QApplication::QApplication;
  std::function<void(QObject* receiver, QEvent::Type type, bool after)> watch;

  bool notify(QObject* receiver, QEvent* e) override {
    if (!watch) return QApplication::notify(receiver, e);
    const QEvent::Type type = e->type();
    watch(receiver, type, false);
    const bool handled = QApplication::notify(receiver, e);
    watch(receiver, type, true);
    return handled;
  }
};

inline BenchApplication* benchApp() {
  static int argc = 1;
  static char arg0[] = "bench";
  static char* argv[] = {arg0, nullptr};
  static BenchApplication* a = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* q = new BenchApplication(argc, argv);
    // As the program sets itself up: its style (which fits texts to their
    // boxes), then its fonts.
    installProgramStyle();
    installProgramFonts();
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
