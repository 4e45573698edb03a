#pragma once
// Number and text formats of the program's displays and text files,
// independent of the locale: the decimal point is always ".".
//
// Numeric patterns: "0" a digit always shown, "#" a digit shown only when
// needed, "." the decimal point ("0", "00", "#0.000", "##0.0", "#00.0",
// "#00.000", "0.00"). The value is rounded half away from zero to the pattern's
// decimals; integer digits beyond the pattern are all shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace yomi {

// Formats a Double: the value is first taken to 15 significant decimal digits,
// so binary artefacts (2.675 stored as 2.67499...) round as the decimal reads.
std::string formatNumber(double value, std::string_view pattern);
// Formats a Single: taken to 7 significant digits first, as a Single reads in
// text (9.87f is 9.87, not 9.869999886).
std::string formatSingle(float value, std::string_view pattern);

// "@@@"-style: right-aligns text in width characters (code points); longer text
// is left as it is.
std::string rightAlign(std::string_view text, size_t width);
// The same with the pattern itself ("@@@@@" = width 5).
std::string formatText(std::string_view text, std::string_view atPattern);
// Left-aligns (pads on the right) to width characters.
std::string leftAlign(std::string_view text, size_t width);

// Round half to even, as the conversion of a number to a Long; clamped to the
// Long range.
int32_t CLng(double value);
// A stored float taken as a whole number (kinds, counts, indexes): truncated
// toward zero, and `empty` for NaN, infinities and values outside lo..hi, so a
// damaged file never makes an undefined conversion.
int32_t storedInt(double value, int32_t lo, int32_t hi, int32_t empty);
// The same for 64-bit quantities (milliseconds and their sums); lo and hi
// stay within +-2^53, where every whole number is exact in a double.
int64_t storedInt64(double value, int64_t lo, int64_t hi, int64_t empty);
// Round half away from zero to an integer.
double roundHalfAway(double value);

// Reads a decimal number from the start of a text: blanks (space, tab, CR, LF)
// are skipped wherever they stand, reading stops at the first character that
// cannot continue the number, and a text without a number reads as 0.
// Accepts a sign, digits, one ".", and an exponent ("1.5E3").
double Val(std::string_view text);

}  // namespace yomi
