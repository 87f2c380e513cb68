/*
 * Builds the event texts' sources: a bonus callback that consults the application's string table
 * at each call, and the item namer.
 */
#include "app/application/calendar_inputs.h"

#include "app/application/application.h"
#include "app/application/game_names.h"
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

}  // namespace r6app
