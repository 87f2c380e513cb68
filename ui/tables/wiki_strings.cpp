/*
 * Looks built-in texts up in a table filled from the current language's file and refilled when the
 * language changes; a text without an entry comes back as it is, so an empty file leaves
 * everything untranslated.
 */
#include "ui/tables/wiki_strings.h"

#include <string_view>

#include "ui/kit/text_codec.h"
#include "base/text_lines.h"

namespace r6m {

namespace {

std::string UnderscoresToSpaces(std::string_view column) {
  std::string text(column);
  // Inner underscores stay: "__a_b_" becomes two spaces, "a_b" and one space.
  for (size_t i = 0; i < text.size() && text[i] == '_'; ++i) text[i] = ' ';
  for (size_t i = text.size(); i > 0 && text[i - 1] == '_'; --i) text[i - 1] = ' ';
  return text;
}

}  // namespace

void ParseWikiStrings(const std::string& bytes, std::map<std::u32string, std::u32string>& table) {
  ForEachLine(bytes, [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return;
    table[DecodeUtf8(UnderscoresToSpaces(line.substr(0, tab)))] =
        DecodeUtf8(UnderscoresToSpaces(line.substr(tab + 1)));
  });
}

std::u32string Tr(WikiStrings& wiki, const std::string& assetLanguage, const std::u32string& text) {
  if (wiki.language != assetLanguage) {
    // Stored before the load, so a file that yields no entries is not read again on the next call.
    wiki.language = assetLanguage;
    wiki.table.clear();
    if (!assetLanguage.empty() && assetLanguage != "es" && wiki.load) {
      const std::vector<uint8_t> file = wiki.load("locale/" + assetLanguage + "/ui/wiki_strings.txt");
      ParseWikiStrings(std::string(file.begin(), file.end()), wiki.table);
    }
  }
  auto entry = wiki.table.find(text);
  return entry == wiki.table.end() ? text : entry->second;
}

}  // namespace r6m
