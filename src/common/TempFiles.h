#pragma once
// The temporary files the writers make beside a file before it gets its
// name: "<name>.tmp" + six letters or digits (a name of its own per write).
#include <cstddef>
#include <string>
#include <string_view>

#include "common/FileAccess.h"

namespace yomi {

inline constexpr std::string_view kTempInfix = ".tmp";
inline constexpr size_t kTempSuffixLength = 6;
// Whether name is such a temporary file of base (base's letter case ignored).
bool isTempFileName(std::string_view name, std::string_view base);

// The writers' side: writes bytes to a new temporary file of name's own
// naming in the folder open as dir (the folder of the file it is for),
// flushed to disk; 0 and *tmp (its name there) on success, else the errno
// with no temporary left. Its access: like's (takeAccessOf) when like is
// given (the file it replaces, or the original of a copy), else what any new
// file gets (0666 under the umask, or the folder's default ACL).
[[nodiscard]] int writeTemporary(int dir, const std::string& name, std::string_view bytes, std::string* tmp,
                                 const FileAccess* like = nullptr);

}  // namespace yomi
