#pragma once
// The event banner: a running or coming event's picture with its name and
// two lines, at the top of the HUD left of the minimap's group.
#include <cstdint>
#include <string>
#include <vector>

#include "net/world.h"
#include "ui/kit/draw_types.h"
#include "ui/tables/calendar_texts.h"

namespace r6m {
class Hud;
struct HudShaders;
}  // namespace r6m

namespace r6app {

struct EventBannerView {
  std::string icon;  // picture name; empty: no banner
  std::u32string title, countdown, footer;
  float alpha = 1;  // of the picture, 0..1
  int32_t kind = 0;  // the event's kind in the calendar: its press opens by it
};

// What the banner covers and where its left edge lies (0: nothing drawn),
// for the whisper letters that keep left of it.
struct EventBannerState {
  EventBannerView view;
  r6m::Box box;
  float left = 0;
};

// The banner from the server's calendar at Unix time `now`: the running
// events in the server's order, then the coming ones by start, six seconds
// each by the frame clock `clock`; nothing to show empties `icon`.
void UpdateEventBanner(EventBannerView& v, const std::vector<r6net::World::CalendarEvent>& events,
                       const r6m::CalendarTextSources& sources, int64_t now, double clock);
// Draws beside `anchor` (the minimap group's box); `out` is the covered box,
// zero when nothing was drawn. The returned float is the banner's left edge.
float DrawEventBanner(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float height,
                      const r6m::Box& anchor, const EventBannerView& v, r6m::Box& out);

}  // namespace r6app
