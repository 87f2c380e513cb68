/*
 * Passes the application's input and lifetime calls on to the atlas and calendar windows held in
 * one AtlasState. Most functions only pick the right window; the touch and scroll ones first check
 * that the input belongs to it.
 */
#include "features/atlas/atlas_hooks.h"

#include "app/hud/touch_controls.h"
#include "gfx/gfx.h"

#include "features/atlas/atlas.h"
#include "features/atlas/atlas_state.h"
#include "features/atlas/calendar_scroll.h"

namespace r6app {

AtlasStateHolder MakeAtlasState() { return AtlasStateHolder(new AtlasState(), [](AtlasState* s) { delete s; }); }

bool WheelCalendarOf(AtlasState& s, bool desktop, float& carry, float x, float y, float delta) {
  return WheelCalendar(s.calendar.view, s.calendar.buttons, desktop, carry, x, y, delta);
}

bool AtlasShown(const AtlasState& s) { return s.atlas.view.open; }

void OpenAtlasOf(AtlasState& s) { OpenAtlas(s.atlas.view); }

void TouchAtlasOf(AtlasState& s, const r6m::TouchControls& t, const r6m::Box* held,
                  const r6m::Box* pointed, float sx, float sy, double now, float hoverX,
                  float hoverY) {
  AtlasWindow& w = s.atlas;
  AtlasFingers f;
  // Compared by address, so held must point at this record's own mapBox; a copy or null counts as
  // not held.
  f.down = held == &w.buttons.mapBox;
  f.scaleX = sx;
  f.scaleY = sy;
  f.now = now;
  // Hover needs a desktop with no finger pressed, so a drag is not also a hover.
  f.hover = t.desktop && t.pressFinger < 0 && pointed == &w.buttons.mapBox;
  f.hoverX = hoverX;
  f.hoverY = hoverY;
  f.first = {t.pressPoint.x, t.pressPoint.y};
  f.two = t.pressFinger >= 0 && t.secondFinger >= 0;
  f.second = {t.secondPoint.x, t.secondPoint.y};
  TouchAtlas(w, f);
}

bool WheelAtlasOf(AtlasState& s, bool desktop, float x, float y, float delta) {
  if (!desktop || !s.atlas.view.open) return false;
  return WheelAtlas(s.atlas, x, y, delta);
}

void ReleaseAtlasPictureOf(AtlasState& s) {
  ReleaseAtlasPicture(s.atlas, [](uint16_t texture) { r6gfx::destroy(r6gfx::TextureHandle{texture}); });
}

void HoldCalendarBarOf(AtlasState& s, const r6m::Box* held, float fingerY) {
  CalendarWindow& w = s.calendar;
  // Null is tested before held is dereferenced, and an open value other than 1 ignores the drag.
  if (w.view.open != 1 || !held || !r6m::SameBox(*held, w.buttons.scrollTrack)) return;
  DragCalendarBar(w.view, w.buttons, fingerY);
}

}  // namespace r6app
