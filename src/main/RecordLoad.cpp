#include "main/RecordLoad.h"

#include "common/Bptn.h"
#include "common/FileRead.h"
#include "common/FolderList.h"
#include "common/Kategori.h"
#include "common/Messages.h"
#include "common/Poor.h"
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
  // A file the next save would not write back as it is: its bytes are kept
  // as its copy first.
  auto keep = [&](const fs::path& path, const FileRead& file) {
    DamagedRecordFile d;
    d.file = path.filename().string();
    d.backup = d.file + ".bak";
    d.kept = keepBackup(path.parent_path() / d.backup, file.bytes, file.access).kept;
    setKeptUnwritten(path, !d.kept);  // loaded again at every READY: a later copy frees it
    out.damaged.push_back(std::move(d));
  };
  // Reads one file into its table; one not read exactly is kept as its copy.
  auto load = [&](const std::string& name, RecordFileKind kind) {
    const fs::path path = findFileNoCase(folder, name);
    const FileRead file = readFile(path);
    if (file.status == ReadStatus::Unreadable) {
      out.unreadable.push_back(file.reason);
    } else if (file.status == ReadStatus::Missing) {
      if (std::string err = ensureRecordFile(path); !err.empty()) out.notCreated.push_back(std::move(err));
    }
    if (!decodeRecordFile(kind, file.bytes, tables)) keep(path, file);
  };
  load(kategoriFileName("Time", KategoriNo), RecordFileKind::Time);
  load(kategoriFileName("Dtld", KategoriNo), RecordFileKind::Dtld);
  load(PastFileName, RecordFileKind::Past);
  // The per-kana and weak-word files are images of one size, which the end of
  // a run and the drill write whole (a shorter file reads as zeros past its
  // end, a form the program accepts): bytes past that size, which a save
  // would cut, are kept as the file's copy. Only their size is looked at
  // here; they are read where they are used.
  auto keepOverlong = [&](const std::string& name, uintmax_t size) {
    const fs::path path = findFileNoCase(folder, name);
    std::error_code ec;
    if (const uintmax_t have = fs::file_size(path, ec); ec || have <= size) return;
    const FileRead file = readFile(path);
    if (file.status == ReadStatus::Read && file.bytes.size() > size) keep(path, file);
  };
  keepOverlong(kategoriFileName("Bptn", KategoriNo), BptnFileBytes);
  keepOverlong(kategoriFileName("Poor", KategoriNo), PoorFileBytes);
  return out;
}

std::string recordsDamagedMessage(const std::vector<DamagedRecordFile>& damaged) {
  std::vector<std::string> lines;
  for (const DamagedRecordFile& d : damaged)
    lines.push_back(d.file + "：" + replaceArg(d.kept ? kMsgBackupKept : kMsgRecordBackupFailed, d.backup));
  return failuresMessage(kMsgRecordsDamaged, lines);
}

}  // namespace yomi
