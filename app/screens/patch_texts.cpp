/*
 * Turns the patcher's raw counters into the texts of the patch screen. Grouped whole numbers are
 * the base: decimals are built on them, and percentages and large speeds on the decimals, so the
 * asset language picks the separators in one place. The speed comes from a queue of samples that
 * the caller owns and must empty between passes.
 */
#include "app/screens/patch_texts.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/files/asset_reader.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6m {

namespace {

bool English() { return r6app::gAssetLanguage == "en"; }


}  // namespace

std::u32string LauncherNumber(int64_t n) {
  const std::string digits = std::to_string(n < 0 ? 0 : n);
  const char32_t separator = English() ? U',' : U'.';
  std::u32string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever a multiple of three digits remains: 1234567 gets one before the
    // 2 and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += char32_t(digits[i]);
  }
  return out;
}

std::u32string LauncherDecimal(double x) {
  // Working in whole tenths lets rounding carry over: 9.96 becomes 100 tenths and reads 10.0.
  const double tenths = std::round((x > 0 ? x : 0) * 10);  // halves away from zero
  // Converting a double outside the integer's range is undefined, so larger values are capped
  // first.
  const int64_t a = tenths < 9.2e18 ? int64_t(tenths) : INT64_MAX;
  return LauncherNumber(a / 10) + (English() ? U'.' : U',') + char32_t(U'0' + a % 10);
}

std::u32string LauncherDuration(double seconds) {
  // Half the maximum leaves room for the 59 added below.
  const int64_t s = seconds > 0 ? (seconds < 9.2e18 ? int64_t(seconds) : INT64_MAX / 2) : 0;
  if (s < 60) return r6m::AsciiToUtf32(std::to_string(s)) + r6m::AppText(U" s");
  // The limit is 59 minutes, since 3541 seconds would round up to 60 min; they read "1 h 0 min"
  // instead.
  if (s <= 3540) return r6m::AsciiToUtf32(std::to_string((s + 59) / 60)) + r6m::AppText(U" min");
  const int64_t minutes = (s + 59) / 60;
  return r6m::AsciiToUtf32(std::to_string((s + 59) / 3600)) + r6m::AppText(U" h") + U" " +
         r6m::AsciiToUtf32(std::to_string(minutes % 60)) + r6m::AppText(U" min");
}

std::u32string LauncherPercent(double percent) {
  return LauncherDecimal(percent) + (English() ? U"%" : U" %");
}

std::u32string BuildDateOf(const char* date) {
  static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const size_t length = std::strlen(date);
  int month = 1;
  if (length >= 3) {
    const char* found = std::strstr(kMonths, std::string(date, 3).c_str());
    // Each name takes three letters: "Mar" is found at 6, and 6 / 3 + 1 is 3. An unknown name
    // leaves January.
    if (found) month = int(found - kMonths) / 3 + 1;
  }
  const int day = length > 4 ? std::atoi(date + 4) : 0;
  const std::string year = length > 7 ? std::string(date + 7).substr(0, 4) : std::string();
  char text[32];
  std::snprintf(text, sizeof text, "%.4s-%02d-%02d", year.c_str(), month, day);
  return r6m::AsciiToUtf32(text);
}

std::u32string BuildDate() { return BuildDateOf(__DATE__); }

double MeasureSpeed(std::deque<SpeedSample>& samples, double now, int64_t bytesDone) {
  // Calls closer than 0.25 seconds add nothing, so the frame rate does not change the number of
  // samples.
  if (samples.empty() || now - samples.back().time >= 0.25) samples.push_back({now, bytesDone});
  while (samples.size() >= 3 && now - samples.front().time > 4) samples.pop_front();
  const double span = samples.back().time - samples.front().time;
  if (span < 0.75) return 0;
  const double speed = double(samples.back().bytes - samples.front().bytes) / span;
  return speed > 0 ? speed : 0;
}

std::u32string SpeedText(double bytesPerSecond) {
  if (bytesPerSecond >= 1000000) return LauncherDecimal(bytesPerSecond / 1e6) + U" MB/s";
  return LauncherNumber(int64_t(bytesPerSecond / 1000)) + U" KB/s";
}

}  // namespace r6m
