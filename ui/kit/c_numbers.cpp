/*
 * Turns integers and doubles into printf-style text and reads numbers back from text. The two
 * formatters build a sign or base prefix and a digit body separately, and Pad joins them, since
 * zero fill has to go between the two. The readers stop at the first character that does not
 * belong to the number, and the integer readers saturate where the value would overflow.
 */
#include "ui/kit/c_numbers.h"

#include "ui/kit/text_codec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace r6m {

namespace {

// Room for a fixed-point double of 309 integer digits with the largest
// allowed precision.
constexpr size_t kScratch = 320 + kMaxNumberField + 16;

// A negative field becomes 0, so callers must test for the -1 precision before clamping.
int Clamp(int field) { return std::clamp(field, 0, kMaxNumberField); }

// Sign, then zeros or spaces up to the width, then the body; cut to the
// printf buffer.
std::string Pad(const NumberSpec& spec, const std::string& prefix, const std::string& body,
                bool zeroAllowed) {
  const size_t width = static_cast<size_t>(Clamp(spec.width));
  const size_t length = prefix.size() + body.size();
  // The comparison keeps the unsigned subtraction from wrapping when the text is already wider
  // than the field.
  const size_t fill = width > length ? width - length : 0;
  std::string out;
  // '-' is tested first and so overrides '0'. With width 6, prefix "-" and body "42" the three
  // branches give "-42" plus three spaces, "-00042", and three spaces plus "-42".
  if (spec.left) {
    out = prefix + body + std::string(fill, ' ');
  } else if (spec.zero && zeroAllowed) {
    out = prefix + std::string(fill, '0') + body;
  } else {
    out = std::string(fill, ' ') + prefix + body;
  }
  // The cut keeps the front: a right-aligned 5 in width 100 comes out as 63 spaces.
  if (out.size() > kMaxNumberOutput) out.resize(kMaxNumberOutput);
  return out;
}

// '+' wins over the space flag when both are set.
std::string SignPrefix(const NumberSpec& spec, bool negative) {
  if (negative) return "-";
  if (spec.plus) return "+";
  if (spec.space) return " ";
  return "";
}

std::string ToChars(double magnitude, std::chars_format format, int precision) {
  std::array<char, kScratch> buffer;
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, format,
                              precision);
  if (result.ec != std::errc()) return "";
  return std::string(buffer.data(), result.ptr);
}

// Reads the power after 'e', so "1.5e-05" gives -5. from_chars takes a minus but no plus, hence
// the skip.
int ExponentOf(const std::string& scientific) {
  size_t e = scientific.find('e');
  if (e == std::string::npos) return 0;
  int exponent = 0;
  const char* first = scientific.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, scientific.data() + scientific.size(), exponent);
  return exponent;
}

// "%g": the shorter of fixed and scientific for P significant digits, with
// trailing zeros dropped unless '#' keeps them.
std::string GeneralBody(double magnitude, int precision, bool alternate) {
  const int significant = precision == 0 ? 1 : precision;
  // The exponent is taken after rounding: 999999.9 at six digits becomes 1.00000e+06, so its
  // exponent is 6, not 5, and the scientific form is chosen.
  const int exponent = ExponentOf(ToChars(magnitude, std::chars_format::scientific, significant - 1));
  // 0.0001 has exponent -4 and prints fixed with 6 - 1 + 4 = 9 decimals, later trimmed to
  // "0.0001"; 0.00001 becomes "1e-05".
  std::string body = (exponent < significant && exponent >= -4)
                         ? ToChars(magnitude, std::chars_format::fixed, significant - 1 - exponent)
                         : ToChars(magnitude, std::chars_format::scientific, significant - 1);
  const size_t e = body.find('e');
  std::string mantissa = body.substr(0, e);
  const std::string tail = e == std::string::npos ? "" : body.substr(e);
  // Zeros are dropped only behind a decimal point, so 100 at three digits stays "100".
  if (mantissa.find('.') != std::string::npos) {
    if (!alternate) {
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
    }
  } else if (alternate) {
    mantissa += '.';
  }
  return mantissa + tail;
}

locale_t CLocale() {
  // Created once on first use and kept for the life of the process; a failed creation leaves it
  // null.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

std::string FormatInteger(const NumberSpec& spec, char conversion, int64_t value) {
  const bool hex = conversion == 'x' || conversion == 'X';
  if (!hex && conversion != 'd' && conversion != 'i' && conversion != 'u') return "";

  const bool negative = !hex && value < 0;
  // Negating in unsigned arithmetic gives 2^63 for the smallest int64_t, where a signed negation
  // would overflow.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);

  std::array<char, 24> buffer;
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, hex ? 16 : 10);
  std::string digits(buffer.data(), result.ptr);
  if (conversion == 'X') std::transform(digits.begin(), digits.end(), digits.begin(), ::toupper);

  // -1 is kept apart from 0 because an explicit precision of 0 prints no digits for the value 0.
  const int precision = spec.precision < 0 ? -1 : Clamp(spec.precision);
  if (precision == 0 && magnitude == 0) digits.clear();
  // Precision is a minimum digit count without the sign: -42 with precision 5 gives "-00042".
  if (precision > 0 && digits.size() < static_cast<size_t>(precision)) {
    digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
  }

  std::string prefix;
  if (hex) {
    // The base mark goes into the prefix so that zero fill lands after it: 255 with '#', '0' and
    // width 8 gives "0x0000ff".
    if (spec.alternate && magnitude != 0) prefix = conversion == 'X' ? "0X" : "0x";
  } else {
    prefix = SignPrefix(spec, negative);
  }
  // A precision turns the '0' flag off for integers.
  return Pad(spec, prefix, digits, precision < 0);
}

std::string FormatReal(const NumberSpec& spec, char conversion, double value) {
  if (conversion != 'e' && conversion != 'f' && conversion != 'g' && conversion != 'F') return "";

  // signbit also sees the sign of negative zero, which a comparison with 0 would miss.
  const std::string prefix = SignPrefix(spec, std::signbit(value));
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    std::string body = std::isnan(magnitude) ? "nan" : "inf";
    if (conversion == 'F') std::transform(body.begin(), body.end(), body.begin(), ::toupper);
    // Zero fill is refused here, so infinity and NaN are padded with spaces.
    return Pad(spec, prefix, body, false);
  }

  const int precision = spec.precision < 0 ? 6 : Clamp(spec.precision);
  std::string body;
  if (conversion == 'g') {
    body = GeneralBody(magnitude, precision, spec.alternate);
  } else if (conversion == 'e') {
    body = ToChars(magnitude, std::chars_format::scientific, precision);
    // '#' keeps the point even without decimals, and it belongs before the exponent: 3 gives
    // "3.e+00".
    if (spec.alternate && precision == 0) body.insert(body.find('e'), 1, '.');
  } else {
    body = ToChars(magnitude, std::chars_format::fixed, precision);
    if (spec.alternate && precision == 0) body += '.';
  }
  return Pad(spec, prefix, body, true);
}

size_t ReadCDouble(const std::string& text, double& value) {
  return ReadCDouble(text.c_str(), value);
}

size_t ReadCDouble(const char* begin, double& value) {
  // strtod_l with an explicit "C" locale: the process locale cannot change
  // the decimal point.
  char* end = nullptr;
  const locale_t c = CLocale();
  value = c ? strtod_l(begin, &end, c) : std::strtod(begin, &end);
  // With no number at the start, strtod leaves `end` at `begin`, which makes the count 0.
  return static_cast<size_t>(end - begin);
}

int64_t TruncateToInt64(double value) {
  // NaN would fail both range tests below and reach a cast that is undefined for it.
  if (std::isnan(value)) return 0;
  // 2^63 is exact as a double; anything at or above it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  // The test is strict because -2^63 itself fits.
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int64_t ReadLeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  // Accumulated negative so that the smallest value fits.
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // Tests before multiplying. Division truncates toward zero, so after 922337203685477580 a
    // digit 8 still passes and reaches the minimum exactly, while a 9 saturates.
    if (value < (kMin + digit) / 10) {
      value = kMin;
      break;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  // The minimum has no positive counterpart, so it is caught before the negation.
  return value == kMin ? std::numeric_limits<int64_t>::max() : -value;
}

int32_t ReadLeadingInt32(std::string_view text) {
  // Clamped before narrowing, so "3000000000" gives 2147483647 instead of wrapping.
  return int32_t(std::clamp<int64_t>(ReadLeadingInteger(text), std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

// Stops at the first character that is not an ASCII digit, a sign included; an empty text gives 0.
int64_t DigitsToInt64(const std::u32string& digits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  for (char32_t c : digits) {
    if (c < U'0' || c > U'9') break;
    const int digit = static_cast<int>(c - U'0');
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return value;
}

std::u32string NumberText(int64_t value) {
  return AsciiToUtf32(std::to_string(value));
}

}  // namespace r6m
