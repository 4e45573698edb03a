#pragma once
// Making a folder or a record file ready to be written: created when
// missing, a read-only bit cleared.
#include <filesystem>
#include <string>

namespace yomi {

// Creates a folder (and its parents) when it is not there; "" on success, else
// a message naming the folder.
[[nodiscard]] std::string ensureFolder(const std::filesystem::path& dir);

// Creates a record file empty when it is missing, as a window that opens it
// for reading and writing does; an existing file is left as it is. Returns ""
// on success, else a message naming the file.
[[nodiscard]] std::string ensureRecordFile(const std::filesystem::path& path);

// Makes a file writable for its owner when it exists (files copied from
// read-only media keep the read-only bit).
void clearReadOnly(const std::filesystem::path& path);

}  // namespace yomi
