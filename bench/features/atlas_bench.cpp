// The atlas on the recording renderer: 300 NPC and portal marks, 40 guild
// lands and 20 quest targets refilled and drawn every frame at zoom 2 with
// the labels showing, beside an empty frame; and one frame of the finger on
// the map and one turn of the wheel. Needs Debian's DejaVu fonts.
// The finder adds its rows and panels to that frame, on both layouts.
// Run: build/bench/features/r6_atlas_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/atlas/atlas.h"
#include "gfx/image/create_texture.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"

namespace {

// One benchmark's world. in.questTargetStamps holds the address of the stamps member, so a Scene
// has to stay where it was built: a copied or moved one would still point into the old object.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6app::AtlasWindow w;
  r6app::AtlasInputs in;
  std::map<int32_t, double> stamps;
  r6net::Entity player;
  // Turns true as the constructor's last step. The benchmarks skip on false, and the destructor
  // then releases nothing.
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    // The bytes spell "v 512 512". The name also appears in v.png and in in.mapName, so the three
    // have to change together.
    files["ui/atlas/atlas.txt"] = {'v', ' ', '5', '1', '2', ' ', '5', '1', '2'};
    files["ui/atlas/v.png"] = r6test::SolidPng(64, 64);
    files["ui/hud/quest_waypoint.png"] = r6test::SolidPng(16, 16);
    files["ui/hud/guild_land_flag.png"] = r6test::SolidPng(16, 16);
    for (const char* icon : {"button_scale_up", "button_scale_down", "button_my_location",
                             "button_show_guild_land", "button_drop_item_info"}) {
      files[std::string("ui/npc_location/") + icon + "_default.png"] = r6test::SolidPng(8, 8);
    }
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    r6m::gDesktopPoint = 1;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    // The atlas reads through the HUD's own loader, so this has to come after StartRecordingHud
    // has succeeded.
    in.readAsset = hud.loader;
    in.createTexture = [](const std::vector<uint8_t>& bytes) {
      return r6m::CreateTexture(bytes, nullptr, nullptr);
    };
    in.freeTexture = [](uint16_t t) { r6gfx::destroy(r6gfx::TextureHandle{t}); };
    in.mapName = "v";
    in.hasSectors = true;
    // A square map with the player in its middle. The generated positions below are taken modulo
    // 51200 or less, so they stay inside it.
    in.extentX = in.extentY = 51200;
    in.playerX = in.playerY = 25600;
    in.questTargetStamps = &stamps;
    for (int i = 0; i < 300; ++i) {
      // Every third mark gets 3 and the others 1, so 100 against 200. The odd multipliers scatter
      // the marks without repeating a coordinate: mark 100 lies at 99700 % 51200 = 48500 and
      // 173300 % 51200 = 19700.
      snapshot.atlasMarks.push_back({i % 3 == 0 ? 3 : 1, "Npc " + std::to_string(i), 0,
                                     (i * 997) % 51200, (i * 1733) % 51200});
    }
    for (int i = 0; i < 40; ++i) {
      r6net::World::LandArea land;
      land.w5 = i % 4;
      // Modulo 48000 leaves room for the 3000 set below: 47999 + 3000 = 50999, still under the
      // extent of 51200.
      land.w1 = (i * 1291) % 48000;
      land.w2 = (i * 2311) % 48000;
      land.w3 = land.w4 = 3000;
      snapshot.landAreas.push_back(land);
    }
    for (int i = 0; i < 20; ++i) {
      snapshot.targets[i] = {"Target " + std::to_string(i), 0, true, float((i * 2503) % 51200),
                             float((i * 4001) % 51200)};
      // Each target has a stamp under its own key. The map is filled after its address went into
      // the inputs, which works because they hold a pointer to it.
      stamps[i] = i;
    }
    w.view.open = true;
    hud.pointerX = hud.pointerY = -1;
    // The first update runs here, outside the timed loops and with the view already open. The zoom
    // follows it, around 256, 256, which is half of the 512 by 512 in atlas.txt.
    r6app::UpdateAtlas(w, context, player, in);
    w.view.ZoomAt(2, 256, 256);
    ready = true;
  }
  ~Scene() {
    if (!ready) return;
    // The picture goes first: freeTexture calls into r6gfx, which has to be still running when the
    // texture is destroyed.
    r6app::ReleaseAtlasPicture(w, in.freeTexture);
    r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_AtlasFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    // The update refills w.view, the draw reads that view and writes w.buttons, and frame() closes
    // the iteration, so that one iteration is one whole frame.
    r6app::UpdateAtlas(scene.w, scene.context, scene.player, scene.in);
    r6app::DrawAtlas(scene.hud, 2, scene.shaders, 1920, 1080, scene.w.view, scene.w.buttons, 1.5);
    r6gfx::frame();
  }
  // Shows that the marks really reached the view; a fast time with 0 here would mean that an empty
  // map was measured.
  state.counters["marks"] = double(scene.w.view.marks.size());
  state.counters["targets"] = double(scene.w.view.targets.size());
}
BENCHMARK(BM_AtlasFrame)->Unit(benchmark::kMicrosecond);

// The finder beside the same frame: 2,000 NPC records (150 on the map) and
// 3,000 spawns (40 monsters on the map), an NPC and a monster chosen.
void AddFinder(Scene& scene, bool desktop) {
  r6m::FinderTables& t = scene.w.finderTables;
  // The tables are marked as loaded because their rows are filled in by hand below.
  t.finderLoaded = t.mapMobsLoaded = true;
  for (int i = 0; i < 2000; ++i) {
    // 120 different vnums from 20000 on. The chosen 20005 comes up wherever i % 120 is 5, which is
    // 17 records: two on "v" (i = 5 and 125) and 15 on "m5".
    t.finderNpcs.push_back({i < 150 ? "v" : "m" + std::to_string(i % 40), 1 + i % 5,
                            uint32_t(20000 + i % 120), (i * 331) % 51200, (i * 787) % 51200, i % 19});
  }
  for (int i = 0; i < 3000; ++i) {
    // Both the vnum and the other maps' names follow i % 40, so "m5" holds nothing but vnum 105.
    // That one, chosen below, has 10 spawns on "v" and 65 on "m5".
    t.mapMobs.push_back({i < 400 ? "v" : "m" + std::to_string(i % 40), uint32_t(100 + i % 40),
                         (i * 211) % 51200, (i * 503) % 51200, 300 + i % 700, i % 3});
  }
  scene.w.atlasPictures["m1"] = {512, 512};
  scene.w.finderState.mapMobLevels[0] = 0;
  scene.in.desktop = desktop;
  scene.in.mobName = [](uint32_t) { return std::u32string(U"Monstruo"); };
  scene.in.itemName = [](uint32_t) { return std::u32string(U"Objeto"); };
  // Every monster has the same six drops, so the cost does not depend on which one is chosen.
  scene.in.lootOf = [](uint32_t) { return std::vector<uint32_t>{1, 2, 3, 4, 5, 6}; };
  scene.in.aimArrow = [](const std::string&, float, float, float) {};
  scene.w.view.finderOpen = true;
  scene.w.view.dropInfoOpen = desktop;
  scene.w.view.monsterTab = !desktop;
  // The desktop run chooses an NPC here and a monster through desktopMonster; the touch run, with
  // its monster tab open, chooses monster 105 here.
  scene.w.finder.finderVnum = desktop ? 20005 : 105;
  scene.w.finder.desktopMonster = 105;
}

void FinderFrame(benchmark::State& state, bool desktop) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  // Added after the constructor's own update, so the loop's first pass is the first update that
  // sees the finder.
  AddFinder(scene, desktop);
  for (auto _ : state) {
    r6app::UpdateAtlas(scene.w, scene.context, scene.player, scene.in);
    r6app::DrawAtlas(scene.hud, 2, scene.shaders, 1920, 1080, scene.w.view, scene.w.buttons, 1.5);
    r6gfx::frame();
  }
  state.counters["rows"] = double(scene.w.view.finderRows.size());
  state.counters["monsters"] = double(desktop ? scene.w.view.monsterRows.size() : 0);
}
void BM_AtlasFrameWithDesktopFinder(benchmark::State& state) { FinderFrame(state, true); }
BENCHMARK(BM_AtlasFrameWithDesktopFinder)->Unit(benchmark::kMicrosecond);
void BM_AtlasFrameWithTouchFinder(benchmark::State& state) { FinderFrame(state, false); }
BENCHMARK(BM_AtlasFrameWithTouchFinder)->Unit(benchmark::kMicrosecond);

void BM_TouchAtlas(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  // DrawAtlas fills in buttons.mapBox, so one frame has to be drawn before the box is read below.
  r6app::DrawAtlas(scene.hud, 2, scene.shaders, 1920, 1080, scene.w.view, scene.w.buttons, 1.5);
  r6gfx::frame();
  const r6m::Box m = scene.w.buttons.mapBox;
  r6app::AtlasFingers f;
  f.down = true;
  float x = m.x + 10;
  for (auto _ : state) {
    // The finger moves one pixel each time, so every call is a real drag, and starts again near
    // the left edge. With a box at x 100, 500 wide, it goes from 111 up to 591 and then back to
    // 110.
    x = x > m.x + m.w - 10 ? m.x + 10 : x + 1;
    f.first = {x, m.y + m.h / 2};
    r6app::TouchAtlas(scene.w, f);
    benchmark::DoNotOptimize(scene.w.view.pan);
  }
}
BENCHMARK(BM_TouchAtlas)->Unit(benchmark::kNanosecond);

void BM_WheelAtlas(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::DrawAtlas(scene.hud, 2, scene.shaders, 1920, 1080, scene.w.view, scene.w.buttons, 1.5);
  r6gfx::frame();
  const r6m::Box m = scene.w.buttons.mapBox;
  float delta = 1;
  for (auto _ : state) {
    // Turning the wheel back and forth (-1, then 1) keeps the zoom from running up against a
    // limit, where later turns might have nothing to do.
    delta = -delta;
    benchmark::DoNotOptimize(r6app::WheelAtlas(scene.w, m.x + m.w / 2, m.y + m.h / 2, delta));
  }
}
BENCHMARK(BM_WheelAtlas)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
