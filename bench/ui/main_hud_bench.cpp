// The main HUD's frame on the recording renderer: the desktop taskbar with
// its extended art and three extra rows, 8 cooling skill slots from 8 icon
// atlases and 32 quick cells, beside an empty frame. Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/ui/recording_hud.h"
#include "bench/ui/taskbar_scene.h"
#include "gfx/gfx.h"
#include "gfx/recording.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/hud.h"
#include "ui/kit/system_face.h"

namespace {

struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  std::map<std::string, std::vector<uint8_t>> files = r6bench::TaskbarFiles();
  r6bench::TaskbarParts bar;
  bool ready = false;

  Scene() {
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    bar.Fill(hud, 1080);
    ready = true;
  }
  ~Scene() {
    r6bench::StopRecordingHud(hud, shaders);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_EmptyFrame(benchmark::State& state) {
  if (!TheScene().ready) return state.SkipWithError("no scene");
  for (auto _ : state) r6gfx::frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_MainHudFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) return state.SkipWithError("no scene");
  double now = 0;
  for (auto _ : state) {
    r6m::DrawMainHud(s.bar.m, s.hud, 0, s.shaders, 1920, 1080, s.bar.data, s.bar.frame,
                     now += 1.0 / 60);
    r6gfx::frame();
  }
  const r6gfx::rec::Frame* last = r6gfx::rec::lastFrame();
  state.counters["draws"] = double(last ? last->draws.size() : 0);
}
BENCHMARK(BM_MainHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
