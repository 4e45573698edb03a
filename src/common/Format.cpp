#include "common/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/Utf8.h"

namespace yomi {

namespace {

struct Pattern {
  int minInt = 1;  // count of "0" before the point
  int decimals = 0;
};

Pattern parsePattern(std::string_view p) {
  Pattern r;
  r.minInt = 0;
  size_t dot = p.find('.');
  std::string_view intPart = p.substr(0, dot);
  for (char c : intPart)
    if (c == '0') ++r.minInt;
  if (dot != std::string_view::npos) {
    for (char c : p.substr(dot + 1))
      if (c == '0' || c == '#') ++r.decimals;
  }
  return r;
}

// digits: the decimal digits of |value| without point; exp10: position of the
// point (value = 0.d1d2d3... x 10^exp10). Produced with `sig` significant digits.
std::string format(double value, const Pattern& pat, int sig) {
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) value = value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
  bool negative = value < 0;
  double mag = std::fabs(value);

  // Decimal digits of the value to `sig` significant digits, exactly as printf
  // rounds them (correctly rounded), then our own half-away rounding to the
  // pattern's decimals on those decimal digits.
  // to_chars, unlike printf, never uses the locale's decimal point.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf - 1, mag, std::chars_format::scientific, sig - 1);
  *res.ptr = '\0';
  // buf: d.ddddde+XX
  std::string mant;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (*p != '.') mant += *p;
  int exp = std::atoi(std::strchr(buf, 'e') + 1);
  // value = mant[0].mant[1..] x 10^exp ; integer digits count = exp + 1
  int intDigits = exp + 1;
  // Build a digit string with the point after intDigits, padded with zeros.
  std::string digits = mant;
  int pointPos = intDigits;  // index in digits where the point stands
  if (pointPos < 0) {
    digits.insert(0, static_cast<size_t>(-pointPos), '0');
    pointPos = 0;
  }
  int needed = pointPos + pat.decimals;
  if (static_cast<int>(digits.size()) < needed + 1) digits.append(static_cast<size_t>(needed + 1 - static_cast<int>(digits.size())), '0');
  // Round half away from zero at digit index `needed`.
  bool roundUp = digits[static_cast<size_t>(needed)] >= '5';
  digits.resize(static_cast<size_t>(needed));
  if (roundUp) {
    int i = needed - 1;
    for (; i >= 0; --i) {
      if (digits[static_cast<size_t>(i)] == '9') {
        digits[static_cast<size_t>(i)] = '0';
      } else {
        ++digits[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) {
      digits.insert(0, 1, '1');
      ++pointPos;
    }
  }
  std::string intStr = digits.substr(0, static_cast<size_t>(pointPos));
  std::string decStr = digits.substr(static_cast<size_t>(pointPos));
  size_t firstNonZero = intStr.find_first_not_of('0');
  intStr = firstNonZero == std::string::npos ? std::string() : intStr.substr(firstNonZero);
  if (static_cast<int>(intStr.size()) < pat.minInt)
    intStr.insert(0, static_cast<size_t>(pat.minInt - static_cast<int>(intStr.size())), '0');
  std::string out = intStr;
  if (pat.decimals > 0) out += "." + decStr;
  bool allZero = out.find_first_of("123456789") == std::string::npos;
  if (negative && !allZero) out.insert(0, 1, '-');
  return out;
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern) {
  return format(value, parsePattern(pattern), 15);
}

std::string formatSingle(float value, std::string_view pattern) {
  return format(static_cast<double>(value), parsePattern(pattern), 7);
}

std::string rightAlign(std::string_view text, size_t width) {
  size_t len = utf8Length(text);
  if (len >= width) return std::string(text);
  return std::string(width - len, ' ') + std::string(text);
}

std::string leftAlign(std::string_view text, size_t width) {
  size_t len = utf8Length(text);
  if (len >= width) return std::string(text);
  return std::string(text) + std::string(width - len, ' ');
}

std::string formatText(std::string_view text, std::string_view atPattern) {
  return rightAlign(text, utf8Length(atPattern));
}

int32_t storedInt(double value, int32_t lo, int32_t hi, int32_t empty) {
  if (!std::isfinite(value)) return empty;
  const double t = std::trunc(value);
  if (t < static_cast<double>(lo) || t > static_cast<double>(hi)) return empty;
  return static_cast<int32_t>(t);
}

int64_t storedInt64(double value, int64_t lo, int64_t hi, int64_t empty) {
  if (!std::isfinite(value)) return empty;
  const double t = std::trunc(value);
  if (t < static_cast<double>(lo) || t > static_cast<double>(hi)) return empty;
  return static_cast<int64_t>(t);
}

int32_t CLng(double value) {
  if (std::isnan(value)) return 0;
  double r = std::nearbyint(value);  // the default rounding mode is half to even
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

double roundHalfAway(double value) { return std::round(value); }

double Val(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
  size_t i = 0;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    num += s[i++];
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    num += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      num += s[i++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    std::string ex = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex += s[j++];
    bool expDigits = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      ex += s[j++];
      expDigits = true;
    }
    if (expDigits) num += ex;
  }
  // from_chars never looks at the locale.
  double v = 0;
  const char* first = num.c_str();
  if (*first == '+') ++first;
  std::from_chars(first, num.c_str() + num.size(), v);
  return v;
}

}  // namespace yomi
