#pragma once
// The death screen: the board with the two restart buttons, drawn by the
// main HUD while the player is dead. The press dispatch sends the restart
// commands from the boxes it leaves in the MainHud, as the frame copies them
// into the screen's record.
#include <array>
#include <vector>

#include "ui/hud/panel_pass.h"
#include "ui/kit/draw_types.h"

namespace r6m {

// What the press stage reads of the death screen.
struct DeathScreen {
  bool shown = false;  // the two restart buttons lead the press list
  bool drawn = false;  // the last frame drew the death screen
  Box restartHere, restartTown;
};

// While the player is dead: the board and the two restart buttons.
void DrawDeath(const PanelPass& p);

// The kit look's countdown ring: a fan of {x, y, u, v} from the centre and
// then the rim, clockwise from the top over `remaining` (0..1) of the turn.
std::vector<std::array<float, 4>> DeathRingFan(float cx, float cy, float radius,
                                               float remaining);

}  // namespace r6m
