#pragma once
// The rounded progress gauge: a light rim, a dark track and, once the share
// fills more than a pixel, a blue fill with a shine over its top half.
#include <cstdint>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudShaders;

// One rounded rectangle of the gauge, without a border.
struct GaugeShape {
  Box box;
  float radius = 0;
  Paint paint;
};

// The gauge's shapes in drawing order for `fraction` (clamped to 0..1): rim
// and track always, fill and shine only when the fill is wider than 1 pixel.
std::vector<GaugeShape> PassGaugeShapes(const Box& box, float fraction);

// Draws those shapes on the HUD's shape batch and flushes it once.
void DrawPassGauge(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box,
                   float fraction);

}  // namespace r6m
