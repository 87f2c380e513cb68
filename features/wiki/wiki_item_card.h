#pragma once
// The item card of the sheet's picture.
#include <cstdint>

#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct TooltipContext;
}  // namespace r6m

namespace r6app {

struct WikiState;

// Draws the tooltip of the item whose sheet picture was pressed, anchored
// at the picture, while that item's sheet shows; its box, or an empty box.
r6m::Box DrawWikiItemCard(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                          float screenWidth, float screenHeight, const WikiState& s,
                          const r6m::TooltipContext& tooltip, int32_t level);

}  // namespace r6app
