#pragma once
// The wiki's item sources: where every item comes from, what chests hold,
// what items are used for, recipes, creatures, map names, spawns and map
// arrivals, read once from "text/wiki/sources.txt" into ordered indexes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6app {

// One way to get an item. `kind`: m monster, c chest, u crafting, r refine,
// s shop, i item shop, o common drop, f fishing, q quest.
struct WikiSource {
  char kind = 'm';
  uint32_t sourceId = 0;
  std::string name;  // the label or quest name for 'o' and 'q', else the text
  std::string text;
  int32_t count = 1;     // at least 1
  float chance = -1;     // percent; -1: none
};

struct WikiNpc {
  int32_t level = 0;
  std::string rank;  // "BOSS", "KING", ...
  std::string type;  // "MONSTER", "STONE", ...
  std::vector<std::string> maps;
};

// (item number, count)
using WikiCount = std::pair<uint32_t, int32_t>;

struct WikiRecipe {
  uint32_t npc = 0;
  uint32_t resultVnum = 0;
  int32_t chance = 0;
  int32_t resultCount = 1;
  int64_t cost = 0;
  std::vector<WikiCount> materials;
};

struct WikiMobDrop {
  uint32_t itemVnum = 0;
  int32_t count = 1;
  float chance = -1;
};

struct WikiSpawn {
  int32_t respawn = 0;
  std::string times;   // empty: any time
  std::string detail;  // the region key
};

struct WikiSources {
  std::map<uint32_t, std::vector<WikiSource>> wikiSources;
  std::map<uint32_t, WikiNpc> wikiNpcs;
  std::map<std::string, std::u32string> wikiMapNames;
  std::map<int32_t, WikiRecipe> wikiRecipes;
  std::map<int32_t, std::pair<int64_t, int32_t>> wikiUpgrades;  // (cost, chance)
  // Material -> (product, recipe reference): 0 or more a crafting recipe,
  // negative an upgrade recipe by its negation.
  std::map<uint32_t, std::vector<std::pair<uint32_t, int32_t>>> wikiUsedIn;
  std::map<uint32_t, std::vector<std::pair<uint32_t, WikiSource>>> wikiChests;
  std::map<uint32_t, std::vector<WikiMobDrop>> wikiMobDrops;
  std::map<std::pair<std::string, uint32_t>, WikiSpawn> wikiSpawns;
  std::map<std::string, std::pair<int32_t, std::string>> wikiArrivals;  // (level, way)
  bool wikiSourcesLoaded = false;
};

// The upgrade references the used-in lists may hold after their rewrite, all
// lists together: a hostile file could otherwise pair every refine line with
// every material.
inline constexpr size_t kMaxWikiUpgradeUses = size_t(1) << 20;

// The lines of a wiki data file (the sources, the guides): each without its
// LF and one trailing CR; a last line without LF counts.
std::vector<std::string_view> WikiFileLines(std::string_view bytes);

// The pieces of `text` between separators, empty ones kept; a separator at
// the very end gives no empty last piece. The wiki's files split by it.
std::vector<std::string_view> WikiSplit(std::string_view text, char separator);
// Adds the records of a sources file's bytes to `w` (any bytes).
void ReadWikiSources(std::string_view bytes, WikiSources& w);
// The first call reads "text/wiki/sources.txt" through `load`; later calls
// return at once, also after a missing or empty file.
void LoadWikiSources(WikiSources& w, const r6m::AssetLoader& load);
// The items a monster drops, in the sources' order, loading them first.
std::vector<uint32_t> WikiMobLoot(WikiSources& w, const r6m::AssetLoader& load, uint32_t vnum);

}  // namespace r6app
