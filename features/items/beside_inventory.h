#pragma once
// Where the windows that work with the bag stand by default: beside its
// panel at the screen's right, above the bottom bar.
#include "app/hud/window_context.h"
#include "features/items/inventory.h"
#include "ui/kit/hud.h"
#include "ui/layouts/window_place.h"

namespace r6app {

// The corner of a window w × h units at scale s: where the player put it
// (savedX, savedY at or above 0, each on its own), else `gap` units left of
// the bag's panel and `reserve` pixels above the screen's bottom; kept on
// the screen. The panel's width follows the HUD's own scale, so a window
// asks before it sets its own.
inline r6m::WindowCorner BesideInventory(r6m::Hud& hud, const InventoryLook& look,
                                         const r6m::WindowContext& c, float w, float h, float s,
                                         float gap, float reserve, float savedX = -1,
                                         float savedY = -1) {
  const r6m::BesideColumnPlace place{InventoryWidth(hud, look, c.height), gap, reserve};
  return r6m::BesideColumnCorner(c.width, c.height, place, w, h, s, savedX, savedY);
}

}  // namespace r6app
