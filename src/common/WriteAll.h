#pragma once
// The one write every file writer goes through: all the bytes to an open
// file, where the tests' write fault (FileSeams.h) takes effect.
#include <string_view>

namespace yomi {

// Writes every byte to fd (retrying after a signal); false with errno set
// when a write fails.
[[nodiscard]] bool writeAll(int fd, std::string_view bytes);

}  // namespace yomi
