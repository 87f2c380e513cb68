/*
 * Loads the key-to-text table on the first lookup and turns raw texts into display strings.
 * GameString chains the steps: raw lookup, number filling on the UTF-8 bytes, then decoding.
 * Callers with their own placeholder rules start from the raw text instead.
 */
#include "ui/tables/game_strings.h"

#include <string_view>

#include "ui/kit/text_codec.h"
#include "base/text_lines.h"

namespace r6m {

void ParseGameStrings(const std::string& bytes, std::map<std::string, std::string>& table) {
  ForEachLine(bytes, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return;
    const std::string_view rest = line.substr(tab + 1);
    table[std::string(line.substr(0, tab))] = std::string(rest.substr(0, rest.find('\t')));
  });
}

const std::string* RawGameString(GameStrings& strings, const std::string& key) {
  // Without a loader `looked` stays false, so one set later is still used.
  if (strings.table.empty() && !strings.looked && strings.load) {
    strings.looked = true;
    const std::vector<uint8_t> file = strings.load("ui/locale_game.txt");
    ParseGameStrings(std::string(file.begin(), file.end()), strings.table);
  }
  auto entry = strings.table.find(key);
  // The pointer leads into the table and dies when the table is cleared.
  return entry == strings.table.end() ? nullptr : &entry->second;
}

std::string FillGameString(std::string raw, int n) {
  const size_t place = raw.find("%d");
  if (place != std::string::npos) raw.replace(place, 2, std::to_string(n));
  // The search resumes after the percent sign that was kept, so "%%%%" becomes "%%".
  for (size_t at = raw.find("%%"); at != std::string::npos; at = raw.find("%%", at + 1)) {
    raw.erase(at, 1);
  }
  return raw;
}

std::u32string GameString(GameStrings& strings, const std::string& key, int n) {
  const std::string* raw = RawGameString(strings, key);
  return DecodeUtf8(FillGameString(raw ? *raw : key, n));
}

}  // namespace r6m
