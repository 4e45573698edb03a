/*
 * Opens the ranking window from the main window's menu: reads the ranking file from the program
 * folder, stops with a message if it is missing or unreadable, builds the window's options from
 * shared state and settings, then shows the window modally. Lines the window skipped while loading
 * are reported before it is shown.
 */
#include "ranking/frmWebrkgOpen.h"

#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/Messages.h"
#include "platform/MessageBox.h"
#include "ranking/frmWebrkg.h"

namespace yomi {

void registerFrmWebrkg(frmMain::Hooks& h) {
  h.windows[Opens::frmWebrkg] = [](frmMain& m, MenuId, bool) {
    const std::filesystem::path folder = m.shared().programFolder;
    const FileRead file = readFile(findFileNoCase(folder, kRankingFileName), kRankingFileMaxBytes);
    if (file.status == ReadStatus::Missing) {  // removed since start-up
      messageBox(&m, QString::fromUtf8(kMsgRankingFileGone));
      return;
    }
    if (file.status == ReadStatus::Unreadable) {
      messageBox(&m, QString::fromUtf8(failuresMessage(kMsgCannotReadFile, {file.reason})));
      return;
    }
    frmWebrkg::Options o;
    o.folder = folder;
    // Falls back to category 0 so the kKategori index below stays in range.
    o.kategoriNo = isValidKategori(m.shared().KategoriNo) ? m.shared().KategoriNo : 0;
    o.kategoriIro = kKategori[static_cast<size_t>(o.kategoriNo)].colour;
    // The pointers into the settings stay valid because the modal window never outlives m.
    o.lastCurrentLine = &m.settings().SetteiStr[LastCurrentLine];
    o.lastKanouLine = &m.settings().SetteiStr[LastKanouLine];
    o.mainFrame = m.frameGeometry();
    frmWebrkg w(&m, o, file.bytes, loadUserValues(folder));
    if (w.skippedLines() > 0)
      messageBox(&m, QString::fromUtf8(kMsgRankingLinesSkipped1) + QString::number(w.skippedLines()) +
                         QString::fromUtf8(kMsgRankingLinesSkipped2));
    const QRect f = m.frameGeometry();
    // Centres the window on the main frame, e.g. x 100, width 800 and window width 600 give x 200.
    w.move(f.x() + (f.width() - w.width()) / 2, f.y() + (f.height() - w.height()) / 2);
    w.exec();
  };
}

}  // namespace yomi
