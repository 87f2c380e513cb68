// The monster tables and the target board's details: both tables looked up
// for 500 entities beside two plain map lookups, 1,000 lookups of a missing
// monster table (the once-a-second retry), and FillTargetInfo with its lines
// and 300 drop records in 30 groups.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "net/client/network_client.h"
#include "net/profile.h"
#include "ui/hud/target_info.h"
#include "ui/tables/game_tables.h"

namespace {

constexpr int kEntities = 500;

// Builds 3,000 lines of number, level and a constant 1. Numbers run from 100 to 3099 and levels
// cycle through 0 to 119, so i = 125 gives "225 5 1".
std::string Table() {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += std::to_string(100 + i) + " " + std::to_string(i % 120) + " 1\n";
  return text;
}

// Covers the same numbers, 100 to 3099, as Table, so a lookup that hits one text hits the other.
// Each line has 22 tab-separated columns. The last, index 21, is 1, which is the column the
// plain-map benchmark tests.
std::string Details() {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += std::to_string(100 + i) +
            "\t50\t10\t40\t100\t200\t1000\t1\t2\t3\t4\t5000\tUNDEAD,ATT_FIRE\t0\t1\t2\t3\t4\t5\t6\t1.5\t1\n";
  }
  return text;
}

// Answers the two monster paths and gives empty bytes for every other path. The text is built
// again on each call, so a read inside a timed loop would add the cost of 3,000 lines to the
// result.
r6m::AssetLoader Serve() {
  return [](const std::string& path) {
    const std::string text = path == "text/mob_table.txt" ? Table()
                             : path == "text/mob_info.txt" ? Details()
                                                           : std::string();
    return std::vector<uint8_t>(text.begin(), text.end());
  };
}

void BM_MobTablesFor500Entities(benchmark::State& state) {
  r6m::MobInfoTable info;
  r6m::MobDetailsTable details;
  const r6m::AssetLoader read = Serve();
  // Number 0 is in neither text and the results are dropped. These two calls stand before the loop
  // so that the work of a first lookup is not timed.
  r6m::FindMobInfo(info, read, 0);
  r6m::FindMobDetails(details, read, 0);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < kEntities; ++i) {
      // Steps by 7 through the 3,000 numbers and wraps: i = 428 gives 3096, i = 429 gives 103.
      // Since 7 and 3000 share no factor, the 500 numbers all differ, and each one is in the
      // table.
      const int race = 100 + (i * 7) % 3000;
      if (const r6m::MobInfo* m = r6m::FindMobInfo(info, read, race)) sum += m->level;
      sum += r6m::MobAggressive(r6m::FindMobDetails(details, read, uint32_t(race)));
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MobTablesFor500Entities);

void BM_PlainMapsFor500Entities(benchmark::State& state) {
  std::map<int32_t, r6m::MobInfo> info;
  std::map<uint32_t, std::vector<std::string>> details;
  for (int i = 0; i < 3000; ++i) {
    info[100 + i] = {i % 120, 1};
    // Has 22 strings to match the columns of Details, so that index 21 exists and holds "1".
    details[uint32_t(100 + i)] = std::vector<std::string>(22, "1");
  }
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < kEntities; ++i) {
      const int race = 100 + (i * 7) % 3000;
      auto m = info.find(race);
      if (m != info.end()) sum += m->second.level;
      auto d = details.find(uint32_t(race));
      // The size test guards the index, and the comparison adds 1 to the sum for a match. The sum
      // therefore depends on both lookups, as in the benchmark above.
      sum += d != details.end() && d->second.size() > 21 && d->second[21] == "1";
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainMapsFor500Entities);

// A frame's 1,000 lookups while the monster table is missing.
void BM_MissingMonsterTable1000Lookups(benchmark::State& state) {
  // Lives across all passes, so whatever the table remembers about a failed read carries over from
  // one pass to the next.
  r6m::MobInfoTable info;
  int reads = 0;
  const r6m::AssetLoader read = [&reads](const std::string&) {
    ++reads;
    return std::vector<uint8_t>();
  };
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(r6m::FindMobInfo(info, read, i));
  }
  // The total over all passes of this run, not a count for each pass. Compare it with 1,000 times
  // the iterations to see how many lookups reached the reader.
  state.counters["reads"] = reads;
}
BENCHMARK(BM_MissingMonsterTable1000Lookups);

// The details of a monster with 300 drop records in 30 groups: ten weapons
// of ten refine levels, stones of ten thousands, ten plain items in one count each.
void BM_FillTargetInfo300Records(benchmark::State& state) {
  r6m::GameTables tables;
  tables.load = Serve();
  // Marked as already looked for because the strings are put in by hand below. Serve has no text
  // for them, as it answers only the two monster paths.
  tables.gameStrings.looked = true;
  for (const char* key : {"TARGET_INFO_MAX_HP", "TARGET_INFO_DAMAGE", "TARGET_INFO_EXP",
                          "TARGET_INFO_GOLD_MIN_MAX", "TARGET_INFO_REGEN_INFO", "TARGET_INFO_MAINRACE",
                          "TARGET_INFO_SUBRACE", "TARGET_INFO_RESISTS", "TARGET_INFO_RESISTS_LINE0",
                          "TARGET_INFO_RESISTS_LINE1"}) {
    tables.gameStrings.table[key] = std::string(key) + " %s %s %s";
  }
  tables.itemTableLooked = true;
  // Fills weapons 1000 to 1099 (w = 3, level = 4 is 1034), stones 28030, 29030 up to 37030, and
  // plain items 50000 to 50009. The record loops below must use the same numbers, or the drops
  // would have no item type.
  for (uint32_t w = 0; w < 10; ++w) {
    for (uint32_t level = 0; level < 10; ++level) tables.itemTable.items[1000 + 10 * w + level].type = "ITEM_WEAPON";
    tables.itemTable.items[28030 + 1000 * w].type = "ITEM_SARNU";
    tables.itemTable.items[50000 + w].type = "ITEM_USE";
  }
  r6m::NetworkClient::Snapshot snapshot;
  // Ten entries, so the profile's numbers 1 and 3 both fall inside the list.
  snapshot.points.assign(10, 30);
  r6net::Profile profile;
  profile.values = {{"const POINT_LEVEL", 1}, {"const POINT_DX", 3}};
  const auto record = [&snapshot](uint32_t item, uint32_t count) {
    r6net::TargetDrop drop;
    // 7 and 150 must equal the vid and race given to the target below, which tie the records to
    // it.
    const uint32_t words[4] = {7, 150, item, count};
    // Writes each word with its lowest byte first, whatever the machine's own order. Item 1000 is
    // 0x3E8, so bytes 8 to 11 become E8 03 00 00.
    for (size_t b = 0; b < 16; ++b) drop.bytes[b] = uint8_t(words[b / 4] >> (8 * (b % 4)));
    snapshot.targetDrops.push_back(drop);
  };
  for (uint32_t i = 0; i < 100; ++i) record(1000 + i, 1);
  // i % 10 repeats each of the ten stones ten times, while the weapons above are 100 different
  // items. The plain items below repeat in the same way, with a count of 2.
  for (uint32_t i = 0; i < 100; ++i) record(28030 + 1000 * (i % 10), 1);
  for (uint32_t i = 0; i < 100; ++i) record(50000 + i % 10, 2);
  r6m::WindowContext c;
  c.tables = &tables;
  c.snapshot = &snapshot;
  r6net::Entity target;
  target.vid = 7;
  target.race = 150;
  // The same view is filled again on every pass, so the counters after the loop show the result of
  // the last fill.
  r6m::TargetBoardView v;
  for (auto _ : state) {
    r6m::FillTargetInfo(v, target, c, nullptr, &profile);
    benchmark::DoNotOptimize(v.drops.data());
  }
  state.counters["groups"] = double(v.drops.size());
  state.counters["lines"] = double(v.infoLines.size());
}
BENCHMARK(BM_FillTargetInfo300Records);

}  // namespace

BENCHMARK_MAIN();
