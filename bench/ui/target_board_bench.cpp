// The target board on the recording renderer: its update over 500 entities
// in view (a monster with its details open and 30 drop records, and another
// player's menu), and its drawing with 30 drops beside an empty frame.
// Needs Debian's DejaVu fonts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/ui/recording_hud.h"
#include "app/world/world_frame.h"
#include "gfx/gfx.h"
#include "ui/hud/target_board.h"
#include "ui/kit/hud.h"
#include "ui/kit/system_face.h"

namespace {

// Times how the target board is updated and drawn. One Scene, built on first use, holds the HUD, a
// made-up snapshot and the board, and all four benchmarks share it, so what one leaves in the
// board is there for the next. Those that use the board therefore call Target first; Update then
// fills the board's view and Draw renders from it. If the HUD cannot start, ready stays false and
// each benchmark reports an error instead of a time.
constexpr int kEntities = 500;
constexpr int kDrops = 30;
constexpr uint32_t kMonster = 250, kPlayer = 251;

// The context points at hud, shaders and snapshot in this same object, so a Scene must not be
// copied or moved: the copy's context would still point into the original.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::NetworkClient::Snapshot snapshot;
  r6app::WorldFrame world;
  r6m::TargetBoard board;
  r6m::MobInfoTable mobs;
  r6m::WindowContext context;
  r6net::Entity self;
  bool ready = false;

  Scene() {
    if (!r6bench::StartRecordingHud(hud, shaders)) return;
    snapshot.mainVid = 1;
    for (int i = 0; i < kEntities; ++i) {
      r6net::Entity e;
      e.vid = uint32_t(i + 1);
      e.type = i % 3 == 0 ? 6 : 0;
      e.race = uint16_t(100 + i % 50);
      e.name = "Entidad" + std::to_string(i);
      e.empire = 1;
      e.hpPercent = 70;
      e.position = {float(i * 10), float(i * 7), 0};
      snapshot.entities.push_back(e);
    }
    // The loop gave these two the opposite types: index 249 divides by 3 and got 6, index 250 does
    // not and got 0.
    snapshot.entities[kMonster - 1].type = 0;
    snapshot.entities[kPlayer - 1].type = 6;
    // A copy, so the new name does not reach entity 0 in the snapshot; its vid 1 equals mainVid.
    self = snapshot.entities[0];
    self.name = "Yo";
    for (int i = 0; i < kDrops; ++i) {
      r6net::TargetDrop drop;
      const uint32_t words[4] = {kMonster, snapshot.entities[kMonster - 1].race,
                                 uint32_t(1000 + i), uint32_t(1 + i % 3)};
      // Each word is stored low byte first: the first drop's 1000 (0x3E8) puts 0xE8 in byte 8 and
      // 0x03 in byte 9.
      for (size_t b = 0; b < 16; ++b) drop.bytes[b] = uint8_t(words[b / 4] >> (8 * (b % 4)));
      snapshot.targetDrops.push_back(drop);
    }
    for (int i = 0; i < 5; ++i) snapshot.friendsOnline["Amigo" + std::to_string(i)] = true;
    context.hud = &hud;
    context.shaders = &shaders;
    context.view = 2;
    context.width = 1920;
    context.height = 1080;
    context.snapshot = &snapshot;
    ready = true;
  }
  ~Scene() {
    r6bench::StopRecordingHud(hud, shaders);
  }

  void Target(uint32_t vid, bool details) {
    world.targetVid = vid;
    board.detailsOpen = details;
    board.vid = vid;
  }
  // The time is 10.0 on each call, here and in Draw, so the clock stands still between iterations.
  void Update() { r6m::UpdateTargetBoard(board, world, context, nullptr, mobs, nullptr, self, 10.0); }
  void Draw() {
    r6m::DrawTargetBoard(hud, 2, shaders, 1920, 1080, board.view, board.buttons, board.trail,
                         10.0);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_UpdateMonsterWithDrops(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) return state.SkipWithError("no scene");
  s.Target(kMonster, true);
  for (auto _ : state) s.Update();
  state.counters["drops"] = double(s.board.view.drops.size());
}
BENCHMARK(BM_UpdateMonsterWithDrops)->Unit(benchmark::kMicrosecond);

void BM_UpdatePlayerMenu(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) return state.SkipWithError("no scene");
  s.Target(kPlayer, false);
  for (auto _ : state) s.Update();
  state.counters["buttons"] = double(s.board.view.labels.size());
}
BENCHMARK(BM_UpdatePlayerMenu)->Unit(benchmark::kMicrosecond);

// An empty frame: only the recorder's end of frame.
void BM_EmptyFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) return state.SkipWithError("no scene");
  for (auto _ : state) r6gfx::frame();
  state.counters["submits"] = double(r6gfx::getStats()->numDraw);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The board with its details and 30 drops, then the end of frame.
void BM_BoardWithDropsFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ready) return state.SkipWithError("no scene");
  s.Target(kMonster, true);
  // One update before the timed loop fills the view that Draw needs and keeps the update's cost
  // out of the figure.
  s.Update();
  for (auto _ : state) {
    s.Draw();
    r6gfx::frame();
  }
  state.counters["submits"] = double(r6gfx::getStats()->numDraw);
  state.counters["cells"] = double(s.board.buttons.visibleCells);
}
BENCHMARK(BM_BoardWithDropsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
