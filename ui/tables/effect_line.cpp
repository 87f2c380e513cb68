/*
 * Builds one skill effect line in a single pass over the template, copying plain text and swapping
 * each value place for digits. Both values are prepared before the pass, and the order of the
 * places alone decides which one is used.
 */
#include "ui/tables/effect_line.h"

#include <cmath>

#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {


std::u32string Fixed(double value, int decimals) {
  NumberSpec spec;
  spec.precision = decimals;
  return AsciiToUtf32(FormatReal(spec, 'f', value));
}

}  // namespace

std::u32string EffectLine(const std::u32string& text, float first, float second) {
  double a = first, b = second;
  // Rounding comes before the sign is dropped, so -2.5 becomes -3 and prints 3. It also changes
  // what "%d" places in the same template show.
  if (text.find(U"%.0f") != std::u32string::npos) {
    a = std::floor(a);
    b = std::floor(b);
  }
  int taken = 0;
  const auto next = [&] { return std::fabs(taken++ == 0 ? a : b); };
  std::u32string out;
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    // A percent sign at the very end has nothing to pair with.
    if (text[i] != U'%' || i + 1 == n) {
      out += text[i++];
      continue;
    }
    const char32_t c = text[i + 1];
    if (c == U'.' && i + 3 < n && text[i + 2] >= U'0' && text[i + 2] <= U'9' &&
        text[i + 3] == U'f') {
      out += Fixed(next(), int(text[i + 2] - U'0'));
      i += 4;
    } else if (c == U'd') {
      // std::round halves away from zero; a value past 64 bits still prints
      // its digits, infinity and NaN their names.
      out += Fixed(std::round(next()), 0);
      i += 2;
    } else if (c == U'%') {
      out += U'%';
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace r6m
