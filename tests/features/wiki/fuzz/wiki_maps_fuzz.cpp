// Fuzz entry of the maps page's inputs: a sources file and a descriptions
// file separated by a NUL byte. Any bytes give a map list whose entries are
// distinct, non-empty and in level order, descriptions keyed without TAB or
// line ends, and a list view and a page of every map (with a hostile band
// and scroll) within their bounds.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "tests/support/fuzz_checks.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string sources = input.substr(0, nul);
  const std::string descriptions = nul == std::string::npos ? std::string() : input.substr(nul + 1);

  std::map<std::string, std::u32string> table;
  r6app::ReadMapDescriptions(descriptions, table);
  size_t tabs = 0;
  for (char ch : descriptions) tabs += ch == '\t';
  r6test::FuzzCheck(table.size() <= tabs, "a description a TAB at least");
  for (const auto& [key, text] : table) {
    r6test::FuzzCheck(key.find_first_of("\t\n") == std::string::npos, "keys without TAB or LF");
  }

  r6m::GameTables tables;
  tables.gameStrings.looked = true;
  tables.itemTableLooked = true;
  tables.load = [&](const std::string& path) {
    const std::string& file = path == "text/wiki/sources.txt" ? sources : descriptions;
    return std::vector<uint8_t>(file.begin(), file.end());
  };
  r6m::WindowContext c;
  c.tables = &tables;
  r6app::WikiInputs in;
  r6app::WikiState s;
  s.bestiaryLoaded = true;
  s.view.page = r6app::WikiTopicOf("maps");
  r6app::FillWikiAtlas(s, c, in);
  std::set<std::u32string> names;
  for (size_t i = 0; i < s.wikiMaps.size(); ++i) {
    const r6app::WikiMap& m = s.wikiMaps[i];
    r6test::FuzzCheck(!m.keys.empty() && !m.creatures.empty(), "a map has keys and creatures");
    r6test::FuzzCheck(m.minLevel <= m.typicalLevel && m.typicalLevel <= m.maxLevel, "levels in order");
    r6test::FuzzCheck(names.insert(m.name).second, "names distinct");
    r6test::FuzzCheck(i == 0 || s.wikiMaps[i - 1].typicalLevel <= m.typicalLevel, "by typical level");
  }
  r6test::FuzzCheck(s.view.mapRows.size() <= 14, "at most 14 rows");
  for (size_t i = 0; i < s.wikiMaps.size() && i < 8; ++i) {
    s.wikiMapIndex = int32_t(i);
    s.view.detailShown = true;
    s.wikiMapBand = int32_t(size + i) % 7 - 1;
    s.view.scroll = int32_t(size) - 40;
    r6app::FillWikiAtlas(s, c, in);
    const auto& page = s.view.map;
    r6test::FuzzCheck(page.monsters.size() <= 10 && page.bosses.size() <= 6, "cards bounded");
    r6test::FuzzCheck(page.range >= 0 && size_t(page.range) < page.ranges.size(), "a band of the page");
    r6test::FuzzCheck(s.view.scroll >= 0, "scroll not negative");
  }
  return 0;
}
