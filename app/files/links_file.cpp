/*
 * Fills the link map from the shared folder's file, or from the packaged asset when that file
 * cannot be read; the two are not merged.
 */
#include "app/files/links_file.h"

#include "app/files/asset_reader.h"
#include "base/local_file.h"
#include "base/text_lines.h"

namespace r6app {

void ParseLinks(const std::string& text, Links& links) {
  r6m::ForEachLine(text, [&](std::string_view line) {
    if (line.empty() || line[0] == '#') return;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    std::string value(line.substr(eq + 1));
    size_t last = value.find_last_not_of(" \t\r");
    // A value of blanks alone has no last character to keep and is erased from 0.
    value.erase(last == std::string::npos ? 0 : last + 1);
    // Returning here lets an earlier address for the key stand.
    if (value.empty()) return;
    links[std::string(line.substr(0, eq))] = value;
  });
}

void LoadLinks(const std::string& folder, r6m::Platform* platform, Links& links) {
  std::string text;
  if (!r6m::ReadSmallFile(folder + "/links.txt", text)) {
    std::vector<uint8_t> bytes = ReadAsset(platform, "links.txt");
    text.assign(bytes.begin(), bytes.end());
  }
  ParseLinks(text, links);
}

}  // namespace r6app
