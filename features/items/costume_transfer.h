#pragma once
// Costume transfer: a costume dropped on another of its kind gives it its
// bonuses and is destroyed; the server does it on "/costume_transfer".
#include <cstdint>

namespace r6m {
struct WindowContext;
struct HudState;
class NameTags;
}  // namespace r6m

namespace r6app {

// The item that pays for a transfer; it must lie in the bag.
inline constexpr uint32_t kCostumeTransferItem = 70065;

// The bag costume at `from` dropped on the bag costume at `to`: true when it
// is taken as a transfer (asked, or refused for a giver without bonuses);
// false leaves the drop to the inventory.
bool DropOnCostume(const r6m::WindowContext& c, r6m::HudState& hud, const r6m::NameTags* names,
                   int32_t from, int32_t to);

}  // namespace r6app
