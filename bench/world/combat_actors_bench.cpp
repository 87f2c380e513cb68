// One frame of the combat actors: 500 fighters (monsters and other players)
// and 40 followers in view, 1,024 orders (walks, waits, attacks, combos and
// skills, near and far) and 64 shoves, over a 3 x 3-sector ground of
// blocked cells (50 units a cell, one in nine blocked) that the slides test.
// Each frame copies the snapshot's lists as the world frame receives them,
// then runs Update; beside it the plain copy of the same lists alone.
//   BM_CopyLists          the copy
//   BM_CombatActorsFrame  the copy and Update (the Update's share: the difference)
// The hooks are cheap stand-ins (fixed clip lengths and speeds, the cell
// grid), so the figure is the actors' own work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <random>
#include <vector>

#include "app/world/combat_actors.h"
#include "bench/smoke.h"
#include "net/world_records.h"

namespace {

constexpr int kFighters = 500;
constexpr int kFollowers = 40;
constexpr int kOrders = 1024;
constexpr int kShoves = 64;
constexpr float kCell = 50;
constexpr int kCells = 3 * 25600 / 50;  // a 3 x 3-sector map

struct Snapshot {
  std::vector<r6net::Entity> entities;
  std::deque<r6net::Order> orders;
  std::deque<r6net::Shove> shoves;
};

struct Scene {
  Snapshot snapshot;
  std::vector<unsigned char> blocked = std::vector<unsigned char>(size_t(kCells) * kCells);
  r6app::CombatActors actors;
  double now = 100;

  Scene() {
    std::mt19937 random(35);
    std::uniform_real_distribution<float> place(20000, 56000), near(-400, 400);
    for (size_t i = 0; i < blocked.size(); ++i) blocked[i] = random() % 9 == 0;
    for (int i = 0; i < kFighters + kFollowers; ++i) {
      r6net::Entity e;
      e.vid = uint32_t(1000 + i);
      e.type = i >= kFighters ? 1 : i % 5 == 0 ? 6 : 0;
      e.race = uint16_t(i % 5 == 0 ? i % 8 : 101 + i % 40);
      e.position = {place(random), place(random), 0};
      e.speed = 0.3f;
      snapshot.entities.push_back(e);
    }
    for (int i = 0; i < kOrders; ++i) {
      const r6net::Entity& e = snapshot.entities[size_t(i % kFighters)];
      r6net::Order o;
      o.vid = e.vid;
      o.kind = i % 7 == 6 ? r6net::Order::kSkill : i % 6;
      o.skill = o.kind == r6net::Order::kSkill ? 3 : -1;
      o.arg = 14 + i % 3;
      const float reach = i % 3 == 0 ? 0.1f : 1;  // a third are near attacks and waits
      o.x = e.position[0] + near(random) * reach;
      o.y = e.position[1] + near(random) * reach;
      o.rotation = float(i % 72) * 5;
      snapshot.orders.push_back(o);
    }
    for (int i = 0; i < kShoves; ++i) {
      const r6net::Entity& e = snapshot.entities[size_t(i * 7 % (kFighters + kFollowers))];
      snapshot.shoves.push_back({e.vid, e.position[0], e.position[1],
                                 e.position[0] + near(random), e.position[1] + near(random)});
    }
    actors.blockedAt = [this](float x, float y) {
      const int cx = int(x / kCell), cy = int(y / kCell);
      if (cx < 0 || cy < 0 || cx >= kCells || cy >= kCells) return true;
      return blocked[size_t(cy) * kCells + size_t(cx)] != 0;
    };
    actors.knockDownTimes = [](const r6net::Entity&, bool, double& down, double& up) {
      down = 0.8;
      up = 0.6;
      return true;
    };
    actors.damageTime = [](const r6net::Entity&, bool) { return 0.5; };
    actors.runSpeed = [](const r6net::Entity& e) { return e.type == 6 ? 450.0f : 0.0f; };
    actors.motionTime = [](const r6net::Entity&, int) { return 0.9; };
    actors.syncPosition = [](unsigned, float, float) {};
    actors.actionFresh = [](const r6net::Entity&, double) { return false; };
    actors.usingSkill = [](const r6net::Entity&, double) { return false; };
    // The first frame builds the actors; later ones take the orders.
    Snapshot first = snapshot;
    actors.Update(now, first.entities, first.orders, first.shoves, 1);
  }
};

void BM_CopyLists(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    Snapshot frame = scene.snapshot;
    benchmark::DoNotOptimize(frame.entities.data());
  }
}

void BM_CombatActorsFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    Snapshot frame = scene.snapshot;
    scene.now += 1.0 / 60;
    scene.actors.Update(scene.now, frame.entities, frame.orders, frame.shoves, 1);
    benchmark::DoNotOptimize(frame.entities.data());
  }
  state.counters["actors"] = double(scene.actors.actors.size());
}

}  // namespace

BENCHMARK(BM_CopyLists)->Unit(benchmark::kMicrosecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK(BM_CombatActorsFrame)->Unit(benchmark::kMicrosecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK_MAIN();
