#pragma once
// Reading the arguments of the server's command words: a number read from
// the line's stream, and the numbers the server packs inside one token
// ("Hide|3|1", "7#11#2#50#0|", "1|2#3|4") by the C rule for decimal text,
// without its overflow. Every window that takes server words reads them so.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace r6m {

// A number read by formatted extraction: `fallback` when missing, 0 when
// malformed (and every later read of the line fails).
template <typename T>
T ReadArg(std::istream& in, T fallback) {
  T value = fallback;
  in >> value;
  return value;
}

// The leading decimal number of `text` from `at` (blanks skipped, a sign
// allowed), saturated to the int64 range; false when there are no digits.
// `at` moves past what was read.
bool ScanNumber(const std::string& text, size_t& at, int64_t& value);
// The leading number of `text` as the C library's atoi reads it, saturated
// to int32; 0 when none.
int32_t LeadingInt(const std::string& text);
// Reads "<n>|<n>|..." at the start of `text` after `prefix`, as sscanf would:
// numbers up to the first that fails; the count read.
int ScanFields(const std::string& text, const std::string& prefix, std::vector<int32_t>& out,
               size_t most);
std::vector<std::string> SplitText(const std::string& text, char separator);
int32_t Saturated32(int64_t value);
// A window request's number argument: one to nine plain digits; false for
// anything else (no sign, no blanks).
bool ParseRequestNumber(const std::string& text, unsigned long& number);

}  // namespace r6m
