// Opens the overall results window from the main window's menus and keys.
#include "stats/frmSougouOpen.h"

#include <QScreen>

#include "common/DisplaySize.h"
#include "main/MainMenu.h"
#include "platform/Widgets.h"
#include "stats/frmSougou.h"

namespace yomi {

void registerFrmSougou(frmMain::Hooks& h) {
  h.windows[Opens::frmSougou] = [](frmMain& m, MenuId, bool keep) {
    frmSougou w(&m, m.gamenSize(), m.shared().programFolder);
    // At the main window's corner in compact mode, else centred on it; the
    // pop-up item and compact mode's F6 then keep it on the screen.
    const MainWindowGeometry g = m.geometryForDialogs();
    const QRect mg = m.geometry();
    const WinRect main{static_cast<double>(pixelsToTwips(mg.left())), static_cast<double>(pixelsToTwips(mg.top())),
                       static_cast<double>(g.width), static_cast<double>(g.height)};
    const double width = pixelsToTwips(w.width()), height = pixelsToTwips(w.height());
    WinRect r = m.compactMode() ? placeAtCorner(main, width, height) : placeCentred(main, width, height);
    if (keep && m.screen()) {
      const QRect screen = m.screen()->geometry();
      r = keepOnScreen(r, pixelsToTwips(screen.width()), pixelsToTwips(screen.height()));
    }
    w.setGeometry(px(static_cast<int>(r.left)), px(static_cast<int>(r.top)), w.width(), w.height());
    w.exec();
  };
}

}  // namespace yomi
