#pragma once
// The temporary files the writers make beside a file before it gets its
// name: "<name>.tmp" + six letters or digits (a name of its own per write).
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace yomi {

inline constexpr std::string_view kTempInfix = ".tmp";
inline constexpr size_t kTempSuffixLength = 6;
// Whether name is such a temporary file of base (base's letter case ignored).
bool isTempFileName(std::string_view name, std::string_view base);

// The writers' side: writes bytes to a new temporary file of path's own
// naming in dir (path's folder), flushed to disk; 0 and *tmp on success, else
// the errno with no temporary left. Its mode: like's permission bits, owner
// and group when like is given (the file it replaces, or the original of a
// copy; see takeModeOf), else what any new file gets (0666 under the umask).
[[nodiscard]] int writeTemporary(const std::filesystem::path& dir, const std::filesystem::path& path,
                                 std::string_view bytes, std::filesystem::path* tmp,
                                 const struct stat* like = nullptr);

// Gives the file open as fd like's owner and group where the process may, and
// like's permission bits, plus the owner-write bit of a readable read-only
// file (as clearReadOnly); a group that cannot be kept keeps only the access
// the file gives everybody.
void takeModeOf(int fd, const struct stat& like);

}  // namespace yomi
