#pragma once
// Reading a file whole, telling a missing file from one that is there but
// cannot be read.
#include <filesystem>
#include <optional>
#include <string>

namespace yomi {

// A file read whole: missing, read, or there but unreadable (no permission,
// an I/O error part-way, a FIFO or a device in its place, which is never
// read: it could block or never end), which is not the same as missing: such
// a file is never written over.
enum class ReadStatus { Missing, Read, Unreadable };
struct [[nodiscard]] FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;   // Read: the whole file
  std::string reason;  // Unreadable: readFailure() of the cause
};
FileRead readFile(const std::filesystem::path& path);
// The file exists but cannot be opened for reading.
[[nodiscard]] bool isUnreadable(const std::filesystem::path& path);

// Whole file as bytes; a missing or unreadable file reads as "" (the record
// files read a missing file as empty; see readFile for the difference).
std::string readWholeFile(const std::filesystem::path& path);
// nullopt when the file is missing or cannot be read.
[[nodiscard]] std::optional<std::string> readFileIfExists(const std::filesystem::path& path);

// The writers' side: openToRead's answer for a FIFO, a socket or a device,
// which is never opened for reading (a FIFO waits for a writer, a device may
// never end).
inline constexpr int kNotAFile = -2;
// The file opened for reading, -1 with errno when that fails, or kNotAFile.
[[nodiscard]] int openToRead(const std::filesystem::path& path);

}  // namespace yomi
