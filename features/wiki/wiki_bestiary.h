#pragma once
// The bestiary: every monster of the wiki's list with its figures, places and
// drops, the card collections' names and the maps the list can be narrowed
// to; read once from three text files. Its list, its monster page and the
// opening of a monster's page from outside the wiki.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WikiState;

struct BestiaryMob {
  // One place where the monster lives.
  struct Place {
    std::string mapKey;        // a game-string key naming the map
    std::string region;        // a region word the monster page translates
    std::string fallbackName;  // the map's name when its key has no game string
    int32_t number = 0;
  };
  struct Drop {
    uint32_t vnum = 0;
    int32_t count = 1;  // at least 1
  };
  uint32_t vnum = 0;
  uint32_t cardId = 0;  // the card picture "ui/wiki/cards/<cardId>"
  int32_t level = 0;
  bool boss = false;
  bool groupAdvised = false;
  std::string raceFlags;  // race and element words separated by commas
  std::string text6, text14, text15;
  int64_t hp = 0;
  int64_t damageMin = 0;
  int64_t damageMax = 0;
  int64_t defence = 0;
  int64_t exp = 0;
  int64_t goldMin = 0;
  int64_t goldMax = 0;
  std::vector<int32_t> collections;
  std::vector<Place> places;
  std::vector<Drop> drops;
  std::u32string description;
};

// The game string of a map key (the key itself when it has none).
using MapKeyName = std::function<std::u32string(const std::string& mapKey)>;

// Fills the state's bestiary members from "text/wiki/bestiary.txt",
// "text/wiki/bestiary_desc.txt" and "text/wiki/bestiary_collections.txt" on
// the first call; later calls do nothing, even when the files were missing.
void LoadBestiary(WikiState& s, const r6m::AssetLoader& load, const MapKeyName& gameString);
// The same through the context's asset reader and game strings.
void LoadBestiary(WikiState& s, const r6m::WindowContext& c);

}  // namespace r6app
