/*
 * Converts the main window's frame and the new window's outer size into twips, picks a corner or
 * centred rectangle and, if asked, pulls it back onto the screen before moving the window there.
 */
#include "stats/frmPlace.h"

#include <QScreen>
#include <QWidget>

#include "common/DisplaySize.h"
#include "main/MainMenu.h"

namespace yomi {

void placeOverMain(QWidget* window, const QWidget* main, Placement how, bool keepInside) {
  const QRect mf = main->frameGeometry();
  // The main window's frame size minus its client size, added to the new window's client size to
  // give its outer size.
  const QSize decoration = mf.size() - main->size();
  const QSize outer = window->size() + decoration;
  const WinRect m{double(pixelsToTwips(mf.left())), double(pixelsToTwips(mf.top())), double(pixelsToTwips(mf.width())),
                  double(pixelsToTwips(mf.height()))};
  const double w = pixelsToTwips(outer.width()), h = pixelsToTwips(outer.height());
  WinRect r = how == Placement::AtCorner ? placeAtCorner(m, w, h) : placeCentred(m, w, h);
  if (keepInside) {
    const QScreen* screen = main->screen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    r = keepOnScreen(r, pixelsToTwips(s.width()), pixelsToTwips(s.height()));
  }
  window->move(twipsToPixels(static_cast<int>(r.left)), twipsToPixels(static_cast<int>(r.top)));
}

}  // namespace yomi
