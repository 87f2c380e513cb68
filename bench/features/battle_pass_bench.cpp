// The two battle passes on the recording renderer: the extended pass with 60
// missions, 6 pass rewards and a reward's card refilled and drawn every frame
// on its pass tab and its missions tab, the simple pass with 30 missions and
// a mission's rewards, each beside an empty frame; and the reward list of a
// 200-entry token. Needs Debian's DejaVu fonts.
// Run: build/bench/features/r6_battle_pass_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/features/window_scene.h"
#include "bench/ui/recording_hud.h"
#include "features/progression/battle_pass.h"
#include "features/progression/battle_pass_ex.h"
#include "features/progression/progression_state.h"
#include "gfx/gfx.h"
#include "net/world_trade_records.h"
#include "tests/support/png_bytes.h"
#include "ui/tables/game_tables.h"

namespace {

// File names under ui/hud/bpass/, without the extension; each gets the same small picture.
const char* const kArt[] = {"wall", "list_item_0", "list_item_1", "mission_monster",
                            "mission_playtime", "mission_right_monster", "mission_right_special",
                            "right_table_0", "right_table_1", "right_table_0_strip",
                            "right_table_1_strip", "bar", "shop_0", "reward_0", "reward_1"};

// Both passes are filled in one scene, so each benchmark pays for the same setup outside its loop
// and then updates and draws just its own pass. The context points at the tables member, so a
// Scene must not be copied or moved.
struct Scene {
  r6m::Hud hud;
  r6m::HudShaders shaders;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext context;
  r6app::ProgressionState p;
  r6app::PassNames names;
  r6app::PassTooltip tooltip;
  bool ready = false;

  Scene() {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const char* name : kArt) {
      files[std::string("ui/hud/bpass/") + name + ".png"] = r6test::SolidPng(16, 16);
    }
    for (int k = 0; k < 8; ++k) {
      // Eight icons for the eight items below, matched by vnum % 8: 50000 is a multiple of 8, so
      // 50003 uses icon 3. The rewards in this scene stay within 50001 to 50006 and so all find an
      // item and an icon.
      files["icons/icon/item/" + std::to_string(k) + ".png"] = r6test::SolidPng(32, 32, 0xC0C0C0FF);
    }
    if (!r6bench::StartRecordingHud(hud, shaders, files, 1080)) return;
    context = r6bench::FullHdContext(hud, shaders, snapshot);
    context.tables = &tables;
    // The loops leave this clock alone, so the time left is the same in every frame.
    context.now = 100;
    tables.itemTableLooked = true;
    for (uint32_t vnum = 50000; vnum < 50008; ++vnum) {
      tables.itemTable.items[vnum].icon = "icon/item/" + std::to_string(vnum % 8);
      tables.itemTable.items[vnum].size = 2;
    }
    hud.gameStrings["BATTLEPASS_TIME_FORMAT"] = U"%dd %02dh %02dm %02ds";
    hud.gameStrings["MISSION_MONSTER_SUB"] = U"Monstruo:";
    // The text holds a backslash followed by an n, two characters, and not a line break.
    hud.gameStrings["MISSION_MONSTER_DESC"] = U"Caza monstruos\\nen cualquier mapa";
    names.mobName = [](uint32_t) { return std::u32string(U"Lobo gris"); };
    // Adds six lines to whatever the list already holds and sets the width, so each card has the
    // same amount of text whichever reward it is for.
    tooltip = [](const r6net::InventoryItem&, r6m::TooltipLines& lines, float& width) {
      for (int i = 0; i < 6; ++i) {
        lines.push_back({});
        lines.back().text = U"Línea de la recompensa";
      }
      width = 200;
    };
    for (int i = 0; i < 60; ++i) {
      r6app::PassExMission m;
      m.kind = i % 2 ? 10 : 13;
      m.rewards = {{50001, 2}, {50002, 1}, {50003, 5}};
      // Progress grows by 100 per mission against a target of 3000, so missions 0 to 29 are short
      // of it and 30 to 59 have reached or passed it.
      m.progress = i * 100;
      m.target = 3000;
      m.detail = 101;
      // Runs through 0 to 6 again and again, so the missions are not in this order as they stand
      // and many share a value.
      m.order = i % 7;
      p.passEx.missions.push_back(m);
    }
    for (uint32_t j = 0; j < 6; ++j) p.passEx.rewards.emplace_back(50001 + j, int32_t(j + 1));
    p.passEx.status = 1;
    // 90061 seconds after the clock's 100, which is 1 day, 1 hour, 1 minute and 1 second: each
    // part of the time format has something to show.
    p.passEx.end = 100 + 90061;
    p.passEx.requested = true;
    p.passEx.view.open = true;
    p.passEx.scroll = 20;
    // Both are indexes and have to stay in range: 22 among the 60 missions, and 4 among the 6
    // rewards, which opens the card of 50005.
    p.passEx.selected = 22;
    p.passEx.rewardTip = 4;
    for (int i = 0; i < 30; ++i) {
      r6net::World::BattlePassMission m;
      m.m0 = i % 22;
      m.m1 = 101;
      m.m2 = 50;
      // m3 climbs by 3 beside a fixed m2 of 50 and passes it from i = 17 (51) on, so the list
      // holds both cases.
      m.m3 = i * 3;
      m.m4 = i % 5 == 0;
      // Three pairs, whose 50001, 50002 and 50003 are among the items filled in above.
      m.m5 = 50001, m.m6 = 2, m.m7 = 50002, m.m8 = 1, m.m9 = 50003, m.m10 = 3;
      snapshot.battlePassMissions.push_back(m);
    }
    snapshot.battlePassValue = 90061;
    p.pass.view.open = true;
    p.pass.view.page = 2;
    p.pass.view.selected = 1;
    p.pass.view.rewardTip = 0;
    // With the pointer off the screen, the cards come from the rewardTip values set above.
    hud.pointerX = hud.pointerY = -1;
    ready = true;
  }
  ~Scene() {
    if (ready) r6bench::StopRecordingHud(hud, shaders);
  }
};

void BM_EmptyFrame(benchmark::State& state) { r6bench::EmptyFrame<Scene>(state); }
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void PassExFrame(benchmark::State& state, int tab) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::ProgressionState& p = scene.p;
  p.passEx.tab = tab;
  for (auto _ : state) {
    // The update fills the view from the missions, the draw writes the buttons, and the card comes
    // last, over the window. Here the tooltip callback goes to the drawing of the card; in the
    // simple pass it goes to the update.
    r6app::UpdateBattlePassEx(p.passEx, scene.context, scene.names);
    r6app::DrawBattlePassEx(scene.hud, 2, scene.shaders, 1920, 1080, p.passEx.view,
                            p.passEx.buttons);
    r6app::DrawPassExTooltip(scene.hud, 2, scene.shaders, 1920, 1080, p.passEx, scene.tooltip);
    r6gfx::frame();
  }
  state.counters["rows"] = double(p.passEx.buttons.rows.size());
  // 1 when the card got a width, else 0, which tells a run with the card from one that drew the
  // window alone.
  state.counters["card"] = double(p.passEx.tipBox.w > 0);
}
void BM_PassExPassTab(benchmark::State& state) { PassExFrame(state, 1); }
void BM_PassExMissionsTab(benchmark::State& state) { PassExFrame(state, 0); }
BENCHMARK(BM_PassExPassTab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassExMissionsTab)->Unit(benchmark::kMicrosecond);

void BM_PassFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.ready) return state.SkipWithError("no scene");
  r6app::ProgressionState& p = scene.p;
  for (auto _ : state) {
    r6app::UpdateBattlePass(p.pass, scene.context, scene.names, scene.tooltip);
    r6app::DrawBattlePass(scene.hud, 2, scene.shaders, 1920, 1080, p.pass.view,
                          p.pass.buttons);
    r6app::DrawBattlePassTooltip(scene.hud, 2, scene.shaders, 1920, 1080, p.pass);
    r6gfx::frame();
  }
  state.counters["rows"] = double(p.pass.buttons.rows.size());
  state.counters["card"] = double(p.pass.tipBox.w > 0);
}
BENCHMARK(BM_PassFrame)->Unit(benchmark::kMicrosecond);

void BM_RewardListOf200(benchmark::State& state) {
  std::string token;
  for (int i = 0; i < 200; ++i) {
    // Builds "30001|1#30002|2" and so on, with "#" before all but the first entry. The second
    // number runs from 1 to 50 and starts over, so entry 50 is "30051|1". All this happens before
    // the timed loop.
    token += (i ? "#" : "") + std::to_string(30001 + i) + "|" + std::to_string(i % 50 + 1);
  }
  size_t kept = 0;
  for (auto _ : state) {
    const r6app::PassRewards list = r6app::PassExRewardList(token);
    // Kept outside the loop so that the counter can show how many of the 200 entries came through
    // the parsing.
    kept = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["kept"] = double(kept);
}
BENCHMARK(BM_RewardListOf200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
