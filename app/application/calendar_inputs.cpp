#include "app/application/calendar_inputs.h"

#include "app/application/application.h"
#include "app/application/game_names.h"
#include "app/hud/window_context.h"
#include "net/client/network_client.h"
#include "ui/tables/game_text.h"

namespace r6app {

r6m::CalendarTextSources CalendarSourcesOf(Application& a) {
  r6m::CalendarTextSources s;
  s.bonus = [&a](const std::string& name, int32_t amount) {
    return r6m::AffectString(a.tables.gameStrings, name, amount);
  };
  s.itemName = ItemNamer(a);
  return s;
}

const std::vector<r6net::World::CalendarEvent>& CalendarEventsOf(const r6m::WindowContext& c) {
  static const std::vector<r6net::World::CalendarEvent> kNone;
  return c.snapshot ? c.snapshot->calendar : kNone;
}

}  // namespace r6app
