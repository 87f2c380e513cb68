#pragma once
// The display texts of one server event, shared by the calendar window, the
// wiki pages and the event banner. Rebuilt on every call; dates follow the
// device's local zone. Main thread only (the translation table is).
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "net/world.h"

namespace r6m {

// One event as every event view shows it.
struct CalendarEventEntry {
  std::string picture;  // "calendar/" + the kind's picture
  std::u32string title;  // translated kind title with the event's figures
  std::u32string startLine;
  std::u32string placeLine;  // kingdom · channels
  std::u32string about;
  bool running = false;
  std::string colour;  // "violet", "red", "jade" or "azure"
  std::u32string timeText;  // short range, e.g. 14:00–16:00
};

struct CalendarKind {
  const char* picture;
  const char32_t* title;  // Spanish, translated when shown
};
// Indexed by the kind: eventIndex 1 to 20, anything else 0.
extern const CalendarKind kEventKinds[21];
extern const char* const kEventColors[21];
// Indexed by the empire flag below 4, else 0. Its first row differs in case
// from the server texts' kingdom table, so the two stay apart.
extern const char32_t* const kCalendarKingdoms[4];

int32_t CalendarKindOf(const r6net::World::CalendarEvent& e);

// What the texts read beyond the event; an unset source gives nothing.
struct CalendarTextSources {
  // The bonus's text with its amount (the bonus table's "APPLY_" name).
  std::function<std::u32string(const std::string& bonusName, int32_t amount)> bonus;
  std::function<std::u32string(uint32_t vnum)> itemName;
};

CalendarEventEntry CalendarEntry(const r6net::World::CalendarEvent& e,
                                 const CalendarTextSources& sources);
// Kind 1's bonus text, else empty.
std::u32string EventBonus(const r6net::World::CalendarEvent& e, const CalendarTextSources& sources);
// Kind 19's welcome gift, else empty.
std::u32string EventGift(const r6net::World::CalendarEvent& e, const CalendarTextSources& sources);
std::u32string EventAbout(const r6net::World::CalendarEvent& e, const CalendarTextSources& sources);

// `translated` with each argument put into the first "{}" left, searching
// from the start each time; surplus arguments are dropped.
std::u32string Trf(std::u32string translated, const std::vector<std::u32string>& args);
// A day name with its first letter lower-cased where `language` writes day
// names so inside a sentence (empty, "es", "pt", "pl", "ro").
std::u32string LowerDay(std::u32string text, const std::string& language);

// The local "%Y-%m-%d %H:%M:%S" of a Unix time; false beyond the zone
// functions' range.
bool CalendarDateText(int64_t unixSeconds, std::string& out);
// The local date and time of a Unix time; false when the zone functions
// cannot place it (server times run to the ends of int64).
bool LocalTimeOf(int64_t unixSeconds, std::tm& parts);
// The inputs a kept calendar text depends on besides its event: the local
// zone (as tzset last set it) and the interface language.
struct CalendarTextKey {
  std::string zone;
  uint64_t language = 0;
  bool bonus = false;
  bool itemName = false;
  bool operator==(const CalendarTextKey&) const = default;
};
CalendarTextKey CalendarTextKeyOf(const CalendarTextSources& sources);
// a - b, held at the ends of int64.
int64_t SaturatedMinus(int64_t a, int64_t b);
// Every `key` replaced left to right; the search goes on after the inserted
// value, so a value holding the key is left alone.
std::u32string ReplaceAll(std::u32string text, const std::u32string& key, const std::u32string& value);

}  // namespace r6m
