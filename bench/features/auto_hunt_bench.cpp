// The automatic hunt's window on the recording renderer: the kit look and
// the desktop layout's look with a 24-entry picker open, beside an empty
// frame; and the refresh of 24 filled slots over a full bag, which the hunt
// runs every step while the window is open. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_auto_hunt_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "base/look.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/pets_games/auto_hunt_window.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/tables/game_tables.h"

namespace {

// Paths without their extension; the constructor adds ".png" and gives each a 16 by 16 picture. A
// new name here needs nothing else.
const char* const kArt[] = {
    "ui/hud/win_panel", "ui/hud/win_title_bar", "ui/hud/win_close", "ui/hud/win_value_plate",
    "ui/hud/win_cell_selected", "ui/hud/win_button", "ui/hud/char_section_header",
    "ui/auto_hunting/option_window_open_button_01", "icon/item/potion"};

// The desktop layout: the slot table, five switches with their bars, the buttons.
std::string AutoWindowLayout() {
  std::string slots;
  for (int i = 0; i <= 24; ++i) {
    // One entry is index, x, y, width and height, with ";" before all but the first. There are 25,
    // six to a row and 40 apart: entry 7 becomes ";7,40,40,32,32" and entry 24 starts the fifth
    // row at 0,160.
    slots += (i ? ";" : "") + std::to_string(i) + "," + std::to_string(40 * (i % 6)) + "," +
             std::to_string(40 * (i / 6)) + ",32,32";
  }
  // Fields are parted by tabs, and the rectangle's four numbers by spaces. A missing tab or line
  // end would run two fields or two elements together.
  std::string text = "0\tboard\tbar\t0 0 254 539\n";
  const char* switches[] = {"AutoAttackButton", "AutoRangeButton", "AutoPotionButton",
                            "AutoSkillButton", "AutoRestartHereButton"};
  const char* bars[] = {"attack_text_bar", "range_text_bar", "potion_text_bar", "skill_text_bar",
                        "restart_text_bar"};
  for (int i = 0; i < 5; ++i) {
    // Switch i and bar i share a row, so the two arrays have to keep the same order and length.
    // The rows start at 40, 66, 92, 118 and 144.
    const std::string top = std::to_string(40 + 26 * i);
    text += std::string("0\t") + switches[i] + "\tbutton\t150 " + top + " 40 20\n";
    text += std::string("0\t") + bars[i] + "\tbar\t20 " + top + " 100 20\n";
  }
  text += "0\tAuto_Active_Skill_Slot_Table\tslot\t10 200 240 200\tslot=" + slots + "\n";
  for (int m = 0; m < 24; ++m) {
    // Each image sits 2 pixels under its slot, counted from the table's corner at 10, 200. For m =
    // 7 it is at 50, 274, while slot 7 covers 50, 240 to 82, 272. Moving the table means moving
    // these too.
    text += "0\tcool_time_Image" + std::to_string(m) + "\timage\t" + std::to_string(10 + 40 * (m % 6)) +
            " " + std::to_string(234 + 40 * (m / 6)) + " 32 10\n";
  }
  for (const char* b : {"AutoSaveOnButton", "AutoStartOnButton", "AutoStartOffButton"}) {
    text += std::string("0\t") + b + "\tbutton\t10 480 60 20\n";
  }
  return text;
}

// The context keeps the addresses of the tables and hunt members, so a Scene must not be copied or
// moved once it is built.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6m::AutoHunt hunt;
  r6app::AutoHuntButtons buttons;
  bool ready = false;

  explicit Scene(bool desktop = false) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name : kArt) files[std::string(name) + ".png"] = r6test::SolidPng(16, 16);
    files["icons/icon/item/potion.png"] = r6test::SolidPng(32, 32, 0xC0C0C0FF);
    const std::string layout = AutoWindowLayout();
    files["ui/pc/layouts/autowindow.txt"] = std::vector<uint8_t>(layout.begin(), layout.end());
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    // This is a global that outlives the scene, so both values are written: a kit run after a
    // desktop run in the same process would otherwise keep the 1.
    r6m::gDesktopPoint = desktop ? 1 : 0;
    hud.uiScale = 1.5f;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    context.tables = &tables;
    context.autoHunt = &hunt;
    // Marks the item table as already looked for, since its entries are filled in by hand below.
    tables.itemTableLooked = true;
    // 12 skills, 12 potions, and a full bag of 180 potions of those kinds.
    for (uint32_t v = 1; v <= 12; ++v) {
      r6m::SkillInfo& s = tables.skillBook.skills[v];
      s.vnum = v;
      s.job = 0;
      s.name = U"Golpe";
      // Skill v goes into slot v - 1, so the skills take slots 0 to 11 and the potions below take
      // 12 to 23.
      hunt.slots[v - 1] = v;
    }
    for (uint32_t i = 0; i < 12; ++i) {
      r6m::ItemInfo& item = tables.itemTable.items[27001 + i];
      item.icon = "icon/item/potion";
      item.type = "ITEM_USE";
      item.subtype = "USE_POTION";
      item.values[0] = 100;
      hunt.slots[12 + i] = 27001 + i;
    }
    for (int32_t cell = 0; cell < 180; ++cell) {
      // The 12 kinds take turns through the bag, so each lies in 15 cells of 200, which is 3000
      // pieces. Counting one kind therefore means looking through the whole bag.
      snapshot.inventory[cell].vnum = 27001 + uint32_t(cell % 12);
      snapshot.inventory[cell].count = 200;
    }
    snapshot.timedAffects[{706, 0}].type = 706;
    snapshot.skillLevels.resize(200);
    r6m::AutoHuntView& v = hunt.view;
    v.open = true;
    // The frame benchmarks draw the view without refreshing it, so this one call gives them their
    // filled cells. It needs the slots, tables and bag from above.
    r6m::RefreshAutoHunt(context, 100);
    v.pickSlot = 100;
    // The picker's entries are put in by hand, after the refresh, as no benchmark here opens it
    // through a touch.
    for (int i = 0; i < 24; ++i) v.choices.push_back({{}, "icon/item/potion", U"Poción roja (G)"});
    hud.pointerX = hud.pointerY = -1;
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void AutoHuntFrame(benchmark::State& state, bool desktop) {
  Scene scene(desktop);
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    // Drawing alone is timed, on a view that stays the same; the refresh has its own benchmark
    // below.
    r6app::DrawAutoHunt(scene.hud, 2, scene.shaders, 1920, 1080, scene.hunt.view, scene.buttons);
    r6gfx::frame();
  }
  state.counters["choices"] = double(scene.buttons.choiceBoxes.size());
  // 1 when the twelfth item cell was given a width, else 0: a sign that the whole row of cells was
  // laid out and not skipped.
  state.counters["cells"] = double(scene.buttons.itemCells[11].w > 0);
}
void BM_AutoHuntKitFrame(benchmark::State& state) { AutoHuntFrame(state, false); }
void BM_AutoHuntDesktopFrame(benchmark::State& state) { AutoHuntFrame(state, true); }
BENCHMARK(BM_AutoHuntKitFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoHuntDesktopFrame)->Unit(benchmark::kMicrosecond);

// What the hunt's step pays while the window is open.
void BM_RefreshAutoHunt(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  double now = 100;
  for (auto _ : state) {
    // Time moves on by a sixtieth of a second per call, from the 100 of the constructor's refresh,
    // so that the calls follow each other as steps at 60 a second do.
    now += 1.0 / 60;
    r6m::RefreshAutoHunt(scene.context, now);
    // Slot 23 is the last one filled, with potion 27012; reading its count keeps the compiler from
    // dropping the work.
    benchmark::DoNotOptimize(scene.hunt.view.cells[23].count);
  }
  // Slot 12 holds potion 27001, of which the bag has 3000 pieces.
  state.counters["count"] = double(scene.hunt.view.cells[12].count);
}
BENCHMARK(BM_RefreshAutoHunt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
