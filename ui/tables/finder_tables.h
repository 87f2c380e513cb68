#pragma once
// The finder's three small tables: where every map's NPCs stand, where its
// monsters spawn, and on which maps a monster lives; with the region
// categories the finder groups maps into. Each is read once, on first use.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6m {

struct GameStrings;

struct FinderNpc {
  std::string map;  // as written, case kept
  int32_t category = 0;
  uint32_t vnum = 0;
  int32_t x = 0, y = 0;  // world units from the map's origin
  int32_t role = 0;
};

struct MapMob {
  std::string map;
  uint32_t vnum = 0;
  int32_t x = 0, y = 0, radius = 0;
  int32_t group = 0;
};

struct FinderTables {
  std::vector<FinderNpc> finderNpcs;
  bool finderLoaded = false;
  std::vector<MapMob> mapMobs;
  bool mapMobsLoaded = false;
  std::map<uint32_t, std::vector<std::string>> mobMaps;  // raw entries
  bool mobMapsLoaded = false;
};

// "text/npc_finder.txt" and "text/map_mobs.txt": six tokens a record, the
// reading ending at the first record with a field that fails (a number
// beyond its 32 bits fails too). Flags are set before reading: never retried.
void LoadFinder(FinderTables& t, const AssetLoader& read);
void LoadMapMobs(FinderTables& t, const AssetLoader& read);
void ParseFinderNpcs(const std::string& bytes, std::vector<FinderNpc>& out);
void ParseMapMobs(const std::string& bytes, std::vector<MapMob>& out);
// "text/mob_maps.txt": "vnum TAB entry,entry,..." lines, kept byte for byte.
void ParseMobMaps(const std::string& bytes, std::map<uint32_t, std::vector<std::string>>& out);

// Map keys compared with ASCII letters case-blind.
bool SameMapKey(const std::string& a, const std::string& b);
// The first record's category for the map (ASCII case ignored), -1 when none.
int32_t FinderCategoryOf(const FinderTables& t, const std::string& map);
std::u32string FinderCategoryName(int32_t category);
// Whether the atlas has a picture for a map key (exact).
using HasAtlasPicture = std::function<bool(const std::string& map)>;
// The categories with at least one map the atlas can show, ascending.
std::vector<int32_t> FinderCategories(const FinderTables& t, const HasAtlasPicture& has);
// A category's maps in file order, a run of one map's records counted once.
std::vector<std::string> FinderMapsOf(const FinderTables& t, int32_t category,
                                      const HasAtlasPicture& has);

// The maps where a monster lives, for a mission book's place line: at most
// two names, "..." when there are more; empty when unknown.
std::u32string MobWhere(FinderTables& t, const AssetLoader& read, GameStrings& strings,
                        uint32_t vnum);

}  // namespace r6m
