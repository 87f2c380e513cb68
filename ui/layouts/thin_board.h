#pragma once
// The thin classic board: a dark fill inside a frame of edge and corner
// sprites, gold or round-cornered. Layout elements and the character
// window's details panel draw it.
#include <cstdint>

#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudShaders;

void PcThinBoard(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box, bool gold);

}  // namespace r6m
