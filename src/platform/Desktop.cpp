/*
 * Thin wrappers over Qt calls for the desktop services the windows use.
 */
#include "platform/Desktop.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace yomi {

void beep() { QApplication::beep(); }

// Qt keeps override cursors on a stack, so nested BusyCursors restore in order.
BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void setCursorPos(int x, int y) { QCursor::setPos(x, y); }

void keepOnTop(QWidget* window) {
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void setInputMethodEnabled(QWidget* widget, bool enabled) {
  widget->setAttribute(Qt::WA_InputMethodEnabled, enabled);
}

}  // namespace yomi
