// The calendar's desktop look rendered by llvmpipe over generated classic
// art, compared with a reviewed image (golden/).
#include <gtest/gtest.h>

#include <string>

#include "features/atlas/calendar.h"
#include "tests/ui/kit/golden_fixture.h"
#include "tests/ui/kit/widget_art.h"

namespace calendar_golden_test {

// Fills a CalendarView by hand, draws it with DrawCalendar and compares the rendered frame with a
// stored picture, for three looks. The fixture holds the canvas size and the generated art, keyed
// by path; Art adds flat sprites to it, and a derived fixture enlarges the canvas for the kit
// look. Each test prepares its art before Create, then fills the view, draws, and passes Render's
// result to Compare. No UpdateCalendar runs here, so the tests set linked fields themselves, such
// as a chosen day and its list of events.
class CalendarGolden : public r6test::GoldenTest {
 protected:
  CalendarGolden() {
    width = 620;
    height = 390;
  }

  // The classic art with flat calendar sprites; the desktop board only when asked.
  void Art(bool board) {
    r6test::AddClassicArt(files);
    // Read after AddClassicArt, since the calendar's lines are appended to the sheet already
    // there; the joined text replaces the old sheet below.
    std::string sheet(files["ui/pc/sprites.txt"].begin(), files["ui/pc/sprites.txt"].end());
    const struct {
      const char* name;
      uint32_t colour;
    } art[] = {{"game/event_calendar/board", 0x404040FF}, {"calendar/today_bg", 0x806020FF},
               {"calendar/black_bg", 0x181818FF},         {"calendar/blue_bg", 0x203860FF},
               {"calendar/fish", 0x30A0C0FF},             {"calendar/boss", 0xC04040FF},
               {"public/large_button_01", 0x40604AFF},    {"public/large_button_03", 0xA0C060FF},
               {"public/middle_button_01", 0x40604AFF}};
    for (const auto& a : art) {
      if (!board && std::string(a.name) == "game/event_calendar/board") continue;
      // The part after the last slash names the picture: "calendar/fish" becomes "cal/fish.png",
      // stored under "ui/" and listed in the sheet as "calendar/fish cal/fish.png 0 0 16 16 16
      // 16". Two names with the same last part would overwrite each other's picture.
      const std::string file = "cal/" + std::string(a.name).substr(std::string(a.name).rfind('/') + 1) + ".png";
      files["ui/" + file] = r6test::Framed(16, 16, 2, 0xE0D0B0FF, a.colour).Png();
      sheet += std::string(a.name) + " " + file + " 0 0 16 16 " +
               (std::string(a.name).starts_with("public/") ? "80 20" : "16 16") + "\n";
    }
    files["ui/pc/sprites.txt"] = r6test::Text(sheet);
    files["ui/hud/events/mg_cards.png"] = r6test::Framed(8, 8, 1, 0xFFFFFFFF, 0x2060C0FF).Png();
    files["ui/hud/events/mg_king.png"] = r6test::Framed(8, 8, 1, 0xFFFFFFFF, 0xC0A020FF).Png();
  }
};

TEST_F(CalendarGolden, ListMonthAndBothPopups) {
  Art(true);
  Create();
  hud.uiScale = 1;
  // A global, not a member of the fixture, so each test here sets the value it needs instead of
  // relying on what an earlier test left.
  r6m::gDesktopPoint = 1;

  r6app::CalendarView v;
  v.open = 1;
  v.firstWeekday = 6;
  v.daysInMonth = 31;
  v.daysInPreviousMonth = 30;
  v.today = 9;
  v.dayEvents.resize(31);
  const auto event = [](const char* picture, const char32_t* title, const char32_t* time) {
    r6app::CalendarView::Event e;
    e.picture = picture;
    e.title = title;
    e.timeText = time;
    return e;
  };
  const r6app::CalendarView::Event fish = event("calendar/fish", U"Pesca", U"10:00");
  const r6app::CalendarView::Event boss = event("calendar/boss", U"Jefe", U"21:00");
  v.dayEvents[3] = {fish};
  // The lists are indexed from 0 and days count from 1, so index 14 is the 15th, the day selected
  // below.
  v.dayEvents[14] = {fish, boss, fish};
  v.todayHeading = U"Martes 9 de mayo";
  v.monthNumber = U"Mayo";
  r6app::CalendarView::Row row{"violet", "calendar/fish", U"Torneo de pesca", U"45 min", true,
                               U"Todos los días", U"CH1 CH2", U"Pesca en el lago y gana premios."};
  v.activeRows = {row, row, row, row, row, row, row};
  // The copies start out equal; changing the second gives one row that does not end soon, and a
  // title too long for its row, beside the ordinary ones.
  v.activeRows[1].endsSoon = false;
  v.activeRows[1].title = U"Un título demasiado largo para caber en su fila";
  v.scroll = 0;
  v.selectedRow = 2;
  v.selectedDay = 15;
  v.selectedDayHeading = U"Lunes 15 de mayo";
  v.selectedDayEvents = v.dayEvents[14];
  r6app::CalendarButtons b;
  r6app::DrawCalendar(hud, 0, shaders, width, height, v, b);
  EXPECT_GT(b.window.w, 0);
  Compare("calendar_desktop", Render());
}

// The classic look: a 31-day month from a Sunday (six weeks), pictures on
// event days, the running tint, the focus day's side panel with a wrapped
// description and its scroll bar.
TEST_F(CalendarGolden, ClassicMonthAndSidePanel) {
  Art(false);
  Create();
  hud.uiScale = 1;
  r6m::gDesktopPoint = 0;
  r6app::CalendarView v;
  v.open = true;
  v.title = U"Mayo 2025";
  // Weekdays count from Monday as 0, so 6 is a Sunday: 6 blank cells and 31 days make 37, two more
  // than five weeks hold.
  v.firstWeekday = 6;
  v.daysInMonth = 31;
  v.today = 9;
  v.focusDay = 15;
  v.dayEvents.resize(31);
  r6app::CalendarView::Event fish;
  fish.picture = "calendar/fish";
  fish.title = U"Torneo de pesca";
  fish.startLine = U"Desde las: 10:00  Hasta: 12:00";
  fish.placeLine = U"Derrin · Solo en CH 2";
  fish.about = U"Pesca en el lago y gana premios. Los mejores pescadores del reino reciben un cofre.";
  // Copied from fish, so the start line and description stay equal; clearing the place line
  // further down gives an entry without one.
  r6app::CalendarView::Event boss = fish;
  boss.picture = "calendar/boss";
  boss.title = U"Doble Loot de Jefes";
  boss.running = true;
  boss.placeLine.clear();
  v.dayEvents[3] = {fish};
  v.dayEvents[14] = {boss, fish, fish};
  // Index 9 is the 10th: a running event on a day that is neither today (9) nor the focus day
  // (15).
  v.dayEvents[9] = {boss};
  r6app::CalendarButtons b;
  r6app::DrawCalendar(hud, 0, shaders, width, height, v, b);
  EXPECT_NEAR(b.window.h, 356, 1e-3f);
  EXPECT_GT(b.scrollUp.w, 0);
  Compare("calendar_classic", Render());
}

// The kit look over flat kit pictures: four rows and the thumb of five, the
// board with a "+2" badge, the selected row's and the selected day's pop-overs.
class CalendarKitGolden : public CalendarGolden {
 protected:
  // Runs after the base constructor, so these sizes replace its 620 by 390.
  CalendarKitGolden() {
    width = 820;
    height = 402;
  }
};

TEST_F(CalendarKitGolden, KitListBoardAndPopOvers) {
  Art(false);
  const struct {
    const char* name;
    uint32_t colour;
  } kit[] = {{"win_panel", 0x2A2018FF},          {"win_title_bar", 0x5A3A20FF},
             {"win_close", 0xA03030FF},          {"win_title_ornament", 0xC0A040FF},
             {"win_panel_thin", 0x1A1410FF},     {"win_value_plate", 0x3A3028FF},
             {"win_button", 0x60482AFF},         {"win_tab", 0x2E2620FF},
             {"win_tab_active", 0x6A5030FF},     {"events/evt_row", 0x302820FF},
             {"events/evt_icon_hourglass", 0xE0C060FF}, {"win_scroll_track", 0x101010FF},
             {"win_scroll_thumb", 0xB09060FF},   {"win_page_next", 0xD0B070FF},
             {"char_section_header", 0x4A3420FF}, {"events/cal_cell", 0x283850FF},
             {"events/cal_cell_empty", 0x202020FF}, {"events/cal_cell_today", 0x806020FF},
             {"events/cal_cell_selected", 0x507040FF}, {"events/cal_more", 0xC04040FF},
             {"events/mg_cards", 0x2060C0FF},    {"events/mg_king", 0xC0A020FF},
             {"events/cal_popover", 0x141018FF}, {"events/cal_popover_pointer", 0x141018FF},
             {"win_separator", 0x806040FF},      {"events/kinds/fish", 0x30A0C0FF}};
  for (const auto& k : kit) {
    // Names may hold a folder: "events/cal_cell" becomes "ui/hud/events/cal_cell.png". The two
    // mini-game pictures written by Art have the same paths and are replaced here by 16 by 16
    // ones.
    files["ui/hud/" + std::string(k.name) + ".png"] = r6test::Framed(16, 16, 2, 0xE0D0B0FF, k.colour).Png();
  }
  Create();
  r6m::gDesktopPoint = 0;
  r6app::CalendarView v;
  v.open = true;
  v.firstWeekday = 3;
  v.daysInMonth = 30;
  v.daysInPreviousMonth = 31;
  v.today = 9;
  v.dayEvents.resize(30);
  r6app::CalendarView::Event fish;
  fish.picture = "calendar/fish";
  fish.title = U"Torneo de pesca";
  fish.timeText = U"10:00–12:00";
  r6app::CalendarView::Event boss = fish;
  boss.picture = "calendar/boss";
  boss.title = U"Doble Loot de Jefes";
  boss.timeText = U"20/12 20:00–22/12 00:00";
  v.dayEvents[4] = {fish};
  // The 22nd holds three events; with one pictured in the cell, the other two make the "+2" badge.
  v.dayEvents[21] = {boss, fish, fish};
  v.todayHeading = U"martes 9 de abril de 2025";
  v.monthNumber = U"4/2025";
  r6app::CalendarView::Row row{"violet", "calendar/fish", U"Torneo de pesca", U"45 min", true,
                               U"Desde las: 10:00  Hasta: 12:00", U"Derrin · Solo en CH 2",
                               U"Pesca en el lago y gana premios. Los mejores pescadores reciben un cofre."};
  v.activeRows = {row, row, row, row, row};
  v.activeRows[1].endsSoon = false;
  v.activeRows[1].title = U"Un título demasiado largo para caber en su fila del calendario";
  v.selectedRow = 1;
  v.selectedDay = 22;
  v.selectedDayHeading = U"martes 22 de abril";
  v.selectedDayEvents = v.dayEvents[21];
  r6app::CalendarButtons b;
  r6app::DrawCalendar(hud, 0, shaders, width, height, v, b);
  // Five rows went in and four boxes come out, so one row is left to scroll to.
  EXPECT_EQ(b.rows.size(), 4u);
  EXPECT_GT(b.eventPopover.w, 0);
  EXPECT_GT(b.dayPopover.w, 0);
  Compare("calendar_kit", Render());
}

}  // namespace calendar_golden_test
