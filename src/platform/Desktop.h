#pragma once
// Small desktop services the windows call: the beep, the busy pointer, the
// pointer's position, keeping a window on top, the input method.

class QWidget;

namespace yomi {

void beep();

// Busy pointer for long steps; RAII.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Moves the mouse pointer (global pixels); no-op where the platform refuses.
void setCursorPos(int x, int y);

// Keeps a window above other windows.
void keepOnTop(QWidget* window);
// Switches the input method off (or back on) for a widget.
void setInputMethodEnabled(QWidget* widget, bool enabled);

}  // namespace yomi
