#pragma once
// The world's maps as the wiki lists them: map keys merged under one display
// name, with their creatures, level span and dungeon mark; the map page's
// list and page fill, and its creature cards.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "features/wiki/wiki.h"

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WikiNpc;
struct WikiState;
struct WikiSources;

struct WikiMap {
  std::u32string name;
  std::vector<std::string> keys;  // in order of first appearance
  bool dungeon = false;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;
  int32_t typicalLevel = 0;
  std::vector<uint32_t> creatures;  // by level, then number
};

// The kingdom (1 to 3) of a village key: "MAP_", then A, B or C, then 1 or 3;
// 0 for any other key.
int32_t WikiVillageKingdom(std::string_view key);
// A map key without its one trailing "!" (the dungeon mark), as the names,
// descriptions, arrivals and spawns are keyed.
std::string WithoutDungeonMark(const std::string& key);
// 2 a stone, 1 a boss (rank BOSS or KING), 0 any other creature.
int32_t WikiCreatureKind(const WikiNpc& npc);

// The display name of a map key: its game string, else its name in the
// sources (also under the key with "!"), else the key. One trailing "!" is
// dropped first.
std::u32string WikiMapName(const WikiSources& w, const r6m::WindowContext& c,
                           const std::string& key);

// The list for `kingdom` (1 to 3; any other value keeps every kingdom's maps)
// from the sources' creatures, named by `name`.
std::vector<WikiMap> WikiMapList(const WikiSources& w, int32_t kingdom,
                                 const std::function<std::u32string(const std::string&)>& name);

// Loads the sources, then rebuilds the state's list when the player's kingdom
// changed or while it is empty.
void BuildWikiMaps(WikiState& s, const r6m::WindowContext& c);
// Opens the wiki's maps page at the first map whose keys hold `nameKey`
// exactly; nothing for an empty or unknown key.
void OpenWikiMapOf(WikiState& s, const r6m::WindowContext& c, const std::string& nameKey);

// The map page's view: the list of maps or one map's page, every frame.
void FillWikiAtlas(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in);

// The level group 0 to 4 of a typical level.
int32_t WikiLevelGroup(int32_t typicalLevel);
// "a" alone, else "a–b".
std::u32string WikiLevelRange(int32_t a, int32_t b);
// Reads a descriptions file's bytes: key TAB text per line.
void ReadMapDescriptions(const std::string& bytes, std::map<std::string, std::u32string>& out);

// The card of creature `vnum` with at most `maxDrops` drop lines.
WikiView::AtlasMob AtlasMobOf(const WikiState& s, const r6m::WindowContext& c,
                              const WikiInputs& in, uint32_t vnum, uint32_t maxDrops);
// When and where creature `vnum` returns on `map`; empty when nothing is known.
std::u32string SpawnTextOf(const WikiState& s, const r6m::WindowContext& c, const WikiMap& map,
                           uint32_t vnum);
// A drop chance in percent as the cards show it; "—" for none (negative).
std::u32string ChanceText(double chance);
// 0 gear, 1 materials and the like, 2 any other item, 3 an item without a record.
int32_t DropKindOf(const r6m::WindowContext& c, uint32_t itemVnum);

}  // namespace r6app
