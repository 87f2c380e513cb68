#pragma once
// A wiki whose maps are set by hand: creatures by number with level, rank and
// type, maps made of them, a counting asset reader for the descriptions, and
// names for monsters and items. The sources count as read.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"
#include "tests/support/counting_loader.h"

namespace r6test {

struct MapsWorld {
  MapsWorld() {
    tables.load = r6test::CountingLoader(files, reads);
    tables.gameStrings.looked = true;
    tables.itemTableLooked = true;
    c.tables = &tables;
    s.sources.wikiSourcesLoaded = true;
    s.bestiaryLoaded = true;
    s.view.open = true;
    s.view.page = r6app::WikiTopicOf("maps");
    in.mobName = [this](uint32_t v) {
      const auto it = mobNames.find(v);
      return it == mobNames.end() ? std::u32string() : it->second;
    };
    in.itemName = [this](uint32_t v) {
      const auto it = itemNames.find(v);
      return it == itemNames.end() ? std::u32string() : it->second;
    };
  }
  MapsWorld(const MapsWorld&) = delete;

  void Npc(uint32_t vnum, int32_t level, const char* rank = "PAWN", const char* type = "MONSTER") {
    s.sources.wikiNpcs[vnum] = {level, rank, type, {}};
  }
  // A map of `creatures` in the given order; levels from their records.
  r6app::WikiMap& Map(const std::u32string& name, std::vector<uint32_t> creatures,
                      std::vector<std::string> keys = {}, bool dungeon = false) {
    r6app::WikiMap m;
    m.name = name;
    m.keys = keys.empty() ? std::vector<std::string>{r6m::EncodeUtf8(name)} : keys;
    m.dungeon = dungeon;
    m.creatures = std::move(creatures);
    int32_t lo = 999, hi = -999;
    for (uint32_t v : m.creatures) {
      const int32_t level = s.sources.wikiNpcs[v].level;
      lo = std::min(lo, level);
      hi = std::max(hi, level);
    }
    m.minLevel = lo;
    m.maxLevel = hi;
    m.typicalLevel = hi;
    s.wikiMaps.push_back(std::move(m));
    return s.wikiMaps.back();
  }
  void Open(int32_t index) {
    s.wikiMapIndex = index;
    s.view.detailShown = true;
  }
  void Fill() { r6app::FillWikiAtlas(s, c, in); }

  r6app::WikiState s;
  r6m::GameTables tables;
  r6m::WindowContext c;
  r6app::WikiInputs in;
  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  std::map<uint32_t, std::u32string> mobNames, itemNames;
};

}  // namespace r6test
