#pragma once
#include <string>

namespace r6test {

// A line that tells its thread and number: "t<thread>-<number>-" padded to
// `length` bytes with a letter of the thread, so a torn or mixed line shows.
inline std::string ThreadLine(int thread, int number, int length) {
  std::string line = "t" + std::to_string(thread) + "-" + std::to_string(number) + "-";
  if (static_cast<int>(line.size()) < length) {
    line.append(static_cast<size_t>(length) - line.size(), static_cast<char>('a' + thread % 26));
  }
  return line;
}

}  // namespace r6test
