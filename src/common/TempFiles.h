#pragma once
// The temporary files the writers make beside a file before it gets its
// name: "<name>.tmp" + six letters or digits (a name of its own per write).
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace yomi {

inline constexpr std::string_view kTempInfix = ".tmp";
inline constexpr size_t kTempSuffixLength = 6;
// Whether name is such a temporary file of base (base's letter case ignored).
bool isTempFileName(std::string_view name, std::string_view base);

// The writers' side: writes bytes to a new temporary file of path's own
// naming in dir (path's folder), flushed to disk; 0 and *tmp on success, else
// the errno with no temporary left.
[[nodiscard]] int writeTemporary(const std::filesystem::path& dir, const std::filesystem::path& path,
                                 std::string_view bytes, std::filesystem::path* tmp);

}  // namespace yomi
