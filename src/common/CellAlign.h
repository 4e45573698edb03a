#pragma once
// Horizontal alignment of a table cell's text, as the windows' core tables
// hand it to the widgets.
#include <cstdint>

namespace yomi {

enum class CellAlign : uint8_t { Left, Centre, Right };

}  // namespace yomi
