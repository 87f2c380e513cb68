#pragma once
// Transmutation: the change-look window's question, and on yes the command
// that gives the base item the look item's look.
#include <cstdint>

namespace r6m {
struct WindowContext;
struct HudState;
class NameTags;
}  // namespace r6m

namespace r6app {

struct ItemsState;

// OK in the change-look window: a refusal in the chat, or the question whose
// yes sends "/transmute" with the cells as they were when it was asked.
void AskTransmute(ItemsState& items, const r6m::WindowContext& c, r6m::HudState& hud,
                  const r6m::NameTags& names);

}  // namespace r6app
