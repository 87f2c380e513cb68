// Loading a page's guide: its file in the asset language, the tables its
// chips are resolved against, and the trail.
#include <string>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki_guide.h"
#include "features/wiki/wiki_state.h"
#include "ui/tables/game_tables.h"

namespace r6app {

// The old guide is cleared before the first check, so a false return leaves it empty, while the
// trail keeps what it had. The page must index kWikiPages.
bool LoadWikiGuide(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in, int32_t page) {
  WikiView& v = s.view;
  v.guide.clear();
  if (page < 0 || page >= kWikiPageCount) return false;
  std::string bytes;
  if (c.tables && c.tables->load) {
    const std::vector<uint8_t> file = c.tables->load(WikiGuidePath(kWikiPages[page].key, gAssetLanguage));
    bytes.assign(file.begin(), file.end());
  }
  // Having no tables, no loader or an empty file all end here, before the heavier loads below are
  // paid for.
  if (bytes.empty()) return false;
  LoadWikiSources(s.sources, c.tables ? c.tables->load : r6m::AssetLoader());
  LoadBestiary(s, c);
  BuildWikiMaps(s, c);
  std::vector<std::vector<std::string>> mapKeys;
  std::vector<std::u32string> mapNames;
  for (const WikiMap& map : s.wikiMaps) {
    mapKeys.push_back(map.keys);
    mapNames.push_back(map.name);
  }
  // The lookups hold references and pointers to the state, the context and the two local lists, so
  // they must not be used after this function returns. mapKeys[i] and mapNames[i] describe the
  // same map.
  WikiGuideLookups look;
  look.itemIcon = [&c](uint32_t vnum) {
    const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
    return info ? info->icon : std::string();
  };
  look.itemName = in.itemName;
  look.mobName = in.mobName;
  look.mapName = [&s, &c](const std::string& key) { return WikiMapName(s, c, key); };
  look.tr = [&c](const std::u32string& text) { return r6m::Tr(c, text); };
  look.sources = &s.sources;
  look.bestiary = &s.bestiaryMobs;
  look.mapKeys = &mapKeys;
  look.mapNames = &mapNames;
  look.pageTitles = &v.tabTitles;
  v.guide = ParseWikiGuide(bytes, look);
  // The trail is the first tab's title, or the translated fallback while there are no tabs, then
  // this page's title, blank when the page has no tab title.
  v.trail = {v.tabTitles.empty() ? r6m::Tr(c, U"Inicio") : v.tabTitles.front(),
             size_t(page) < v.tabTitles.size() ? v.tabTitles[size_t(page)] : std::u32string()};
  return true;
}

}  // namespace r6app
