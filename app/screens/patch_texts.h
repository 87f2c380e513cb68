#pragma once
// The patch screen's numbers, sizes, speeds and times, and the build date.
// Separators follow the asset language: English "1,234.5", else "1.234,5".
#include <cstdint>
#include <deque>
#include <string>

namespace r6m {

// Digits grouped by three; below 0 counts as 0.
std::u32string LauncherNumber(int64_t n);
// One decimal, rounded half away from zero; below 0 counts as 0.
std::u32string LauncherDecimal(double x);
// "42 s", "5 min" (minutes rounded up), "1 h 5 min".
std::u32string LauncherDuration(double seconds);
// "12.5%" in English, "12,5 %" otherwise.
std::u32string LauncherPercent(double percent);
// The build's compile date as "yyyy-mm-dd".
std::u32string BuildDate();
// The same from a compiler date text ("Mmm dd yyyy").
std::u32string BuildDateOf(const char* compilerDate);

// Bytes done at a moment of the download, for its speed.
struct SpeedSample {
  double time = 0;
  int64_t bytes = 0;
};

// Keeps a sample every 0.25 s and about the last 4 s of them; returns the
// speed in bytes per second over the kept samples, or 0 while they span
// less than 0.75 s.
double MeasureSpeed(std::deque<SpeedSample>& samples, double now, int64_t bytesDone);
// "1,2 MB/s" from a million bytes a second up, else whole "KB/s".
std::u32string SpeedText(double bytesPerSecond);

}  // namespace r6m
