#pragma once
// Placing a secondary window over the main window before it is shown: at the
// main window's top-left corner or centred on it, frame against frame (the
// desktop's decorations of the main window stand in for the window's own,
// which are not known before it is shown).
#include <QtGlobal>

class QWidget;

namespace yomi {

enum class Placement { AtCorner, Centred };

// keepOnScreen: moved back inside the screen as the pop-up items do.
void placeOverMain(QWidget* window, const QWidget* main, Placement how, bool keepOnScreen);

}  // namespace yomi
