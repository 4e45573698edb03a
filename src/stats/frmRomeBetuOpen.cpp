// Opens the per-kana statistics window from the main window's menu.
#include "stats/frmRomeBetuOpen.h"

#include "common/DisplaySize.h"
#include "main/MainMenu.h"
#include "platform/Widgets.h"
#include "stats/frmRomeBetu.h"

namespace yomi {

void registerFrmRomeBetu(frmMain::Hooks& h) {
  h.windows[Opens::frmRomeBetu] = [](frmMain& m, MenuId, bool) {
    frmRomeBetu w(&m, m.gamenSize(), m.shared().KategoriNo, m.shared().programFolder);
    // The main window's outer size (the desktop's title bar aside), at its
    // top-left corner.
    const MainWindowGeometry g = m.geometryForDialogs();
    const QRect mg = m.geometry();
    const WinRect main{static_cast<double>(pixelsToTwips(mg.left())), static_cast<double>(pixelsToTwips(mg.top())),
                       static_cast<double>(g.width), static_cast<double>(g.height)};
    const WinRect r = placeAtCorner(main, g.width, g.height);
    w.setFixedSize(px(static_cast<int>(r.width)), px(static_cast<int>(r.height)));
    w.setGeometry(px(static_cast<int>(r.left)), px(static_cast<int>(r.top)), w.width(), w.height());
    w.exec();
  };
}

}  // namespace yomi
