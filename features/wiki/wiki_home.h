#pragma once
// The wiki home page's filler: the six topic tiles with today's events and
// the most-searched items and monster.
#include <cstdint>
#include <string>
#include <vector>

#include "net/world.h"

namespace r6app {

// Today in the device's local time at Unix time `now`: its midnight and its
// day of the month. False when the time does not convert.
struct WikiLocalDay {
  int64_t midnight = 0;
  int32_t monthDay = 0;
};
bool WikiLocalDayOf(int64_t now, WikiLocalDay& day);

// Whether `e` overlaps `day`: a timed event by its start and end (an end
// before its start counting as start + 1 s), one without a start by its day
// of the month.
bool WikiEventIsToday(const r6net::World::CalendarEvent& e, const WikiLocalDay& day);

// The five items and the monster of the most-searched band.
inline constexpr uint32_t kWikiHomeItems[] = {25040, 71084, 71085, 50513, 71032};
inline constexpr uint32_t kWikiHomeMonster = 1093;

}  // namespace r6app
