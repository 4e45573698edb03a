#include "main/RecordLoad.h"

#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/Messages.h"
#include "common/WholeFile.h"
#include "common/Writable.h"

namespace yomi {

namespace fs = std::filesystem;

bool decodeRecordFile(RecordFileKind kind, std::string_view bytes, RunTables& tables) {
  std::string written;
  switch (kind) {
    case RecordFileKind::Time:
      tables.TimeTbl = decodeTimeTable(bytes);
      written = encodeTimeTable(tables.TimeTbl);
      break;
    case RecordFileKind::Dtld:
      (void)decodeDtldTable(bytes, tables.DtldTbl);  // the comparison below tells every cut
      written = encodeDtldTable(tables.DtldTbl);
      break;
    case RecordFileKind::Past:
      tables.PastTbl = decodePastTable(bytes);
      written = encodePastTable(tables.PastTbl);
      break;
  }
  return bytes.empty() || written == bytes;
}

RecordFilesLoad loadRecordFiles(const fs::path& folder, int KategoriNo, RunTables& tables) {
  RecordFilesLoad out;
  // Reads one file into its table; one not read exactly is kept as its copy.
  auto load = [&](const std::string& name, RecordFileKind kind) {
    const fs::path path = findFileNoCase(folder, name);
    const FileRead file = readFile(path);
    if (file.status == ReadStatus::Unreadable) {
      out.unreadable.push_back(file.reason);
    } else if (file.status == ReadStatus::Missing) {
      if (std::string err = ensureRecordFile(path); !err.empty()) out.notCreated.push_back(std::move(err));
    }
    if (decodeRecordFile(kind, file.bytes, tables)) return;
    DamagedRecordFile d;
    d.file = path.filename().string();
    d.backup = d.file + ".bak";
    d.kept = keepBackup(path.parent_path() / d.backup, file.bytes, path).kept;
    setKeptUnwritten(path, !d.kept);  // loaded again at every READY: a later copy frees it
    out.damaged.push_back(std::move(d));
  };
  load(kategoriFileName("Time", KategoriNo), RecordFileKind::Time);
  load(kategoriFileName("Dtld", KategoriNo), RecordFileKind::Dtld);
  load(PastFileName, RecordFileKind::Past);
  return out;
}

std::string recordsDamagedMessage(const std::vector<DamagedRecordFile>& damaged) {
  std::vector<std::string> lines;
  for (const DamagedRecordFile& d : damaged)
    lines.push_back(d.file + "：" + replaceArg(d.kept ? kMsgBackupKept : kMsgRecordBackupFailed, d.backup));
  return failuresMessage(kMsgRecordsDamaged, lines);
}

}  // namespace yomi
