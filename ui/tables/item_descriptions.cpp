/*
 * Parses item description lines into a table keyed by item number and wraps description text for
 * display. The first lookup on an empty table loads and parses the file; later lookups go straight
 * to the map. Wrapping is independent of the table, so a caller takes the texts from
 * ItemDescription and passes them to SplitDescription.
 */
#include "ui/tables/item_descriptions.h"

#include <algorithm>
#include <limits>

#include "base/text_lines.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"

namespace r6m {

namespace {

// The number at the start of a line as atoi reads it, kept within int.
uint32_t LeadingVnum(std::string_view line) {
  const int64_t n = ReadLeadingInteger(line);
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  // Clamping comes before the narrowing, so 5000000000 reads as 2147483647 instead of wrapping to
  // an unrelated number.
  return uint32_t(int32_t(n < kLow ? kLow : n > kHigh ? kHigh : n));
}

std::u32string JoinWords(const std::vector<std::u32string>& words) {
  std::u32string line;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) line += U' ';
    line += words[i];
  }
  return line;
}

}  // namespace

void ReadItemDescriptions(std::string_view text, std::map<uint32_t, ItemDescriptionTexts>& table) {
  ForEachLine(text, [&](std::string_view line) {
    const size_t first = line.find('\t');
    if (first == std::string_view::npos) return;
    const size_t second = line.find('\t', first + 1);
    if (second == std::string_view::npos) return;
    table[LeadingVnum(line)] = {DecodeUtf8(std::string(line.substr(first + 1, second - first - 1))),
                                DecodeUtf8(std::string(line.substr(second + 1)))};
  });
}

ItemDescriptionTexts ItemDescription(ItemDescriptions& descriptions, uint32_t vnum) {
  if (descriptions.table.empty()) {
    if (descriptions.load) {
      const std::vector<uint8_t> bytes = descriptions.load("text/item_desc.txt");
      ReadItemDescriptions(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
          descriptions.table);
    }
    // Keeps the table non-empty even when nothing was loaded, so the file is not asked for again.
    // It also blanks whatever a line numbered 0 stored, and must therefore follow the parse.
    descriptions.table[0] = {};
  }
  auto it = descriptions.table.find(vnum);
  return it == descriptions.table.end() ? ItemDescriptionTexts() : it->second;
}

std::vector<std::u32string> SplitDescription(const std::u32string& text) {
  std::vector<std::u32string> lines;
  std::vector<std::u32string> line;
  size_t length = 0;  // of the words on `line`, without separating spaces
  auto emit = [&] {
    lines.push_back(JoinWords(line));
    line.clear();
  };
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(U" \t", at);
    if (start == std::u32string::npos) break;
    // npos is the largest size_t, so min turns "no further separator" into the end of the text.
    const size_t end = std::min(text.find_first_of(U" \t", start), text.size());
    const std::u32string word = text.substr(start, end - start);
    at = end;
    if (const size_t bar = word.find(U'|'); bar != std::u32string::npos) {
      line.push_back(word.substr(0, bar));
      emit();
      line.push_back(word.substr(bar + 1));
      // The text after the bar starts the next line, so the count restarts from it alone.
      length = line.back().size();
    } else if (length + word.size() + line.size() < 36) {
      line.push_back(word);
      length += word.size();
    } else {
      if (!line.empty()) emit();
      line.push_back(word);
      length = word.size();
    }
  }
  if (!line.empty()) emit();
  return lines;
}

}  // namespace r6m
