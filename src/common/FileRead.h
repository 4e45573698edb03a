#pragma once
// Reading a file whole, telling a missing file from one that is there but
// cannot be read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/FileAccess.h"

namespace yomi {

// The largest file read whole, by kind: far beyond what the program ever
// writes, so that only a file something else made so large (a copy gone
// wrong, a disk fault) is refused, before a byte of it is read. Such a file
// counts as unreadable (ReadStatus::Unreadable) and is never written over.
// The record, settings and backup files, the reports and the caches, the
// files the program writes whole (the largest, a heavy-user cache, is 0.8 MB):
inline constexpr uint64_t kWholeFileMaxBytes = uint64_t{16} << 20;
// The ranking file the user places, of any number of participants (some
// 100 bytes each):
inline constexpr uint64_t kRankingFileMaxBytes = uint64_t{64} << 20;
// The day and month files, which grow by appends (a line of some 120 bytes a
// run or a launch); an append never looks at the size:
inline constexpr uint64_t kTextLogMaxBytes = uint64_t{256} << 20;

// A file read whole: missing, read, or there but unreadable (no permission,
// an I/O error part-way, a FIFO or a device in its place, which is never
// read: it could block or never end, a file larger than maxBytes, a file
// behind a symbolic link of someone else's in the program folder,
// FilePlace.h), which is not the same as missing: such a file is never
// written over.
enum class ReadStatus { Missing, Read, Unreadable };
struct [[nodiscard]] FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;   // Read: the whole file
  std::string reason;  // Unreadable: the file and the cause (FileErrors.h)
  FileAccess access;   // Read: who could use the file as it was read (its copy gets the same)
};
FileRead readFile(const std::filesystem::path& path, uint64_t maxBytes = kWholeFileMaxBytes);
// The file exists but cannot be opened for reading.
[[nodiscard]] bool isUnreadable(const std::filesystem::path& path);

// Whole file as bytes; a missing or unreadable file reads as "" (the record
// files read a missing file as empty; see readFile for the difference).
std::string readWholeFile(const std::filesystem::path& path, uint64_t maxBytes = kWholeFileMaxBytes);
// nullopt when the file is missing or cannot be read.
[[nodiscard]] std::optional<std::string> readFileIfExists(const std::filesystem::path& path,
                                                         uint64_t maxBytes = kWholeFileMaxBytes);

// The writers' side: openToRead's answer for a FIFO, a socket or a device,
// which is never opened for reading (a FIFO waits for a writer, a device may
// never end).
inline constexpr int kNotAFile = -2;
// The file opened for reading, -1 with errno when that fails (kForeignLink
// for a link of someone else's, FilePlace.h), or kNotAFile.
// *place, when given: where the file was looked for (its folder open, and
// the cause when the path could not be followed).
struct FilePlace;
[[nodiscard]] int openToRead(const std::filesystem::path& path, FilePlace* place = nullptr);

}  // namespace yomi
