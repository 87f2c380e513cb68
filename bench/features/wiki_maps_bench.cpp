// The wiki's map list and maps page: the list built over 5,000 creatures on
// 4 map keys each, and a repeated call for the same kingdom; the maps page's
// fill per frame beside an empty update (the maps page without any source):
// a list of 300 maps, and a map of 60 creatures (10 monster and 6 boss cards).
// Run: build/bench/features/r6_wiki_maps_bench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "features/wiki/wiki.h"
#include "features/wiki/wiki_maps.h"
#include "features/wiki/wiki_state.h"
#include "net/client/client_snapshot.h"
#include "ui/tables/game_tables.h"

namespace {

struct World {
  r6m::GameTables tables;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
  r6app::WikiInputs in;
  r6app::WikiState s;
  r6m::HudState hud;

  World() {
    tables.gameStrings.looked = true;
    tables.itemTableLooked = true;
    for (uint32_t v = 1; v <= 200; ++v) tables.itemTable.items[v].type = v % 3 ? "ITEM_USE" : "ITEM_WEAPON";
    c.tables = &tables;
    c.snapshot = &snapshot;
    snapshot.empire = 1;
    in.itemName = [](uint32_t) { return std::u32string(U"Pergamino de bendición"); };
    in.mobName = [](uint32_t) { return std::u32string(U"Segador"); };
    s.sources.wikiSourcesLoaded = true;
    s.bestiaryLoaded = true;
    s.view.open = true;
    s.view.page = r6app::WikiTopicOf("maps");
    for (uint32_t i = 0; i < 400; ++i) s.bestiaryMobs.emplace_back().vnum = 1000 + i;
  }
  // `creatures` creatures spread over `maps` map keys, four keys each; every
// fifth key a village of one of the kingdoms when `villages`.
  void Creatures(uint32_t creatures, uint32_t maps, bool villages = true) {
    for (uint32_t i = 0; i < creatures; ++i) {
      r6app::WikiNpc& n = s.sources.wikiNpcs[1000 + i];
      n.level = int32_t(i * 7 % 130);
      n.type = i % 17 == 0 ? "STONE" : "MONSTER";
      n.rank = i % 11 == 0 ? "BOSS" : "PAWN";
      for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t m = (i + k * 37) % maps;
        n.maps.push_back(villages && m % 5 == 0 ? "MAP_" + std::string(1, char('A' + m % 3)) + "1"
                                    : "map_" + std::to_string(m) + (m % 9 == 0 ? "!" : ""));
      }
      for (uint32_t d = 0; d < 8; ++d) {
        s.sources.wikiMobDrops[1000 + i].push_back({1 + (i + d * 13) % 200, int32_t(1 + d % 3), float(d) * 3.5f});
      }
      s.sources.wikiSpawns[{"map_" + std::to_string(i % maps), 1000 + i}] = {int32_t(i * 97), "20:00", "north-west"};
    }
  }
  void Update() { r6app::UpdateWiki(s, hud.typing, c, in); }
};

void BM_BuildWikiMaps(benchmark::State& state) {
  World w;
  w.Creatures(5000, 300);
  for (auto _ : state) {
    w.s.wikiMaps.clear();
    r6app::BuildWikiMaps(w.s, w.c);
    benchmark::DoNotOptimize(w.s.wikiMaps.data());
  }
  state.counters["maps"] = double(w.s.wikiMaps.size());
}
BENCHMARK(BM_BuildWikiMaps)->Unit(benchmark::kMillisecond);

void BM_BuildWikiMapsSameKingdom(benchmark::State& state) {
  World w;
  w.Creatures(5000, 300);
  r6app::BuildWikiMaps(w.s, w.c);
  for (auto _ : state) {
    r6app::BuildWikiMaps(w.s, w.c);
    benchmark::DoNotOptimize(w.s.wikiMaps.data());
  }
}
BENCHMARK(BM_BuildWikiMapsSameKingdom)->Unit(benchmark::kNanosecond);

// The baseline: the maps page's update without any source.
void BM_EmptyMapsUpdate(benchmark::State& state) {
  World w;
  for (auto _ : state) w.Update();
}
BENCHMARK(BM_EmptyMapsUpdate)->Unit(benchmark::kMicrosecond);

void BM_MapListUpdate(benchmark::State& state) {
  World w;
  w.Creatures(3000, 300, false);
  w.Update();
  if (w.s.wikiMaps.size() < 290) return state.SkipWithError("not 300 maps");
  for (auto _ : state) w.Update();
  state.counters["maps"] = double(w.s.wikiMaps.size());
}
BENCHMARK(BM_MapListUpdate)->Unit(benchmark::kMicrosecond);

void BM_MapPageUpdate(benchmark::State& state) {
  World w;
  // One map of 60 creatures: 45 monsters, 15 bosses and stones.
  for (uint32_t i = 0; i < 60; ++i) {
    r6app::WikiNpc& n = w.s.sources.wikiNpcs[2000 + i];
    n.level = int32_t(10 + i % 30);
    n.type = i % 8 == 0 ? "STONE" : "MONSTER";
    n.rank = i % 4 == 1 ? "BOSS" : "PAWN";
    n.maps = {"forest"};
    for (uint32_t d = 0; d < 8; ++d) {
      w.s.sources.wikiMobDrops[2000 + i].push_back({1 + (i + d * 13) % 200, int32_t(1 + d % 3), float(d) * 3.5f});
    }
    w.s.sources.wikiSpawns[{"forest", 2000 + i}] = {int32_t(3600 + i * 97), "20:00", "north-west"};
  }
  w.Update();
  w.s.wikiMapIndex = 0;
  w.s.view.detailShown = true;
  w.Update();
  const auto& page = w.s.view.map;
  if (page.monsters.size() != 10 || page.bosses.size() != 6) {
    return state.SkipWithError("not 10 monster and 6 boss cards");
  }
  for (auto _ : state) w.Update();
}
BENCHMARK(BM_MapPageUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
