#pragma once
// The category's records as the return to READY loads them: the top table,
// the run details and the day records.
#include <filesystem>
#include <string>
#include <vector>

#include "main/RecordChain.h"

namespace yomi {

// A record file that did not decode whole. Its bytes are kept as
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

// Loads the three files into tables (a file that cannot be read loads as
// empty; a missing one is created empty, as a binary open does).
RecordFilesLoad loadRecordFiles(const std::filesystem::path& folder, int KategoriNo, RunTables& tables);

// The message for damaged record files ("" when there are none): what was
// done, then one line per file.
[[nodiscard]] std::string recordsDamagedMessage(const std::vector<DamagedRecordFile>& damaged);

}  // namespace yomi
