// The biologist, zodiac board, tracker and daily calendar on the recording
// renderer, each refilled and drawn every frame beside an empty frame: the
// biologist choosing among four bonuses, the board with 60 boxes and 22
// counts, the tracker with four cards of keys, a 31-day calendar with prizes;
// and the biologist's refill while closed. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_progression_windows_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/progression/biologist.h"
#include "features/progression/daily_reward.h"
#include "features/progression/progression_state.h"
#include "features/progression/tracker.h"
#include "features/progression/zodiac.h"
#include "gfx/gfx.h"
#include "tests/support/png_bytes.h"
#include "ui/hud/minimap.h"
#include "ui/tables/game_tables.h"

namespace {

// One scene serves all the windows: each is opened here, and a benchmark updates and draws only
// the one it measures. If the start fails, ready stays false and the destructor leaves the HUD
// alone.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6app::ProgressionState p;
  r6app::BioNames names;
  r6m::TempleState temple;
  r6net::Entity player;
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name : {"ui/hud/bio/bg", "ui/hud/bio/button_0", "ui/hud/bio/large_button_0",
                             "ui/hud/12zi/bg_check", "ui/hud/12zi/reward_check_green",
                             "ui/hud/12zi/reward_check_yellow", "ui/hud/track/bg",
                             "ui/hud/track/item_slot", "ui/hud/track/dungeon_available",
                             "ui/hud/win_cell", "ui/hud/win_cell_selected", "ui/hud/win_check_on"}) {
      files[std::string(name) + ".png"] = r6test::SolidPng(16, 16);
    }
    for (int k = 0; k < 8; ++k) {
      files["icons/icon/item/" + std::to_string(k) + ".png"] = r6test::SolidPng(32, 32, 0xC0C0C0FF);
    }
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    context.tables = &tables;
    // The calendar's times below are written from this clock, so moving it means moving the 100 in
    // them as well.
    context.now = 100;
    tables.itemTableLooked = true;
    for (uint32_t vnum : {30190u, 30179u, 71095u, 30324u, 71201u, 300004u, 30224u, 71035u, 30250u}) {
      // The remainder picks one of the eight icon files made above: 30190 takes icon 6 and 71095
      // icon 7, the two items used as calendar prizes.
      tables.itemTable.items[vnum].icon = "icon/item/" + std::to_string(vnum % 8);
      tables.itemTable.items[vnum].size = 2;
    }
    // Forty stacks share 22 item numbers, 33001 to 33022, so the first 18 numbers have two stacks
    // each. Item 33001 lies in cells 0 and 22 with 1 and 23 pieces, so its total of 24 comes only
    // from adding up stacks.
    for (int i = 0; i < 40; ++i) {
      r6net::InventoryItem stack;
      stack.vnum = 33001 + uint32_t(i % 22);
      stack.count = uint32_t(i + 1);
      snapshot.inventory[i] = stack;
    }
    names.itemName = [](uint32_t) { return std::u32string(U"Colmillo de lobo"); };
    snapshot.level = 99;
    p.biologist.state = 3;
    p.biologist.mission = 8;  // four bonuses to choose from
    p.biologist.view.open = true;
    p.zodiac.view.open = p.zodiac.view.board = true;
    temple.beads = 12;
    temple.floor = 3;
    temple.nextFloor = 4;
    temple.endTime = 400;
    p.track.view.open = true;
    p.track.view.scroll = 1;
    r6app::DailyRewardState& d = p.dailyReward.month;
    d.complete = true;
    d.days = 31;
    d.today = 17;
    // Sets the even bits 0 to 14, eight in all, so claimed and unclaimed entries alternate over
    // the first sixteen.
    d.claimed = 0x5555u;
    d.nextDayAt = 100 + 3600;
    // Fourteen days ahead, which agrees with day 17 of 31.
    d.monthEndAt = 100 + 14 * 86400;
    // Prizes are keyed by day from 1, not 0. The first prize's count cycles through 1 to 5 and its
    // flag is set on each third day: day 9 gives 5 pieces with the flag on. Two prizes a day make
    // 62.
    for (int day = 1; day <= 31; ++day) {
      d.prizes[day] = {{71095, day % 5 + 1, day % 3 == 0}, {30190, 2, false}};
    }
    p.dailyReward.view.open = true;
    hud.pointerX = hud.pointerY = -1;
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_BiologistChoosing(benchmark::State& state) {
  Scene s;
  if (!s.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    // The update rebuilds the view that DrawBiologist reads, so the order matters. Nothing in the
    // state is advanced between iterations, so the same page is measured each time.
    r6app::UpdateBiologist(s.p.biologist, s.context, s.player, s.names);
    r6app::DrawBiologist(s.hud, 2, s.shaders, 1920, 1080, s.p.biologist.view, s.p.biologist.buttons);
    r6gfx::frame();
  }
  // Counts the bonus buttons the last frame left, as a check that the choosing page was the one
  // drawn.
  state.counters["gifts"] = double(s.p.biologist.buttons.gifts.size());
}
BENCHMARK(BM_BiologistChoosing)->Unit(benchmark::kMicrosecond);

void BM_ZodiacBoard(benchmark::State& state) {
  Scene s;
  if (!s.ready) return state.SkipWithError("no scene");
  // 60 boxes drawn: yellow in the even columns, green in the odd, alternate rows.
  for (auto _ : state) {
    r6app::UpdateZodiac(s.p.zodiac, s.context, s.temple);
    // Written after UpdateZodiac and again in each frame, because the update refills the view. The
    // cells lie column by column, ten to a column: column 3 starts at row 1 and fills cells 31,
    // 33, 35, 37 and 39. Five in each of 12 columns make the 60. The third value is 2 in rows 0,
    // 3, 6 and 9, otherwise 1.
    for (size_t c = 0; c < 12; ++c) {
      for (size_t r = c % 2; r < 10; r += 2) s.p.zodiac.view.cells[c * 10 + r] = {int32_t(c % 2), 0, 1 + int32_t(r % 3 == 0)};
    }
    r6app::DrawZodiac(s.hud, 2, s.shaders, 1920, 1080, s.p.zodiac.view, s.p.zodiac.buttons);
    r6gfx::frame();
  }
}
BENCHMARK(BM_ZodiacBoard)->Unit(benchmark::kMicrosecond);

void BM_TrackerFourCards(benchmark::State& state) {
  Scene s;
  if (!s.ready) return state.SkipWithError("no scene");
  for (auto _ : state) {
    r6app::UpdateTrack(s.p.track, s.context);
    r6app::DrawTrack(s.hud, 2, s.shaders, 1920, 1080, s.p.track.view, s.p.track.buttons);
    r6gfx::frame();
  }
  // Taken from the last frame's buttons, to confirm how many cards the time stands for.
  state.counters["cards"] = double(s.p.track.buttons.rows.size());
}
BENCHMARK(BM_TrackerFourCards)->Unit(benchmark::kMicrosecond);

void BM_DailyCalendar31(benchmark::State& state) {
  Scene s;
  if (!s.ready) return state.SkipWithError("no scene");
  // The loop leaves this time alone, so the shine is drawn in every frame. A running clock would
  // carry it out of the band and mix two kinds of frame in the mean.
  s.context.now = 100.3;  // inside the shine's band
  for (auto _ : state) {
    r6app::DrawDailyRewardWindow(s.p.dailyReward, s.context, s.player, nullptr);
    r6gfx::frame();
  }
}
BENCHMARK(BM_DailyCalendar31)->Unit(benchmark::kMicrosecond);

void BM_BiologistClosed(benchmark::State& state) {
  Scene s;
  if (!s.ready) return state.SkipWithError("no scene");
  // The scene opens the window, so it has to be shut here for the closed path to be taken.
  s.p.biologist.view.open = false;
  for (auto _ : state) {
    r6app::UpdateBiologist(s.p.biologist, s.context, s.player, s.names);
    // Makes the compiler treat memory as read and changed, so the update's writes can't be dropped
    // or merged across iterations. No frame is drawn here; the figure is the refill alone, hence
    // nanoseconds.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BiologistClosed)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
