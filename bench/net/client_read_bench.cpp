// The frame snapshot of the network client on a full world: 500 moving named entities,
// every cell of the default inventory layout (90 bag cells, 32 worn, 36 belt) holding a
// named item with sockets and attributes, 192 dragon-soul cells, three special storages of
// 90 cells, a guild of 100 members, and one frame of events (damage numbers, orders, chat
// lines, whispers, effects). `Read` into the same snapshot each time, beside a plain copy
// of the same containers into containers that are reused too. Each iteration refills the
// frame's events outside the measured time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "net/client/network_client.h"

#include "base/monotonic_clock.h"

namespace {

constexpr int kEntities = 500;
constexpr int kInventoryCells = 90 + 32 + 36;
constexpr int kBeltStart = 246;
constexpr int kSoulCells = 192;
constexpr int kStorageWindows = 3;
constexpr int kStorageCells = 90;
constexpr int kGuildMembers = 100;

r6net::InventoryItem Item(int cell) {
  r6net::InventoryItem item;
  item.vnum = uint32_t(1000 + cell);
  item.count = 1;
  for (size_t i = 0; i < item.sockets.size(); ++i) item.sockets[i] = int32_t(28000 + i);
  for (size_t i = 0; i < item.attrType.size(); ++i) {
    item.attrType[i] = uint8_t(1 + i);
    item.attrValue[i] = int16_t(10 * i);
  }
  item.name = "Blade of the northern wind " + std::to_string(cell);
  return item;
}

void FillEvents(r6net::World& w, int64_t now) {
  for (int i = 0; i < 40; ++i) w.damages.push_back({uint32_t(100 + i), 1234, 1, now});
  for (int i = 0; i < 60; ++i) {
    r6net::Order order;
    order.vid = uint32_t(100 + i);
    order.kind = r6net::Order::kWalk;
    order.time = now;
    w.orders.push_back(order);
  }
  for (int i = 0; i < 8; ++i) w.chatLines.push_back({0, uint32_t(100 + i), "Wanderer says something rather long to the map"});
  for (int i = 0; i < 2; ++i) w.whispers.push_back({0, "Wanderer", "a whisper that does not fit a short string"});
  for (int i = 0; i < 10; ++i) w.specialEffects.push_back({uint32_t(100 + i), 3});
  w.commandLines.push_back("daily_reward 1 2 3");
  w.pointEvents.resize(5);
}

void FillWorld(r6net::World& w) {
  const int64_t now = r6m::MonotonicMs();
  for (int i = 0; i < kEntities; ++i) {
    r6net::Entity& e = w.entities[uint32_t(100 + i)];
    e.vid = uint32_t(100 + i);
    e.name = "Wanderer of the far hills " + std::to_string(i);
    e.position = {float(1000 + i), float(2000 + i), 0};
    e.moveStart = {e.position[0], e.position[1]};
    e.moveTarget = {e.position[0] + 5000, e.position[1] + 5000};
    e.moveStartMs = now;
    e.moveDuration = 3600000;  // still moving when the run ends
    e.moving = true;
  }
  for (int cell = 0; cell < kInventoryCells; ++cell) {
    const int at = cell < 122 ? cell : kBeltStart + cell - 122;
    w.inventory[at] = Item(at);
  }
  for (int cell = 0; cell < kSoulCells; ++cell) w.dragonSoulInventory[cell] = Item(cell);
  for (int window = 0; window < kStorageWindows; ++window)
    for (int cell = 0; cell < kStorageCells; ++cell) w.specialStorages[window + 10][cell] = Item(cell);
  for (int i = 0; i < kGuildMembers; ++i) {
    r6net::World::GuildMember& m = w.guildMembers[uint32_t(5000 + i)];
    m.name = "Member number " + std::to_string(i) + " of the guild";
    m.level = 50;
  }
  w.guild.name = "Wolves";
  w.points.assign(255, 7);
  w.points64.assign(255, 7);
  FillEvents(w, now);
}

struct Loaded {
  r6m::NetworkClient client;
  Loaded() {
    client.world = std::make_unique<r6net::World>(client.profile);
    FillWorld(*client.world);
  }
};

void Read(benchmark::State& state) {
  Loaded loaded;
  r6m::NetworkClient::Snapshot snapshot;
  loaded.client.Read(snapshot);  // the snapshot's containers take their size once
  for (auto _ : state) {
    FillEvents(*loaded.client.world, r6m::MonotonicMs());
    const auto begin = std::chrono::steady_clock::now();
    loaded.client.Read(snapshot);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(snapshot.entities.data());
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
  if (snapshot.entities.size() != kEntities || snapshot.damages.size() != 40) state.SkipWithError("wrong snapshot");
}
BENCHMARK(Read)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same containers copied plainly: the entities rebuilt into a vector, the lasting maps
// assigned, the event queues copied.
struct Copies {
  std::vector<r6net::Entity> entities;
  std::map<int32_t, r6net::InventoryItem> inventory, soul;
  std::map<int32_t, std::map<int32_t, r6net::InventoryItem>> storages;
  std::map<uint32_t, r6net::World::GuildMember> members;
  std::deque<r6net::Damage> damages;
  std::deque<r6net::Order> orders;
  std::deque<r6net::ChatLine> chat;
};

void PlainCopy(benchmark::State& state) {
  Loaded loaded;
  const r6net::World& w = *loaded.client.world;
  Copies c;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    c.entities.resize(w.entities.size());
    size_t i = 0;
    for (const auto& [vid, e] : w.entities) c.entities[i++] = e;
    c.inventory = w.inventory;
    c.soul = w.dragonSoulInventory;
    c.storages = w.specialStorages;
    c.members = w.guildMembers;
    c.damages = w.damages;
    c.orders = w.orders;
    c.chat = w.chatLines;
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(c.entities.data());
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
  }
}
BENCHMARK(PlainCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
