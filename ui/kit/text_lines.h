#pragma once
// Line splitting shared by every text file reader.
#include <string_view>

namespace r6m {

// Calls take(line) for each line of `text`, split at LF with the LF left out;
// a final LF ends the last line rather than starting an empty one. Carriage
// returns stay: each file has its own rule for them.
template <class F>
void ForEachLine(std::string_view text, F&& take) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    take(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace r6m
