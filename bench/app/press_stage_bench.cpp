// CPU time of the press stage of a world frame with the options window open
// in its kit look (the first stretch, the gathering with its window areas
// and covering, TakePresses and ten presses routed) beside a plain loop
// converting as many boxes into press rectangles, on the recording renderer;
// and the game-master panel's and mercenaries' three rows alone.
// Run: build/bench/app/app_press_stage_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/application/press_tables.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "app/screens/options_window.h"
#include "app/screens/screens.h"
#include "bench/app/world_app_rig.h"
#include "net/world.h"

namespace {

struct Rig : r6bench::WorldAppRig {
  Rig() {
    // The main character, without which the world frame ends before the HUD.
    r6net::Entity player;
    player.vid = 77;
    player.type = 6;
    app->network.world = std::make_unique<r6net::World>(app->network.profile);
    app->network.world->mainVid = player.vid;
    app->network.world->entities[player.vid] = player;
    // The pick-up tab: the most boxes of any page (its 18 kinds and 6 rarities).
    app->settings.options.page = 3;
    app->settings.options.tab = 5;
    app->settings.options.premium_pickup = true;
    for (int i = 0; i < 30; ++i) app->Frame();
    app->settingsPath.clear();  // a press saves nothing to disk here
  }
};

// Ten presses on the first quick slot (empty: routed, then nothing), each
// touched where the last frame put it.
void RecordPresses(r6app::Application& a) {
  auto& t = a.hudState.touchControls;
  const size_t slot = a.presses.first.fixed;
  for (int i = 0; i < 10; ++i) {
    t.presses.push_back(int32_t(slot));
    t.pressRects.push_back(t.buttons[slot]);
  }
}

void PressStage(benchmark::State& state) {
  Rig rig;
  r6app::Application& a = *rig.app;
  const r6net::Entity& player = a.PlayerEntity();
  const r6m::WindowContext c = a.Context(r6app::kViewHud, rig.now);
  a.UpdateSkillButtons(player, c);
  if (a.presses.groups[size_t(r6m::PressRow::kOptions)].count == 0) {
    state.SkipWithError("the options window is not open");
    return;
  }
  for (auto _ : state) {
    RecordPresses(a);
    a.UpdateSkillButtons(player, c);
  }
  size_t drawn = 0;
  for (const auto& r : a.presses.rects) drawn += r.w > 0;
  state.counters["rects"] = double(a.presses.rects.size());
  state.counters["drawn"] = double(drawn);
}

// As many boxes as the stage's rectangles, converted in one plain loop.
void ConvertBoxes(benchmark::State& state) {
  Rig rig;
  r6app::Application& a = *rig.app;
  a.UpdateSkillButtons(a.PlayerEntity(), a.Context(r6app::kViewHud, rig.now));
  const auto record = r6m::AllBoxes(a.screens.optionsButtons);
  std::vector<r6m::Box> boxes;
  while (boxes.size() < a.presses.rects.size()) {
    boxes.push_back(record[boxes.size() % record.size()]);
  }
  std::vector<r6m::TouchControls::Area> rects;
  for (auto _ : state) {
    rects.clear();
    for (const r6m::Box& b : boxes) rects.push_back(r6m::PressRect(a.presses, b));
    benchmark::DoNotOptimize(rects.data());
  }
  state.counters["rects"] = double(rects.size());
}

// The rows of the game-master panel and the mercenaries collected as the
// stage collects them each frame (their hooks offer nothing): their share of
// PressStage.
void GmRows(benchmark::State& state) {
  Rig rig;
  r6app::Application& a = *rig.app;
  std::vector<const r6m::Box*> boxes;
  for (auto _ : state) {
    for (r6m::PressRow row :
         {r6m::PressRow::kMercMenu, r6m::PressRow::kMercGuild, r6m::PressRow::kBotAdmin}) {
      boxes.clear();
      r6app::CollectRow(a, row, boxes);
      benchmark::DoNotOptimize(boxes.data());
    }
  }
}

BENCHMARK(PressStage)->Unit(benchmark::kMicrosecond);
BENCHMARK(GmRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConvertBoxes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
