#include "main/RecordLoad.h"

#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/Messages.h"
#include "common/WholeFile.h"
#include "common/Writable.h"

namespace yomi {

namespace fs = std::filesystem;

RecordFilesLoad loadRecordFiles(const fs::path& folder, int KategoriNo, RunTables& tables) {
  RecordFilesLoad out;
  // Reads one file; decode(bytes) fills its table and tells whether it was whole.
  auto load = [&](const std::string& name, const auto& decode) {
    const fs::path path = findFileNoCase(folder, name);
    const FileRead file = readFile(path);
    if (file.status == ReadStatus::Unreadable) {
      out.unreadable.push_back(file.reason);
    } else if (file.status == ReadStatus::Missing) {
      if (std::string err = ensureRecordFile(path); !err.empty()) out.notCreated.push_back(std::move(err));
    }
    if (decode(file.bytes)) return;
    DamagedRecordFile d;
    d.file = path.filename().string();
    d.backup = d.file + ".bak";
    d.kept = keepBackup(path.parent_path() / d.backup, file.bytes).kept;
    setKeptUnwritten(path, !d.kept);  // loaded again at every READY: a later copy frees it
    out.damaged.push_back(std::move(d));
  };
  load(kategoriFileName("Time", KategoriNo), [&](std::string_view bytes) {
    bool whole = true;
    tables.TimeTbl = decodeTimeTable(bytes, whole);
    return whole;
  });
  load(kategoriFileName("Dtld", KategoriNo), [&](std::string_view bytes) {
    bool whole = true;
    (void)decodeDtldTable(bytes, tables.DtldTbl, whole);  // `whole` tells the damage here
    return whole;
  });
  load(PastFileName, [&](std::string_view bytes) {
    bool whole = true;
    tables.PastTbl = decodePastTable(bytes, whole);
    return whole;
  });
  return out;
}

std::string recordsDamagedMessage(const std::vector<DamagedRecordFile>& damaged) {
  std::vector<std::string> lines;
  for (const DamagedRecordFile& d : damaged)
    lines.push_back(d.file + "：" + replaceArg(d.kept ? kMsgBackupKept : kMsgRecordBackupFailed, d.backup));
  return failuresMessage(kMsgRecordsDamaged, lines);
}

}  // namespace yomi
