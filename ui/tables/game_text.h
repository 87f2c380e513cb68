#pragma once
// Game strings with values filled in: texts, numbers, money, durations and
// item bonus texts. Main thread only; nothing here fails (a missing key shows
// itself, a missing number is 0).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/tables/game_strings.h"

namespace r6m {

// The key's text with the texts put into its "%s" places in turn, each
// search starting again at the beginning.
std::u32string GameFormat(GameStrings& strings, const std::string& key,
                          const std::vector<std::u32string>& texts);

// The key's text (the key itself when missing) with `args` put into its "%s"
// and "%d" places in order, one walk from the start; a place past the last
// argument stays empty, "%%" is "%", any other "%" stays. Leading spaces
// (U+0020 only) are dropped.
std::u32string FormatGameString(GameStrings& strings, const std::string& key,
                                const std::vector<std::u32string>& args);

// Fills a raw template's printf-like places ("%d", "%s", "%<width.precision>f",
// "%%") from `numbers` in turn, 0 once they run out. Filled by this code,
// never by the C library's printf. Places it cannot render stay as written.
std::string FillNumbers(const std::string& pattern, const std::vector<double>& numbers);

// The key's raw text (the key itself when missing) through FillNumbers.
std::u32string GameNumbers(GameStrings& strings, const std::string& key,
                           const std::vector<double>& numbers);

// 1234567 -> "1.234.567 " + MONETARY_UNIT0; negative amounts show as 0.
std::u32string MoneyText(GameStrings& strings, int64_t amount);
// The decimal digits with "." between groups of three from the right.
std::string GroupedDigits(uint64_t value);

// Days, hours and minutes with the DAY, HOUR and MINUTE words; under a
// minute (or not a number) "0" and the MINUTE word.
std::u32string SecondToDHM(GameStrings& strings, double seconds);

// The bonus's text filled with its value; empty for 0; "UNKNOWN_TYPE[name] v"
// for a kind without text.
std::u32string AffectString(GameStrings& strings, const std::string& name, int32_t value);

}  // namespace r6m
