#pragma once
// Studio mode: the studio's frame and the requests with which it has the
// application draw the windows of folders above this one.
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

// Studio mode stages the minimap with a prepared view.
inline constexpr char kRequestDrawStudioMinimap[] = "DrawStudioMinimap";
// And the shop search with its sample; the argument is the sample's open
// list number, in decimal.
inline constexpr char kRequestDrawStudioShopSearch[] = "DrawStudioShopSearch";
// And the switchbot on the frame's data.
inline constexpr char kRequestDrawStudioSwitchbot[] = "DrawStudioSwitchbot";
// And the wiki.
inline constexpr char kRequestDrawStudioWiki[] = "DrawStudioWiki";
// And the skill-group choice, for the player the studio puts into the snapshot.
inline constexpr char kRequestDrawStudioAutoSkill[] = "DrawStudioAutoSkill";

}  // namespace r6m

namespace r6m {

// The skill-group window's key: its folder is above this one, and the studio
// stages it.
inline constexpr char kWindowAutoSkill[] = "autoskill";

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

}  // namespace r6m
