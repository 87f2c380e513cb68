// The server-text formatter and the game-number filler against the C
// library's snprintf, which they mirror without ever calling it with a
// template. The oracle formats are built here from the test's own tables.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_text.h"
#include "ui/tables/server_text.h"

namespace {

using r6m::ServerText;


// Cutting each character to a byte is enough because numbers print as ASCII.
std::string Narrow(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) out += static_cast<char>(c);
  return out;
}

// The text is not the number, so a conversion that printed the text would show up as a mismatch.
// real is rounded for large values, INT64_MAX becoming 9223372036854775808, so integer conversions
// must print from integer.
ServerText::Argument Integer(int64_t v) {
  ServerText::Argument a;
  a.text = U"n";
  a.numeric = true;
  a.integer = v;
  a.real = static_cast<double>(v);
  return a;
}

ServerText::Argument Real(double v) {
  ServerText::Argument a;
  a.text = U"r";
  a.numeric = a.decimal = true;
  a.real = v;
  // A plain cast of NaN, an infinity or 1e300 to an integer is undefined, so the value goes
  // through the function that saturates.
  a.integer = r6m::TruncateToInt64(v);
  return a;
}

// The oracle: snprintf into the same 64-byte buffer the formatter mirrors.
template <typename T>
std::string Oracle(const std::string& format, T value) {
  // snprintf leaves at most 63 characters and the closing zero here, so longer results are cut,
  // and the formatter has to cut them at the same place. The format must fit the type of value,
  // which is why callers pass long long for "lld".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format.c_str(), value);
  return buffer;
}

// Every combination of these gives one conversion spec.
const std::vector<std::string> kFlagSets = [] {
  std::vector<std::string> sets;
  const char flags[] = {'-', '+', ' ', '#', '0'};
  // Each of the 32 masks picks one subset of the five flags, from none to all. Mask 9, bits 0 and
  // 3, gives "-#".
  for (int mask = 0; mask < 32; ++mask) {
    std::string set;
    for (int bit = 0; bit < 5; ++bit) {
      if (mask & (1 << bit)) set += flags[bit];
    }
    sets.push_back(set);
  }
  return sets;
}();
// 70 is wider than the buffer, so the cut is tried together with each set of flags.
const std::vector<std::string> kWidths = {"", "1", "8", "20", "70"};
// A lone "." is a precision of 0, the same as ".0", while an empty string leaves the conversion's
// default.
const std::vector<std::string> kPrecisions = {"", ".", ".0", ".1", ".3", ".17", ".60"};

// Counts all differences but reports only the first 20. One broken flag would otherwise print
// thousands of lines, as the integer test alone makes 32 x 5 x 7 x 5 x 12 = 67,200 comparisons.
struct Mismatches {
  int count = 0;
  void Add(const std::string& spec, const std::string& want, const std::string& got) {
    if (++count <= 20) ADD_FAILURE() << spec << ": printf \"" << want << "\", ours \"" << got << "\"";
  }
};

TEST(ServerTextPrintfOracle, IntegerConversionsMatchPrintf) {
  const int64_t values[] = {0,       1,          -1,         42,        -42,
                            255,     65535,      123456789,  -987654321, int64_t{1} << 40,
                            INT64_MAX, INT64_MIN};
  Mismatches bad;
  for (const std::string& flags : kFlagSets) {
    for (const std::string& width : kWidths) {
      for (const std::string& precision : kPrecisions) {
        const std::string spec = "%" + flags + width + precision;
        for (char conversion : {'d', 'i', 'u', 'x', 'X'}) {
          // "%u" is printed signed on purpose: the server's numbers are signed.
          const bool hex = conversion == 'x' || conversion == 'X';
          // The spec under test has no length, but the oracle needs "ll" for a 64-bit value. So -1
          // prints as "-1" for "%u" and as sixteen f for "%x".
          const std::string format = spec + (hex ? std::string("ll") + conversion : "lld");
          for (int64_t v : values) {
            std::u32string out;
            ASSERT_TRUE(ServerText::Format(r6m::AsciiToUtf32(spec + conversion), {Integer(v)}, out));
            // int64_t may be plain long, and a variadic call needs exactly the type that the
            // format names.
            const std::string want = Oracle(format, static_cast<long long>(v));
            if (Narrow(out) != want) bad.Add(spec + conversion + " of " + std::to_string(v), want, Narrow(out));
          }
        }
      }
    }
  }
  EXPECT_EQ(bad.count, 0);
}

TEST(ServerTextPrintfOracle, RealConversionsMatchPrintf) {
  // Among these are both zeros, ties such as 2.5 and 0.125, and 9.9999996, which gains a digit
  // when rounded. 1e-4 and 1e-5 lie on either side of the switch of "%g" to e-style. The smallest
  // and largest doubles, the infinities and NaN of both signs close the list.
  const double values[] = {0.0,      -0.0,         1.0,       -1.0,          0.5,
                           1.5,      2.5,          0.125,     123.456,       -123.456,
                           1e-5,     1e-4,         0.1,       9.9999996,     0.000123456,
                           99999.5,  999999.5,     1e15,      1.2345678901234567e300,
                           5e-324,   DBL_MAX,      -DBL_MAX,  HUGE_VAL,      -HUGE_VAL,
                           std::nan(""), -std::nan("")};
  Mismatches bad;
  for (const std::string& flags : kFlagSets) {
    for (const std::string& width : kWidths) {
      for (const std::string& precision : kPrecisions) {
        const std::string spec = "%" + flags + width + precision;
        for (char conversion : {'e', 'f', 'g', 'F'}) {
          for (double v : values) {
            // See AlternateGeneralKeepsItsZerosWhenRoundingUp.
            if (conversion == 'g' && flags.find('#') != std::string::npos && v == 999999.5) continue;
            std::u32string out;
            ASSERT_TRUE(ServerText::Format(r6m::AsciiToUtf32(spec + conversion), {Real(v)}, out));
            const std::string want = Oracle(spec + conversion, v);
            if (Narrow(out) != want) bad.Add(spec + conversion + " of " + std::to_string(v), want, Narrow(out));
          }
        }
      }
    }
  }
  EXPECT_EQ(bad.count, 0);
}

// glibc drops the zeros of "%#g" when rounding moves the value to the next
// power of ten in e-style ("1.e+06"); the C standard, and the other C
// libraries, keep them. The formatter follows the standard.
TEST(ServerTextPrintfOracle, AlternateGeneralKeepsItsZerosWhenRoundingUp) {
  // 999999.5 rounds at six digits to 1000000, whose exponent 6 is not below the precision, so
  // e-style follows with five zeros. 9.9996 at three digits rounds to 10.0 and stays in plain
  // style. At one digit there are no zeros to keep, only the point.
  const struct {
    const char* pattern;
    double value;
    const char* want;
  } cases[] = {
      {"%#g", 999999.5, "1.00000e+06"},
      {"%#.2g", 99.5, "1.0e+02"},
      {"%#.1g", 9.5, "1.e+01"},
      {"%#.3g", 9.9996, "10.0"},
  };
  for (const auto& c : cases) {
    std::u32string out;
    ASSERT_TRUE(ServerText::Format(r6m::AsciiToUtf32(c.pattern), {Real(c.value)}, out));
    EXPECT_EQ(Narrow(out), c.want) << c.pattern;
  }
}

// The modifiers may be of any length and order, even "lhl", which is no C modifier. Each pattern
// gives "[   -7]", and the brackets make the padding visible.
TEST(ServerTextPrintfOracle, LengthModifiersAreSkipped) {
  for (const char* modifiers : {"h", "hh", "l", "ll", "lhl"}) {
    std::u32string out;
    ASSERT_TRUE(ServerText::Format(r6m::AsciiToUtf32(std::string("[%5") + modifiers + "d]"), {Integer(-7)}, out));
    EXPECT_EQ(Narrow(out), Oracle("[%5lld]", -7LL));
  }
}

TEST(ServerTextPrintfOracle, WideFieldsAreCutLikeTheBuffer) {
  // Up to the bound, a field wider than the buffer shows what printf leaves in it.
  for (const char* spec : {"%1024d", "%-1024d", "%.1024d", "%01024d"}) {
    std::u32string out;
    ASSERT_TRUE(ServerText::Format(r6m::AsciiToUtf32(spec), {Integer(12345)}, out)) << spec;
    // The last letter is replaced to pass a 64-bit value: "%1024d" becomes "%1024lld".
    EXPECT_EQ(Narrow(out), Oracle(std::string(spec, std::string(spec).size() - 1) + "lld", 12345LL));
  }
  for (const char* spec : {"%.1024f", "%1024.3e", "%-.1000g"}) {
    std::u32string out;
    ASSERT_TRUE(ServerText::Format(r6m::AsciiToUtf32(spec), {Real(DBL_MAX)}, out)) << spec;
    EXPECT_EQ(Narrow(out), Oracle(spec, DBL_MAX));
  }
}

TEST(ServerTextPrintfOracle, AbsurdFieldsAreRefused) {
  // Beyond the bound (or beyond any integer) the text is not rendered at all.
  for (const char* spec : {"%1025d", "%.1025f", "%99999999999999999999999999d",
                           "%.99999999999999999999999999f"}) {
    std::u32string out;
    EXPECT_FALSE(ServerText::Format(r6m::AsciiToUtf32(spec), {Real(1.5)}, out)) << spec;
  }
}

TEST(GameNumbersPrintfOracle, FixedPlacesMatchPrintf) {
  // A run is what stands between "%" and "f". A point without digits after it, as in "5." or ".",
  // means no decimals, as in printf.
  const std::vector<std::string> runs = {"", "5", "05", ".2", "5.2", "010.3", "5.", ".", "0", "30.20"};
  const double values[] = {0.0, -0.0, 1.0, 2.5, -3.14159, 1234.5678, 1e-7, 1e20, HUGE_VAL, -HUGE_VAL,
                           std::nan("")};
  for (const std::string& run : runs) {
    for (double v : values) {
      const std::string place = "%" + run + "f";
      // The angle brackets show that the text around the place is kept and that the whole place is
      // replaced.
      EXPECT_EQ(r6m::FillNumbers("<" + place + ">", {v}), "<" + Oracle(place, v) + ">") << place << " " << v;
    }
  }
}

TEST(NumberReading, ReadsLikeStrtodInTheCLocale) {
  const char* words[] = {"1.5",  "-2.25", "+7",   "0x1p4",  "0x",     "1e400", "-1e400", "1e-400",
                         "nan",  "-nan",  "inf",  "INFINITY", "nan(1)", ".5",   "5.",    "1e",
                         "1e+",  "abc",   "",     " 3",     "\t4.5",  "1,5",   "0.1e-2", "--1"};
  for (const char* word : words) {
    char* end = nullptr;
    const double want = std::strtod(word, &end);
    double got = 0;
    // Both the value and the number of characters read must agree. "0x" reads only its 0, "1,5"
    // stops at the comma, the blank in " 3" is counted, and "abc" reads nothing.
    const size_t read = r6m::ReadCDouble(word, got);
    EXPECT_EQ(read, static_cast<size_t>(end - word)) << word;
    // NaN is not equal to itself, so it needs a check of its own.
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(got)) << word;
    } else {
      EXPECT_EQ(got, want) << word;
    }
  }
}

TEST(NumberReading, SaturatesInsteadOfOverflowing) {
  const struct {
    double value;
    int64_t want;
  } truncations[] = {
      {2.9, 2},
      {-2.9, -2},
      {std::nan(""), 0},
      {HUGE_VAL, INT64_MAX},
      {-HUGE_VAL, INT64_MIN},
      {9.3e18, INT64_MAX},
      {-9223372036854775808.0, INT64_MIN},
      {1e300, INT64_MAX},
  };
  for (const auto& c : truncations) EXPECT_EQ(r6m::TruncateToInt64(c.value), c.want) << c.value;

  EXPECT_EQ(r6m::DigitsToInt64(U"007"), 7);
  EXPECT_EQ(r6m::DigitsToInt64(U"9223372036854775807"), INT64_MAX);
  // One above the limit has to stay at the limit, and so must 400 nines, where a running product
  // would wrap many times over.
  EXPECT_EQ(r6m::DigitsToInt64(U"9223372036854775808"), INT64_MAX);
  EXPECT_EQ(r6m::DigitsToInt64(std::u32string(400, U'9')), INT64_MAX);
}

// A process locale with a decimal comma must not reach the formatter or the
// reader. The locale is built into a temporary folder from the system's
// locale sources; without them the case is skipped.
TEST(NumberLocale, DecimalCommaLocaleChangesNothing) {
  r6test::TempDir dir;
  // The result is not checked here; whether setlocale finds the locale below decides if the test
  // goes on.
  r6test::RunProcess({"/usr/bin/localedef", "-i", "de_DE", "-f", "UTF-8", dir / "de_DE.UTF-8"});
  // glibc looks for locales in this folder. The variable is removed right after the switch so that
  // later code and child processes do not inherit it.
  setenv("LOCPATH", dir.path().c_str(), 1);
  const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  unsetenv("LOCPATH");
  if (!switched) GTEST_SKIP() << "no de_DE locale could be built (Debian package locales)";
  ASSERT_EQ(Oracle("%.1f", 1.5), "1,5");  // the locale is really in force

  // The results are gathered while the comma is in force, and the checks come after the return to
  // "C". A failed check below then cannot leave the comma behind for other tests, where strtod and
  // snprintf would follow it.
  std::u32string out;
  EXPECT_TRUE(ServerText::Format(U"%.2f %g %e", {Real(1.5), Real(0.25), Real(1e10)}, out));
  // strtod would accept "1,5" in this locale, but the reader must not: only "2.75" counts as a
  // number.
  std::vector<std::u32string> words = {U"2.75", U"1,5"};
  const std::vector<ServerText::Argument> arguments = ServerText::Arguments(words, 0, {});
  const std::string filled = r6m::FillNumbers("%.1f", {3.5});
  std::setlocale(LC_ALL, "C");

  EXPECT_EQ(out, U"1.50 0.25 1.000000e+10");
  ASSERT_EQ(arguments.size(), 2u);
  EXPECT_TRUE(arguments[0].decimal);
  EXPECT_EQ(arguments[0].real, 2.75);
  EXPECT_FALSE(arguments[1].numeric);
  EXPECT_EQ(filled, "3.5");
}

}  // namespace
