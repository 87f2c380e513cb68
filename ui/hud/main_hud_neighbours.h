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

// Style 0: the design gauge when the kit's "ui/hud/hp_frame" exists, else the gauge.
void DrawDesignGauge(const PanelPass& p);
void DrawGaugePanel(const PanelPass& p);
// Style 2 may put one textured quad (the guild mark, 6 vertices of x, y, z, u, v).
void DrawCentralPanel(const PanelPass& p, std::vector<float>& markQuad);
void DrawRingsPanel(const PanelPass& p);
void DrawPortraitPanel(const PanelPass& p);
// While the player is dead: the board and the two restart buttons.
void DrawDeath(const PanelPass& p);

// The HUD frame's rows of the windows beside the main HUD.
void DrawNotices(MainHudState& s, const WindowContext& c);
void DrawKeyboard(MainHudState& s, const WindowContext& c);

}  // namespace r6m
