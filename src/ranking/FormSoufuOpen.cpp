#include "ranking/FormSoufuOpen.h"

#include <QUrl>

#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/Writable.h"
#include "platform/DesktopOpen.h"
#include "platform/ProgramFolder.h"
#include "platform/QtStrings.h"
#include "platform/Widgets.h"
#include "ranking/FormSoufu.h"
#include "ranking/frmCopyOK.h"

namespace yomi {

void registerFormSoufu(frmMain::Hooks& h) {
  h.windows[Opens::FormSoufu] = [](frmMain& m, MenuId, bool) {
    const std::filesystem::path folder = m.shared().programFolder;
    std::array<TimeTable, 4> tables;
    for (int k = 0; k < 4; ++k) {
      // A missing file is created empty; when that fails it still reads as empty.
      (void)ensureRecordFile(findFileNoCase(folder, kategoriFileName("Time", k)));
      tables[static_cast<size_t>(k)] = loadTimeTable(folder, k);
    }
    FormSoufu::Options o;
    o.gamenSize = m.gamenSize();
    o.values = entryValues(tables);
    o.config = loadEntryConfig(folder);
    o.settings = &m.settings();
    o.oldName = tables[0][RowTopLap].Name;
    o.oldFlag = tables[0][RowTopLap].Miss;
    o.closeKeyGuide = [&m] { m.closeKeyGuide(); };
    FormSoufu form(&m, o);
    // Width of the main window, just under its menu bar.
    const MainWindowGeometry g = m.geometryForDialogs();
    const QRect frame = m.frameGeometry();
    form.setFixedSize(m.width(), px(formSoufuLayout(o.gamenSize).clientHeight));
    form.move(frame.x(), px(g.top + g.wakuH - m.layout().Label5.height));
    form.exec();
    if (!form.sent()) return;
    if (form.manualMailer()) {
      frmCopyOK ok(&m, o.gamenSize);
      ok.move(frame.x() + (frame.width() - ok.width()) / 2, frame.y() + (frame.height() - ok.height()) / 2);
      ok.exec();
    } else {
      QUrl mail;
      mail.setScheme(QStringLiteral("mailto"));
      mail.setPath(qs(o.config.entryAddress));
      // The entry is on the clipboard already and the form said where to send it.
      static_cast<void>(openWithDefault(mail.toString(QUrl::FullyEncoded)));
    }
  };
  const EntryConfig c = loadEntryConfig(programFolder());
  if (!c.rankingSite.empty()) {
    const std::string page = c.rankingSite;
    h.windows[Opens::RankingSite] = [page](frmMain&, MenuId, bool) {
      // A site that does not open changes nothing; the item can be chosen again.
      static_cast<void>(openWithDefault(qs(page)));
    };
  }
}

}  // namespace yomi
