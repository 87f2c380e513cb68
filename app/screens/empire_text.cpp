/*
 * Parses empire description text into pages of lines, then cuts a page down to the part typed out
 * so far. The parser gathers raw bytes and decodes a whole line at once, so multi-byte characters
 * stay intact and RevealPage counts decoded characters.
 */
#include "app/screens/empire_text.h"

#include <algorithm>

#include "ui/kit/text_codec.h"

namespace r6m {

std::vector<EmpirePage> ParseEmpireDescription(std::string_view bytes) {
  std::vector<EmpirePage> pages;
  EmpirePage page;
  std::string line;
  size_t at = 0;
  while (at < bytes.size()) {
    const char c = bytes[at];
    if (c == '\n' || c == '\r') {
      ++at;
      continue;
    }
    if (c != '[') {
      line += c;
      ++at;
      continue;
    }
    const size_t close = bytes.find(']', at);
    if (close == std::string_view::npos) break;
    const std::string_view tag = bytes.substr(at, close + 1 - at);
    if (tag == "[ENTER]") {
      page.push_back(r6m::DecodeUtf8(line));
      line.clear();
    } else if (tag == "[WAIT]" && !page.empty()) {
      pages.push_back(std::move(page));
      page.clear();
    }
    at = close + 1;
  }
  if (!line.empty()) page.push_back(r6m::DecodeUtf8(line));
  if (!page.empty()) pages.push_back(std::move(page));
  return pages;
}

EmpirePage RevealPage(const EmpirePage& page, float revealed, bool& complete) {
  EmpirePage shown;
  // With lines of 3 and 2 characters and `revealed` 5, the first line uses 4 with its end and the
  // second shows 1. `complete` needs more than 7, as the last line's end counts too.
  double r = revealed;
  for (const std::u32string& line : page) {
    if (!(r > 0)) break;
    shown.push_back(line.substr(0, size_t(std::min<double>(r, double(line.size())))));
    r -= double(line.size()) + 1;
  }
  complete = r > 0;
  return shown;
}

}  // namespace r6m
