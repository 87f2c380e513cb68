#pragma once
// The item windows' server words: costume hiding, the sash and its change of
// look, the 6th/7th-bonus workshop, destroying, refining and crafting
// notices, the equipment page, pick-up and unlocked cells. And the readers of
// their own words the router hands over, least until the windows are built:
// the aura workshop's answer reads nothing.
#include <cstdint>
#include <istream>
#include <map>
#include <string>

namespace r6m {
class NameTags;
struct WindowContext;
}  // namespace r6m

namespace r6m {
struct HudState;
}  // namespace r6m

namespace r6app {

struct ItemsState;

// What the item words reach beyond the items record.
struct ItemsCommandInputs {
  r6m::HudState& hud;                           // the question box
  std::map<int32_t, uint32_t>& itemLooks;  // bag cell -> transmuted look
  const r6m::NameTags& names;              // the crafted item's name
  float playerX = 0, playerY = 0;          // where the sash window opens
};

// One item word with the rest of its line in `args`; any other word does nothing.
void ItemsCommand(ItemsState& items, const ItemsCommandInputs& in, const r6m::WindowContext& c,
                  const std::string& word, std::istream& args);

}  // namespace r6app
