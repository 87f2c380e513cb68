// The wiki's map list: every creature's map keys, less the special maps and
// the other kingdoms' villages, merged by display name, with level spans.
#include "features/wiki/wiki_maps.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_sources.h"
#include "features/wiki/wiki_state.h"
#include "net/client/client_snapshot.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

// The prefix counts only at the start of the key, the words anywhere in it. A key shorter than the
// prefix is fine, as substr stops at its end.
bool LeftOut(std::string_view key) {
  if (key.substr(0, 7) == "MAP_WL_") return true;
  for (std::string_view word : {"GUILD", "WEDDING", "DUEL", "EMPIREWAR", "KORVEL"}) {
    if (key.find(word) != std::string_view::npos) return true;
  }
  return false;
}

bool DungeonKey(std::string_view key) {
  if (!key.empty() && key.back() == '!') return true;
  for (std::string_view word : {"DUNGEON", "DEVILTOWER", "CATACOMB", "12ZI", "SNAKE_TEMPLE",
                                "WHITEDRAGONCAVE", "HYDRA"}) {
    if (key.find(word) != std::string_view::npos) return true;
  }
  return false;
}

// One creature of a map while the list is built. The level and then the number give its place;
// `monster` decides whether its level counts towards the map's span.
struct Member {
  int32_t level;
  uint32_t vnum;
  bool monster;
};

}  // namespace

// "MAP_B3" gives 2, while "MAP_B2" and "MAP_A10" give 0. The length is checked first, so the fixed
// positions read below exist.
int32_t WikiVillageKingdom(std::string_view key) {
  if (key.size() != 6 || key.substr(0, 4) != "MAP_") return 0;
  if (key[5] != '1' && key[5] != '3') return 0;
  if (key[4] < 'A' || key[4] > 'C') return 0;
  return key[4] - 'A' + 1;
}

std::string WithoutDungeonMark(const std::string& key) {
  return !key.empty() && key.back() == '!' ? key.substr(0, key.size() - 1) : key;
}

int32_t WikiCreatureKind(const WikiNpc& npc) {
  // The type is tested before the rank, so a stone with a boss's rank is still a stone.
  if (npc.type == "STONE") return 2;
  return npc.rank == "BOSS" || npc.rank == "KING" ? 1 : 0;
}

std::u32string WikiMapName(const WikiSources& w, const r6m::WindowContext& c,
                           const std::string& key) {
  const std::string k = WithoutDungeonMark(key);
  const std::u32string said = r6m::GameString(c, k, 0);
  const std::u32string asText = r6m::DecodeUtf8(k);
  // A game string that only repeats the key counts as no name, which gives the sources their turn.
  if (!said.empty() && said != asText) return said;
  if (const auto it = w.wikiMapNames.find(k); it != w.wikiMapNames.end()) return it->second;
  if (const auto it = w.wikiMapNames.find(k + "!"); it != w.wikiMapNames.end()) return it->second;
  return asText;
}

std::u32string WikiMapName(const WikiState& s, const r6m::WindowContext& c, const std::string& key) {
  return WikiMapName(s.sources, c, key);
}

// Walks the creatures once, collecting maps and their members side by side, then works out the
// levels and sorts. Maps exist only through their creatures, so a key that no monster or stone
// names does not appear.
std::vector<WikiMap> WikiMapList(const WikiSources& w, int32_t kingdom,
                                 const std::function<std::u32string(const std::string&)>& name) {
  if (kingdom < 1 || kingdom > 3) kingdom = 0;
  std::vector<WikiMap> maps;
  std::vector<std::vector<Member>> members;
  std::unordered_map<std::u32string, size_t> byName;
  // A key's entry, so that each key is named once however many creatures it has.
  std::unordered_map<std::string, size_t> byKey;
  for (const auto& [vnum, npc] : w.wikiNpcs) {
    if (npc.type != "MONSTER" && npc.type != "STONE") continue;
    for (const std::string& key : npc.maps) {
      if (LeftOut(key)) continue;
      const int32_t village = WikiVillageKingdom(key);
      // A key that is no village has kingdom 0 and stays in the list for every kingdom.
      if (kingdom != 0 && village != 0 && village != kingdom) continue;
      auto known = byKey.find(key);
      if (known == byKey.end()) {
        std::u32string title = name ? name(key) : r6m::DecodeUtf8(key);
        // The name is offered with the index a new map would take. If the name is known, emplace
        // keeps the older index, so a second key with the same title joins the first key's map.
        // members grows together with maps, so the same index serves both.
        auto [at, fresh] = byName.emplace(title, maps.size());
        if (fresh) {
          maps.push_back(WikiMap{});
          maps.back().name = std::move(title);
          members.emplace_back();
        }
        known = byKey.emplace(key, at->second).first;
      }
      WikiMap& map = maps[known->second];
      if (std::find(map.keys.begin(), map.keys.end(), key) == map.keys.end()) {
        map.keys.push_back(key);
      }
      // One dungeon key is enough to mark the whole merged map.
      map.dungeon = map.dungeon || DungeonKey(key);
      // Creatures come in ascending number, so a repeat is the last one added.
      std::vector<Member>& list = members[known->second];
      if (list.empty() || list.back().vnum != vnum) {
        list.push_back({npc.level, vnum, npc.type == "MONSTER"});
      }
    }
  }
  std::vector<int32_t> levels;
  for (size_t i = 0; i < maps.size(); ++i) {
    std::vector<Member>& list = members[i];
    levels.clear();
    for (const Member& m : list) {
      if (m.monster && m.level >= 1) levels.push_back(m.level);
    }
    // A map with only stones or monsters below level 1 takes its span from all its members, raised
    // to at least 1. A map is added just before its first member, so levels is not empty when
    // front and back are read.
    if (levels.empty()) {
      for (const Member& m : list) levels.push_back(std::max(m.level, 1));
    }
    std::sort(levels.begin(), levels.end());
    maps[i].minLevel = levels.front();
    maps[i].maxLevel = levels.back();
    // This is the middle level, the upper one of an even count: 5, 10, 12, 40 gives index 2, so
    // 12, with a span of 5 to 40.
    maps[i].typicalLevel = levels[levels.size() / 2];
    std::sort(list.begin(), list.end(), [](const Member& a, const Member& b) {
      return a.level != b.level ? a.level < b.level : a.vnum < b.vnum;
    });
    maps[i].creatures.reserve(list.size());
    for (const Member& m : list) maps[i].creatures.push_back(m.vnum);
  }
  // Sorting must come last, since members is still indexed by the order in which the maps were
  // found.
  std::stable_sort(maps.begin(), maps.end(), [](const WikiMap& a, const WikiMap& b) {
    return a.typicalLevel != b.typicalLevel ? a.typicalLevel < b.typicalLevel : a.name < b.name;
  });
  return maps;
}

void BuildWikiMaps(WikiState& s, const r6m::WindowContext& c) {
  LoadWikiSources(s.sources, c.tables ? c.tables->load : r6m::AssetLoader());
  const int32_t kingdom = c.snapshot ? c.snapshot->empire : 0;
  // The list is kept while the kingdom stays the same. An empty list is tried again on the next
  // call, so sources that arrive later are picked up.
  if (s.wikiMapsKingdom == kingdom && !s.wikiMaps.empty()) return;
  s.wikiMapsKingdom = kingdom;
  s.wikiMaps.clear();
  // Without creatures there is nothing to name: the empty walk stays cheap.
  if (s.sources.wikiNpcs.empty()) return;
  s.wikiMaps = WikiMapList(s.sources, kingdom,
                           [&](const std::string& key) { return WikiMapName(s.sources, c, key); });
}

void OpenWikiMapOf(WikiState& s, const r6m::WindowContext& c, const std::string& nameKey) {
  if (nameKey.empty()) return;
  BuildWikiMaps(s, c);
  // The key is compared as it stands, with any "!" it carries, and the list was built just before
  // so that the index taken below fits it.
  const auto at = std::find_if(s.wikiMaps.begin(), s.wikiMaps.end(), [&](const WikiMap& m) {
    return std::find(m.keys.begin(), m.keys.end(), nameKey) != m.keys.end();
  });
  if (at == s.wikiMaps.end() || at - s.wikiMaps.begin() > INT32_MAX) return;
  WikiView& v = s.view;
  // An open wiki keeps its history; one that was closed starts with none.
  if (!v.open) s.wikiHistory.clear();
  v.open = true;
  v.page = s.wikiPageLoaded = WikiTopicOf("maps");
  s.wikiMapIndex = int32_t(at - s.wikiMaps.begin());
  s.wikiMapBand = 0;
  s.wikiMapListScroll = 0;
  v.detailShown = true;
  v.scroll = 0;
}

}  // namespace r6app
