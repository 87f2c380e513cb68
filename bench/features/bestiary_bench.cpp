// The bestiary: BuildBestiaryRows over 3,000 monsters in 40 collections (every
// monster in one or two, a map filter on), and FillBestiaryPage of a monster
// with six places and twenty drops.
#include <benchmark/benchmark.h>

#include <string>

#include "app/hud/window_context.h"
#include "features/wiki/wiki_bestiary.h"
#include "features/wiki/wiki_state.h"
#include "net/client/network_client.h"
#include "ui/tables/game_tables.h"

namespace {

// Builds one made-up bestiary in memory and times two wiki functions on it. The constructor fills
// the state and the name callbacks, and the context points at the tables and snapshot of the same
// object, so a copied Bestiary would still point into the old one. Both benchmarks set their
// choices on the state before the timed loop, and the page benchmark also builds the rows once
// first.
struct Bestiary {
  Bestiary() {
    s.bestiaryLoaded = true;
    for (int i = 0; i < 3000; ++i) {
      r6app::BestiaryMob m;
      m.vnum = uint32_t(100 + i);
      m.cardId = uint32_t(i);
      // 37 shares no factor with 130, so the levels come scattered (0, 37, 74, 111, 18) and take
      // each value from 0 to 129 before one repeats.
      m.level = (i * 37) % 130;
      m.boss = i % 9 == 0;
      m.raceFlags = "ANIMAL,ATT_FIRE";
      m.collections = {i % 40};
      if (i % 5 == 0) m.collections.push_back((i + 7) % 40);
      // Six neighbouring map numbers, wrapping at 30: monster 28 lies on MAP_28, MAP_29 and MAP_0
      // to MAP_3. One map thus holds 600 of the 3,000 monsters.
      for (int p = 0; p < 6; ++p) {
        m.places.push_back({"MAP_" + std::to_string((i + p) % 30), "north-west", "Mapa", 0});
      }
      for (int d = 0; d < 20; ++d) m.drops.push_back({uint32_t(27000 + d), d % 3 + 1});
      m.hp = 1500000;
      m.goldMin = 10;
      m.goldMax = 30;
      s.bestiaryMobs.push_back(std::move(m));
    }
    for (int c = 0; c < 40; ++c) s.bestiaryCollections[c] = U"Colección";
    for (int k = 0; k < 30; ++k) s.bestiaryMaps.emplace_back("MAP_" + std::to_string(k), U"Mapa");
    in.mobName = [](uint32_t) { return std::u32string(U"Lobo gris"); };
    in.itemName = [](uint32_t) { return std::u32string(U"Poción roja"); };
    tables.gameStrings.looked = true;
    tables.itemTableLooked = true;
    c.tables = &tables;
    c.snapshot = &snapshot;
  }
  r6app::WikiState s;
  r6app::WikiInputs in;
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
};

void BM_BuildBestiaryRows3000(benchmark::State& state) {
  Bestiary b;
  b.s.bestiaryMapChoice = int32_t(state.range(0));
  for (auto _ : state) {
    r6app::BuildBestiaryRows(b.s, b.c, b.in, 6);
    benchmark::DoNotOptimize(b.s.bestiaryRows.data());
  }
  state.counters["rows"] = double(b.s.bestiaryRows.size());
}
BENCHMARK(BM_BuildBestiaryRows3000)->Arg(-1)->Arg(3);

void BM_FillBestiaryPage(benchmark::State& state) {
  Bestiary b;
  r6app::BuildBestiaryRows(b.s, b.c, b.in, 6);
  b.s.bestiarySelected = 1234;
  b.s.view.detailShown = true;
  for (auto _ : state) {
    r6app::FillBestiaryPage(b.s, b.c, b.in);
    benchmark::DoNotOptimize(b.s.view.monster.drops.data());
  }
}
BENCHMARK(BM_FillBestiaryPage);

}  // namespace

BENCHMARK_MAIN();
