#pragma once
// The item words no window of its own takes: transmuted looks, the
// costume transfer's answer, pick-up and unlocked cells.
#include <cstdint>
#include <istream>
#include <string>

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct ItemsState;

// One item word with the rest of its line in `args`; any other word does nothing.
void ItemsCommand(ItemsState& items, const r6m::WindowContext& c, const std::string& word,
                  std::istream& args);

}  // namespace r6app
