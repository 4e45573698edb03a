#pragma once
// Code page 932 (the Windows variant of Shift_JIS) at the file boundary:
// every text file and every string inside a binary record is stored in it.
#include <optional>
#include <string>
#include <string_view>

namespace yomi {

// UTF-8 to code page 932; nullopt when a character has no code page 932 form.
[[nodiscard]] std::optional<std::string> toCp932(std::string_view utf8);
// Appends the code page 932 form of utf8 to out; false, with out as it was,
// when a character has none.
[[nodiscard]] bool appendCp932(std::string& out, std::string_view utf8);
// The same as toCp932, with each character that has no code page 932 form written as "?"
// (for files that must be written whatever the text holds).
std::string toCp932Lossy(std::string_view utf8);
// Code page 932 to UTF-8; bytes that do not decode become U+FFFD, so a damaged
// record still reads as text.
std::string fromCp932(std::string_view cp932);
// Byte length in code page 932, or -1 when the text cannot be encoded.
[[nodiscard]] int cp932Length(std::string_view utf8);
// True when every character of the text has a code page 932 form.
[[nodiscard]] bool isCp932Encodable(std::string_view utf8);
// The first character that has no code page 932 form, or "" when there is none;
// for the messages that refuse such text.
[[nodiscard]] std::string firstUnencodable(std::string_view utf8);

}  // namespace yomi
