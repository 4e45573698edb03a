#pragma once
// The texts that name a file the program could not read or write: one line
// each of the messages that list the files concerned.
#include <filesystem>
#include <string>

namespace yomi {

// "<file name>（<reason in Japanese>）" for a failed access with errno err.
[[nodiscard]] std::string fileFailure(const std::filesystem::path& path, int err);
// The same for a file that could not be read.
[[nodiscard]] std::string readFailure(const std::filesystem::path& path, int err);
// A FIFO, a socket or a device where a file was expected.
[[nodiscard]] std::string notAFileFailure(const std::filesystem::path& path);
// A file far larger than the program writes or reads (FileRead.h's bounds):
// not read, and not written over.
[[nodiscard]] std::string tooLargeFailure(const std::filesystem::path& path);
[[nodiscard]] std::string tooLargeKeptFailure(const std::filesystem::path& path);
// A file that is not written over: it exists but cannot be read.
[[nodiscard]] std::string unreadableKeptFailure(const std::filesystem::path& path);
// A damaged file that is not written over: its bytes could not be kept elsewhere.
[[nodiscard]] std::string unbackedKeptFailure(const std::filesystem::path& path);

}  // namespace yomi
