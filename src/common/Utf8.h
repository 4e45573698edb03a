#pragma once
// UTF-8 helpers. Text inside the core is UTF-8; one "character" here is one
// Unicode code point, which for this program's text is one display cell or
// one keystroke.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yomi {

// Splits into code points; an invalid byte becomes a character of its own.
std::vector<std::string> utf8Chars(std::string_view text);
std::u32string toU32(std::string_view text);
std::string fromU32(std::u32string_view text);
std::string fromCodePoint(char32_t c);
// Number of code points.
size_t utf8Length(std::string_view text);

}  // namespace yomi
