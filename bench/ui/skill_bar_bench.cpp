// The skill bar and quick cells of one touch-screen frame (8 ring skills, 36
// filled quick slots, the kit's pictures known, the recording renderer up)
// beside copying the records that stretch writes: the bar's slots and boxes
// and the quick cells. Target: the stretch under 30 µs.
// Run: build/bench/ui/r6_skill_bar_bench
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "app/hud/quick_slots.h"
#include "app/hud/skill_arrangement.h"
#include "app/hud/window_context.h"
#include "gfx/gfx.h"
#include "net/client/network_client.h"
#include "net/world_records.h"
#include "ui/hud/skill_bar.h"
#include "ui/kit/hud.h"
#include "ui/tables/game_tables.h"

namespace {

using Area = r6m::TouchControls::Area;

void Quiet(bool, const char*) {}

// Holds all the state that one frame of the skill bar and quick cells reads and writes. The HUD is
// not created: its picture cache is filled by hand, so no picture file is needed.
struct Rig {
  r6m::Hud hud;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::TouchControls touch;
  r6net::Entity player;
  r6m::SkillBar bar;
  r6m::SkillArrangement arrangement;
  r6m::QuickSlots quick;
  std::map<uint32_t, double> coolUntil, coolLength;
  std::vector<Area> rects;
  double now = 100;

  Rig() {
    // The same 1280 by 720 as in Context. The two must agree, or the touch areas would be laid out
    // for another screen.
    touch.Layout(1280, 720);
    touch.windows = {{0, 0, 400, 300}, {900, 100, 120, 80}};
    // 200 entries make room for index 122, the highest skill number used here.
    snapshot.skillLevels.assign(200, r6net::SkillLevel{1, 1});
    for (uint32_t k = 1; k <= 8; ++k) {
      r6m::SkillInfo& s = tables.skillBook.skills[k];
      s.vnum = k;
      s.job = 0;
      s.motion = int(k);
      s.animation = "SKILL" + std::to_string(k);
      s.atlas = "warrior";
      // Skill 4 is the only toggle; the other seven are attacks.
      s.flags = k == 4 ? "TOGGLE" : "ATTACK_SKILL";
      // Each skill is still cooling at the fixed time of 100. Skill 3 ends at 103 with a length of
      // 10, so 3 of its 10 are left.
      coolUntil[k] = now + k;
      coolLength[k] = 10;
    }
    r6m::SkillInfo& combo = tables.skillBook.skills[122];
    combo.vnum = 122;
    combo.atlas = "support";
    tables.skillAtlases["warrior"] = {3, 256, 256};
    tables.skillAtlases["support"] = {4, 256, 256};
    for (const char* name : {"ui/hud/slot_frame", "ui/hud/btn_bag_normal", "ui/hud/attack_normal",
                             "ui/hud/btn_chat_normal", "ui/hud/btn_horseback_normal"}) {
      // Creates the cache entry directly, so a lookup of this name finds a texture number without
      // reading a picture.
      hud.iconCache[name].texture = 5;
    }
    for (uint32_t k = 1; k <= 8; ++k) {
      // The key combines the atlas with the animation name in lower case: skill 3 gives
      // "ui/skill_hd_v2/warrior/skill3_02". Change the names above and these keys together.
      hud.iconCache["ui/skill_hd_v2/warrior/skill" + std::to_string(k) + "_02"].texture = 6;
    }
    r6m::ItemInfo potion;
    potion.icon = "icon/potion";
    potion.type = "ITEM_USE";
    potion.subtype = "USE_POTION";
    potion.values[0] = 100;
    tables.itemTable.items[27001] = potion;
    for (int32_t i = 0; i < 36; ++i) {
      r6net::InventoryItem item;
      item.vnum = 27001;
      item.count = 3;
      snapshot.inventory[i] = item;
      // Odd slots point at the potion in the inventory cell of the same index. Even ones point at
      // a skill: i % 6 is 0, 2 or 4, so skills 1, 3 and 5 come up. That makes 18 of each kind.
      snapshot.quickSlots[size_t(i)] = i % 2 ? r6net::World::QuickSlot{1, i}
                                             : r6net::World::QuickSlot{2, 1 + i % 6};
    }
  }
  // The context points into this object, so the rig must outlive it and stay where it is.
  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.hud = &hud;
    c.width = c.windowWidth = 1280;
    c.height = c.windowHeight = 720;
    c.now = now;
    c.snapshot = &snapshot;
    c.tables = &tables;
    c.touch = &touch;
    return c;
  }
  // Runs the two updates in the order they need: the quick cells take the bar that the first call
  // has just updated, and both calls get the same list of areas. Clearing that list first keeps
  // the areas of earlier frames from piling up.
  void Frame(const r6m::WindowContext& c) {
    rects.clear();
    r6m::SkillBarInput in;
    in.coolUntil = &coolUntil;
    in.coolLength = &coolLength;
    in.ownHorseOut = true;
    r6m::UpdateSkillBar(bar, arrangement, c, player, in, rects);
    r6m::QuickCellsInput q;
    q.coolUntil = &coolUntil;
    q.coolLength = &coolLength;
    r6m::UpdateQuickCells(quick, bar, c, player, q, rects);
  }
};

// On failure it marks the benchmark as skipped and returns false, and the caller must then leave
// without shutting the renderer down.
bool Start(benchmark::State& state) {
  r6gfx::Init init;
  init.type = r6gfx::RendererType::Recording;
  init.log = Quiet;
  init.abortOnMisuse = false;
  std::string error;
  if (r6gfx::init(init, error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

void SkillBarStretch(benchmark::State& state) {
  if (!Start(state)) return;
  {
    // The inner block destroys the rig, and its HUD with it, before the renderer is shut down.
    Rig rig;
    // Built once, so the time stays at 100 and the skills are cooling in every pass, however long
    // the run takes.
    const r6m::WindowContext c = rig.Context();
    for (auto _ : state) {
      rig.Frame(c);
      benchmark::DoNotOptimize(rig.rects.data());
    }
    state.counters["rects"] = double(rig.rects.size());
  }
  r6gfx::shutdown();
}
BENCHMARK(SkillBarStretch)->Unit(benchmark::kMicrosecond);

// The least the stretch could do: copy the records it writes.
void CopyRecords(benchmark::State& state) {
  Rig rig;
  // One frame fills the records to copy. It runs before the loop, so only the copying is timed.
  rig.Frame(rig.Context());
  std::vector<r6m::SkillSlot> slots;
  std::vector<r6m::QuickCell> cells;
  std::vector<Area> rects;
  for (auto _ : state) {
    // The destinations live outside the loop, so later passes can reuse their storage instead of
    // allocating it again.
    slots = rig.bar.slots;
    cells = rig.quick.pageCells;
    rects = rig.rects;
    benchmark::DoNotOptimize(slots.data());
    benchmark::DoNotOptimize(cells.data());
    benchmark::DoNotOptimize(rects.data());
    // Makes the compiler treat the copies as read, so it cannot drop the writes.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(CopyRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
