/*
 * Checks the text helpers: number formatting with #, 0 and @ patterns, Val and CLng conversions,
 * CP932 encoding and decoding, UTF-8 splitting, and day-number dates. The CP932 conversions are
 * compared, character by character, with what iconv gives for whole texts, through IconvReference
 * below. Locale tests switch to a German locale to show that numbers never take a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <iconv.h>
#include <optional>

#include "common/Cp932.h"
#include "common/DateTime.h"
#include "common/Format.h"
#include "common/Utf8.h"

using namespace yomi;

// Halves round away from zero (0.5 to 1, -2.5 to -3), and 2.675 rounds to 2.68 even though the
// double lies just below it. A 0 forces a digit where # does not, and -0.0004 loses its sign when
// it rounds to zero.
TEST(Format, Patterns) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {9.87, "#00.0", "09.9"},     {123.456, "#00.0", "123.5"},  {0.0, "#0.000", "0.000"},
      {40.0, "#0.000", "40.000"},  {44.5714285, "#0.000", "44.571"}, {2.675, "0.00", "2.68"},
      {0.5, "0", "1"},             {1.5, "0", "2"},              {2.5, "0", "3"},
      {-2.5, "0", "-3"},           {7, "00", "07"},              {123, "00", "123"},
      {999.9, "##0.0", "999.9"},   {0.05, "##0.0", "0.1"},       {0.04, "##0.0", "0.0"},
      {9.9995, "#0.000", "10.000"}, {-0.0004, "#0.000", "0.000"}, {12.3456, "#00.000", "12.346"},
      {5.0, "#00.000", "05.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(Format, SingleRoundsAsItReads) {
  // 1.0005f is 1.00049996...; as a Single it reads 1.0005 and rounds up.
  EXPECT_EQ(formatSingle(1.0005f, "#0.000"), "1.001");
  EXPECT_EQ(formatSingle(9.87f, "#00.0"), "09.9");
  EXPECT_EQ(formatSingle(47.122f, "#0.000"), "47.122");
}

// @ right-aligns within the pattern width, and longer text is not cut; rightAlign counts
// characters, so two kanji in width 4 get two spaces.
TEST(Format, TextAlignment) {
  EXPECT_EQ(formatText("12", "@@@"), " 12");
  EXPECT_EQ(formatText("1234", "@@@"), "1234");
  EXPECT_EQ(rightAlign("漢字", 4), "  漢字");
  EXPECT_EQ(leftAlign("ab", 4), "ab  ");
}

// Exact halves go to the even neighbour, and 3e10 clamps to the 32-bit maximum.
TEST(Format, CLngRoundsHalfToEven) {
  struct Case {
    double v;
    int32_t expected;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {3e10, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(CLng(c.v), c.expected) << c.v;
}

// Spaces are skipped even between digits and after a sign. Reading stops at a second point or a
// bare e, and text with no number gives 0.
TEST(Format, ValReadsLeadingNumber) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {{"", 0},       {"abc", 0},      {".5", 0.5},      {" 1 2 3", 123},  {"12.5kg", 12.5},
               {"-3.25", -3.25}, {"1.5E2", 150}, {"1.2.3", 1.2},   {"+7", 7},        {"  - 4", -4},
               {"5.", 5},     {"1e", 1},       {"0.001", 0.001}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Format, IndependentOfLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "de_DE.UTF-8 is missing (scripts/setup generates it)";
  EXPECT_EQ(formatNumber(3.5, "#0.000"), "3.500");
  EXPECT_DOUBLE_EQ(Val("3.5"), 3.5);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Cp932, EncodesTheWindowsVariant) {
  // The full-width tilde and hyphen-minus are the bytes of the Windows variant.
  EXPECT_EQ(toCp932("～"), std::string("\x81\x60"));
  EXPECT_EQ(toCp932("－"), std::string("\x81\x7C"));
  EXPECT_EQ(toCp932("あA"), std::string("\x82\xA0" "A"));
  EXPECT_EQ(fromCp932(std::string("\x81\x60\x81\x7C")), "～－");
  // Four full-width katakana take two bytes each, plus two ASCII digits, for 10 bytes.
  EXPECT_EQ(cp932Length("ヨミウチ12"), 10);
}

TEST(Cp932, RefusesWhatItCannotEncode) {
  EXPECT_FALSE(toCp932("😀").has_value());
  EXPECT_EQ(cp932Length("a😀"), -1);
  EXPECT_FALSE(isCp932Encodable("한국"));
  EXPECT_EQ(firstUnencodable("あ😀い"), "😀");
  EXPECT_EQ(firstUnencodable("あい"), "");
}

TEST(Cp932, DamagedBytesDecodeToReplacement) {
  EXPECT_EQ(fromCp932(std::string("\x82\xA0\x82")), "あ\xEF\xBF\xBD");
}

TEST(Cp932, ShortStringsConvertAsInsideLongerText) {
  // One-character strings take a remembered answer: asked twice, and as part
  // of a longer text (converted afresh), they give the same.
  const std::string bytes[] = {"\x82\xA0", "\xB1", "\x81", "\x82\xA0\x82", "\x81\x60", "\xFF\xFF"};
  for (const std::string& b : bytes) {
    const std::string once = fromCp932(b);
    EXPECT_EQ(fromCp932(b), once);
    EXPECT_EQ(fromCp932("xyzw" + b), "xyzw" + once) << b;
  }
  const std::string texts[] = {"あ", "ｱ", "～", "\xE3\x81", "\xF0\x9F\x98", "😀"};
  for (const std::string& t : texts) {
    const std::optional<std::string> once = toCp932(t);
    EXPECT_EQ(toCp932(t), once);
    const std::optional<std::string> longer = toCp932("xyzw" + t);
    EXPECT_EQ(longer.has_value(), once.has_value()) << t;
    if (once && longer) {
      EXPECT_EQ(*longer, "xyzw" + *once);
    }
  }
}

namespace {
// The conversions made by iconv alone, a whole text at a time: what the
// per-character tables of toCp932 and fromCp932 must agree with.
struct IconvReference {
  iconv_t enc = iconv_open("CP932", "UTF-8");
  iconv_t dec = iconv_open("UTF-8", "CP932");
  ~IconvReference() {
    iconv_close(enc);
    iconv_close(dec);
  }
  // false at the first byte that does not convert, *used telling how far.
  static bool run(iconv_t cd, std::string_view in, std::string& out, size_t* used) {
    // Resets the conversion state so each run starts fresh; four output bytes per input byte plus
    // 16 give room for the converted text.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.assign(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.resize(out.size() - outLeft);
    *used = in.size() - inLeft;
    return rc != static_cast<size_t>(-1);
  }
  std::optional<std::string> encode(std::string_view utf8) const {
    std::string out;
    size_t used = 0;
    if (!run(enc, utf8, out, &used)) return std::nullopt;
    return out;
  }
  std::string decode(std::string_view cp932) const {
    std::string result, part;
    // On a failure it keeps what converted, appends the replacement sequence and resumes one byte
    // past the failing byte. Each unconvertible byte therefore yields one replacement, and a
    // character cut off at the end fails the same way.
    for (size_t pos = 0, used = 0; pos < cp932.size(); pos += used + 1) {
      const bool whole = run(dec, cp932.substr(pos), part, &used);
      result += part;
      if (whole) break;
      result += "\xEF\xBF\xBD";
    }
    return result;
  }
};
}  // namespace

// Every BMP code point except surrogates appears twice, after a letter and at the end, so cached
// single-character answers are checked against iconv in context.
TEST(Cp932, EveryCharacterConvertsAsIconvConvertsItInText) {
  const IconvReference ref;
  for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string text = "x" + fromCodePoint(c) + "あ" + fromCodePoint(c);
    ASSERT_EQ(toCp932(text), ref.encode(text)) << std::hex << static_cast<uint32_t>(c);
  }
  for (uint32_t code = 0x80; code <= 0xFFFF; ++code) {
    // Two-byte codes are tried only with a lead byte of 0x80 or above; lower ones would be an
    // ASCII byte followed by another.
    if (code > 0xFF && (code >> 8) < 0x80) continue;
    std::string bytes = code > 0xFF ? std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}
                                    : std::string(1, static_cast<char>(code));
    const std::string text = "x" + bytes + "\x82\xA0" + bytes;
    ASSERT_EQ(fromCp932(text), ref.decode(text)) << std::hex << code;
  }
  // Malformed UTF-8 and characters beyond the plane are left to iconv whole.
  for (const std::string text : {"\xE3\x81", "a\xC0\x80", "\xED\xA0\x80", "\xF0\x9F\x98\x80", "\xE3\x81\x82\x80"})
    EXPECT_EQ(toCp932(text), ref.encode(text)) << text;
}

// The half-width voiced mark is its own code point, giving four pieces, and the long vowel mark
// counts as one of the nine.
TEST(Utf8, SplitsCodePoints) {
  auto chars = utf8Chars("かﾞ_A");
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(chars[0], "か");
  EXPECT_EQ(utf8Length("トイレットペーパー"), 9u);
  EXPECT_EQ(fromU32(toU32("ヨミ")), "ヨミ");
}

// Serial 0 is 1899-12-30, and 1900-03-01 is 2 + 31 + 28 = 61 days later, so 1900 has no leap day;
// years print as two digits.
TEST(Dates, DayNumbersAndTexts) {
  struct Case {
    Date d;
    int32_t serial;
    const char* yymmdd;
    const char* dotted;
    const char* mmm;
  } cases[] = {
      {{1899, 12, 30}, 0, "991230", "99.12.30", "Dec.30.99"},
      {{1900, 3, 1}, 61, "000301", "00.03.01", "Mar.01.00"},
      {{2014, 1, 13}, 41652, "140113", "14.01.13", "Jan.13.14"},
      {{2024, 2, 29}, 45351, "240229", "24.02.29", "Feb.29.24"},
      {{2026, 12, 14}, 46370, "261214", "26.12.14", "Dec.14.26"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dayNumber(c.d), c.serial);
    EXPECT_EQ(dateFromDayNumber(c.serial), c.d);
    EXPECT_EQ(formatYYMMDD(c.d), c.yymmdd);
    EXPECT_EQ(formatYYDotMMDotDD(c.d), c.dotted);
    EXPECT_EQ(formatMmmDdYy(c.d), c.mmm);
  }
  EXPECT_EQ(formatYYMM({2014, 1, 13}), "1401");
  EXPECT_EQ(formatHhMmSs(20 * 3600 + 15 * 60 + 7), "20:15:07");
  EXPECT_EQ(formatHhMmSs(0), "00:00:00");
  EXPECT_FALSE(isValidDate({2023, 2, 29}));
  EXPECT_TRUE(isValidDate({2024, 2, 29}));
}
