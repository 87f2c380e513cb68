/*
 * Turns a server calendar event into the texts, picture and colour that the calendar shows.
 * CalendarEntry does the whole job: CalendarKindOf limits the event's index to a row of the tables
 * here, EventBonus and EventGift add what the title needs, CalendarDateText writes the times, and
 * EventAbout writes the description. The meaning of the event's `values` depends on its kind.
 * Sentences go through AppText with marks such as "{C}" still in them and are filled in
 * afterwards. CalendarTextKeyOf gathers the outside state these texts depend on, so that a change
 * in it can be noticed.
 */
#include "ui/tables/calendar_texts.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>

#include "ui/kit/c_numbers.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/kit/translation_epoch.h"
#include "ui/tables/apply_table.h"

namespace r6m {

// The picture names are the game data's file names as they stand.
const CalendarKind kEventKinds[21] = {
    {"bonus_event", U"Evento"},
    {"bonus_event", U"Bonificación"},
    {"double_boss_loot_event", U"Doble Loot de Jefes"},
    {"double_sarnu_loot_event", U"Doble Loot de Sarnues"},
    {"double_mission_book_event", U"Drop de Libros de misiones"},
    {"dungeon_cooldown_event", U"Enfriamiento de Mazmorras"},
    {"dungeon_ticket_loot_event", U"Drop de Pase de Mazmorras"},
    {"king_event", U"Guerra de Reinos"},
    {"moonlight_event", U"Cajas Luz de Luna"},
    {"blackjack_event", U"Torneo PVP"},
    {"whell_of_fortune_event", U"Rueda de la Fortuna"},
    {"moonlight_event", U"Evento de Halloween"},
    {"npc_search", U"Búsqueda de NPC"},
    {"exp_event", U"Evento de Experiencia"},
    {"item_drop_event", U"Evento Drop de Objetos"},
    {"money_drop_event", U"Evento Drop de Quol"},
    {"okey_event", U"Evento Cartas Okey"},
    {"king_event", U"Evento Atrapa Al Rey"},
    {"keys_event", U"Evento de llaves"},
    {"begginer_event", U"Evento Principiante"},
    {"christmas_event", U"Evento de Navidad"},
};

// Runs parallel to kEventKinds: both are indexed by the same kind, so a kind added to one needs
// its entry at the same place in the other.
const char* const kEventColors[21] = {"violet", "violet", "red",    "red",   "jade",  "azure", "red",
                                 "red",    "violet", "azure",  "azure", "violet", "azure", "violet",
                                 "red",    "azure",  "jade",   "jade",  "jade",  "jade",  "jade"};

// Indexed by the event's empireFlag; entry 0 also serves for flags past 3.
const char32_t* const kCalendarKingdoms[4] = {U"Todos los Reinos", U"Valkosa", U"Derrin", U"Ortel"};

namespace {

// The drop kinds' sentences; "{C}" takes the chance note.
const char32_t* DropText(int32_t kind) {
  // A null result tells EventAbout that the kind is not a drop event and has its text elsewhere,
  // if any.
  switch (kind) {
    case 2: return U"Los jefes sueltan el doble de objetos{C}.";
    case 3: return U"Las piedras Sarnu sueltan el doble de objetos{C}.";
    case 4: return U"Los monstruos pueden soltar Cofres de Libros de Misiones{C}.";
    case 6: return U"Los pases de mazmorra que sueltan los monstruos salen dobles{C}.";
    case 8: return U"Los monstruos pueden soltar Fragmentos de Caja Luz de Luna{C}.";
    case 16:
      return U"Los monstruos sueltan Cartas Okey coleccionables{C}. Júntalas y juega a las Cartas "
             U"Okey para ganar premios.";
    case 17:
      return U"Los monstruos sueltan cartas de Atrapa al Rey{C}. Úsalas en el juego Atrapa al Rey.";
    case 18: return U"Los monstruos pueden soltar Cofres con Llaves{C}.";
    default: return nullptr;
  }
}

// Cuts "HH:MM" out of "YYYY-MM-DD HH:MM:SS": "1970-01-02 18:30:00" gives "18:30". A text under 16
// characters comes back whole.
std::string Clock(const std::string& x) { return x.size() >= 16 ? x.substr(11, 5) : x; }

// Day before month, with a trailing blank so that a clock can follow directly: "1970-01-02" gives
// "02/01 ". A text too short for a date gives nothing.
std::string DayMonth(const std::string& x) {
  if (x.size() < 10) return {};
  return x.substr(8, 2) + "/" + x.substr(5, 2) + " ";
}

std::u32string U(const std::string& bytes) { return DecodeUtf8(bytes); }

}  // namespace

// An index outside 1 to 20 becomes 0, the general event, so the result can index the 21-entry
// tables unchecked.
int32_t CalendarKindOf(const r6net::World::CalendarEvent& e) {
  return e.eventIndex >= 1 && e.eventIndex <= 20 ? int32_t(e.eventIndex) : 0;
}

// `key` must not be empty: an empty one is found at every position and the loop would not end.
std::u32string ReplaceAll(std::u32string text, const std::u32string& key, const std::u32string& value) {
  size_t at = 0;
  while ((at = text.find(key, at)) != std::u32string::npos) {
    text.replace(at, key.size(), value);
    // Steps past the inserted value, so a value that itself contains the key is not replaced
    // again.
    at += value.size();
  }
  return text;
}

bool LocalTimeOf(int64_t unixSeconds, std::tm& parts) {
  // Where time_t is narrower than 64 bits, the cast below would turn a far time into a different
  // one, so such a time is refused.
  if (unixSeconds < int64_t(std::numeric_limits<time_t>::min()) ||
      unixSeconds > int64_t(std::numeric_limits<time_t>::max())) {
    return false;
  }
  const time_t t = time_t(unixSeconds);
  return localtime_r(&t, &parts) != nullptr;
}

// Equal keys mean the same zone, language and available sources. The event itself is not part of
// the key.
CalendarTextKey CalendarTextKeyOf(const CalendarTextSources& sources) {
  CalendarTextKey key;
  // The names tzset chose and the TZ it read; a new zone changes one of them.
  const char* tz = std::getenv("TZ");
  key.zone = tz ? tz : "";
  // The line breaks keep neighbouring parts from running together into the same text for two
  // different zones.
  key.zone += '\n';
  key.zone += tzname[0] ? tzname[0] : "";
  key.zone += '\n';
  key.zone += tzname[1] ? tzname[1] : "";
  key.zone += '\n' + std::to_string(timezone) + ' ' + std::to_string(daylight);
  key.language = AppLanguageEpoch();
  // Records only whether the callback is set; exchanging one set callback for another leaves the
  // key as it was.
  key.bonus = bool(sources.bonus);
  key.itemName = bool(sources.itemName);
  return key;
}

int64_t SaturatedMinus(int64_t a, int64_t b) {
  // Tests against a shifted limit because a - b itself might overflow. For b = -1, max + b is max
  // - 1, so only a = max saturates.
  if (b < 0 && a > std::numeric_limits<int64_t>::max() + b) return std::numeric_limits<int64_t>::max();
  if (b > 0 && a < std::numeric_limits<int64_t>::min() + b) return std::numeric_limits<int64_t>::min();
  return a - b;
}

// Leaves `out` untouched when it returns false. In UTC, 0 seconds gives "1970-01-01 00:00:00".
bool CalendarDateText(int64_t unixSeconds, std::string& out) {
  std::tm parts{};
  if (!LocalTimeOf(unixSeconds, parts)) return false;
  // As strftime's "%Y-%m-%d %H:%M:%S" writes it, without its zone reread per call.
  const auto two = [](int v, char* at) {
    at[0] = char('0' + v / 10 % 10);
    at[1] = char('0' + v % 10);
  };
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%d", parts.tm_year + 1900);
  // Bounds the writes below: at most 11 characters of year, one dash and 14 more make 26 of the
  // buffer's 32.
  if (n < 1 || n > 11) return false;
  char* at = buffer + n;
  *at++ = '-';
  // tm_mon counts from 0, so January needs the 1 added.
  two(parts.tm_mon + 1, at);
  at[2] = '-';
  two(parts.tm_mday, at + 3);
  at[5] = ' ';
  two(parts.tm_hour, at + 6);
  at[8] = ':';
  two(parts.tm_min, at + 9);
  at[11] = ':';
  two(parts.tm_sec, at + 12);
  // `at` stands just after the year's dash, and "MM-DD HH:MM:SS" is 14 characters long.
  out.assign(buffer, size_t(at + 14 - buffer));
  return true;
}

std::u32string EventBonus(const r6net::World::CalendarEvent& e, const CalendarTextSources& sources) {
  if (CalendarKindOf(e) != 1) return {};
  const std::vector<BonusKind>& table = ApplyTable();
  // values[0] is the bonus kind and values[1] its amount. Kind 0 is APPLY_NONE, and the size check
  // keeps a number from the server inside the table. {1, 500} asks for "APPLY_MAX_HP" with 500.
  if (e.values[0] <= 0 || size_t(e.values[0]) >= table.size() || e.values[1] == 0) return {};
  if (!sources.bonus) return {};
  return sources.bonus(table[size_t(e.values[0])].name, e.values[1]);
}

std::u32string EventGift(const r6net::World::CalendarEvent& e, const CalendarTextSources& sources) {
  // values[0] is the item's number and values[1] how many are given. Empty when the item has no
  // name, which lets the callers use other wording.
  if (CalendarKindOf(e) != 19 || e.values[0] < 1 || !sources.itemName) return {};
  std::u32string name = sources.itemName(uint32_t(e.values[0]));
  if (name.empty()) return {};
  // A count of 1 or less shows the name alone; 3 adds " x3".
  if (e.values[1] >= 2) name += U" x" + NumberText(int64_t(e.values[1]));
  return name;
}

std::u32string EventAbout(const r6net::World::CalendarEvent& e, const CalendarTextSources& sources) {
  const int32_t kind = CalendarKindOf(e);
  // Drop kinds share one pattern, a sentence with an optional chance and then the level note, so
  // they are handled before the switch.
  if (const char32_t* drop = DropText(kind)) {
    std::u32string chance;
    // Below 1 the chance stays empty and "{C}" vanishes from the sentence. The blank is part of
    // the chance, so none is left before the full stop.
    if (e.values[3] >= 1) {
      chance = U" " + ReplaceAll(AppText(U"({P} % por monstruo)"), U"{P}", NumberText(int64_t(e.values[3])));
    }
    return ReplaceAll(AppText(drop), U"{C}", chance) + U" " +
           AppText(U"Solo monstruos de hasta 20 niveles de diferencia.");
  }
  // Kinds 13 to 15 keep their percentage in values[0].
  const std::u32string figure = NumberText(int64_t(e.values[0]));
  switch (kind) {
    case 1: {
      const std::u32string bonus = EventBonus(e, sources);
      if (bonus.empty()) return AppText(U"Todos los personajes reciben una bonificación mientras dura el evento.");
      return ReplaceAll(
          AppText(U"Todos los personajes del reino y canal del evento reciben {B} mientras dura."),
          U"{B}", bonus);
    }
    case 5: return AppText(U"Menos espera para volver a entrar a las mazmorras.");
    case 13:
      return ReplaceAll(AppText(U"+{V} % de experiencia al cazar monstruos."), U"{V}", figure);
    case 14:
      return ReplaceAll(AppText(U"+{V} % de probabilidad de que los monstruos suelten objetos."),
                        U"{V}", figure);
    case 15: return ReplaceAll(AppText(U"+{V} % de quol al cazar monstruos."), U"{V}", figure);
    case 19: {
      std::u32string gift = EventGift(e, sources);
      if (gift.empty()) gift = AppText(U"un regalo de bienvenida");
      return ReplaceAll(
          AppText(U"Los personajes nuevos creados durante el evento reciben {G} al entrar por "
                  U"primera vez."),
          U"{G}", gift);
    }
    case 20:
      return AppText(
          U"Nieva en el continente y suena la música de Navidad en las primeras aldeas. Los "
          U"monstruos de tu nivel sueltan calcetines: cuélgalos en el Árbol de Navidad del Monte "
          U"Telun y recibe un regalo. Papá Noel recorre el continente: quien lo encuentre puede "
          U"comprarle.");
    // Kinds 0, 7 and 9 to 12 have no description.
    default: return {};
  }
}

CalendarEventEntry CalendarEntry(const r6net::World::CalendarEvent& e,
                                 const CalendarTextSources& sources) {
  const int32_t kind = CalendarKindOf(e);
  CalendarEventEntry out;
  out.picture = std::string("calendar/") + kEventKinds[kind].picture;
  out.title = AppText(kEventKinds[kind].title);

  const auto number = [](int64_t n) { return NumberText(n); };
  // The title's suffix depends on the kind, and at most one is added: a percentage, a bonus, a
  // gift or a level range. A bonus or gift that cannot be named leaves the plain title.
  if (kind >= 13 && kind <= 15) {
    out.title += U": " + number(e.values[0]) + U"%";
  } else if (std::u32string b = EventBonus(e, sources); kind == 1 && !b.empty()) {
    out.title += U": " + b;
  } else if (std::u32string g = EventGift(e, sources); kind == 19 && !g.empty()) {
    out.title += U": " + g;
  } else if (kind == 7 || kind == 9) {
    // The level range sits in values[0] and [1] for kind 7, but one place later, in [1] and [2],
    // for kind 9.
    const int32_t low = kind == 7 ? e.values[0] : e.values[1];
    const int32_t high = kind == 7 ? e.values[1] : e.values[2];
    out.title += U" (Lv " + number(low) + U" - Lv " + number(high) + U")";
  }

  // A time the zone functions cannot place counts as none: the server's text stands.
  std::string s, t;
  if (e.startTime <= 0 || !CalendarDateText(e.startTime, s)) s = e.startText;
  if (e.endTime <= 0 || !CalendarDateText(e.endTime, t)) t = e.endText;
  // A date text of "1970-01-01" is the zero time written out, so it counts as no end, like an
  // empty text.
  const bool noEnd = t.empty() || (t.size() >= 10 && t.compare(0, 10, "1970-01-01") == 0);
  // Compares the "YYYY-MM-DD" part; substr accepts shorter texts, even empty ones.
  const bool sameDay = s.substr(0, 10) == t.substr(0, 10);
  const std::string cs = Clock(s), ce = Clock(t);

  if (noEnd) {
    out.startLine = AppText(U"Empieza en:") + U" " + U(cs);
    out.timeText = U(cs);
  } else {
    // Dates appear only when the event spans two days, for example "02/01 18:00" and "03/01
    // 02:00"; on one day the clocks are enough.
    out.startLine = AppText(U"Desde las:") + U" " + U((sameDay ? "" : DayMonth(s)) + cs) + U"  " +
                    AppText(U"Hasta:") + U" " + U((sameDay ? "" : DayMonth(t)) + ce);
    // Starts are kept non-negative, so the difference cannot overflow.
    if (sameDay || (cs == "00:00" && e.endTime - e.startTime < 86401)) {
      // Besides a single day, this takes an event from midnight lasting up to 86400 seconds, one
      // full day, although its end falls on the next date.
      out.timeText = U(cs) + U"–" + U(ce);
    } else {
      out.timeText = U(DayMonth(s) + cs) + U"–" + U(DayMonth(t) + ce);
    }
  }

  const std::u32string channels =
      e.channelFlag != 0 ? AppText(U"Solo en CH") + U" " + number(e.channelFlag) : AppText(U"Todos los CH");
  out.placeLine = AppText(kCalendarKingdoms[e.empireFlag < 4 ? e.empireFlag : 0]) + U" · " + channels;
  out.running = e.active;
  out.about = EventAbout(e, sources);
  out.colour = kEventColors[kind];
  return out;
}

// Fills each "{}" in turn: "{} de {}" with "3" and "mayo" gives "3 de mayo". Arguments left over
// are dropped, and marks left over stay in the text.
std::u32string Trf(std::u32string translated, const std::vector<std::u32string>& args) {
  for (const std::u32string& arg : args) {
    const size_t at = translated.find(U"{}");
    if (at == std::u32string::npos) break;
    translated.replace(at, 2, arg);
  }
  return translated;
}

// Lowers only the first letter, and only for the listed languages: "Lunes" becomes "lunes" for
// "es", while "Monday" stays for "en". An empty language counts as listed.
std::u32string LowerDay(std::u32string text, const std::string& language) {
  static const std::set<std::string> kLanguages = {"", "es", "pt", "pl", "ro"};
  // Each capital must stand at the same index as its small letter in kSmall, so letters are added
  // to both strings together.
  static const std::u32string kCapitals = U"ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÓÚŚŻŹĆŁŃȘȚÂÎĂ";
  static const std::u32string kSmall = U"abcdefghijklmnopqrstuvwxyzáéíóúśżźćłńșțâîă";
  if (text.empty() || !kLanguages.count(language)) return text;
  const size_t at = kCapitals.find(text[0]);
  if (at != std::u32string::npos) text[0] = kSmall[at];
  return text;
}

}  // namespace r6m
