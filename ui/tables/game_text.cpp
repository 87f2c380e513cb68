/*
 * Formats game strings with several texts or numbers, and builds money, duration and bonus texts
 * from them. The number path works on raw UTF-8 patterns and decodes at the end, because the plain
 * lookup would already fill the first "%d" and collapse the doubled percent signs. Missing
 * arguments never stop a text: they print as nothing or as zero, depending on the function.
 */
#include "ui/tables/game_text.h"

#include <algorithm>

#include "ui/tables/apply_table.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits and '.' as printf would read it between '%' and 'f':
// leading zeros are the zero flag, then width, then ".precision". False for a
// run printf has no meaning for (two points) or an absurd field.
bool ParseRun(const std::string& run, NumberSpec& spec) {
  // "05.2" gives the zero flag, width 5 and precision 2; "5." gives precision 0.
  size_t pos = 0;
  while (pos < run.size() && run[pos] == '0') {
    spec.zero = true;
    ++pos;
  }
  auto field = [&](int& value) {
    value = 0;
    for (; pos < run.size() && IsDigit(run[pos]); ++pos) {
      value = value * 10 + (run[pos] - '0');
      // Checked after each digit, so a long run stops before the int can overflow.
      if (value > kMaxNumberField) return false;
    }
    return true;
  };
  if (!field(spec.width)) return false;
  if (pos < run.size() && run[pos] == '.') {
    ++pos;
    if (!field(spec.precision)) return false;
  }
  // In "1.2.3" reading stops at the second point, short of the end, and the run is refused.
  return pos == run.size();
}

}  // namespace

std::u32string GameFormat(GameStrings& strings, const std::string& key,
                          const std::vector<std::u32string>& texts) {
  // The lookup has already put 0 into the first "%d", so this suits patterns with text places
  // only. Places beyond the given texts stay as "%s".
  std::u32string text = GameString(strings, key, 0);
  for (const std::u32string& insert : texts) {
    const size_t place = text.find(U"%s");
    if (place == std::u32string::npos) break;
    text.replace(place, 2, insert);
  }
  return text;
}

std::u32string FormatGameString(GameStrings& strings, const std::string& key,
                                const std::vector<std::u32string>& args) {
  // The raw text: a lookup would already have put 0 into the first "%d".
  const std::string* raw = RawGameString(strings, key);
  const std::u32string pattern = DecodeUtf8(raw ? *raw : key);
  std::u32string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char32_t c = pattern[i];
    const char32_t after = i + 1 < pattern.size() ? pattern[i + 1] : 0;
    if (c == U'%' && after == U'%') {
      out += U'%';
      ++i;
    } else if (c == U'%' && (after == U'd' || after == U's')) {
      // "%d" and "%s" alike take the next text in order. A place without an argument prints
      // nothing.
      if (next < args.size()) out += args[next];
      ++next;
      ++i;
    } else {
      out += c;
    }
  }
  // When only spaces are left the search finds nothing, and the minimum turns that into the full
  // length, which empties the text.
  out.erase(0, std::min(out.find_first_not_of(U' '), out.size()));
  return out;
}

std::string FillNumbers(const std::string& pattern, const std::vector<double>& numbers) {
  size_t next = 0;
  // Places beyond the given numbers read as 0.
  auto take = [&]() { return next < numbers.size() ? numbers[next++] : 0.0; };

  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i++];
      continue;
    }
    size_t end = i + 1;
    while (end < pattern.size() && (IsDigit(pattern[end]) || pattern[end] == '.')) ++end;
    // The pattern ends inside a place, so the rest is copied as written.
    if (end == pattern.size()) {
      out.append(pattern, i, std::string::npos);
      break;
    }
    const char conversion = pattern[end];
    const std::string place = pattern.substr(i, end + 1 - i);
    // Takes no number, even with digits in between as in "%5%".
    if (conversion == '%') {
      out += '%';
    } else if (conversion == 'd' || conversion == 's') {
      // Width and precision are ignored here: "%03d" with 7 prints "7".
      out += std::to_string(TruncateToInt64(take()));
    } else if (conversion == 'f') {
      // The number is taken before the run is checked, so a malformed place still uses one up and
      // later places keep their own values.
      const double value = take();
      NumberSpec spec;
      if (ParseRun(pattern.substr(i + 1, end - i - 1), spec)) {
        out += FormatReal(spec, 'f', value);
      } else {
        out += place;
      }
    } else {
      out += place;
    }
    i = end + 1;
  }
  return out;
}

std::u32string GameNumbers(GameStrings& strings, const std::string& key,
                           const std::vector<double>& numbers) {
  const std::string* raw = RawGameString(strings, key);
  return DecodeUtf8(FillNumbers(raw ? *raw : key, numbers));
}

std::string GroupedDigits(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A point goes in wherever the digits left are a multiple of three: 1234567 becomes 1.234.567.
    // The test on i keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return grouped;
}

std::u32string MoneyText(GameStrings& strings, int64_t amount) {
  // Negative amounts show as 0.
  return DecodeUtf8(GroupedDigits(uint64_t(amount < 0 ? 0 : amount)) + " ") +
         GameString(strings, "MONETARY_UNIT0", 0);
}

std::u32string SecondToDHM(GameStrings& strings, double seconds) {
  auto number = [](int64_t n) { return DecodeUtf8(std::to_string(n)); };
  // Written as a negation so that NaN also ends here, along with negative values and anything
  // under a minute.
  if (!(seconds >= 60)) return U"0" + GameString(strings, "MINUTE", 0);

  const int64_t s = TruncateToInt64(seconds);
  const int64_t days = s / 86400;
  // 93784 seconds are 1 day, 26 - 24 = 2 hours and 1563 - 1560 = 3 minutes; the odd 4 seconds are
  // dropped.
  const int64_t hours = s / 3600 - days * 24;
  const int64_t minutes = s / 60 - (s / 3600) * 60;
  std::u32string text;
  // Parts that are zero are left out, so exactly one day gives the day part alone with its
  // trailing space.
  if (s >= 86400) text += number(days) + GameString(strings, "DAY", 0) + U" ";
  if (hours > 0) text += number(hours) + GameString(strings, "HOUR", 0) + U" ";
  if (minutes > 0) text += number(minutes) + GameString(strings, "MINUTE", 0);
  return text;
}

std::u32string AffectString(GameStrings& strings, const std::string& name, int32_t value) {
  if (value == 0) return {};
  // This one name is looked up under a shorter spelling; the fallback text below still shows the
  // name as given.
  const std::string kind = name == "APPLY_ENCHANT_ELECT" ? "APPLY_ENCHANT_ELEC" : name;
  for (const BonusKind& row : ApplyTable()) {
    if (row.name != kind) continue;
    if (!row.key.empty()) return GameNumbers(strings, row.key, {static_cast<double>(value)});
    // A row without a string key ends the search and gets the same fallback as an unknown name.
    break;
  }
  return DecodeUtf8("UNKNOWN_TYPE[" + name + "] " + std::to_string(value));
}

}  // namespace r6m
