// The desktop looks of the pre-game screens (each from a 300-element
// layout), the event calendar (31 days of 3 events, 20 rows, both popups),
// 45 target drops and the classic skin's answer for one picture, on the
// recording renderer beside an empty frame.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/screens/create_screen.h"
#include "app/screens/empire_screen.h"
#include "app/screens/login_screen.h"
#include "app/screens/select_screen.h"
#include "app/screens/server_screen.h"
#include "base/look.h"
#include "bench/ui/recording_hud.h"
#include "features/atlas/calendar.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/hud/target_board.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/layout_file.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A layout of the named elements, filled up to 300 with buttons and texts.
std::string Layout(const std::vector<std::string>& named) {
  // The root board. The 300 elements fill 20 columns and 15 rows, and the last one ends at 1810,
  // 610, so all of them lie inside its 1900 by 1000.
  std::string t = "0\tboard\tboard\t0 0 1900 1000\n";
  int i = 0;
  for (const std::string& name : named) {
    // Twenty elements to a row, 90 apart across and 40 apart down. Element 25 is in column 5, row
    // 1, at 470, 60.
    t += "1\t" + name + "\tbutton\t" + std::to_string(20 + i % 20 * 90) + " " +
         std::to_string(20 + i / 20 * 40) + " 80 30\tdefault_image=bench/button\ttext=go\n";
    ++i;
  }
  // Continues the count after the named elements, so the total is 300 whatever their number. Odd
  // elements are buttons and even ones are texts, which makes both kinds part of the cost.
  for (; i < 300; ++i) {
    t += "1\textra" + std::to_string(i) + (i % 2 ? "\tbutton\t" : "\ttext\t") +
         std::to_string(20 + i % 20 * 90) + " " + std::to_string(20 + i / 20 * 40) +
         " 80 30\tdefault_image=bench/button\ttext=label\n";
  }
  return t;
}

// Holds the renderer, the HUD and the four screen layouts for one benchmark. Construction, drawing
// and destruction have to follow one another, because the renderer and the desktop setting are
// global.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  // Taken before the constructor's body sets the global to 1, so the destructor can put the
  // earlier value back.
  float savedDesktop = r6m::gDesktopPoint;
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    std::string sheet;
    for (const char* name :
         {"bench/button", "public/slot_base", "pattern/gauge_slot_left", "pattern/gauge_slot_center",
          "pattern/gauge_slot_right", "pattern/gauge_red", "pattern/gauge_pink",
          "pattern/gauge_purple", "pattern/gauge_blue", "game/event_calendar/board",
          "calendar/today_bg", "calendar/black_bg", "calendar/blue_bg", "calendar/fish",
          "intro/pattern/background_pattern", "intro/pattern/line_pattern",
          "intro/empire/empirearea_b", "intro/empire/empireflag_b", "public/large_button_01",
          "public/middle_button_01", "public/large_button_03"}) {
      // Uses the length of the sheet so far as a file name. It grows with every row, so no two
      // pictures share a file.
      const std::string file = "bench/" + std::to_string(sheet.size()) + ".png";
      files["ui/" + file] = r6test::SolidPng(32, 32);
      sheet += std::string(name) + " " + file + " 0 0 32 32 32 32\n";
    }
    files["ui/pc/sprites.txt"] = Bytes(sheet);
    files["ui/hud/win_panel.png"] = r6test::SolidPng(32, 32);
    // BM_DesktopSkinOtherPicture asks for this file as "item" and for the one above as
    // "ui/hud/win_panel". The target drops use "item" too.
    files["icons/item.png"] = r6test::SolidPng(32, 32);
    // Names 13 elements, so Layout adds 287 more. This layout holds the account fields as well as
    // ServerList and ChannelList.
    files["ui/pc/layouts/loginwindow.txt"] = Bytes(Layout(
        {"ID_EditLine", "Password_EditLine", "LoginButton", "LoginExitButton",
         "SelectConnectButton", "ConnectBoard", "BoardLenguaje", "Lenguaje_en", "button_login_1",
         "button_save_2", "button_delete_1", "ServerList", "ChannelList"}));
    files["ui/pc/layouts/selectcharacterwindow.txt"] = Bytes(Layout(
        {"CharacterSlot_0", "CharacterSlot_1", "NoneButton_2", "NoneButton_3", "text_board",
         "hth_gauge", "int_gauge", "str_gauge", "dex_gauge", "start_button", "exit_button"}));
    files["ui/pc/layouts/createcharacterwindow.txt"] = Bytes(
        Layout({"WARRIOR", "ASSASSIN", "VAEL", "SHAMAN", "text_board", "hth_gauge", "int_gauge",
                "str_gauge", "dex_gauge", "character_name_slot"}));
    files["ui/pc/layouts/selectempirewindow.txt"] =
        Bytes(Layout({"Atlas", "text_board", "EmpireFlag_A", "select_button"}));
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    // Set only once the renderer and the HUD are up. Every benchmark that builds this scene
    // therefore draws the desktop look.
    r6m::gDesktopPoint = 1;
    // Either layout coming back null leaves ready false, and the benchmarks then report an error
    // instead of timing a screen without its elements.
    ready = r6m::FindLayout(hud, "loginwindow") && r6m::FindLayout(hud, "selectempirewindow");
  }
  // Runs even when the constructor returned early, so the saved value is put back in that case as
  // well.
  ~Scene() {
    r6m::gDesktopPoint = savedDesktop;
    r6bench::StopRecordingHud(hud, shaders);
  }
};

BENCHMARK(r6bench::EmptyFrame<Scene>)->Name("BM_EmptyFrame")->Unit(benchmark::kMicrosecond);

// Builds a scene, times one draw and one frame() for each pass, then reports what the last frame
// recorded. The draw callables capture their views by reference, which is sound because they are
// called only before this returns.
template <class Draw>
void Frames(benchmark::State& state, Draw draw) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    draw(scene);
    // Ends the frame inside the timed loop, so each time includes the cost that BM_EmptyFrame
    // shows alone.
    r6gfx::frame();
  }
  // Taken after the loop, so hashing is not timed. It covers only the last frame: equal digests
  // from two builds mean that this frame's draws are the same.
  state.counters["digest"] = r6bench::FrameDigest();
  // What the frame hands the renderer: draws and the vertices they write.
  if (const r6gfx::rec::Frame* frame = r6gfx::rec::lastFrame()) {
    size_t vertices = 0;
    for (const r6gfx::rec::Draw& d : frame->draws) vertices += d.numVertices;
    state.counters["draws"] = double(frame->draws.size());
    state.counters["vertices"] = double(vertices);
  }
}

void BM_DrawPcLogin(benchmark::State& state) {
  r6m::LoginView v;
  v.user = U"usuario";
  v.password = U"secreto";
  v.focus = 1;
  v.languageCodes = {"en", "es", "de", "fr", "pt", "ro", "it", "pl"};
  // One name for each of the eight codes above. Keep the two lists the same length when adding a
  // language.
  v.languageNames.assign(8, U"Idioma");
  // The middle entry is empty, so both filled and empty saved accounts are drawn.
  v.savedNames = {U"uno", U"", U"tres"};
  r6m::LoginButtons b;
  Frames(state, [&](Scene& s) { r6m::DrawLogin(s.hud, 2, s.shaders, 1920, 1080, {}, v, 0, b); });
}
BENCHMARK(BM_DrawPcLogin)->Unit(benchmark::kMicrosecond);

void BM_DrawPcServers(benchmark::State& state) {
  r6m::ServerView v;
  v.servers.assign(8, U"Servidor");
  v.channels.assign(6, U"Canal");
  // One state for each of the six channels, covering -1 to 3, with 1 used twice.
  v.channelStates = {0, 1, 2, 3, -1, 1};
  r6m::ServerButtons b;
  Frames(state, [&](Scene& s) { r6m::DrawServers(s.hud, 2, s.shaders, 1920, 1080, {}, v, b); });
}
BENCHMARK(BM_DrawPcServers)->Unit(benchmark::kMicrosecond);

// Gives 30 lines that each end in [ENTER], then a [WAIT] mark and the text of a second page. The
// select and create screens share it, so both handle the same long text.
std::string Description() {
  std::string d;
  for (int i = 0; i < 30; ++i) d += "Una linea de la descripcion de la clase[ENTER]";
  return d + "[WAIT]La segunda pagina";
}

void BM_DrawPcSelect(benchmark::State& state) {
  r6m::SelectView v;
  v.empty = false;
  v.stats = {45, 90, 12, 60};
  // Fills every slot with the same character, so none is drawn as empty.
  for (auto& slot : v.slots) slot = {true, U"Nombre", U"", 2, 50};
  v.description = Description();
  r6m::SelectButtons b;
  Frames(state, [&](Scene& s) { r6m::DrawSelect(s.hud, 2, s.shaders, 1920, 1080, v, b); });
}
BENCHMARK(BM_DrawPcSelect)->Unit(benchmark::kMicrosecond);

void BM_DrawPcCreate(benchmark::State& state) {
  r6m::CreateView v;
  v.name = U"Nuevo";
  v.typing = true;
  v.description = Description();
  r6m::CreateButtons b;
  Frames(state, [&](Scene& s) { r6m::DrawCreate(s.hud, 2, s.shaders, 1920, 1080, v, 0, b); });
}
BENCHMARK(BM_DrawPcCreate)->Unit(benchmark::kMicrosecond);

void BM_DrawPcEmpire(benchmark::State& state) {
  r6m::EmpireView v;
  // Nine weights, with 1 at indexes 1, 4 and 7 and 0 elsewhere.
  v.weights = {0, 1, 0, 0, 1, 0, 0, 1, 0};
  v.lines.assign(10, U"Una linea del imperio");
  v.title = U"Imperio";
  r6m::EmpireButtons b;
  Frames(state, [&](Scene& s) { r6m::DrawEmpire(s.hud, 2, s.shaders, 1920, 1080, v, b); });
}
BENCHMARK(BM_DrawPcEmpire)->Unit(benchmark::kMicrosecond);

void BM_DrawPcCalendar(benchmark::State& state) {
  r6app::CalendarView v;
  v.open = 1;
  v.daysInMonth = 31;
  v.firstWeekday = 2;
  v.today = 9;
  r6app::CalendarView::Event e;
  e.picture = "calendar/fish";
  e.title = U"Pesca";
  e.timeText = U"10:00";
  // One list for each of the 31 days, which must agree with daysInMonth. It makes 93 events in
  // all.
  v.dayEvents.assign(31, {e, e, e});
  r6app::CalendarView::Row row{"violet", "calendar/fish", U"Pesca", U"2h", false,
                               U"Todos los dias", U"CH1", U""};
  // Appends an eight-character word 60 times, 480 characters in all. It must come before the
  // assign below, which copies the row 20 times.
  for (int i = 0; i < 60; ++i) row.about += U"palabra ";
  v.activeRows.assign(20, row);
  v.scroll = 5;
  // Row 6 is within the 20 rows and day 12 within the 31 days. The two selections are what open
  // the popups.
  v.selectedRow = 6;
  v.selectedDay = 12;
  v.selectedDayEvents = {e, e, e};
  r6app::CalendarButtons b;
  Frames(state, [&](Scene& s) { r6app::DrawCalendar(s.hud, 2, s.shaders, 1920, 1080, v, b); });
}
BENCHMARK(BM_DrawPcCalendar)->Unit(benchmark::kMicrosecond);

void BM_DrawPcTargetDrops(benchmark::State& state) {
  r6m::TargetBoardView v;
  v.infoLines = {U"Vida 1000", U"", U"Raza: bestia"};
  // i % 4 runs through 0 to 3, so the 45 drops mix four values in both number fields.
  for (int i = 0; i < 45; ++i) v.drops.push_back({"item", U"Objeto", i % 4, i % 4, 1});
  r6m::TargetBoardButtons b;
  Frames(state, [&](Scene& s) {
    // Nothing here draws the target board itself, so its box is filled in by hand before the drops
    // that go with it are drawn.
    b.board = r6m::Box{800, 10, 300, 40};
    r6m::DrawPcTargetDrops(s.hud, 2, s.shaders, 1920, 1080, v, b);
  });
}
BENCHMARK(BM_DrawPcTargetDrops)->Unit(benchmark::kMicrosecond);

// The login layout alone through the engine, what every screen above pays.
void BM_LoginLayoutAlone(benchmark::State& state) {
  Frames(state, [&](Scene& s) {
    // Made anew on each pass, so no layout state carries over from one frame to the next.
    r6m::LayoutState layout;
    layout.screen = {1920, 1080};
    r6m::DrawLayout(s.hud, 2, s.shaders, "loginwindow", 0, 0, layout);
  });
}
BENCHMARK(BM_LoginLayoutAlone)->Unit(benchmark::kMicrosecond);

// The question every kit picture asks in the classic desktop look, for a
// picture that is no window piece (the usual case).
void BM_DesktopSkinOtherPicture(benchmark::State& state) {
  // Uses the scene directly instead of Frames, because a single call is timed here and no frame is
  // ended in the loop.
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  // The result is dropped. Asking for the panel before the loop keeps its first lookup out of the
  // timing.
  scene.hud.Icon("ui/hud/win_panel");
  const r6m::ScreenImage item = scene.hud.Icon("item");
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        scene.hud.DesktopSkin(2, scene.shaders, item, r6m::Box{0, 0, 32, 32}, 1));
  }
}
BENCHMARK(BM_DesktopSkinOtherPicture)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
