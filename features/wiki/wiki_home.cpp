// The home page's tiles and most-searched chips, rebuilt every frame so the
// events tile follows the clock.
#include "features/wiki/wiki_home.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_state.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/game_tables.h"

namespace r6app {

namespace {

// Server times run to the ends of int64: sums saturate.
int64_t SaturatedPlus(int64_t a, int64_t b) {
  // The limit is tested by subtraction because a + b would itself overflow. Only the upper end is
  // guarded, which covers the 1 and 86400 added here.
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
  return a + b;
}

// Gives one or two lines, since a tile shows no more. Events past the second are still counted,
// for the closing line.
std::vector<std::u32string> TodayLines(const r6m::WindowContext& c, const WikiInputs& in,
                                       int64_t now) {
  std::vector<std::u32string> lines;
  size_t count = 0;
  WikiLocalDay day;
  if (c.snapshot && WikiLocalDayOf(now, day)) {
    for (const r6net::World::CalendarEvent& e : c.snapshot->calendar) {
      if (!WikiEventIsToday(e, day)) continue;
      // Only the first two lines can show.
      if (++count > 2) continue;
      std::pair<std::u32string, std::u32string> entry;
      if (in.calendarEntry) entry = in.calendarEntry(e);
      lines.push_back(entry.second.empty() ? entry.first : entry.first + U" · " + entry.second);
    }
  }
  if (count == 0) return {r6m::Tr(c, U"Ninguno hoy."), r6m::Tr(c, U"Toca para ver el calendario.")};
  // With five events, lines holds the first two entries; it is cut to the first, and the second
  // line becomes "y 4 más".
  if (count >= 3) {
    lines.resize(1);
    lines.push_back(r6m::Tr(c, U"y ") + r6m::NumberText(int64_t(count - 1)) + r6m::Tr(c, U" más"));
  }
  return lines;
}

}  // namespace

bool WikiLocalDayOf(int64_t now, WikiLocalDay& day) {
  // Where time_t is narrower than 64 bits, the cast below would change an out-of-range time.
  if (now < int64_t(std::numeric_limits<time_t>::min()) ||
      now > int64_t(std::numeric_limits<time_t>::max())) {
    return false;
  }
  const time_t t = time_t(now);
  std::tm parts{};
  if (!localtime_r(&t, &parts)) return false;
  parts.tm_hour = parts.tm_min = parts.tm_sec = 0;
  // -1 makes mktime work out whether summer time holds at midnight, which can differ from what
  // holds at `now`.
  parts.tm_isdst = -1;
  // Read before mktime, which may rewrite the fields of parts.
  const int32_t monthDay = parts.tm_mday;
  const time_t midnight = std::mktime(&parts);
  if (midnight == time_t(-1)) return false;
  day.midnight = int64_t(midnight);
  day.monthDay = monthDay;
  return true;
}

bool WikiEventIsToday(const r6net::World::CalendarEvent& e, const WikiLocalDay& day) {
  // Only the day number is compared, so an event without a start matches on that day of every
  // month.
  if (e.startTime <= 0) return e.day == day.monthDay;
  // An event with no end still gets one second: starting an hour after midnight with an end of 0,
  // it counts for that day. Both limits are exclusive, so an event that ends exactly at midnight
  // belongs to the day before.
  const int64_t end = std::max(e.endTime, SaturatedPlus(e.startTime, 1));
  return e.startTime < SaturatedPlus(day.midnight, 86400) && end > day.midnight;
}

// Rebuilds both lists from nothing. Their order matters, as the drawing code adds its button boxes
// in the same order.
void FillWikiHome(WikiState& s, const r6m::WindowContext& c, const WikiInputs& in, int64_t now) {
  LoadBestiary(s, c);
  WikiView& v = s.view;
  auto tr = [&c](const char32_t* text) { return r6m::Tr(c, text); };
  v.tiles.clear();
  v.tiles.push_back({"c_start", tr(U"Empieza aquí"),
                     {tr(U"Tus primeros pasos: controles,"), tr(U"misiones y primer equipo.")}, true});
  v.tiles.push_back({"c_cards", tr(U"Bestiario"),
                     {r6m::NumberText(int64_t(s.bestiaryMobs.size())) + tr(U" monstruos con sus drops"),
                      tr(U"y dónde aparecen.")},
                     false});
  v.tiles.push_back({"c_equip", tr(U"Equipo y mejora"),
                     {tr(U"Herrero, piedras espíritu"), tr(U"y bonus.")}, false});
  v.tiles.push_back({"c_kestia", tr(U"Llegar a Kestia"),
                     {tr(U"Nivel de campeón y"), tr(U"Voluntad de Bravik.")}, false});
  v.tiles.push_back({"c_event", tr(U"Eventos de hoy"), TodayLines(c, in, now), false});
  v.tiles.push_back({"c_map", tr(U"¿Qué cae en cada mapa?"),
                     {tr(U"Elige un mapa: sus monstruos,"), tr(U"jefes y drops.")}, false});

  v.topSearches.clear();
  for (const uint32_t vnum : kWikiHomeItems) {
    // An item without a record gets no chip, so the band can be shorter than kWikiHomeItems.
    const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, vnum) : nullptr;
    if (!info) continue;
    v.topSearches.push_back(
        {info->icon, in.itemName ? in.itemName(vnum) : std::u32string(), int32_t(vnum), 1, {}});
  }
  // The bound keeps the index within int32_t for the complement below.
  for (size_t i = 0; i < s.bestiaryMobs.size() && i < size_t(INT32_MAX); ++i) {
    if (s.bestiaryMobs[i].vnum != kWikiHomeMonster) continue;
    // A monster's chip carries the complement of its bestiary index, which is always negative:
    // index 0 gives -1 and index 7 gives -8, and a second ~ restores it. Item chips carry 1, so
    // the sign tells the two apart.
    v.topSearches.push_back({"ui/wiki/icons/boss",
                             in.mobName ? in.mobName(kWikiHomeMonster) : std::u32string(),
                             int32_t(kWikiHomeMonster), ~int32_t(i), {}});
  }
}

}  // namespace r6app
