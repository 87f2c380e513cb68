// The mission book on the recording renderer: 50 missions of 6 rewards
// refilled and drawn every frame in the mission-art look and in the kit
// look, beside an empty frame. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_missions_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "base/look.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/quests/missions.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/tables/game_tables.h"

namespace {

const char* const kArt[] = {
    "ui/mission/item", "ui/mission/item_green", "ui/mission/item_red", "ui/mission/bg",
    "ui/mission/reward_btn_0", "ui/mission/reward_btn_1", "ui/mission/reward_btn_2",
    "ui/mission/delete_btn_0", "ui/mission/delete_btn_1",
    "ui/mission/scrollbar_ex/scroll_top", "ui/mission/scrollbar_ex/scroll_mid",
    "ui/mission/scrollbar_ex/scroll_bottom", "ui/mission/scrollbar_ex/scrollbar_top",
    "ui/mission/scrollbar_ex/scrollbar_scale", "ui/mission/scrollbar_ex/scrollbar_mid",
    "ui/mission/scrollbar_ex/scrollbar_bottom", "ui/hud/win_panel", "ui/hud/win_title_bar",
    "ui/hud/win_close", "ui/hud/win_value_plate", "ui/hud/win_cell_selected", "ui/hud/win_button",
    "ui/hud/win_scroll_track", "ui/hud/win_scroll_thumb"};

struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6app::MissionsWindow missions;
  r6app::MissionsInputs inputs;
  bool ready = false;

  // The flag picks the look through gDesktopPoint: 1 for the mission art, 0 for the kit. The
  // default value lets the type be built without arguments.
  explicit Scene(bool art = true) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name : kArt) files[std::string(name) + ".png"] = r6test::SolidPng(16, 16);
    // These keys must match the icon fields set below with "icons/" in front and ".png" behind:
    // "icon/item/3" is found as "icons/icon/item/3.png".
    for (int k = 0; k < 8; ++k) {
      files["icons/icon/item/" + std::to_string(k) + ".png"] = r6test::SolidPng(32, 32, 0xC0C0C0FF);
    }
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    r6m::gDesktopPoint = art ? 1 : 0;
    hud.uiScale = 1.5f;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    context.tables = &tables;
    // Marks the table as already looked up, so the entries written by hand below serve as the item
    // table.
    tables.itemTableLooked = true;
    // 50000 is divisible by 8, so the eight items 50000 to 50007 take the icons 0 to 7, one each.
    // They cover the book and all six rewards used below.
    for (uint32_t vnum = 50000; vnum < 50008; ++vnum) {
      tables.itemTable.items[vnum].icon = "icon/item/" + std::to_string(vnum % 8);
    }
    inputs.itemName = [](uint32_t) { return std::u32string(U"Libro de caza del bosque"); };
    inputs.mobName = [](uint32_t) { return std::u32string(U"Lobo gris"); };
    for (uint32_t id = 1; id <= 50; ++id) {
      r6app::MissionData d;
      d.id = id;
      d.book = 50000;
      // Ids divisible by 3 have no monster and kind 0; the others have monster 101 and kind 1 or
      // 2. Mission 3 gives 0 and 0, mission 4 gives 101 and 1.
      d.monster = id % 3 ? 101 : 0;
      d.kind = int32_t(id % 3);
      d.levelRange = 5;
      // Every fourth mission has reached its target of 20, which makes 12 of the 50; the rest
      // stand at 3 of 20.
      d.progress = id % 4 == 0 ? 20 : 3;
      d.target = 20;
      // 90061 s is 1 day, 1 hour, 1 minute and 1 second, so each unit of the remaining time is
      // non-zero. It counts from 100, where the benchmark's clock starts; at 1/60 s a frame, the
      // end is over five million frames away.
      d.endTime = 100 + 90061;
      d.completed = "14:05:09-03/00/2024";
      // One pair is a true range and the other has equal ends, so both cases are present in each
      // mission.
      d.quolMin = 1000000, d.quolMax = 3000000, d.expMin = 15000, d.expMax = 15000;
      for (uint32_t j = 0; j < 6; ++j) d.rewards.emplace_back(50001 + j, int32_t(j + 1));
      missions.records.push_back(d);
    }
    missions.view.open = true;
    // Starting at row 20 of 50 leaves missions both above and below the visible part.
    missions.view.firstRow = 20;
    // Puts the pointer off the screen, so no row or button is hovered.
    hud.pointerX = hud.pointerY = -1;
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Body shared by both looks. UpdateMissions refills the view from the records and DrawMissions
// then draws that view and leaves its hit boxes in m.buttons, so the update has to come first.
// Both are timed.
void MissionsFrame(benchmark::State& state, bool art) {
  Scene scene(art);
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::MissionsWindow& m = scene.missions;
  double now = 100;
  for (auto _ : state) {
    now += 1.0 / 60;
    r6app::UpdateMissions(m, scene.context, scene.inputs, now);
    r6app::DrawMissions(scene.hud, 2, scene.shaders, 1920, 1080, m.view, m.buttons, now);
    r6gfx::frame();
  }
  // Read from the buttons the last frame left. The two counts show how much was really on screen,
  // so a time that drops because fewer rows were drawn can be told from a real gain.
  state.counters["rows"] = double(m.buttons.rewardButtons.size());
  state.counters["icons"] = double(m.buttons.rewardIcons.size());
}
void BM_MissionsArtFrame(benchmark::State& state) { MissionsFrame(state, true); }
void BM_MissionsKitFrame(benchmark::State& state) { MissionsFrame(state, false); }
BENCHMARK(BM_MissionsArtFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissionsKitFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
