// One server event's display texts: the kind table and its figures, the
// start line and time range against a zoneinfo model in four zones, and the
// two helpers the wiki's events page uses.
#include "ui/tables/calendar_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "tests/support/scoped_zone.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/apply_table.h"

namespace {

using Event = r6net::World::CalendarEvent;

// Sets just the kind and its four figures; tests that need a place, times or server texts fill
// those fields in afterwards. Figures left out are zeros, and several cases below rely on that to
// reach the wording without numbers.
Event Kind(uint8_t kind, std::array<int32_t, 4> values = {}) {
  Event e;
  e.eventIndex = kind;
  e.values = values;
  return e;
}

// Lookups with predictable answers: the bonus text is the name, a plus sign and the amount, so row
// 1 with amount 10 must end in "+10".
r6m::CalendarTextSources Sources() {
  r6m::CalendarTextSources s;
  s.bonus = [](const std::string& name, int32_t amount) {
    return r6m::DecodeUtf8(name) + U"+" + r6m::DecodeUtf8(std::to_string(amount));
  };
  // One vnum alone has a name. The empty answer for the others lets the 27002 case check that a
  // gift without a name falls back to the general welcome sentence, dropping its count of 3 as
  // well.
  s.itemName = [](uint32_t vnum) { return vnum == 27001 ? std::u32string(U"Poción") : U""; };
  return s;
}

// Starts with a blank because the cases append it straight after a full sentence. Kinds 2 and 16
// share it.
const std::u32string kLevels = U" Solo monstruos de hasta 20 niveles de diferencia.";

// Checks that each kind reads its figures from the right places in the array and drops them when
// they can't be used.
TEST(CalendarTexts, KindsTitlesFiguresAndDescriptions) {
  // Taken from the table and not written out here, so the expected titles follow whatever row 1 is
  // called.
  const std::u32string bonusName = r6m::DecodeUtf8(r6m::ApplyTable()[1].name);
  // The row count is the first index past the table's end. The case {rows, 5} uses it to check
  // that such an index gives the same general wording as row 0 or an amount of 0.
  const int32_t rows = int32_t(r6m::ApplyTable().size());
  struct Case {
    Event e;
    std::string picture;
    std::string colour;
    std::u32string title;
    std::u32string about;
  };
  // The position of a figure depends on the kind: 2 and 16 take their percentage from the fourth
  // value, 7 takes its levels from the first two, and 9 from the second and third, so its 99 must
  // not show up. Kind 25 lies past the table and has to read like kind 0. A count of 1 adds
  // nothing to a gift's name, while 3 adds "x3". A negative figure keeps its own sign after the
  // fixed plus, which gives "+-5 %".
  const Case cases[] = {
      {Kind(0), "bonus_event", "violet", U"Evento", U""},
      {Kind(25), "bonus_event", "violet", U"Evento", U""},
      {Kind(1, {1, 10}), "bonus_event", "violet", U"Bonificación: " + bonusName + U"+10",
       U"Todos los personajes del reino y canal del evento reciben " + bonusName + U"+10 mientras dura."},
      {Kind(1, {0, 10}), "bonus_event", "violet", U"Bonificación",
       U"Todos los personajes reciben una bonificación mientras dura el evento."},
      {Kind(1, {1, 0}), "bonus_event", "violet", U"Bonificación",
       U"Todos los personajes reciben una bonificación mientras dura el evento."},
      {Kind(1, {rows, 5}), "bonus_event", "violet", U"Bonificación",
       U"Todos los personajes reciben una bonificación mientras dura el evento."},
      {Kind(2, {0, 0, 0, 5}), "double_boss_loot_event", "red", U"Doble Loot de Jefes",
       U"Los jefes sueltan el doble de objetos (5 % por monstruo)." + kLevels},
      {Kind(2), "double_boss_loot_event", "red", U"Doble Loot de Jefes",
       U"Los jefes sueltan el doble de objetos." + kLevels},
      {Kind(5), "dungeon_cooldown_event", "azure", U"Enfriamiento de Mazmorras",
       U"Menos espera para volver a entrar a las mazmorras."},
      {Kind(7, {30, 90}), "king_event", "red", U"Guerra de Reinos (Lv 30 - Lv 90)", U""},
      {Kind(9, {99, 30, 90}), "blackjack_event", "azure", U"Torneo PVP (Lv 30 - Lv 90)", U""},
      {Kind(10), "whell_of_fortune_event", "azure", U"Rueda de la Fortuna", U""},
      {Kind(13, {50}), "exp_event", "violet", U"Evento de Experiencia: 50%",
       U"+50 % de experiencia al cazar monstruos."},
      {Kind(14, {-5}), "item_drop_event", "red", U"Evento Drop de Objetos: -5%",
       U"+-5 % de probabilidad de que los monstruos suelten objetos."},
      {Kind(15, {20}), "money_drop_event", "azure", U"Evento Drop de Quol: 20%",
       U"+20 % de quol al cazar monstruos."},
      {Kind(16, {0, 0, 0, 1}), "okey_event", "jade", U"Evento Cartas Okey",
       U"Los monstruos sueltan Cartas Okey coleccionables (1 % por monstruo). Júntalas y juega a "
       U"las Cartas Okey para ganar premios." + kLevels},
      {Kind(19), "begginer_event", "jade", U"Evento Principiante",
       U"Los personajes nuevos creados durante el evento reciben un regalo de bienvenida al entrar "
       U"por primera vez."},
      {Kind(19, {27001, 1}), "begginer_event", "jade", U"Evento Principiante: Poción",
       U"Los personajes nuevos creados durante el evento reciben Poción al entrar por primera vez."},
      {Kind(19, {27001, 3}), "begginer_event", "jade", U"Evento Principiante: Poción x3",
       U"Los personajes nuevos creados durante el evento reciben Poción x3 al entrar por primera vez."},
      {Kind(19, {27002, 3}), "begginer_event", "jade", U"Evento Principiante",
       U"Los personajes nuevos creados durante el evento reciben un regalo de bienvenida al entrar "
       U"por primera vez."},
  };
  for (const Case& c : cases) {
    // The cast matters for the trace: eventIndex is a uint8_t and would be printed as a character,
    // not as a number.
    SCOPED_TRACE(int(c.e.eventIndex));
    const r6m::CalendarEventEntry entry = r6m::CalendarEntry(c.e, Sources());
    EXPECT_EQ(entry.picture, "calendar/" + c.picture);
    EXPECT_EQ(entry.colour, c.colour);
    EXPECT_EQ(entry.title, c.title);
    EXPECT_EQ(entry.about, c.about);
  }
  // Every kind has a picture and a colour; the last one's text is long.
  for (int k = 0; k <= 20; ++k) {
    // Going through std::string compares the characters; two plain char pointers would be compared
    // by address. The loop reads index 20, so both tables need at least 21 entries.
    EXPECT_NE(std::string(r6m::kEventKinds[k].picture), "");
    EXPECT_NE(std::string(r6m::kEventColors[k]), "");
  }
  // Empty sources are enough here, since this kind's texts use neither a bonus nor an item name.
  const r6m::CalendarEventEntry christmas = r6m::CalendarEntry(Kind(20), {});
  EXPECT_EQ(christmas.title, U"Evento de Navidad");
  EXPECT_EQ(christmas.colour, "jade");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the text begins with these words.
  EXPECT_EQ(christmas.about.rfind(U"Nieva en el continente", 0), 0u);
  // No sources: the figures needing them are left out.
  EXPECT_EQ(r6m::CalendarEntry(Kind(1, {1, 10}), {}).title, U"Bonificación");
}

// The line joins a realm part and a channel part. Zero stands for all of them in both. An unknown
// realm such as 7 also reads as all realms, but a channel number is printed as it comes, even 99.
TEST(CalendarTexts, PlaceLineAndRunning) {
  struct Case {
    uint8_t empire;
    uint8_t channel;
    std::u32string line;
  };
  const Case cases[] = {
      {0, 0, U"Todos los Reinos · Todos los CH"},
      {2, 2, U"Derrin · Solo en CH 2"},
      {3, 0, U"Ortel · Todos los CH"},
      {7, 99, U"Todos los Reinos · Solo en CH 99"},
  };
  for (const Case& c : cases) {
    Event e = Kind(2);
    e.empireFlag = c.empire;
    e.channelFlag = c.channel;
    // One case alone is active, so the running flag is checked both set and unset.
    e.active = c.empire == 2;
    const r6m::CalendarEventEntry entry = r6m::CalendarEntry(e, {});
    EXPECT_EQ(entry.placeLine, c.line);
    EXPECT_EQ(entry.running, c.empire == 2);
  }
}

// The dates by the C library in each zone against zoneinfo.
TEST(CalendarTexts, StartLinesAndRangesFollowTheLocalZone) {
  // One event's times as the server gives them: instants in seconds, and its own texts, which
  // matter when an instant is 0 or out of range.
  struct Times {
    int64_t start, end;
    std::string startText, endText;
  };
  // Zones on both sides of UTC, so that one instant falls on different local dates: the base below
  // is 09:00 on the 24th in São Paulo, 13:00 in Madrid and already 01:00 on the 25th in Auckland.
  const std::vector<std::string> zones = {"UTC", "Europe/Madrid", "Pacific/Auckland",
                                          "America/Sao_Paulo"};
  // Local day boundaries move with the zone: each zone gets the same
  // instants, and also instants at its own midnights from the model.
  const int64_t base = 1'735'041'600;  // 2024-12-24 12:00 UTC
  // Cases given to each zone unchanged. The second end is two days and 59 minutes after its start,
  // so it can't pass for a single day anywhere.
  std::vector<Times> times = {
      {base, base + 7200, "", ""},                   // same day
      {base, base + 2 * 86400 + 3540, "", ""},       // several days
      {base, 0, "", ""},                             // no end
      {base, 0, "", "1970-01-01 10:00:00"},          // end text of the epoch
      {0, 0, "20:00", ""},                           // short server text, no end
      {0, 0, "20:00", "22:00"},                      // short texts: clock is the whole text
      {0, 0, "2024-12-24 20:00:00", "2024-12-26 23:59:00"},
      {0, base, "2024-12-24", ""},                   // a start text of ten characters
      {base, base - 10, "", ""},                     // an end before the start
      {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(), "x", "y"},
  };
  // Local midnights from the model; 00:00 to 00:00 is 86,400 s, and one minute more.
  std::string ask;
  // One line a zone, in the order of the list; the replies are read back in that same order.
  for (const std::string& z : zones) ask += z + "\t" + std::to_string(base) + "\n";
  // For each zone the script prints the midnight that begins the base's local day and the one
  // after it. It adds the day to the calendar date and only then converts to an instant, so the
  // second number is the true next midnight even where a clock change makes the day shorter or
  // longer than 24 hours.
  const r6test::ProcessResult mid = r6test::RunProcess(
      {"/usr/bin/python3", "-c",
       "import sys\nfrom datetime import datetime, timedelta\nfrom zoneinfo import ZoneInfo\n"
       "for l in sys.stdin:\n z,t=l.split()\n tz=ZoneInfo(z)\n d=datetime.fromtimestamp(int(t),tz)\n"
       " m=datetime(d.year,d.month,d.day,tzinfo=tz)\n n=m+timedelta(days=1)\n"
       " print(int(m.timestamp()), int(datetime(n.year,n.month,n.day,tzinfo=tz).timestamp()))\n"},
      ask);
  ASSERT_EQ(mid.exitCode, 0);
  std::istringstream mids(mid.out);
  std::vector<std::vector<Times>> perZone;
  for (size_t z = 0; z < zones.size(); ++z) {
    int64_t midnight = 0, next = 0;
    ASSERT_TRUE(mids >> midnight >> next);
    // A copy for each zone, so one zone's midnights don't end up among the cases of another.
    std::vector<Times> t = times;
    t.push_back({midnight, next, "", ""});
    t.push_back({midnight, next + 60, "", ""});
    t.push_back({midnight + 3600, next, "", ""});  // ends at midnight: a different day
    perZone.push_back(t);
  }
  std::string lines;
  for (size_t z = 0; z < zones.size(); ++z) {
    for (const Times& t : perZone[z]) {
      // Fields are split by tabs because the server texts themselves contain blanks, as in
      // "2024-12-24 20:00:00". Empty texts still keep their place between the tabs.
      lines += zones[z] + "\t" + std::to_string(t.start) + "\t" + std::to_string(t.end) + "\t" +
               t.startText + "\t" + t.endText + "\n";
    }
  }
  // The model has no year range: the far times stand out of its input.
  std::string modelInput;
  std::istringstream all(lines);
  for (std::string l; std::getline(all, l);) {
    // Drops a line when the largest 64-bit number appears in it. The comparison loop has to skip
    // exactly the same cases, or each later answer would be held against the wrong event.
    if (l.find(std::to_string(std::numeric_limits<int64_t>::max())) == std::string::npos) modelInput += l + "\n";
  }
  const r6test::ProcessResult py = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/calendar_texts_oracle.py", {}, modelInput);
  ASSERT_EQ(py.exitCode, 0) << "the Python model failed (is /usr/bin/python3 there?)";
  std::istringstream answers(py.out);
  r6test::ScopedZone zone("UTC");
  for (size_t z = 0; z < zones.size(); ++z) {
    // CalendarEntry takes no zone argument, so the process's own zone must be switched before this
    // zone's entries are built.
    zone.Set(zones[z]);
    for (const Times& t : perZone[z]) {
      SCOPED_TRACE(zones[z] + " " + std::to_string(t.start) + " " + std::to_string(t.end));
      Event e = Kind(3);
      e.startTime = t.start;
      e.endTime = t.end;
      e.startText = t.startText;
      e.endText = t.endText;
      const r6m::CalendarEventEntry entry = r6m::CalendarEntry(e, {});
      if (t.start == std::numeric_limits<int64_t>::max()) {
        // Past the zone functions' range: the server's texts stand in.
        EXPECT_EQ(entry.startLine, U"Desde las: x  Hasta: y");
        // Leaves before an answer is read, because the model was never asked about this case.
        continue;
      }
      std::string answer;
      ASSERT_TRUE(std::getline(answers, answer));
      // The model's line holds the start line, a tab, then the time range.
      const size_t tab = answer.find('\t');
      EXPECT_EQ(entry.startLine, r6m::DecodeUtf8(answer.substr(0, tab)));
      EXPECT_EQ(entry.timeText, r6m::DecodeUtf8(answer.substr(tab + 1)));
    }
  }
}

// Literal expectations that need no Python. From midnight, exactly 86,400 seconds drops the dates
// from the range and gives "00:00–00:00", while the start line keeps both dates. One minute more,
// 86,460, brings the dates back into the range. An end of 0 switches the start line to its
// "Empieza en" form. The last case runs from 14 hours (50,400 s) to 16 hours (57,600 s) after
// midnight, so neither text needs a date.
TEST(CalendarTexts, KnownRanges) {
  r6test::ScopedZone zone("Europe/Madrid");
  struct Case {
    int64_t start, end;
    std::u32string startLine, timeText;
  };
  // 2024-12-24 20:00 and 2024-12-26 23:59 in Madrid (UTC+1); 2025-03-01 00:00.
  const Case cases[] = {
      {1'735'066'800, 1'735'253'940, U"Desde las: 24/12 20:00  Hasta: 26/12 23:59",
       U"24/12 20:00–26/12 23:59"},
      {1'735'066'800, 0, U"Empieza en: 20:00", U"20:00"},
      {1'740'783'600, 1'740'783'600 + 86400, U"Desde las: 01/03 00:00  Hasta: 02/03 00:00",
       U"00:00–00:00"},
      {1'740'783'600, 1'740'783'600 + 86460, U"Desde las: 01/03 00:00  Hasta: 02/03 00:01",
       U"01/03 00:00–02/03 00:01"},
      {1'740'783'600 + 50400, 1'740'783'600 + 57600, U"Desde las: 14:00  Hasta: 16:00",
       U"14:00–16:00"},
  };
  for (const Case& c : cases) {
    Event e = Kind(2);
    e.startTime = c.start;
    e.endTime = c.end;
    const r6m::CalendarEventEntry entry = r6m::CalendarEntry(e, {});
    EXPECT_EQ(entry.startLine, c.startLine);
    EXPECT_EQ(entry.timeText, c.timeText);
  }
}

// Arguments are put in one after another, each replacing the first "{}" of the text as it stands
// by then. With "{}: {}" and the arguments "{}", "b", "c", the text goes from "{}: {}" to "b: {}"
// and then to "b: c". Arguments left over are ignored, and braces with something between them are
// no placeholder.
TEST(CalendarTexts, TrfAndLowerDay) {
  EXPECT_EQ(r6m::Trf(U"El {} no hay eventos.", {U"martes 6"}), U"El martes 6 no hay eventos.");
  EXPECT_EQ(r6m::Trf(U"El {} no hay eventos.", {U"martes 6", U"extra"}), U"El martes 6 no hay eventos.");
  EXPECT_EQ(r6m::Trf(U"{x} {}", {U"a"}), U"{x} a");
  // An argument's own "{}" takes the next argument.
  EXPECT_EQ(r6m::Trf(U"{}: {}", {U"{}", U"b", U"c"}), U"b: c");
  EXPECT_EQ(r6m::Trf(U"none", {U"a"}), U"none");

  struct Case {
    std::u32string text;
    std::string language;
    std::u32string lowered;
  };
  // Whether a day's name is lowered depends on the language: English keeps its capital, while an
  // empty language behaves like Spanish here. Polish and Romanian initials outside ASCII are
  // covered, yet "Ä" stays as it is, so this is not a general Unicode lowering.
  const Case cases[] = {
      {U"Martes", "", U"martes"},     {U"Martes", "es", U"martes"}, {U"Środa", "pl", U"środa"},
      {U"Șambătă", "ro", U"șambătă"}, {U"Monday", "en", U"Monday"}, {U"", "es", U""},
      {U"Ärger", "es", U"Ärger"},     {U"Quarta", "pt", U"quarta"},
  };
  for (const Case& c : cases) EXPECT_EQ(r6m::LowerDay(c.text, c.language), c.lowered);
}

}  // namespace
