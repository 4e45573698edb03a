#include "results/FormTOpen.h"

#include <QScreen>

#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/DisplaySize.h"
#include "common/Writable.h"
#include "main/MainMenu.h"
#include "platform/Widgets.h"
#include "results/FormT.h"

namespace yomi {

void registerFormT(frmMain::Hooks& h) {
  h.windows[Opens::FormT] = [](frmMain& m, MenuId, bool onScreen) {
    SharedState& sh = m.shared();
    // The table is read as saved; a missing file is created empty first.
    const auto path = findFileNoCase(sh.programFolder, kategoriFileName("Time", sh.KategoriNo));
    (void)ensureRecordFile(path);  // not made: it reads as empty all the same
    const TimeTable table = loadTimeTable(sh.programFolder, sh.KategoriNo);

    FormT::Options o;
    o.KategoriNo = sh.KategoriNo;
    o.TopFromMenu = sh.TopFromMenu;
    o.RankInNo = sh.RankInNo;
    o.gamenSize = m.gamenSize();
    o.WakuW = sh.WakuW;
    o.WakuH = sh.WakuH;
    o.ShousaiNashi = sh.settings.ShousaiNashi;
    // OK after a run: the run's detail over this window, at its corner.
    FormT w(&m, table, o, [&m](FormT& t) {
      m.shared().ShousaiMode = ShousaiJustRun;
      m.openWindowOver(Opens::FormD, &t);
    });

    const MainWindowGeometry g = m.geometryForDialogs();
    WinRect r = placeAtCorner({double(g.left), double(g.top), double(g.width), double(g.height)},
                              w.layout().clientWidth, w.layout().clientHeight);
    if (onScreen && m.screen()) {
      const QRect s = m.screen()->geometry();
      r = keepOnScreen(r, pixelsToTwips(s.width()), pixelsToTwips(s.height()));
    }
    w.move(px(static_cast<int>(r.left)), px(static_cast<int>(r.top)));
    w.exec();
  };
}

}  // namespace yomi
