// The mini-games on the recording renderer, each beside an empty frame:
// Catch the King's game page with 25 cells animating (a fading hit value,
// the pulsing hint, a blocked five's burst, completed lines), the Okey game
// page in the middle of a reward's effects, the fishing game's pond; and
// the pond's update catching up 60 steps after a long frame.
// Run: build/bench/features/r6_mini_games_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "base/look.h"
#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/pets_games/catch_king.h"
#include "features/pets_games/fish_game.h"
#include "features/pets_games/okey.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"

namespace {

// Names carry no extension; Scene adds ".png" to each and gives them all the same 16x16 picture. A
// name missing here has no file in the map handed to StartRecordingHud, so art newly used by one
// of the three games belongs in this list.
std::vector<std::string> Art() {
  std::vector<std::string> art = {"ui/hud/win_panel", "ui/hud/win_title_bar", "ui/hud/win_close",
                                  "ui/hud/win_button", "ui/hud/opt_segment", "ui/hud/opt_segment_active"};
  const std::string king = "ui/minigame/catchking/";
  for (const char* name : {"bg", "card_number_k", "card_over_img", "card_cover_bingo", "card_bg_gold",
                           "card_bg_silver", "card_count_bg", "score_bg", "high_score_bg", "menu_text_bg"}) {
    art.push_back(king + name);
  }
  // Each number from 1 to 6 adds four names: for 2 these are card_number_2, end_card_number_2,
  // over5_2 and arrow2.
  for (int i = 1; i <= 6; ++i) {
    for (const char* prefix : {"card_number_", "end_card_number_", "over5_"}) {
      art.push_back(king + prefix + std::to_string(i));
    }
    art.push_back(king + "arrow" + std::to_string(i));
  }
  const std::string rumi = "ui/minigame/rumi/";
  for (const char* name : {"rumi_bg", "deck1", "deck2", "deck3"}) art.push_back(rumi + name);
  for (const char* colour : {"blue", "red", "yellow"}) {
    for (int n = 1; n <= 8; ++n) art.push_back(rumi + "card_" + colour + "_" + std::to_string(n));
  }
  for (int i = 1; i <= 9; ++i) {
    art.push_back(rumi + "eff" + std::to_string(i));
    art.push_back(rumi + "text_eff" + std::to_string(i));
  }
  for (const char* name : {"water", "fish_1", "fish_2", "fish_4", "wave_1", "wave_2", "wave_3", "wave_4",
                           "circle", "miss", "hit", "goal_count", "timer_base", "timer_gauge"}) {
    art.push_back(std::string("ui/hud/fish/") + name);
  }
  return art;
}

// The constructor can return early, so ready is set on its last line and tells both the benchmarks
// and the destructor whether the HUD was started. A new step that can fail after StartRecordingHud
// would need its own way to reach StopRecordingHud.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6app::CatchKingWindow king;
  r6app::OkeyWindow okey;
  r6app::FishGameWindow fish;
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const std::string& name : Art()) files[name + ".png"] = r6test::SolidPng(16, 16);
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    r6m::gDesktopPoint = 0;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    // The view is filled by hand and no update runs on it in the benchmark, so these values are
    // what DrawCatchKing works from, apart from the times set in the loop.
    r6app::CatchKingView& v = king.view;
    v.open = v.started = true;
    v.deck = {3, 1, 2, 0, 1, 1};
    v.card = 3;
    v.tableCard = 5;
    v.pickedCell = 12;
    v.pickedOpen = false;
    v.blockedCell = 6;
    // Every third cell gets a card. As i is a multiple of 3, i % 6 is 0 or 3, so the values
    // alternate: cell 0 holds 1, cell 3 holds 4, cell 6 holds 1. The blocked cell 6 and the picked
    // cell 12 are therefore both filled.
    for (int i = 0; i < r6app::kCatchKingCells; i += 3) v.board[size_t(i)] = 1 + i % 6;
    // Cells 10 to 14 form the completed line, which takes in the picked cell 12, so the line and
    // hit effects overlap there.
    for (int i = 10; i < 15; ++i) v.lineCells[size_t(i)] = true;
    v.points = 420;
    v.record = 510;
    v.status = U"Mayor: +30, sigues con tu carta. ¡Línea completa!";
    r6app::OkeyView& o = okey.view;
    o.open = o.playing = o.discardMode = true;
    o.hand = {{{1, 3}, {2, 5}, {3, 8}, {1, 1}, {2, 2}}};
    // Three cards with the same first value and the consecutive second values 4, 5 and 6.
    o.table = {{{1, 4}, {1, 5}, {1, 6}}};
    o.deckCount = 17;
    o.totalScore = 240;
    o.lastPoints = 100;
    // The fixed seed goes in before the game opens, so whatever is drawn from this generator,
    // during opening or later, repeats from run to run.
    fish.random.seed(3);
    // The pond opens at time 100; BM_FishGameCatchUp60 measures its long frame from that moment.
    r6app::OpenFishGame(fish, context, 12, 100);
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

// Gives the cost of a frame with no window in it, to be set against the page benchmarks below.
void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_CatchKingGamePage(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::CatchKingWindow& k = scene.king;
  double now = 100;
  for (auto _ : state) {
    now += 1.0 / 60;
    // Every cell busy: a hit fading, the hint pulsing, the burst running.
    k.view.now = now;
    // Both times move along with now, so the hit stays 0.6 s old and the burst 0.3 s old in each
    // iteration. With fixed times the effects would age and run out, and the result would depend
    // on how many iterations the library chose.
    k.view.pickTime = now - 0.6;
    k.view.blockedTime = now - 0.3;
    r6app::DrawCatchKing(scene.hud, 2, scene.shaders, 1920, 1080, k.view, k.buttons);
    // Ending the frame is inside the timed loop, so its cost is part of the figure.
    r6gfx::frame();
  }
}
BENCHMARK(BM_CatchKingGamePage)->Unit(benchmark::kMicrosecond);

void BM_OkeyGamePage(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::OkeyWindow& o = scene.okey;
  double now = 100;
  for (auto _ : state) {
    now += 1.0 / 60;
    o.view.now = now;
    // Keeps the reward 0.5 s old in every frame, which holds the page in the middle of the effects
    // however long the loop runs.
    o.view.rewardTime = now - 0.5;
    r6app::DrawOkey(scene.hud, 2, scene.shaders, 1920, 1080, o.view, o.buttons);
    r6gfx::frame();
  }
}
BENCHMARK(BM_OkeyGamePage)->Unit(benchmark::kMicrosecond);

void BM_FishGame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::FishGameWindow& f = scene.fish;
  // Set once, as the loop only draws. Without a call to UpdateFishGame the pond stands still, and
  // the figure holds no simulation cost.
  f.view.ripple = true;
  f.view.hitKind = 1;
  for (auto _ : state) {
    r6app::DrawFishGame(scene.hud, 2, scene.shaders, 1920, 1080, f.view, f.buttons);
    r6gfx::frame();
  }
}
BENCHMARK(BM_FishGame)->Unit(benchmark::kMicrosecond);

// A five-second frame: the pond runs the last second's 60 steps.
void BM_FishGameCatchUp60(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  // An update moves the window's clock and fish on, so a window already brought to 105 would have
  // nothing left to catch up. This untouched copy, still at time 100, lets each iteration start
  // from the same pond.
  r6app::FishGameWindow start = scene.fish;
  for (auto _ : state) {
    // Copying the window is setup, so the timer is stopped around it and only the update is
    // measured.
    state.PauseTiming();
    r6app::FishGameWindow f = start;
    state.ResumeTiming();
    r6app::UpdateFishGame(f, scene.context, 105);
    // Marks a result of the update as used, so the compiler can't drop the work as dead.
    benchmark::DoNotOptimize(f.view.fishX);
  }
}
BENCHMARK(BM_FishGameCatchUp60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
