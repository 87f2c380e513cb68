#pragma once
// What the main HUD's frame hands each player panel style and the death
// screen it draws.
#include <cstdint>

namespace r6m {

class Hud;
struct HudData;
struct HudPlayerState;
struct HudShaders;
struct MainHud;

// Everything a player panel style draws with.
struct PanelPass {
  MainHud& m;
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  float width, height;
  const HudData& data;
  const HudPlayerState& state;
  double now;
};

}  // namespace r6m
