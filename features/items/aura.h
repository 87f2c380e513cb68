#pragma once
// The aura costume's drop actions: another bag item dropped on an aura
// feeds, boosts, erases, is absorbed into it or lends it its look, each
// carried out by the server on "/aura".
#include <cstdint>
#include <string>

namespace r6m {
struct WindowContext;
struct HudState;
}  // namespace r6m

namespace r6app {

// The change of look between two auras costs this much money.
inline constexpr int64_t kAuraStyleCost = 1000000;

// The bag item at `from` dropped on the bag item at `to`: true when `to` is
// an aura and the drop is one of its actions (a command sent, a question
// asked or a refusal said); false leaves the drop to the inventory.
bool DropOnAura(const r6m::WindowContext& c, r6m::HudState& hud, int32_t from, int32_t to);

}  // namespace r6app
