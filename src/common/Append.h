#pragma once
// Appending a line to a text file (the history, the launch log, the memo):
// whole or not at all, on the disk before success is reported.
#include <filesystem>
#include <string>
#include <string_view>

namespace yomi {

// Appends bytes (a code page 932 line with its CR LF) to a file, creating the
// file and its folder when missing and clearing a read-only bit first. A
// missing file appears with its first bytes in one step (never empty or half
// written; a file made meanwhile by another writer is appended to, not
// replaced); empty bytes just create it empty. An append that cannot be
// written whole is taken back (the file keeps its old length); a written one
// is flushed to the disk before success is reported. Returns "" on success,
// else a message.
[[nodiscard]] std::string appendToFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace yomi
