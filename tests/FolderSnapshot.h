#pragma once
// What a folder holds, to show that something left it untouched or to
// restore it.
#include <filesystem>
#include <map>
#include <string>

#include "common/FileRead.h"

namespace yomi::test {

// Relative path (generic form) -> bytes.
using FolderSnapshot = std::map<std::string, std::string>;

enum class SnapshotEntries { All, RegularFiles };

// Every file under `folder` with its bytes. With All, a FIFO, a folder or
// any other kind of entry is listed by its kind (never opened); with
// RegularFiles only regular files are listed.
inline FolderSnapshot snapshotFolder(const std::filesystem::path& folder,
                                     SnapshotEntries entries = SnapshotEntries::All) {
  FolderSnapshot files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = e.path().lexically_relative(folder).generic_string();
    if (e.is_regular_file())
      files[name] = readWholeFile(e.path());
    else if (entries == SnapshotEntries::All)
      files[name] = e.is_fifo() ? "<fifo>" : e.is_directory() ? "<folder>" : "<other>";
  }
  return files;
}

}  // namespace yomi::test
