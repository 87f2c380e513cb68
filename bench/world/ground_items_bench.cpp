// One frame of the ground items and the shots, on the CPU without a renderer:
// 200 items within reach (every one labelled, no model drawn), 32 shots with
// ribbon trails and an attached looping effect each, 60 bursts.
//   BM_GroundItems   DrawGroundItems (labels, pop-up, the seen items)
//   BM_Projectiles   UpdateProjectiles (flights, trails into the effect batches)
// The shots are relaunched when they end, so each frame has all 32.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "bench/smoke.h"
#include "net/world_records.h"
#include "net/world_trade_records.h"
#include "world/race_assets.h"
#include "world/race_tables.h"

namespace {

const char* kLooping =
    "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 0.5\nCycleLoopEnable 1\n}\n"
    "Group ParticleProperty\n{\n}\n}\n";

struct Scene {
  std::map<std::string, std::string> files;
  r6m::RaceAssets assets;
  r6app::Settings settings;
  r6m::NetworkClient::Snapshot snapshot;
  r6app::WorldFrame w;
  r6app::WorldServices g;
  double now = 100;

  Scene() {
    files["fx/glow.mse"] = kLooping;
    files["fx/arrow.msf"] =
        "InitialVelocity 50\nRange 100000\nBombRange 1\nAttachFile \"fx/glow.mse\"\n"
        "TailFlag 1\nTailColor 4294901760\nTailLength 0.5\nTailSize 2\nTailShapeRect 0\n";
    assets.load = [this](const std::string& path) {
      auto it = files.find(path);
      return it == files.end() ? std::vector<uint8_t>()
                               : std::vector<uint8_t>(it->second.begin(), it->second.end());
    };
    assets.effectLibrary.reader = assets.load;
    assets.flyLibrary.reader = assets.load;
    assets.flyNames[5] = "fx/arrow.msf";
    g.assets = &assets;
    settings.options.drop_level = 1;  // no markers: the sparkle is the motion effects'
    std::mt19937 random(37);
    std::uniform_real_distribution<float> near(-3000, 3000);
    snapshot.mainVid = 1;
    for (uint32_t i = 1; i <= 40; ++i) {
      r6net::Entity e;
      e.vid = i;
      e.name = "Hero" + std::to_string(i);
      e.position = {near(random), near(random), 0};
      snapshot.entities.push_back(e);
    }
    for (uint32_t i = 0; i < 200; ++i) {
      r6net::GroundItem item;
      item.vid = 1000 + i;
      item.vnum = 19;
      item.x = near(random) / 2;
      item.y = near(random) / 2;
      item.count = int32_t(1 + i % 3);
      item.ownerKnown = i % 2 == 0;
      item.ownerName = i % 4 == 0 ? "Hero1" : "Stranger";
      item.ownerUntil = 2'000'000'000;
      snapshot.groundItems.push_back(item);
    }
    const r6m::EffectData* glow = r6m::FindEffect(assets, "fx/glow.mse");
    for (int i = 0; i < 60; ++i) {
      auto b = std::make_unique<r6app::Burst>();
      b->instance.Start(glow);
      b->followVid = uint32_t(1 + i % 40);
      w.flights.bursts.push_back(std::move(b));
    }
  }
  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.settings = &settings;
    c.snapshot = &snapshot;
    c.now = now;
    c.dt = 1.0f / 60;
    return c;
  }
  void Refill() {
    const r6m::WindowContext c = Context();
    for (uint32_t i = 0; w.flights.projectiles.size() < 32; ++i) {
      r6net::ServerFly fly;
      fly.type = 5;
      fly.startVid = 2 + i % 39;
      fly.endVid = 2 + (i + 7) % 39;
      r6app::LaunchServerFly(w, g, c, fly);
    }
  }
};

void BM_GroundItems(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.now += 1.0 / 60;
    const r6m::WindowContext c = scene.Context();
    r6app::DrawGroundItems(scene.w, scene.g, c);
    benchmark::DoNotOptimize(scene.w.groundItems.labels.data());
  }
  state.counters["labels"] = double(scene.w.groundItems.labels.size());
}

void BM_Projectiles(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.Refill();
    scene.now += 1.0 / 60;
    const r6m::WindowContext c = scene.Context();
    r6app::UpdateProjectiles(scene.w, scene.g, c);
    state.PauseTiming();
    scene.assets.effectRenderer.batches.clear();
    state.ResumeTiming();
  }
  state.counters["shots"] = double(scene.w.flights.projectiles.size());
  state.counters["bursts"] = double(scene.w.flights.bursts.size());
}

}  // namespace

BENCHMARK(BM_GroundItems)->Unit(benchmark::kMicrosecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK(BM_Projectiles)->Unit(benchmark::kMicrosecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK_MAIN();
