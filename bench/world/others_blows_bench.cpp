// Others' blows: one frame of the trace with 40 attacking players among 300
// monsters, beside a plain copy of the same entity list, in the same run.
//
// Every attacker restarts its combo clip each second, at its own offset, so
// each frame some clips begin (entries made afresh), some cross their sweep
// moments and some have played out; the monsters stand within 1,200 units of
// the player, most of them within a sweep's or a sphere's reach of someone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/hud/window_context.h"
#include "app/world/others_blows.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "world/race_assets.h"

namespace {

// The combat actors' hooks as a flat, open map without skills would answer.
void PlainHooks(r6app::CombatActors& a) {
  a.blockedAt = [](float, float) { return false; };
  a.knockDownTimes = [](const r6net::Entity&, bool, double& down, double& up) {
    down = up = 1;
    return true;
  };
  a.damageTime = [](const r6net::Entity&, bool) { return 0.5; };
  a.runSpeed = [](const r6net::Entity&) { return 1.0f; };
  a.motionTime = [](const r6net::Entity&, int) { return 1.0; };
  a.syncPosition = [](unsigned, float, float) {};
  a.actionFresh = [](const r6net::Entity&, double) { return false; };
  a.usingSkill = [](const r6net::Entity&, double) { return false; };
}

struct Rig {
  Rig() {
    auto model = std::make_shared<r6m::Model>();
    r6m::Model::Animation clip;
    clip.name = "COMBO_1";
    clip.duration = 1;
    model->animations.push_back(clip);
    assets.raceModels[0] = model;
    r6m::MotionHits& hits = assets.hitShapes[0][0];
    for (int i = 0; i < 3; ++i) {
      r6m::WeaponSweep s;
      s.i1 = i + 1, s.i2 = 2;
      const float t = 0.2f + 0.2f * float(i);
      const float at[6] = {0, t, -60, -120, 60, -80};
      std::copy(at, at + 6, s.s);
      hits.sweeps.push_back(s);
    }
    r6m::SplashSphere sphere;
    sphere.i1 = 9, sphere.i2 = 1;
    const float disc[6] = {0, 0.5f, 0.3f, 150, 0, -200};
    std::copy(disc, disc + 6, sphere.s);
    hits.spheres.push_back(sphere);
    PlainHooks(w.combatActors);
    g.assets = &assets;
    c.snapshot = &snapshot;
    snapshot.mainVid = 1;
    w.bodyTable[-1] = 0;
    w.othersBlows.defends[-1] = 0;
    std::srand(7);
    auto random = [](float reach) { return (float(std::rand()) / RAND_MAX * 2 - 1) * reach; };
    r6net::Entity self;
    self.vid = 1;
    self.type = 6;
    snapshot.entities.push_back(self);
    for (uint32_t i = 0; i < 340; ++i) {
      r6net::Entity e;
      e.vid = 100 + i;
      e.position = {random(1200), random(1200), 0};
      e.rotation = std::fabs(random(180)) * 2;
      if (i < 40) {
        e.type = 6;
        e.race = 0;
        e.empire = 1;
      } else {
        e.type = 0;
        e.race = 101;
        w.combatActors.actors[e.vid].mode = 0;
      }
      snapshot.entities.push_back(e);
    }
  }
  // Each attacker's clip begins anew every second, at its own offset.
  void Actions(double now) {
    for (size_t i = 1; i <= 40; ++i) {
      const double offset = double(i) / 40;
      const double start = std::floor(now - offset) + offset;
      snapshot.entities[i].lastAttackMs = int64_t(std::llround(start * 1000));
    }
  }

  r6m::RaceAssets assets;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
  r6app::WorldServices g;
  r6app::WorldFrame w;
};

void BM_TraceOthersBlows(benchmark::State& state) {
  Rig rig;
  double now = 100;
  size_t blows = 0, frames = 0;
  for (auto _ : state) {
    now += 1.0 / 60;
    rig.Actions(now);
    r6app::TraceOthersBlows(rig.w, rig.g, rig.c, now);
    blows += rig.w.othersBlows.found.size();
    ++frames;
  }
  state.counters["blows/frame"] = double(blows) / double(frames ? frames : 1);
  state.counters["traced"] = double(rig.w.othersBlows.swings.size());
}
BENCHMARK(BM_TraceOthersBlows)->Unit(benchmark::kMicrosecond);

// The floor: a plain copy of the same entity list.
void BM_CopyEntities(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    std::vector<r6net::Entity> copy = rig.snapshot.entities;
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_CopyEntities)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
