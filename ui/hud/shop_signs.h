#pragma once
// The private-shop signs over the world, drawn in one pass after the main
// HUD; the board alone is shared with the offline shop's style preview.
#include <cstdint>
#include <vector>

#include "app/hud/shop_sign.h"
#include "ui/kit/draw_types.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"

namespace r6m {

// One board of the style over the box (pixels): the style's three sprites
// when its "_left" piece exists, else the thin filled panel.
void DrawSignBoard(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box,
                   int32_t style);

// Every sign with its title; `boxes` is refilled with one board box per sign,
// in the signs' order. The titles are flushed last so none lies under a board.
void DrawShopSigns(Hud& hud, uint16_t view, const HudShaders& shaders,
                   const std::vector<ShopSign>& signs, std::vector<Box>& boxes);

}  // namespace r6m
