#pragma once
// What the event views read of the application to write an event's texts:
// the bonus texts and the item names.
#include "ui/tables/calendar_texts.h"

namespace r6app {

class Application;

r6m::CalendarTextSources CalendarSourcesOf(Application& a);

}  // namespace r6app
