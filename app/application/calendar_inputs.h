#pragma once
// What the event views read of the application to write an event's texts:
// the bonus texts and the item names.
#include <vector>

#include "net/world.h"
#include "ui/tables/calendar_texts.h"

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6app {

class Application;

r6m::CalendarTextSources CalendarSourcesOf(Application& a);
// The server's calendar as the snapshot holds it; none without a snapshot.
const std::vector<r6net::World::CalendarEvent>& CalendarEventsOf(const r6m::WindowContext& c);

}  // namespace r6app
