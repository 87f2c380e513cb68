// 100 dressed greenman characters a frame, as the application draws them:
// the race body posed and skinned, the hat as skinned hair, a two-handed
// sword in both hands with a glow of about 100 sparks on each; then one Flush of the
// effect renderer. On the recording renderer, so the figures are the CPU
// cost the frame pays. Reports milliseconds for posing and drawing without
// glows, what the glows add, the flush, and the reads of game data after
// warm-up (0 when every cache is warm).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/application/application.h"
#include "gfx/gfx.h"
#include "net/world_records.h"
#include "tests/support/fake_platform.h"

namespace {

constexpr int kCharacters = 100;

// The recording renderer behind a window of any kind.
class BenchPlatform : public r6test::FakePlatform {
 public:
  BenchPlatform() { surface.nativeWindow = &surface; }
  void* Window() override { return &surface; }
  void WindowSize(uint32_t& w, uint32_t& h) override { w = 1280, h = 720; }
  std::vector<int> Renderers() override { return {int(r6gfx::RendererType::Recording)}; }
  r6gfx::PlatformData surface;
};

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_DressedCharacters_Recording(benchmark::State& state) {
  const char* env = std::getenv("R6M_FIXTURES_DIR");
  const std::string models = std::string(env && *env ? env : R6M_FIXTURES_DIR) + "/models";
  char folder[] = "/tmp/r6benchXXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string data = std::string(folder) + "/data";
  const std::string command = std::string("/usr/bin/python3 '") + R6M_SOURCE_DIR +
                              "/tests/app/application/greenman_scene.py' '" + models + "' '" + data + "'";
  if (access((models + "/greenman.glb").c_str(), R_OK) != 0 || std::system(command.c_str()) != 0) {
    state.SkipWithError(("no greenman scene from " + models).c_str());
    return;
  }
  BenchPlatform platform;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    platform.packed[std::filesystem::relative(entry.path(), data).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove_all(folder);
  // A two-handed sword of refine 9 glows in both hands (greenman has no
  // "Bip01" root for the body's glows).
  platform.packed["items/items.txt"] += "101\tW\tdualhand_sword\tsword.glb\t0\t9\n";
  platform.packed["races/0/parts.txt"] += "weapon_left_bone socket_hand_L\n";
  platform.packed["effects/refined.txt"] += "12\tglow\tfx/glow.txt\n15\tglow\tfx/glow.txt\n";
  platform.packed["config/build.txt"] = "host=game.example\n";
  platform.privateFolder = platform.shared = std::string(folder);

  auto app = std::make_unique<r6app::Application>(platform);
  double now = 0;
  app->clock = [&] { return now; };
  app->WindowCreated();
  r6m::Model* race = app->RaceModel(0);
  if (!app->Running() || !race) {
    state.SkipWithError("the greenman race did not load");
    return;
  }
  r6net::Entity hero;
  hero.parts = {0, 101, 0, 0, 0};
  // Without and with glows: each set keeps its own running effects.
  std::vector<r6app::Application::Actor> plain(kCharacters), glowing(kCharacters);
  const int idle = race->FindAnimation("1_idle");
  for (auto& a : plain) a.clip = idle;
  for (auto& a : glowing) a.clip = idle;
  app->lastDt = 1.0f / 60;

  double posing = 0, glows = 0, flush = 0;
  int particles = 0;
  auto frame = [&](bool withGlows, bool timed) {
    app->gfx.skinningTexels = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kCharacters; ++i) {
      r6m::Look look = app->wardrobe.Dress(0, hero);
      if (!withGlows) look.rightRefineGlow = look.leftRefineGlow = 0;
      const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(i % 10) * 4, 0, float(i / 10) * -4, 1};
      auto& actor = (withGlows ? glowing : plain)[size_t(i)];
      app->DrawCharacter(*race, look, m, actor, float(now + 0.05 * i));
    }
    auto t1 = std::chrono::steady_clock::now();
    app->effectRenderer.Flush(0, app->gfx.particleProgram, app->gfx.scene.texColor, app->gfx.particle);
    auto t2 = std::chrono::steady_clock::now();
    r6gfx::frame();
    now += 1 / 60.0;
    if (timed) {
      (withGlows ? glows : posing) += Ms(t0, t1);
      if (withGlows) {
        flush += Ms(t1, t2);
        particles = app->effectRenderer.quads;
      }
    }
  };
  for (int i = 0; i < 60; ++i) {  // the glows fill up
    frame(false, false);
    frame(true, false);
  }
  const size_t readsBefore = platform.asked.size();
  int64_t frames = 0;
  for (auto _ : state) {
    frame(false, true);
    frame(true, true);
    ++frames;
  }
  const double n = double(std::max<int64_t>(frames, 1));
  state.counters["posing_ms"] = posing / n;
  state.counters["glows_ms"] = (glows - posing) / n;
  state.counters["flush_ms"] = flush / n;
  state.counters["frame_ms"] = (glows + flush) / n;
  state.counters["particles"] = particles;
  int live = 0;
  for (const auto& a : glowing) {
    for (const auto& slot : a.slots) {
      for (const auto& system : slot.systems) live += int(system.particles.size());
    }
  }
  state.counters["live_particles"] = live;
  state.counters["reads_after_warmup"] = double(platform.asked.size() - readsBefore);
  app->WindowDestroyed();
}

}  // namespace

BENCHMARK(BM_DressedCharacters_Recording)->Unit(benchmark::kMillisecond);
