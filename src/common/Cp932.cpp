#include "common/Cp932.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <iconv.h>

#include "common/Utf8.h"

namespace yomi {

namespace {
// One converter per direction, opened once: iconv_open is far slower than a
// conversion of a short record string.
class Converter {
 public:
  Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~Converter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of in; false at the first byte sequence that does not convert,
  // with *consumed telling how far it got.
  [[nodiscard]] bool convert(std::string_view in, std::string& out, size_t* consumed) {
    out.clear();
    if (m_cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char buffer[256];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<size_t>(outPtr - buffer));
      if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
        if (consumed) *consumed = in.size() - inLeft;
        return false;
      }
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (consumed) *consumed = in.size();
    return true;
  }

 private:
  iconv_t m_cd;
};

Converter& encoder() {
  static thread_local Converter c("CP932", "UTF-8");
  return c;
}
Converter& decoder() {
  static thread_local Converter c("UTF-8", "CP932");
  return c;
}

bool isAscii(std::string_view s) {
  for (char ch : s)
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  return true;
}

[[nodiscard]] std::optional<std::string> encodeWithIconv(std::string_view utf8) {
  std::string out;
  if (!encoder().convert(utf8, out, nullptr)) return std::nullopt;
  return out;
}

std::string decodeWithIconv(std::string_view cp932) {
  std::string result;
  std::string part;
  size_t pos = 0;
  while (pos < cp932.size()) {
    size_t consumed = 0;
    if (decoder().convert(cp932.substr(pos), part, &consumed)) {
      result += part;
      break;
    }
    result += part;
    result += "\xEF\xBF\xBD";  // U+FFFD for the byte that did not decode
    pos += consumed + 1;
  }
  return result;
}

// Record files hold thousands of short strings (a detail record over a
// thousand one-character ones) and the text files whole pages; iconv's cost
// per call and per character outweighs the rest of reading or writing them.
// Code page 932 has no shift states, so a text converts as its characters do:
// each character is asked of iconv once per thread and remembered in a table
// of 65536 entries, one per code point of the Basic Multilingual Plane (to
// code page 932) or per one- or two-byte code (from it). What the tables do
// not settle (malformed bytes, characters beyond the plane, codes iconv does
// not map) goes to iconv whole, as before.
constexpr uint16_t kNotAsked = 0;
constexpr uint16_t kNoForm = 0xFFFF;     // to code page 932: no such character
constexpr uint16_t kAskIconv = 0xFFFE;   // iconv decides on the whole text

class CharTable {
 public:
  CharTable() : m_entries(new uint16_t[65536]()) {}
  uint16_t& operator[](uint32_t index) { return m_entries[index]; }

 private:
  std::unique_ptr<uint16_t[]> m_entries;
};

enum class [[nodiscard]] Fast { Done, NoForm, AskIconv };

// One UTF-8 character of two or three bytes at s[i], its code point in *cp
// and length in *len; false for anything else (ASCII is handled before).
[[nodiscard]] bool bmpChar(std::string_view s, size_t i, uint32_t* cp, size_t* len) {
  const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
  const uint32_t c = b(0);
  if (c >= 0xC2 && c <= 0xDF) {
    if (i + 2 > s.size() || (b(1) & 0xC0) != 0x80) return false;
    *cp = ((c & 0x1F) << 6) | (b(1) & 0x3F);
    *len = 2;
    return true;
  }
  if (c >= 0xE0 && c <= 0xEF) {
    if (i + 3 > s.size() || (b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80) return false;
    *cp = ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    *len = 3;
    return *cp >= 0x800 && (*cp < 0xD800 || *cp > 0xDFFF);  // no overlong forms, no surrogates
  }
  return false;
}

// Appends to out; on anything but Done, out may hold part of the text.
Fast encodeFast(std::string_view utf8, std::string& out) {
  static thread_local CharTable table;
  out.reserve(out.size() + utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    uint32_t cp = 0;
    size_t len = 0;
    if (!bmpChar(utf8, i, &cp, &len)) return Fast::AskIconv;
    uint16_t& code = table[cp];
    if (code == kNotAsked) {
      const std::optional<std::string> one = encodeWithIconv(utf8.substr(i, len));
      if (!one) {
        code = kNoForm;
      } else if (one->size() == 1 && *one != std::string(1, '\0')) {
        code = static_cast<unsigned char>((*one)[0]);
      } else if (one->size() == 2) {
        code = static_cast<uint16_t>((static_cast<unsigned char>((*one)[0]) << 8) | static_cast<unsigned char>((*one)[1]));
      } else {
        code = kAskIconv;
      }
    }
    if (code == kNoForm) return Fast::NoForm;
    if (code == kAskIconv) return Fast::AskIconv;
    if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
    i += len;
  }
  return Fast::Done;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool isTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

Fast decodeFast(std::string_view cp932, std::string& out) {
  static thread_local CharTable table;  // code point per code, kAskIconv where iconv decides
  out.clear();
  out.reserve(cp932.size() * 3 / 2);
  for (size_t i = 0; i < cp932.size();) {
    const auto c = static_cast<unsigned char>(cp932[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t len = 1;
    uint32_t key = c;
    if (isLeadByte(c)) {
      if (i + 1 >= cp932.size() || !isTrailByte(static_cast<unsigned char>(cp932[i + 1]))) return Fast::AskIconv;
      key = (key << 8) | static_cast<unsigned char>(cp932[i + 1]);
      len = 2;
    } else if (c < 0xA1 || c > 0xDF) {
      return Fast::AskIconv;
    }
    uint16_t& cp = table[key];
    if (cp == kNotAsked) {
      // Kept only when the code decodes to exactly one character of the
      // plane (not U+FFFD, not one of the two marker values).
      const std::string one = decodeWithIconv(cp932.substr(i, len));
      uint32_t got = 0;
      size_t gotLen = 0;
      cp = kAskIconv;
      if (bmpChar(one, 0, &got, &gotLen) && gotLen == one.size() && got != 0xFFFD && got != kAskIconv &&
          got != kNoForm)
        cp = static_cast<uint16_t>(got);
    }
    if (cp == kAskIconv) return Fast::AskIconv;
    appendUtf8(out, cp);
    i += len;
  }
  return Fast::Done;
}
}  // namespace

bool appendCp932(std::string& out, std::string_view utf8) {
  if (isAscii(utf8)) {
    out.append(utf8);
    return true;
  }
  const size_t before = out.size();
  switch (encodeFast(utf8, out)) {
    case Fast::Done: return true;
    case Fast::NoForm: out.resize(before); return false;
    case Fast::AskIconv: break;
  }
  out.resize(before);
  std::optional<std::string> whole = encodeWithIconv(utf8);
  if (!whole) return false;
  out += *whole;
  return true;
}

std::optional<std::string> toCp932(std::string_view utf8) {
  std::string out;
  if (!appendCp932(out, utf8)) return std::nullopt;
  return out;
}

std::string toCp932Lossy(std::string_view utf8) {
  if (auto whole = toCp932(utf8)) return std::move(*whole);
  std::string out;
  for (const std::string& ch : utf8Chars(utf8)) out += toCp932(ch).value_or("?");
  return out;
}

std::string fromCp932(std::string_view cp932) {
  if (isAscii(cp932)) return std::string(cp932);
  std::string out;
  if (decodeFast(cp932, out) == Fast::Done) return out;
  return decodeWithIconv(cp932);
}

int cp932Length(std::string_view utf8) {
  auto bytes = toCp932(utf8);
  return bytes ? static_cast<int>(bytes->size()) : -1;
}

bool isCp932Encodable(std::string_view utf8) { return toCp932(utf8).has_value(); }

std::string firstUnencodable(std::string_view utf8) {
  for (const auto& ch : utf8Chars(utf8))
    if (!toCp932(ch)) return ch;
  return {};
}

}  // namespace yomi
