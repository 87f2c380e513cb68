#pragma once
// Numbers in the notation of the C library's printf and strtod, written and
// read without the C library's formatting and independent of the C locale, so
// that templates from data files or the server never become printf formats.
#include <cstdint>
#include <string>
#include <string_view>

namespace r6m {

// Widths and precisions above this make a conversion unusable; callers treat
// such a place as malformed.
inline constexpr int kMaxNumberField = 1024;

// A conversion's output is cut like printf into a 64-byte buffer.
inline constexpr size_t kMaxNumberOutput = 63;

// Flags, width and precision of one conversion.
struct NumberSpec {
  bool left = false;       // '-'
  bool plus = false;       // '+'
  bool space = false;      // ' '
  bool alternate = false;  // '#'
  bool zero = false;       // '0'
  int width = 0;
  int precision = -1;  // -1: none given
};

// 'd', 'i' and 'u' print `value` signed (as "%lld" does); 'x' and 'X' print
// its 64-bit two's complement in hexadecimal (as "%llx"). Other letters give
// an empty text. Width and precision are clamped to kMaxNumberField.
std::string FormatInteger(const NumberSpec& spec, char conversion, int64_t value);

// 'e', 'f', 'g' and 'F' as printf prints a double; non-finite values print as
// "inf" and "nan" ("INF", "NAN" for 'F'). Other letters give an empty text.
std::string FormatReal(const NumberSpec& spec, char conversion, double value);

// Reads `text` as strtod does in the "C" locale (leading white space, sign,
// decimal and hexadecimal forms, "inf", "nan"; out-of-range values become
// infinite or tiny). Returns the number of bytes read, 0 when none.
size_t ReadCDouble(const std::string& text, double& value);
// The same from a position inside a NUL-terminated text.
size_t ReadCDouble(const char* text, double& value);

// Reads `text` as atoi does (leading white space, an optional sign, decimal
// digits; 0 when there are none) but saturates at 64 bits rather than
// overflowing.
int64_t ReadLeadingInteger(std::string_view text);
// The same, saturated at the 32-bit limits.
int32_t ReadLeadingInt32(std::string_view text);

// Truncates toward zero; values beyond 64 bits saturate and NaN gives 0.
int64_t TruncateToInt64(double value);

// `value` in decimal as interface text ("-12", "3400").
std::u32string NumberText(int64_t value);

// A run of ASCII digits in decimal; beyond 64 bits it saturates.
int64_t DigitsToInt64(const std::u32string& digits);

}  // namespace r6m
