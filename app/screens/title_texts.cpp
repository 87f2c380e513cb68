/*
 * Turns tab-separated title rows into a map keyed by title number and picks the colour for a name
 * from its style. A row is checked before the map is touched, so a bad number leaves no
 * half-filled entry.
 */
#include "app/screens/title_texts.h"

#include <cctype>
#include <vector>

#include "ui/kit/text_codec.h"

namespace r6m {

TitleTexts ParseTitleTexts(std::string_view text) {
  TitleTexts titles;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // For a last line without a newline this passes the text's size and ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    std::vector<std::string_view> fields;
    size_t from = 0;
    while (true) {
      const size_t tab = line.find('\t', from);
      // With no further tab the length is npos and takes the rest of the line; empty fields keep
      // their place.
      fields.push_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    if (fields.size() < 3) continue;
    // Numbers of at most nine digits, so that none overflows.
    auto number = [](std::string_view f, int32_t& out) {
      if (f.empty() || f.size() > 9) return false;
      int32_t n = 0;
      for (char ch : f) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
      }
      out = n;
      return true;
    };
    int32_t id = 0, style = 0;
    if (!number(fields[0], id) || !number(fields[1], style)) continue;
    // An earlier row's entry is reused here, so every member is set again, the description to
    // empty when absent.
    TitleText& t = titles[id];
    t.style = style;
    t.name = DecodeUtf8(std::string(fields[2]));
    t.description = fields.size() > 3 ? DecodeUtf8(std::string(fields[3])) : std::u32string();
  }
  return titles;
}

uint32_t TitleNameColour(int32_t style) {
  if (style == 1001 || style == 1004) return 0xFF7A6A;
  if (style == 1002 || style == 1005) return 0x7AB8FF;
  return 0xFFD140;
}

}  // namespace r6m
