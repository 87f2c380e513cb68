// The patch screen's number, decimal, duration, speed and date texts; the
// grouping and the half-up rounding are checked against Python.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>

#include "app/files/asset_reader.h"
#include "app/screens/patch_texts.h"
#include "tests/support/run_process.h"
#include "ui/kit/text_codec.h"

namespace {

using r6m::LauncherDecimal;
using r6m::LauncherNumber;

// Encodes one, two or three bytes by the size of the code point, so the input must stay at or
// below U+FFFF. Example: U+00E9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
std::string PatchUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Sets the asset language for one case.
struct Language {
  // Keeps its own copy of the global before overwriting it, and the destructor puts that copy
  // back, so a case cannot leak its language into the next one. Objects in one scope must nest,
  // which the block order of C++ gives by itself.
  explicit Language(const char* code) : saved(r6app::gAssetLanguage) { r6app::gAssetLanguage = code; }
  ~Language() { r6app::gAssetLanguage = saved; }
  std::string saved;
};

// Python formats the same numbers: grouping by format(n, ","), one decimal
// from the double x * 10 rounded half up by the decimal module.
const char* kOracle = R"(
import sys
from decimal import Decimal, ROUND_HALF_UP
for line in sys.stdin:
    kind, value, english = line.split()
    english = english == "1"
    def group(n):
        text = format(n, ",")
        return text if english else text.replace(",", ".")
    if kind == "n":
        n = max(int(value), 0)
        print(group(n))
    else:
        x = max(float(value), 0.0)
        a = int(Decimal(x * 10).quantize(Decimal(1), rounding=ROUND_HALF_UP))
        print(group(a // 10) + ("." if english else ",") + str(a % 10))
)";

// One list of kind and value pairs is formatted twice, once per language. Python gets the whole
// list on standard input and prints one line per case, so answers are matched to cases purely by
// order.
TEST(PatchTexts, NumbersAndDecimalsMatchPython) {
  // The fixed seed gives the same random sequence on each run, so a failing value can be met
  // again.
  std::mt19937_64 random(7);
  std::vector<std::pair<char, std::string>> cases;
  for (long long n : {0LL, 7LL, 999LL, 1000LL, 1234567LL, -5LL, 100000LL, 9223372036854775807LL}) {
    cases.push_back({'n', std::to_string(n)});
  }
  for (int i = 0; i < 200; ++i) {
    // Shifting by 0 to 62 bits spreads the values over all lengths. An unshifted draw can have its
    // top bit set and turn negative, and then the expected text is 0.
    const long long n = (long long)(random() >> (random() % 63));
    cases.push_back({'n', std::to_string(n)});
  }
  char text[64];
  // 999.95 carries through every digit: times ten it is 9999.5, which rounds up to 10000 and
  // prints as 1,000.0. The negative value is expected as zero.
  for (double x : {0.0, 0.05, 0.15, 0.25, 1.15, 2.675, 12.345, 12.35, 999.95, 1234567.25, -3.0,
                   99.99, 100.0}) {
    // Seventeen significant digits bring back the identical double, so Python and strtod round the
    // same number. Fewer digits could push a value across a half.
    std::snprintf(text, sizeof text, "%.17g", x);
    cases.push_back({'x', text});
  }
  for (int i = 0; i < 300; ++i) {
    // tenths and halves, where the rounding matters most
    const double x = double(random() % 2000000) / (random() % 2 ? 20.0 : 100.0);
    std::snprintf(text, sizeof text, "%.17g", x);
    cases.push_back({'x', text});
  }
  for (int english : {0, 1}) {
    std::string input;
    for (const auto& [kind, value] : cases) {
      // The third field picks Python's separators and must agree with the Language object set
      // below.
      input += std::string(1, kind) + " " + value + " " + std::to_string(english) + "\n";
    }
    const r6test::ProcessResult python = r6test::RunProcess({"/usr/bin/python3", "-c", kOracle}, input);
    ASSERT_EQ(python.exitCode, 0);
    std::istringstream expected(python.out);
    Language language(english ? "en" : "es");
    for (const auto& [kind, value] : cases) {
      std::string want;
      // Fatal, because after one missing line the remaining cases would have nothing to be
      // compared with.
      ASSERT_TRUE(std::getline(expected, want));
      const std::u32string got = kind == 'n' ? LauncherNumber(std::stoll(value))
                                             : LauncherDecimal(std::strtod(value.c_str(), nullptr));
      EXPECT_EQ(PatchUtf8(got), want) << kind << " " << value << (english ? " en" : " es");
    }
  }
}

TEST(PatchTexts, TheGuidesOwnExamples) {
  {
    Language en("en");
    EXPECT_EQ(LauncherNumber(1234567), U"1,234,567");
    EXPECT_EQ(LauncherDecimal(12.345), U"12.3");
    EXPECT_EQ(r6m::LauncherPercent(12.5), U"12.5%");
    EXPECT_EQ(r6m::SpeedText(1234567), U"1.2 MB/s");
  }
  Language es("es");
  EXPECT_EQ(LauncherNumber(1234567), U"1.234.567");
  EXPECT_EQ(LauncherDecimal(12.345), U"12,3");
  EXPECT_EQ(r6m::LauncherPercent(12.5), U"12,5 %");
  EXPECT_EQ(r6m::SpeedText(1234567), U"1,2 MB/s");
  // Below a million bytes the text counts whole thousands and cuts the rest, so 999999 stays at
  // 999 KB/s instead of becoming 1 MB/s.
  EXPECT_EQ(r6m::SpeedText(999999), U"999 KB/s");
  EXPECT_EQ(r6m::SpeedText(1500), U"1 KB/s");
  // Seconds are cut, but from one minute on the minutes are rounded up: 61 s is 2 min, and 3541 s
  // is 60 min, shown as 1 h 0 min.
  const std::pair<double, std::u32string> durations[] = {
      {59.9, U"59 s"},         {60, U"1 min"},           {61, U"2 min"},
      {3540, U"59 min"},       {3541, U"1 h 0 min"},     {7200, U"2 h 0 min"},
      {3600 + 5 * 60, U"1 h 5 min"}, {-4, U"0 s"},
  };
  for (const auto& [seconds, text] : durations) {
    EXPECT_EQ(r6m::LauncherDuration(seconds), text) << seconds;
  }
}

TEST(PatchTexts, BuildDateFromTheCompilersDate) {
  // The compiler's date pads a one-digit day with a space, which has to become a zero here.
  EXPECT_EQ(r6m::BuildDateOf("Jan  5 2025"), U"2025-01-05");
  EXPECT_EQ(r6m::BuildDateOf("Dec 31 1999"), U"1999-12-31");
  EXPECT_EQ(r6m::BuildDateOf("Xyz 10 2020"), U"2020-01-10") << "an unknown month is January";
  const std::u32string today = r6m::BuildDate();
  ASSERT_EQ(today.size(), 10u);
  EXPECT_EQ(today[4], U'-');
}

TEST(PatchTexts, SpeedNeedsThreeQuartersOfASecondOfSamples) {
  std::deque<r6m::SpeedSample> samples;
  double t = 10, speed = 0;
  int64_t bytes = 0;
  // 60 frames a second at 1,234,567 bytes a second
  for (int frame = 0; frame < 120; ++frame, t += 1.0 / 60) {
    bytes = int64_t((t - 10) * 1234567);
    speed = r6m::MeasureSpeed(samples, t, bytes);
    // t is a sum of rounded 1/60 steps, so the check stops slightly before 0.75 rather than on it.
    if (t - 10 < 0.74) {
      EXPECT_EQ(speed, 0) << t;
    }
  }
  EXPECT_NEAR(speed, 1234567, 1000);
  // The 120 frames span two seconds, so quarter-second samples make eight gaps and at most nine
  // entries.
  EXPECT_LE(samples.size(), 9u) << "a sample every quarter second";
  // after a stall of ten seconds only the newest samples are kept
  speed = r6m::MeasureSpeed(samples, t + 10, bytes);
  EXPECT_EQ(samples.size(), 2u);
  // The byte count did not move during the stall. A quarter second of bytes spread over 10.25 s
  // would be about 2.4 percent of the old speed, below the 5 percent allowed.
  EXPECT_LT(speed, 1234567 * 0.05);
}

}  // namespace
