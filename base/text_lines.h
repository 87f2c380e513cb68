#pragma once
// Line splitting shared by every text file reader.
#include <string_view>
#include <vector>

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

// The runs of `line` between characters of `blanks`; empty runs are skipped.
inline std::vector<std::string_view> SplitWords(std::string_view line,
                                                std::string_view blanks = " \t\r\v\f") {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && blanks.find(line[i]) != std::string_view::npos) ++i;
    const size_t start = i;
    while (i < line.size() && blanks.find(line[i]) == std::string_view::npos) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace r6m
