#include "ui/layouts/layout_numbers.h"

#include <charconv>
#include <cmath>

#include "ui/kit/c_numbers.h"

namespace r6m {

namespace {

// The blanks of C's isspace in the "C" locale.
bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool Digit(char c) { return c >= '0' && c <= '9'; }

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && Blank(text[at])) ++at;
  return at;
}

}  // namespace

int32_t LayoutInt(std::string_view text) { return ReadLeadingInt32(text); }

bool ReadLayoutFloat(std::string_view text, size_t& at, float& out) {
  size_t p = SkipBlanks(text, at);
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  // A digit, or a point and a digit, must start the number: this keeps out
  // "inf", "nan" and a second sign, which from_chars would take.
  const bool starts =
      p < text.size() &&
      (Digit(text[p]) || (text[p] == '.' && p + 1 < text.size() && Digit(text[p + 1])));
  if (!starts) return false;
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data() + p, end, value, std::chars_format::general);
  if (ec != std::errc() || !std::isfinite(value)) return false;
  out = negative ? -value : value;
  at = size_t(ptr - text.data());
  return true;
}

float LayoutFloat(std::string_view text) {
  size_t at = 0;
  float value = 0;
  return ReadLayoutFloat(text, at, value) ? value : 0;
}

int ReadLayoutFloats(std::string_view text, char separator, float* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = 0;
  size_t at = 0;
  int read = 0;
  while (read < count) {
    if (read > 0 && separator != ' ') {
      if (at >= text.size() || text[at] != separator) break;
      ++at;
    }
    float value = 0;
    if (!ReadLayoutFloat(text, at, value)) break;
    out[read++] = value;
  }
  return read;
}

uint32_t LayoutColour(std::string_view text) {
  // A minus sign or a value past 32 bits reads as no colour.
  const int64_t value = ReadLeadingInteger(text);
  return value >= 0 && value <= int64_t(0xFFFFFFFFu) ? uint32_t(value) : 0;
}

}  // namespace r6m
