#pragma once
// The lines of a text file's bytes.
#include <string_view>
#include <vector>

namespace yomi {

// Splits text file bytes into lines at LF, dropping a CR before it; a last
// line without its LF is kept. The views point into `bytes`.
std::vector<std::string_view> splitLines(std::string_view bytes);

}  // namespace yomi
