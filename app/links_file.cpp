/*
 * Fills a table from "key=value" lines. The text comes from links.txt in the given folder or, when
 * that cannot be read, from the asset of the same name; the two are not merged.
 */
#include "app/links_file.h"

#include "app/asset_reader.h"
#include "app/local_file.h"

namespace r6app {

void ParseLinks(const std::string& text, Links& links) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string value = line.substr(eq + 1);
    size_t last = value.find_last_not_of(" \t\r");
    // A value of nothing but blanks gives npos, so the erase from 0 empties it and the check below
    // drops the line.
    value.erase(last == std::string::npos ? 0 : last + 1);
    if (value.empty()) continue;
    links[line.substr(0, eq)] = value;
  }
}

void LoadLinks(const std::string& folder, r6m::Platform* platform, Links& links) {
  std::string text;
  if (!ReadSmallFile(folder + "/links.txt", text)) {
    std::vector<uint8_t> bytes = ReadAsset(platform, "links.txt");
    text.assign(bytes.begin(), bytes.end());
  }
  ParseLinks(text, links);
}

}  // namespace r6app
