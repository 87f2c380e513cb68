// The banner's feed: the running events, then the coming ones by start,
// each shown for six seconds with its picture fading in and out.
#include "features/progression/event_banner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "features/atlas/calendar.h"
#include "ui/kit/translation.h"

namespace r6app {

void UpdateEventBanner(EventBannerView& v, const std::vector<r6net::World::CalendarEvent>& events,
                       const r6m::CalendarTextSources& sources, int64_t now, double clock) {
  struct Shown {
    const r6net::World::CalendarEvent* event;
    bool running;
  };
  std::vector<Shown> running, coming;
  for (const r6net::World::CalendarEvent& e : events) {
    if (e.startTime < 1) continue;
    const bool started = r6m::SaturatedMinus(e.startTime, now) <= 0;
    if (started && (e.active || r6m::SaturatedMinus(e.endTime, now) > 0)) {
      running.push_back({&e, true});
    } else if (!started) {
      coming.push_back({&e, false});
    }
  }
  std::stable_sort(coming.begin(), coming.end(),
                   [](const Shown& a, const Shown& b) { return a.event->startTime < b.event->startTime; });
  running.insert(running.end(), coming.begin(), coming.end());
  if (running.empty() || !std::isfinite(clock)) {
    v.icon.clear();
    v.kind = 0;
    return;
  }
  constexpr double kTurn = 6;  // seconds per event
  const double turns = std::floor(std::max(clock, 0.0) / kTurn);
  const Shown& shown = running[size_t(std::fmod(turns, double(running.size())))];
  const r6m::CalendarEventEntry entry = r6m::CalendarEntry(*shown.event, sources);
  // "calendar/<name>" to the banner's small pictures.
  const size_t slash = entry.picture.find('/');
  v.icon = "ui/hd/calendar/mini/" + entry.picture.substr(slash == std::string::npos ? 0 : slash + 1);
  v.title = entry.title;
  v.countdown = shown.running && shown.event->endTime > shown.event->startTime
                    ? r6m::AppText(U"Termina en") + U" " + CountdownText(r6m::SaturatedMinus(shown.event->endTime, now))
                : shown.running ? r6m::AppText(U"En curso")
                                : r6m::AppText(U"Empieza en ") + CountdownText(r6m::SaturatedMinus(shown.event->startTime, now));
  v.footer = entry.placeLine;
  v.kind = r6m::CalendarKindOf(*shown.event);
  // Faded from 0.3 over the first and to 0.3 over the last half second of a turn.
  const double t = std::max(clock, 0.0) - turns * kTurn;
  v.alpha = float(std::clamp(std::min(0.3 + 1.4 * t, 0.3 + 1.4 * (kTurn - t)), 0.3, 1.0));
}

}  // namespace r6app
