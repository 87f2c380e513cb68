#pragma once
// The pulsing alert row left of the minimap: one round icon per waiting alert.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudShaders;

// Anchored on the minimap's frame as last drawn; `boxes` gets one hit box per
// picture, the first nearest the minimap. A zero-width anchor draws nothing.
void DrawAlertIcons(Hud& hud, uint16_t view, const HudShaders& shaders, float screenHeight,
                    const Box& anchor, const std::vector<std::string>& pictures,
                    std::vector<Box>& boxes, double now);

}  // namespace r6m
