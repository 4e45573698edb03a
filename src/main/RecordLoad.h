#pragma once
// The category's records as the return to READY loads them: the top table,
// the run details and the day records (and the copies of damaged files).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "main/RecordChain.h"

namespace yomi {

// A record file not read exactly (decodeRecordFile). Its bytes are kept as
// "<name>.bak" (written and read back) before anything replaces the file, so
// the next save, which writes the table as far as it could be read, loses
// nothing. When they could not be kept the file itself is the only copy: it
// is not written over for the rest of the program run.
struct DamagedRecordFile {
  std::string file;    // the file's name as found
  std::string backup;  // "<name>.bak"
  bool kept = false;
};

struct [[nodiscard]] RecordFilesLoad {
  std::vector<std::string> notCreated;  // missing files that could not be made empty: the messages
  std::vector<std::string> unreadable;  // there but not readable (loaded as empty): readFailure() of each
  std::vector<DamagedRecordFile> damaged;
};

// The three files loadRecordFiles reads.
enum class RecordFileKind { Time, Dtld, Past };

// Decodes one file's bytes into its table in `tables`. True when the file was
// read exactly: saving the table as read writes back these very bytes, or the
// file is empty (as the program creates a missing one). The writers write
// every record and nothing after the last, so no other form is one they
// leave: a file cut inside or between records, a string count that runs past
// the end or shifts the read off the fields (the read then ends before or
// after the file does, possibly between two records), bytes after the last
// record (an older writer did not cut the file), text that does not read back
// as the same bytes. Saving the table read from such a file can lose records.
[[nodiscard]] bool decodeRecordFile(RecordFileKind kind, std::string_view bytes, RunTables& tables);

// Loads the three files into tables (a file that cannot be read loads as
// empty; a missing one is created empty, as a binary open does). The
// category's per-kana and weak-word files are looked at too: one longer than
// the program writes them is kept as its copy (and listed in damaged).
RecordFilesLoad loadRecordFiles(const std::filesystem::path& folder, int KategoriNo, RunTables& tables);

// The message for damaged record files ("" when there are none): what was
// done, then one line per file.
[[nodiscard]] std::string recordsDamagedMessage(const std::vector<DamagedRecordFile>& damaged);

}  // namespace yomi
