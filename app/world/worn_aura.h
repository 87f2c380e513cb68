#pragma once
// The aura item the player wears, as its aura shows.
#include <cstdint>

namespace r6m {
struct WindowContext;
}

namespace r6app {

// The shown look of the item in the aura cell (18 past the bag cells), 0
// when the cell is empty or the tables are missing.
uint32_t OwnAuraItem(const r6m::WindowContext& c);

}  // namespace r6app
