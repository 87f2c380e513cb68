#pragma once
// The shop windows' server words: the offline shop's flags, builder and
// leftover items, the roulette's items and gift, the mall's coins, password
// and closing, the storage's password, and the gem shop's offers. The
// roulette's result is the mall's own (WheelResult in item_mall.h).
#include <istream>
#include <string>

namespace r6app {
struct ShopsState;
}  // namespace r6app

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6m {
struct HudState;
}  // namespace r6m

namespace r6app {

struct ItemsState;

// One shop word with the rest of its line in `args`; any other word does
// nothing. The storages' flags and the inventory it opens sit in `items`, the
// dialogs in `hud`.
void ShopsCommand(r6app::ShopsState& shops, ItemsState& items, r6m::HudState& hud,
                  const r6m::WindowContext& c, const std::string& word, std::istream& args);

}  // namespace r6app
