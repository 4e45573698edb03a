/*
 * Splits, counts and converts UTF-8 text one code point at a time, with validLength deciding where
 * each sequence ends, so all the walkers step through a string the same way. A byte that cannot
 * start a sequence, or a sequence that is cut short or missing a continuation byte, is taken as
 * one byte, which toU32 turns into U+FFFD. fromCodePoint encodes by value range.
 */
#include "common/Utf8.h"

namespace yomi {

namespace {
// Length of the sequence that starts with b, or 1 for a byte that cannot start one.
size_t seqLength(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  // Continuation bytes 0x80..0xBF and the bytes 0xF8..0xFF cannot start a sequence.
  return 1;
}

size_t validLength(std::string_view s, size_t i) {
  size_t n = seqLength(static_cast<unsigned char>(s[i]));
  // A lead byte too close to the end, such as 0xE3 as the last byte, counts as one byte, so the
  // walk never reads past the string.
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}
}  // namespace

std::vector<std::string> utf8Chars(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t n = validLength(text, i);
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

size_t utf8Length(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); i += validLength(text, i)) ++count;
  return count;
}

std::u32string toU32(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    size_t n = validLength(s, i);
    auto b = static_cast<unsigned char>(s[i]);
    char32_t c;
    if (n == 1) {
      c = b < 0x80 ? b : 0xFFFD;
    } else {
      // 0x7F >> n keeps the lead byte's payload bits: for n = 3 that is 0x0F, so E3 81 82 gives 3,
      // then (3<<6)|1, then ((3<<6)|1)<<6|2 = 0x3042.
      c = b & (0x7F >> n);
      for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += n;
  }
  return out;
}

std::string fromCodePoint(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string fromU32(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) out += fromCodePoint(c);
  return out;
}

}  // namespace yomi
