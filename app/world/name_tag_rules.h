#pragma once
// Which name tags a frame shows and in what colour, the races costume mounts
// turn into, and the finder arrow's aim at quest targets and finder places.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/world/entity_pass.h"
#include "net/world.h"

namespace r6app {
struct OptionsView;
}  // namespace r6app

namespace r6m {
struct ItemTable;
}  // namespace r6m

namespace r6app {

// The 21 guard and shop races from 30000 on keep their tags and shop signs.
inline bool GuardRace(int race) { return race >= 30000 && race < 30021; }

// The races that costume mounts (and mount applies) turn a rider into.
std::set<int> MountRaceSet(const r6m::ItemTable& items);

struct TagRules {
  bool showAll = false;  // always_show_name, or Option held on the desktop
  bool npcNames = false;
  uint32_t ownVid = 0, targetVid = 0;
  const std::set<int>* mountRaces = nullptr;
};
// Removes the anchors whose tags this frame hides.
void FilterTags(std::vector<TagAnchor>& anchors, const TagRules& rules);

inline constexpr uint32_t kPartyColour = 0x80C0FF, kDuelColour = 0xEE36DF;
inline constexpr int kDuelState = 4;  // the PvP state of a fight under way

// Tag colours by vid: party members, then those fighting the player, who
// keep the fight's colour even in the party.
std::map<uint32_t, uint32_t> TagColours(const std::vector<r6net::World::PartyMember>& party,
                                        const std::map<uint32_t, r6net::World::Pvp>& pvp);
// Whether a private shop shows its sign: the own always; another's with
// sales_text on while the options do not hide it.
bool ShopSignShown(const WorldFrame& w, const r6app::OptionsView& options, const r6net::Entity& e,
                   uint32_t ownVid);

// The finder arrow: aimed by the finder or at the nearest "@horse" quest
// target, off once reached (that key then dismissed), or on another map.
struct FinderArrow {
  bool active = false;
  std::string key, map, dismissedArrowKey;
  float x = 0, y = 0, radius = 0;
};
inline constexpr const char* kQuestAim = "quest:";

void AimFinderArrow(FinderArrow& arrow, const std::string& key, const std::string& map, float x,
                    float y, float radius);
// A quest target's point this frame (only those on the loaded terrain).
struct QuestPoint {
  int32_t id = 0;
  std::string name;
  float x = 0, y = 0;
};
// Aims at the nearest "@horse" point unless the finder's own aim is on;
// with none left a quest aim ends.
void AimAtQuestHorse(FinderArrow& arrow, const std::vector<QuestPoint>& points,
                     const std::string& map, float playerX, float playerY);
// Ends the arrow on another map or within its radius; true while it stays.
bool KeepFinderArrow(FinderArrow& arrow, const std::string& map, float playerX, float playerY);
// The arrow's yaw in degrees [0, 360) from the player toward the target.
float ArrowYaw(float playerX, float playerY, float targetX, float targetY);

}  // namespace r6app
