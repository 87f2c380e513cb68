#pragma once
// The item words no window of its own takes: costume hiding, transmuted
// looks, destroying and costume-transfer notices, refining notices, the
// equipment page, pick-up and unlocked cells.
#include <cstdint>
#include <istream>
#include <map>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6m {
struct HudState;
}  // namespace r6m

namespace r6app {

struct ItemsState;

// What the item words reach beyond the items record.
struct ItemsCommandInputs {
  r6m::HudState& hud;                      // the question box
  std::map<int32_t, uint32_t>& itemLooks;  // bag cell -> transmuted look
};

// One item word with the rest of its line in `args`; any other word does nothing.
void ItemsCommand(ItemsState& items, const ItemsCommandInputs& in, const r6m::WindowContext& c,
                  const std::string& word, std::istream& args);

}  // namespace r6app
