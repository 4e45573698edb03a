#include "common/Cp932.h"

#include <cerrno>
#include <cstdint>
#include <unordered_map>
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
  bool convert(std::string_view in, std::string& out, size_t* consumed) {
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

// A detail record holds over a thousand strings of one character (the
// keystrokes' kana and patterns); converting each through iconv costs more
// than the rest of reading the record. Strings of up to three bytes are
// converted once per thread and remembered (at most kShortCacheSize of them).
constexpr size_t kShortCacheSize = 8192;
template <typename Value>
class ShortCache {
 public:
  template <typename Convert>
  Value get(std::string_view s, Convert convert) {
    uint32_t key = static_cast<uint32_t>(s.size()) << 24;
    for (size_t i = 0; i < s.size(); ++i) key |= static_cast<uint32_t>(static_cast<unsigned char>(s[i])) << (8 * i);
    if (auto it = m_map.find(key); it != m_map.end()) return it->second;
    Value v = convert(s);
    if (m_map.size() < kShortCacheSize) m_map.emplace(key, v);
    return v;
  }

 private:
  std::unordered_map<uint32_t, Value> m_map;
};

std::optional<std::string> encodeWithIconv(std::string_view utf8) {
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
}  // namespace

std::optional<std::string> toCp932(std::string_view utf8) {
  if (isAscii(utf8)) return std::string(utf8);
  if (utf8.size() <= 3) {
    static thread_local ShortCache<std::optional<std::string>> cache;
    return cache.get(utf8, encodeWithIconv);
  }
  return encodeWithIconv(utf8);
}

std::string toCp932Lossy(std::string_view utf8) {
  if (auto whole = toCp932(utf8)) return *whole;
  std::string out;
  for (const std::string& ch : utf8Chars(utf8)) out += toCp932(ch).value_or("?");
  return out;
}

std::string fromCp932(std::string_view cp932) {
  if (isAscii(cp932)) return std::string(cp932);
  if (cp932.size() <= 3) {
    static thread_local ShortCache<std::string> cache;
    return cache.get(cp932, decodeWithIconv);
  }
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
