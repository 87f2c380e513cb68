// The affect row's share of a HUD frame on the recording renderer: the list
// built from 40 timed affects and 8 flag bits, then drawn with a tooltip,
// beside a frame that draws nothing. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <string>

#include "app/files/options_view.h"
#include "bench/ui/allocation_count.h"
#include "bench/ui/forty_affects.h"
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
  r6bench::FortyAffects affects{hud, tables, profile};
  bool ready = false;

  Scene() {
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080, r6gfx::RendererType::Recording,
                                    1920)) {
      return;
    }
    tables.gameStrings.table = {{"LEFT_TIME", "Quedan"}, {"MINUTE", "min"}, {"HOUR", "h"},
                                {"DAY", "d"}, {"TOOLTIP_MALL_EXPBONUS", "Exp +%d"}};
    profile.values["const POINT_MALL_EXPBONUS"] = 37;
    affects.in.now = 1000;
    ready = true;
  }
  ~Scene() { r6bench::StopRecordingHud(hud, shaders); }
};

BENCHMARK(r6bench::EmptyFrame<Scene>)->Name("BM_EmptyFrame")->Unit(benchmark::kMicrosecond);

void BM_UpdateAndDrawAffects40(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  int submits = 0;
  const long before = gAllocations.load();
  for (auto _ : state) {
    r6bench::FortyAffects& a = scene.affects;
    a.in.now += 0.016;
    r6m::UpdateAffects(a.state, a.options, a.in);
    r6m::DrawAffects(scene.hud, 0, scene.shaders, 1080, r6m::kPanelCentral, a.state.icons, 3,
                     a.state.boxes);
    r6gfx::frame();
    submits = int(r6gfx::rec::lastFrame()->draws.size());
  }
  state.counters["allocations/frame"] =
      double(gAllocations.load() - before) / double(state.iterations());
  state.counters["icons"] = double(scene.affects.state.icons.size());
  state.counters["submits"] = double(submits);
}
BENCHMARK(BM_UpdateAndDrawAffects40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
