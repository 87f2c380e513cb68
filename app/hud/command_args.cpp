// Numbers inside the tokens of the server's command words.
#include "app/hud/command_args.h"

#include <cstdint>
#include <limits>

#include "ui/kit/c_numbers.h"

namespace r6m {

// `at` and `value` change only on success, so after a failure the caller still stands where it
// began.
bool ScanNumber(const std::string& text, size_t& at, int64_t& value) {
  size_t i = at;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                             text[i] == '\r' || text[i] == '\v' || text[i] == '\f')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t first = i;
  constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 10 - 1;
  int64_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Below the limit, ten times n plus a digit cannot overflow. Further digits are still read but
    // no longer added; the result is then far outside int32, so Saturated32 clamps it.
    if (n < kLimit) n = n * 10 + (text[i] - '0');
  }
  if (i == first) return false;
  value = negative ? -n : n;
  at = i;
  return true;
}

int32_t Saturated32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

int32_t LeadingInt(const std::string& text) { return r6m::ReadLeadingInt32(text); }

int ScanFields(const std::string& text, const std::string& prefix, std::vector<int32_t>& out,
               size_t most) {
  out.clear();
  if (text.compare(0, prefix.size(), prefix) != 0) return 0;
  size_t at = prefix.size();
  while (out.size() < most) {
    // A '|' is expected only between numbers: "Hide|3|1" with prefix "Hide|" gives 3 and 1 and
    // returns 2. A missing prefix returns 0 with `out` empty.
    if (!out.empty()) {
      if (at >= text.size() || text[at] != '|') break;
      ++at;
    }
    int64_t value = 0;
    if (!ScanNumber(text, at, value)) break;
    out.push_back(Saturated32(value));
  }
  return int(out.size());
}

// Empty pieces are kept: "a##b" split at '#' gives "a", "" and "b", and an empty text gives one
// empty piece.
std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> pieces(1);
  for (char ch : text) {
    if (ch == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += ch;
    }
  }
  return pieces;
}

bool ParseRequestNumber(const std::string& text, unsigned long& number) {
  // Nine digits reach at most 999999999, which fits a 32-bit unsigned long. Use `number` only on
  // true: "12x" fails but leaves 12 in it.
  if (text.empty() || text.size() > 9) return false;
  number = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    number = number * 10 + unsigned(ch - '0');
  }
  return true;
}

}  // namespace r6m
