#pragma once
// What the application's own stages ask of the atlas folder, on its record
// declared only: the record is made here, so a unit that names none of the
// folder's windows compiles without their headers.
#include <memory>

namespace r6m {
struct Box;
class TouchControls;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct AtlasState;

// The folder's record, made and freed where its windows are known.
using AtlasStateHolder = std::unique_ptr<AtlasState, void (*)(AtlasState*)>;
AtlasStateHolder MakeAtlasState();

// The wheel over the open calendar's list (HUD units): true when it took the turn.
bool WheelCalendarOf(AtlasState& s, bool desktop, float& carry, float x, float y, float delta);

// Whether the atlas shows (its alert picture reads it); its alert opens it.
bool AtlasShown(const AtlasState& s);
void OpenAtlasOf(AtlasState& s);

// The finger held on the atlas map, or the desktop pointer over it, once a
// frame: `held` and `pointed` are the atlas row's boxes held and under the
// pointer (null none); (sx, sy) input units to pixels; the pointer in pixels.
void TouchAtlasOf(AtlasState& s, const r6m::TouchControls& t, const r6m::Box* held,
                  const r6m::Box* pointed, float sx, float sy, double now, float hoverX,
                  float hoverY);
// The wheel at (x, y) HUD pixels over the open atlas on the desktop; true when it took it.
bool WheelAtlasOf(AtlasState& s, bool desktop, float x, float y, float delta);
// Graphics stop: the map picture's texture goes with the renderer.
void ReleaseAtlasPictureOf(AtlasState& s);

// The server's refusal of an NPC warp with its reason code, `n` filling the
// text's number.
void TellNpcWarpFail(const r6m::WindowContext& c, int code, int n);

// A held press on the open calendar's scroll bar (`held`, the calendar
// row's held box, null none) moves the list to the finger's height.
void HoldCalendarBarOf(AtlasState& s, const r6m::Box* held, float fingerY);

}  // namespace r6app
