#pragma once
// Studio mode: the records of the windows it stages itself, as far as the
// studio fills them, and their drawing; the studio's frame. The records and
// the drawing stand in until the windows themselves arrive, which grow them
// to their full form and draw them.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/client/network_client.h"
#include "ui/kit/draw_types.h"

namespace r6m {

struct WindowContext;

class Hud;
struct HudShaders;

struct AutoSkillView {
  bool open = false;
};
struct AutoSkillButtons {};

// The windows' drawing in its least form: each empties its buttons and draws
// nothing.
void DrawAutoSkill(Hud& hud, uint16_t view, const HudShaders& shaders, const AutoSkillView& v,
                   AutoSkillButtons& b, float w, float h);

// Studio mode stages the minimap with a prepared view.
inline constexpr char kRequestDrawStudioMinimap[] = "DrawStudioMinimap";
// And the shop search with its sample; the argument is the sample's open
// list number, in decimal.
inline constexpr char kRequestDrawStudioShopSearch[] = "DrawStudioShopSearch";
// And the switchbot on the frame's data.
inline constexpr char kRequestDrawStudioSwitchbot[] = "DrawStudioSwitchbot";
// And the wiki.
inline constexpr char kRequestDrawStudioWiki[] = "DrawStudioWiki";

}  // namespace r6m

namespace r6m {

struct Screens;
struct StageDraw;

// One studio frame: the selection picture behind either one staged window
// alone, or the figure held at its moment with a window over it; the windows
// draw on the context's view. The first frame asks for the game assets and
// the name tags. The auto-skill window's player is put into `snapshot`.
void DrawStudio(Screens& s, const r6m::WindowContext& c, const StageDraw& stage,
                r6m::NetworkClient::Snapshot& snapshot);
// The scene's figure, dressed and held within its clip, before the studio camera.
void DrawStudioFigure(Screens& s, const r6m::WindowContext& c, const StageDraw& stage);
void OpenAutoSkill(Screens& s);

}  // namespace r6m
