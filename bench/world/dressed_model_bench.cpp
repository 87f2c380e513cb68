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
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "net/world_records.h"
#include "world/dressed_model_draw.h"
#include "world/race_assets.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

namespace {

constexpr int kCharacters = 100;

// The recording renderer with the model sets, the bone texture and the
// particle program, as graphics start makes them.
struct Renderer {
  bool Start(std::string& error) {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.resolution.width = 1280;
    init.resolution.height = 720;
    init.limits.transientVbSize = 16u << 20;
    init.log = [](bool, const char*) {};
    if (!r6gfx::init(init, error)) return false;
    running = true;
    if (!r6m::RegisterWorldShaders(error) || !r6m::CreateModelPrograms(draw.scene, draw.shadow, made, error)) {
      return false;
    }
    draw.views = {0, 7, 8};
    draw.skinning = r6gfx::createTexture2D(uint16_t(r6m::kSkinningWidth), uint16_t(r6m::kSkinningHeight),
                                           false, 1, r6gfx::TextureFormat::RGBA32F,
                                           r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp);
    draw.skinningBuffer.assign(size_t(r6m::kSkinningTexels) * 4, 0.0f);
    return r6m::CreateParticleShaders(particles, made, error);
  }
  ~Renderer() {
    if (!running) return;
    r6m::DestroyShaderObjects(made);
    if (r6gfx::isValid(draw.skinning)) r6gfx::destroy(draw.skinning);
    r6gfx::shutdown();
  }

  bool running = false;
  r6m::ModelDraw draw;
  r6m::ShaderObjects made;
  r6m::ParticleShaders particles;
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
                              "/tests/world/greenman_scene.py' '" + models + "' '" + data + "'";
  if (access((models + "/greenman.glb").c_str(), R_OK) != 0 || std::system(command.c_str()) != 0) {
    state.SkipWithError(("no greenman scene from " + models).c_str());
    return;
  }
  // The packaged data in memory, with every read counted.
  std::map<std::string, std::string> packed;
  size_t reads = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    packed[std::filesystem::relative(entry.path(), data).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove_all(folder);
  // A two-handed sword of refine 9 glows in both hands (greenman has no
  // "Bip01" root for the body's glows).
  packed["items/items.txt"] += "101\tW\tdualhand_sword\tsword.glb\t0\t9\n";
  packed["races/0/parts.txt"] += "weapon_left_bone socket_hand_L\n";
  packed["effects/refined.txt"] += "12\tglow\tfx/glow.txt\n15\tglow\tfx/glow.txt\n";

  Renderer gpu;
  std::string error;
  if (!gpu.Start(error)) {
    state.SkipWithError(("no renderer: " + error).c_str());
    return;
  }
  r6m::RaceAssets assets;
  double now = 0;
  assets.load = [&](const std::string& path) {
    ++reads;
    auto it = packed.find(path);
    return it == packed.end() ? std::vector<uint8_t>() : std::vector<uint8_t>(it->second.begin(), it->second.end());
  };
  assets.clock = [&] { return now; };
  std::set<int> titleStyles;
  r6m::LoadGameAssets(assets, titleStyles);
  r6m::Model* race = r6m::RaceModel(assets, 0);
  if (!race) {
    state.SkipWithError("the greenman race did not load");
    r6m::ReleaseWorldGpu(assets);
    return;
  }
  r6net::Entity hero;
  hero.parts = {0, 101, 0, 0, 0};
  // Without and with glows: each set keeps its own running effects.
  std::vector<r6m::Actor> plain(kCharacters), glowing(kCharacters);
  const int idle = race->FindAnimation("1_idle");
  for (auto& a : plain) a.clip = idle;
  for (auto& a : glowing) a.clip = idle;
  assets.frameStep = 1.0f / 60;

  double posing = 0, glows = 0, flush = 0;
  int particles = 0;
  auto frame = [&](bool withGlows, bool timed) {
    gpu.draw.skinningTexels = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kCharacters; ++i) {
      r6m::Outfit look = assets.wardrobe.Dress(0, hero);
      if (!withGlows) look.rightRefineGlow = look.leftRefineGlow = 0;
      const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(i % 10) * 4, 0, float(i / 10) * -4, 1};
      auto& actor = (withGlows ? glowing : plain)[size_t(i)];
      r6m::DrawDressedModel(assets, gpu.draw, *race, look, m, actor, float(now + 0.05 * i));
    }
    auto t1 = std::chrono::steady_clock::now();
    assets.effectRenderer.Flush(0, gpu.particles.particle, gpu.draw.scene.texColor,
                                gpu.particles.particleUniform);
    auto t2 = std::chrono::steady_clock::now();
    r6gfx::frame();
    now += 1 / 60.0;
    if (timed) {
      (withGlows ? glows : posing) += Ms(t0, t1);
      if (withGlows) {
        flush += Ms(t1, t2);
        particles = assets.effectRenderer.quads;
      }
    }
  };
  for (int i = 0; i < 60; ++i) {  // the glows fill up
    frame(false, false);
    frame(true, false);
  }
  const size_t readsBefore = reads;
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
  state.counters["reads_after_warmup"] = double(reads - readsBefore);
  r6m::ReleaseWorldGpu(assets);
}

}  // namespace

BENCHMARK(BM_DressedCharacters_Recording)->Unit(benchmark::kMillisecond);
