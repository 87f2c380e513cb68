// The affect row's share of a HUD frame on the recording renderer: the list
// built from 40 timed affects and 8 flag bits, then drawn with a tooltip,
// beside a frame that draws nothing. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <string>

#include "app/files/options_view.h"
#include "bench/ui/allocation_count.h"
#include "bench/ui/recording_hud.h"
#include "gfx/recording.h"
#include "net/profile.h"
#include "ui/hud/affects.h"
#include "ui/hud/main_hud.h"
#include "ui/tables/game_tables.h"

using r6bench::gAllocations;

namespace {

struct Scene {
  // The HUD reads its pictures through this map for as long as it lives.
  std::map<std::string, std::vector<uint8_t>> files;
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6net::Profile profile;
  std::map<std::pair<uint32_t, int32_t>, r6net::World::TimedAffect> timed;
  std::map<int32_t, r6net::InventoryItem> inventory;
  r6m::AffectState state;
  r6m::OptionsView options;
  r6m::AffectInputs in;
  bool ready = false;

  Scene() {
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080, r6gfx::RendererType::Recording, 1920)) {
      return;
    }
    tables.gameStrings.table = {{"LEFT_TIME", "Quedan"}, {"MINUTE", "min"}, {"HOUR", "h"},
                                {"DAY", "d"}, {"TOOLTIP_MALL_EXPBONUS", "Exp +%d"}};
    profile.values["const POINT_MALL_EXPBONUS"] = 37;
    // 40 timed affects: every typed row, potions, recovery items, mall bonuses
    // and a premium pick-up, most with an end time.
    int n = 0;
    auto add = [&](uint32_t type, int32_t apply) {
      r6net::World::TimedAffect a;
      a.type = type;
      a.applyOn = uint8_t(apply);
      a.value = 50;
      a.untilMs = n % 4 ? int64_t(1000 + 60 * n) * 1000 : 0;
      timed[{type, apply}] = a;
      ++n;
    };
    for (uint32_t t : {500u, 501u, 502u, 503u, 504u, 505u, 506u, 511u, 512u, 513u}) add(t, 0);
    for (uint32_t t = 850; t <= 863; ++t) add(t, 0);
    add(534, 0);
    add(535, 0);
    add(705, 0);
    for (int k = 0; k < 13; ++k) add(510, k == 0 ? 37 : 100 + k);
    for (int k = 0; k < 30; ++k) {
      r6net::InventoryItem item;
      item.vnum = k % 2 ? 72723 : 72727;
      item.sockets = {1, k, 40};
      inventory[k] = item;
    }
    in.affectFlags = 0x3F00007C18ull;
    in.timedAffects = &timed;
    in.inventory = &inventory;
    in.profile = &profile;
    in.tables = &tables;
    in.hud = &hud;
    in.now = 1000;
    state.multiFarmState = 1;
    state.horseLevel = 15;
    state.horseHealth = 2;
    ready = true;
  }
  ~Scene() {
    hud.Destroy();
    r6m::DestroyHudShaders(shaders);
    r6gfx::shutdown();
  }
};

void BM_EmptyFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  for (auto _ : state) r6gfx::frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDrawAffects40(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  int submits = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    scene.in.now += 0.016;
    r6m::UpdateAffects(scene.state, scene.options, scene.in);
    r6m::DrawAffects(scene.hud, 0, scene.shaders, 1080, r6m::kPanelCentral, scene.state.icons, 3,
                     scene.state.boxes);
    r6gfx::frame();
    submits = int(r6gfx::rec::lastFrame()->draws.size());
  }
  state.counters["allocations/frame"] =
      double(gAllocations.load() - before) / double(state.iterations());
  state.counters["icons"] = double(scene.state.icons.size());
  state.counters["submits"] = double(submits);
}
BENCHMARK(BM_UpdateAndDrawAffects40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
