#pragma once
// The bestiary: every monster of the wiki's list with its figures, places and
// drops, the card collections' names and the maps the list can be narrowed
// to; read once from three text files. Its list, its monster page and the
// opening of a monster's page from outside the wiki.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "features/wiki/wiki.h"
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
// Each bestiary monster's level by its number, loading the bestiary first.
void BestiaryLevels(WikiState& s, const r6m::WindowContext& c, std::map<uint32_t, int32_t>& levels);

// The card of the monster at `index` of the bestiary (in range).
WikiView::Card BestiaryCard(const WikiState& s, const WikiInputs& in, int32_t index);
// Rebuilds bestiaryRows and bestiaryShown from the view's level range, the
// kind and map choices, `columns` cards a row; keeps the four in built*.
void BuildBestiaryRows(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in,
                       int32_t columns);
// The page of the monster bestiarySelected names, into the view's monster
// page; closes the page (detailShown) when it names none.
void FillBestiaryPage(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in);
// Opens the wiki on the page of the first bestiary monster of that number;
// nothing when none has it.
void OpenBestiaryOf(WikiState& s, const r6m::WindowContext& c, uint32_t vnum);

}  // namespace r6app
