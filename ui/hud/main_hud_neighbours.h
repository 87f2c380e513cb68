#pragma once
// The windows the main HUD's frame calls that are built beside it: the other
// player panel styles and the death screen (drawn by DrawMainHud), and the
// minimap, notices, target board and keyboard (rows of the HUD frame). Until
// each lands it draws nothing and leaves its boxes zero.
#include <cstdint>
#include <vector>

namespace r6m {

class Hud;
struct HudData;
struct HudPlayerState;
struct HudShaders;
struct MainHud;
struct MainHudState;
struct WindowContext;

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


// The HUD frame's rows of the windows beside the main HUD.
void UpdateMinimap(MainHudState& s, const WindowContext& c);
void DrawMinimap(MainHudState& s, const WindowContext& c);
void UpdateTargetBoard(MainHudState& s, const WindowContext& c);
void DrawTargetBoard(MainHudState& s, const WindowContext& c);

}  // namespace r6m
