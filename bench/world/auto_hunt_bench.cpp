// The automatic hunt's step in one frame among 300 monsters (from 200 to
// 6000 units away), a full bag of 90 cells, 12 timed affects, 12 skill slots
// and 12 item slots (life and mana potions, a cape, an ability-up, an affect
// item) whose next uses are reset every frame, so every slot is weighed each
// time: the cape counts all monsters, the attack skills measure their reach
// and are skipped, nothing is sent.
//   BM_StepAutoHunt   the step
//   BM_AutoHuntLoot   the loot among 100 ground items, a third a stranger's
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/window_context.h"
#include "app/world/auto_hunt.h"
#include "app/world/world_frame.h"
#include "bench/smoke.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"

namespace {

// Times one step of the automatic hunt, and one search for loot, on made-up world data. Scene
// fills the snapshot, the item and skill tables and the hunt's slots, then ties them together
// through the window context's pointers. Each benchmark function builds its own Scene before the
// timed loop, so the two share no state, and moves a made-up clock on by a sixtieth of a second
// per iteration. Both rely on entity 0 being the player; the step also takes entity 1, the first
// monster, as its target.
constexpr int kMonsters = 300;
constexpr uint32_t kOwn = 500;

struct Scene {
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::AutoHunt hunt;
  r6app::WorldFrame w;
  r6app::WorldServices g;
  r6m::WindowContext c;

  // Fills the table record of one item number, leaving values[2] alone. Item 70038 gets no record
  // here, though it is in the bag and the slots.
  void Item(uint32_t vnum, const char* subtype, int32_t v0, int32_t v1, int32_t v3 = 0) {
    r6m::ItemInfo& i = tables.itemTable.items[vnum];
    i.type = "ITEM_USE";
    i.subtype = subtype;
    i.values[0] = v0, i.values[1] = v1, i.values[3] = v3;
  }

  Scene() {
    // The fixed seed gives the same positions on each run with the same standard library, so runs
    // can be compared.
    std::mt19937 random(38);
    std::uniform_real_distribution<float> angle(0, 6.2831853f), distance(200, 6000);
    r6net::Entity self;
    self.vid = kOwn;
    self.type = 6;
    self.name = "Alda";
    self.position = {20000, 20000, 0};
    snapshot.entities.push_back(self);
    for (int i = 0; i < kMonsters; ++i) {
      r6net::Entity e;
      e.vid = uint32_t(1000 + i);
      const float a = angle(random), d = distance(random);
      e.position = {20000 + d * std::cos(a), 20000 + d * std::sin(a), 0};
      snapshot.entities.push_back(e);
    }
    snapshot.mainVid = kOwn;
    snapshot.hasPoints = true;
    snapshot.hp = snapshot.maxHp = snapshot.sp = snapshot.maxSp = 5000;
    snapshot.level = 50;
    // Must come before the skill loop below, which writes entries 30 to 41 by index.
    snapshot.skillLevels.resize(200);
    for (int i = 0; i < 90; ++i) snapshot.inventory[i].vnum = uint32_t(50000 + i);
    // Cells 80 to 84 trade their filler numbers for the five items the slots use; the other 85
    // stay filler.
    snapshot.inventory[80].vnum = 27001;
    snapshot.inventory[81].vnum = 27004;
    snapshot.inventory[82].vnum = 70038;
    snapshot.inventory[83].vnum = 71510;
    snapshot.inventory[84].vnum = 71500;
    for (uint32_t t = 0; t < 12; ++t) snapshot.timedAffects[{600 + t, 0}] = {600 + t, 0, 0, 0};
    snapshot.timedAffects[{706, 0}] = {706, 0, 0, 0};
    // 511 is also the first value of item 71500, so the list already holds the number that item
    // carries.
    snapshot.timedAffects[{511, 0}] = {511, 0, 0, 0};
    Item(27001, "USE_POTION", 100, 0);
    Item(27004, "USE_POTION", 0, 100);
    Item(71510, "USE_ABILITY_UP", 5, 60);
    Item(71500, "USE_AFFECT", 511, 0, 20);
    const uint32_t items[] = {27001, 27004, 70038, 71510, 71500};
    for (int i = 0; i < 12; ++i) {
      const uint32_t skill = uint32_t(30 + i);
      r6m::SkillInfo& s = tables.skillBook.skills[skill];
      s.vnum = skill;
      s.flags = "ATTACK_SKILL|NEED_TARGET";
      s.attackSkill = s.needTarget = true;
      s.range = 200;
      snapshot.skillLevels[skill].level = 1;
      hunt.slots[size_t(i)] = skill;
      hunt.view.cells[size_t(i)].value = 10;
      // Skills take slots 0 to 11 and items 12 to 23, the five numbers repeating: 27001 lands in
      // slots 12, 17 and 22.
      hunt.slots[size_t(12 + i)] = items[i % 5];
      hunt.view.cells[size_t(12 + i)].value = 30;
    }
    for (int i = 0; i < 100; ++i) {
      r6net::GroundItem item;
      item.vid = uint32_t(9000 + i);
      item.x = 20000 + float(300 + i * 10);
      item.y = 20000;
      // Items 0, 3, 6 and so on up to 99, 34 in all, carry a name other than the player's; the
      // rest have no owner.
      item.ownerName = i % 3 == 0 ? "Cato" : "";
      snapshot.groundItems.push_back(item);
    }
    hunt.view.hunting = true;
    hunt.startId = kOwn;
    w.playerX = w.playerY = 20000;
    c.tables = &tables;
    c.snapshot = &snapshot;
    c.autoHunt = &hunt;
  }
};

void BM_StepAutoHunt(benchmark::State& state) {
  Scene s;
  const r6net::Entity& self = s.snapshot.entities[0];
  const r6net::Entity& target = s.snapshot.entities[1];
  double now = 100;
  for (auto _ : state) {
    now += 1.0 / 60;
    s.w.hunt.skillNextUse.fill(0);
    s.w.hunt.itemNextUse.fill(0);
    r6app::StepAutoHunt(s.w, s.g, s.c, self, &target, false, now);
    benchmark::DoNotOptimize(s.w.hunt.itemNextUse.data());
  }
  // Had the hunt switched itself off, the later steps would not have timed a running hunt, so the
  // result becomes an error.
  if (!s.hunt.view.hunting) state.SkipWithError("the hunt stopped");
}

void BM_AutoHuntLoot(benchmark::State& state) {
  Scene s;
  const r6net::Entity& self = s.snapshot.entities[0];
  double now = 100;
  for (auto _ : state) {
    now += 1.0 / 60;
    benchmark::DoNotOptimize(r6app::AutoHuntLoot(s.w, s.c, self, now));
  }
}

}  // namespace

BENCHMARK(BM_StepAutoHunt)->Unit(benchmark::kMicrosecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK(BM_AutoHuntLoot)->Unit(benchmark::kMicrosecond)->MinTime(r6bench::MinTime(1.0));
BENCHMARK_MAIN();
