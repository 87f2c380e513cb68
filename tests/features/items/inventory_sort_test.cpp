// The bag sort against a simulated server that carries out each move on its
// own copy of the bag (or refuses chosen ones), frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "features/items/inventory_sort.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"

namespace {

using C = r6m::ClientCommand;
using Lines = std::vector<std::string>;

const std::string kPlanner = std::string(R6M_TEST_SOURCE_DIR) + "/sort_planner.py";

// Item numbers of the table below.
constexpr uint32_t kSword = 10, kTallSword = 11, kSpear = 12, kArmour = 20, kRing = 30,
                   kPotion = 50, kBook = 60, kOre = 70, kBox = 80, kQuest = 90, kOdd = 95;

class InventorySort : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;  // the client queues commands only in the game
    snapshot.inGame = true;
    tables.inventoryLayout.bagCells = 90;
    Info(kSword, "ITEM_WEAPON", 1);
    Info(kTallSword, "ITEM_WEAPON", 2);
    Info(kSpear, "ITEM_WEAPON", 3);
    Info(kArmour, "ITEM_ARMOR", 2);
    Info(kRing, "ITEM_RING", 1);
    Info(kPotion, "ITEM_USE", 1);
    Info(kBook, "ITEM_SKILLBOOK", 1);
    Info(kOre, "ITEM_MATERIAL", 1);
    Info(kBox, "ITEM_GIFTBOX", 2);
    Info(kQuest, "ITEM_QUEST", 1);
    Info(kOdd, "ITEM_PET", 1);  // not a ranked kind: last
  }
  void Info(uint32_t vnum, const char* type, int size) {
    tables.itemTable.items[vnum].type = type;
    tables.itemTable.items[vnum].size = size;
  }
  std::map<int32_t, r6net::InventoryItem>& Grid() {
    return kind < 0 ? snapshot.inventory : snapshot.specialStorages[6 + kind];
  }
  void Put(int32_t cell, uint32_t vnum, uint32_t count = 1) {
    Grid()[cell].vnum = vnum;
    Grid()[cell].count = count;
  }
  int32_t Height(uint32_t vnum) {
    const auto it = tables.itemTable.items.find(vnum);
    return it == tables.itemTable.items.end() ? 1 : std::clamp(it->second.size, 1, 3);
  }
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  // The top cell covering `cell`, −1 none.
  int32_t Owner(int32_t cell) {
    for (const auto& [top, item] : Grid()) {
      if (item.vnum == 0) continue;
      const int32_t h = Height(item.vnum);
      if (cell >= top && (cell - top) % 5 == 0 && (cell - top) / 5 < h) return top;
    }
    return -1;
  }
  // The server's side: each move sent since the last call is carried out
  // unless its source is refused; a move onto another item is a fault.
  void Serve() {
    std::vector<C> moves;
    {
      std::lock_guard<std::mutex> lock(network.mutex);
      moves.swap(network.commands);
    }
    const int32_t window = kind < 0 ? 0 : (6 + kind) * 65536;
    for (const C& m : moves) {
      ASSERT_EQ(m.kind, C::kMoveItem);
      ASSERT_EQ(m.count, 0u) << "the sort moves whole stacks";
      const int32_t from = int32_t(m.a) - window, to = int32_t(m.b) - window;
      moved.push_back(std::to_string(from) + ">" + std::to_string(to));
      if (refused.count(from)) continue;
      const auto it = Grid().find(from);
      ASSERT_TRUE(it != Grid().end()) << "a move from the empty cell " << from;
      const r6net::InventoryItem item = it->second;
      for (int32_t j = 0; j < Height(item.vnum); ++j) {
        const int32_t o = Owner(to + 5 * j);
        if (o >= 0 && o != from) landedOnAnother = true;
      }
      Grid().erase(it);
      Grid()[to] = item;
    }
  }
  // Frames of 50 ms from the start until the sort ends, at most `frames`.
  void Run(int frames = 20000) {
    for (int k = 0; k < frames && items.inventory.view.sorting; ++k) {
      r6app::UpdateSort(items.inventory, Net(), near, now);
      Serve();
      now += 0.05;
    }
  }
  void Start() { r6app::StartSort(items.inventory, Net(), near, now); }
  std::u32string LastNotice() {
    return chatLog.lines.empty() ? U"" : chatLog.lines.back().second.text;
  }
  // The grid as "cell:vnum:count" words, ascending.
  std::string Layout() {
    std::string out;
    for (const auto& [cell, item] : Grid()) {
      if (item.vnum == 0) continue;
      out += std::to_string(cell) + ":" + std::to_string(item.vnum) + ":" +
             std::to_string(item.count) + " ";
    }
    return out;
  }

  r6app::ItemsState items;
  r6m::NetworkClient network;
  r6app::SortNeighbours near;
  int32_t kind = -1;  // the grid the server keeps: −1 the bag, else a special storage
  std::set<int32_t> refused;
  Lines moved;
  bool landedOnAnother = false;
};

// The examples a player meets: an ordered bag, a swap through a free cell,
// a swap that needs a parking cell, and a full bag.
TEST_F(InventorySort, TheExamplesEndAsAPlayerExpects) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, uint32_t>> bag;
    bool fill = false;  // every other cell holds an ore
    Lines moves;
    std::u32string said;
  } cases[] = {
      {"ordered", {{0, kSword}, {1, kPotion}, {2, kOre}}, false, {}, U"Inventario ordenado."},
      {"potion and sword", {{0, kPotion}, {10, kSword}}, false, {"0>1", "10>0"},
       U"Inventario ordenado."},
      {"parking", {{0, kPotion}, {1, kSword}}, false, {"1>89", "0>1", "89>0"},
       U"Inventario ordenado."},
      {"full bag", {{0, kPotion}, {1, kSword}}, true, {},
       U"No hay espacio libre para terminar de ordenar."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    items = {};
    snapshot.inventory.clear();
    moved.clear();
    sent.clear();
    for (const auto& [cell, vnum] : k.bag) Put(cell, vnum);
    for (int32_t cell = 2; k.fill && cell < 90; ++cell) Put(cell, kOre);
    now += 100;
    const double start = now;
    Start();
    EXPECT_EQ(Sent(), Lines{"/click_sort_items"});
    EXPECT_TRUE(items.inventory.view.sorting);
    now += 0.75;
    r6app::UpdateSort(items.inventory, Net(), near, now);
    EXPECT_EQ(items.inventory.sort.sortSteps, 0) << "no step before 0.8 s";
    Run();
    EXPECT_FALSE(items.inventory.view.sorting);
    EXPECT_EQ(moved, k.moves);
    EXPECT_EQ(LastNotice(), k.said);
    EXPECT_FALSE(landedOnAnother);
    if (k.moves.empty()) {
      EXPECT_LT(now, start + 0.9 + 1e-6) << "ends on the first step";
    }
  }
}

// Stacks of one item sort larger first; a three-cell item never stands in
// rows 7 or 8 of a page, a two-cell one never in row 8; items of unknown
// kinds come last.
TEST_F(InventorySort, StacksHeightsAndKinds) {
  for (int32_t cell = 45; cell < 80; ++cell) Put(cell, kSword);  // rows 0..6 of a page, sorted
  Put(0, kSpear);
  Put(1, kArmour);
  Put(2, kPotion, 3);
  Put(3, kPotion, 200);
  Put(4, kQuest);
  Put(11, kOdd);
  Start();
  Run();
  EXPECT_EQ(LastNotice(), U"Inventario ordenado.");
  EXPECT_FALSE(landedOnAnother);
  const std::string layout = Layout();
  // The spear does not fit in row 7 and goes to the next page; the armour takes rows 7 and 8.
  EXPECT_NE(layout.find(" 34:10:1 35:20:1 36:50:200 37:50:3 38:90:1 39:95:1 45:12:1 "),
            std::string::npos)
      << layout;
  for (const auto& [cell, item] : snapshot.inventory) {
    EXPECT_LE((cell % 45) / 5 + Height(item.vnum), 9) << "item " << item.vnum << " at " << cell;
  }
}

// Starting: a second start within a minute waits, a trade, the storage or
// sell mode refuses, and none of them sends anything.
TEST_F(InventorySort, StartingIsRefusedWhileWaitingOrTrading) {
  Put(0, kPotion);
  Put(10, kSword);
  Start();
  Run();
  ASSERT_EQ(LastNotice(), U"Inventario ordenado.");
  Sent();
  const double first = 100;  // the fixture's clock at the first start
  now = first + 20;
  Start();
  EXPECT_EQ(LastNotice(), U"Podrás ordenar de nuevo en 40 s.");
  now = first + 59.2;
  Start();
  EXPECT_EQ(LastNotice(), U"Podrás ordenar de nuevo en 1 s.");
  EXPECT_FALSE(items.inventory.view.sorting);
  now = first + 60;
  struct Case {
    const char* name;
    bool* flag;
  } cases[] = {{"trade", &near.tradeOpen}, {"storage", &near.storageOpen},
               {"shop", &near.shopOpen}, {"selling", &items.inventory.view.selling}};
  for (const Case& k : cases) {
    *k.flag = true;
    Start();
    EXPECT_EQ(LastNotice(), U"Cierra el intercambio, la tienda o el almacén para ordenar.") << k.name;
    EXPECT_FALSE(items.inventory.view.sorting) << k.name;
    *k.flag = false;
  }
  EXPECT_EQ(Sent(), Lines{});
  Start();
  EXPECT_EQ(Sent(), Lines{"/click_sort_items"});
  Start();
  EXPECT_EQ(Sent(), Lines{}) << "a running sort is not started again";
}

// A trade, the shop or the storage opening, or leaving the game, stops a
// running sort at its next step.
TEST_F(InventorySort, InterruptionsStopTheSort) {
  struct Case {
    const char* name;
    bool* flag;
  } cases[] = {{"trade", &near.tradeOpen}, {"storage", &near.storageOpen},
               {"shop", &near.shopOpen}, {"left the game", nullptr}};
  for (const Case& k : cases) {
    items = {};
    snapshot.inGame = true;
    snapshot.inventory.clear();
    Put(0, kPotion);
    Put(1, kSword);
    Start();
    now += 0.8;
    r6app::UpdateSort(items.inventory, Net(), near, now);
    Serve();
    ASSERT_TRUE(items.inventory.view.sorting);
    if (k.flag) *k.flag = true;
    else snapshot.inGame = false;
    now += 0.05;
    r6app::UpdateSort(items.inventory, Net(), near, now);
    EXPECT_FALSE(items.inventory.view.sorting) << k.name;
    EXPECT_EQ(LastNotice(), U"Ordenar interrumpido.") << k.name;
    if (k.flag) *k.flag = false;
  }
}

// Moves the server will not make: the item stays for the rest of the sort,
// up to twelve of them; the next refusal stops the sort. Each waits 2 s.
TEST_F(InventorySort, RefusedMovesAreSkippedTwelveTimesThenStop) {
  for (int32_t cell = 0; cell < 13; ++cell) {
    Put(cell + 20, kPotion, uint32_t(cell + 1));
    refused.insert(cell + 20);
  }
  Put(40, kSword);
  Start();
  Run();
  EXPECT_EQ(LastNotice(), U"El servidor no aceptó un movimiento: ordenar detenido.");
  EXPECT_EQ(items.inventory.sort.sortSkipped.size(), 12u);
  EXPECT_FALSE(landedOnAnother);

  // One refusal: the rest is sorted around the item left in place.
  items = {};
  snapshot.inventory.clear();
  refused = {0};
  moved.clear();
  Put(0, kPotion);
  Put(3, kSword);
  Put(7, kOre);
  now += 100;
  Start();
  Run();
  EXPECT_EQ(LastNotice(), U"Inventario ordenado.");
  EXPECT_EQ(Layout(), "0:50:1 1:10:1 2:70:1 ");
  EXPECT_EQ(items.inventory.sort.sortSkipped, std::set<int32_t>{0});
}

// A move that empties its source but leaves the target without the
// expected item stops the sort at the timeout.
TEST_F(InventorySort, AMoveWithAnotherEffectStopsAtTheTimeout) {
  Put(0, kPotion);
  Put(10, kSword);
  Start();
  now += 0.8;
  r6app::UpdateSort(items.inventory, Net(), near, now);
  {
    std::lock_guard<std::mutex> lock(network.mutex);
    network.commands.clear();
  }
  snapshot.inventory.erase(0);  // the server dropped it instead
  now += 1.9;
  r6app::UpdateSort(items.inventory, Net(), near, now);
  EXPECT_TRUE(items.inventory.view.sorting) << "waits out the 2 s";
  now += 0.2;
  r6app::UpdateSort(items.inventory, Net(), near, now);
  EXPECT_FALSE(items.inventory.view.sorting);
  EXPECT_EQ(LastNotice(), U"El servidor no aceptó un movimiento: ordenar detenido.");
}

// Locked rows take no part: their items are neither planned nor moved.
TEST_F(InventorySort, LockedCellsAreLeftAlone) {
  tables.inventoryLayout.bagCells = 180;
  tables.inventoryLayout.openBagCells = 50;
  Put(30, kSword);
  Put(55, kSword);
  Put(120, kPotion);
  Start();
  Run();
  EXPECT_EQ(LastNotice(), U"Inventario ordenado.");
  EXPECT_EQ(Layout(), "0:10:1 55:10:1 120:50:1 ");
}

// A special storage without locked rows sorts over 180 cells; its moves
// carry its window; closing its window stops the sort.
TEST_F(InventorySort, ASpecialStorageSortsItsOwnGrid) {
  kind = 2;
  near.specialStorageOpen = true;
  Put(179, kSword);
  Put(100, kPotion);
  snapshot.inventory[5].vnum = kSword;  // the bag stays as it is
  r6app::ArmSort(items.inventory, kind, now);
  Run();
  EXPECT_EQ(LastNotice(), U"Almacén ordenado.");
  EXPECT_EQ(Layout(), "0:10:1 1:50:1 ");
  EXPECT_EQ(snapshot.inventory.size(), 1u);
  EXPECT_EQ(r6app::StorageItems(snapshot, 2).size(), 2u);
  EXPECT_TRUE(r6app::StorageItems(snapshot, 9).empty());  // kind 4: none

  near.openStorageCells[2] = 95;
  snapshot.specialStorages[8].clear();
  for (int32_t cell = 0; cell < 95; ++cell) Put(cell, kOre);
  Put(95, kOre);  // a locked cell's item does not count
  r6app::ArmSort(items.inventory, kind, now);
  Run();
  EXPECT_EQ(LastNotice(), U"Almacén ordenado.");

  Put(96, kSword);  // locked: nothing to do
  Grid().erase(0);
  Put(4, kSword);
  r6app::ArmSort(items.inventory, kind, now);
  near.specialStorageOpen = false;
  now += 0.8;
  r6app::UpdateSort(items.inventory, Net(), near, now);
  EXPECT_EQ(LastNotice(), U"Ordenar interrumpido.");
}

// A bag too full for its own layout says so; a sort never runs past 400 steps.
TEST_F(InventorySort, NoRoomAndTheStepLimit) {
  // One page of three-cell spears, three swords in place of the first column's last:
  // sorted, the swords take the top row and leave room for only twelve spears.
  tables.inventoryLayout.bagCells = 45;
  for (int32_t column = 0; column < 5; ++column) {
    for (int32_t row = 0; row < 9; row += 3) {
      if (column == 0 && row == 6) continue;
      Put(row * 5 + column, kSpear);
    }
  }
  for (int32_t row = 6; row < 9; ++row) Put(row * 5, kSword);
  Start();
  Run();
  EXPECT_EQ(LastNotice(), U"No hay espacio para ordenar el inventario.");
  EXPECT_EQ(moved, Lines{});

  items = {};
  tables.inventoryLayout.bagCells = 90;
  snapshot.inventory.clear();
  now += 100;
  Put(0, kPotion);
  Put(10, kSword);
  Start();
  items.inventory.sort.sortSteps = 399;
  Run();
  EXPECT_EQ(LastNotice(), U"Ordenar detenido.");
  EXPECT_EQ(moved.size(), 1u);
}

// Random bags without refusals end in the layout an independent planner
// gives, never move onto another item and stay within 400 steps.
TEST_F(InventorySort, RandomBagsEndAsThePythonPlannerSays) {
  std::mt19937 random(61);
  const uint32_t kinds[] = {kSword, kTallSword, kSpear, kArmour, kRing, kPotion,
                            kBook,  kOre,       kBox,   kQuest, kOdd,  999};
  std::ostringstream input;
  for (const auto& [vnum, info] : tables.itemTable.items) {
    input << "kind " << vnum << " " << info.type << " " << info.size << "\n";
  }
  constexpr int kBags = 60;
  std::vector<std::map<int32_t, r6net::InventoryItem>> bags;
  std::vector<int32_t> sizes;
  for (int b = 0; b < kBags; ++b) {
    const int32_t cells = b % 3 == 0 ? 180 : 90;
    snapshot.inventory.clear();
    const int fill = 5 + int(random() % uint32_t(cells * 3 / 5));
    for (int k = 0; k < fill; ++k) {
      const uint32_t vnum = kinds[random() % std::size(kinds)];
      const int32_t h = Height(vnum);
      const int32_t cell = int32_t(random() % uint32_t(cells));
      if ((cell % 45) / 5 + h > 9 || cell + 5 * (h - 1) >= cells) continue;
      bool free = true;
      for (int32_t j = 0; j < h; ++j) free = free && Owner(cell + 5 * j) < 0;
      if (free) Put(cell, vnum, 1 + random() % 3);
    }
    bags.push_back(snapshot.inventory);
    sizes.push_back(cells);
    input << "bag " << cells << "\n";
    for (const auto& [cell, item] : snapshot.inventory) {
      input << "item " << cell << " " << item.vnum << " " << item.count << "\n";
    }
  }
  const r6test::ProcessResult py = r6test::RunPython(kPlanner, {}, input.str());
  ASSERT_EQ(py.exitCode, 0) << "the Python planner failed (is /usr/bin/python3 there?)";
  std::map<int, std::string> expected;
  {
    std::istringstream lines(py.out);
    std::string line;
    int bag = -1;
    while (std::getline(lines, line)) {
      if (line.rfind("bag ", 0) == 0) {
        bag = std::stoi(line.substr(4));
        continue;
      }
      std::istringstream words(line);
      int32_t cell = 0;
      uint32_t vnum = 0, count = 0;
      if (line == "noroom") {
        expected[bag] = "noroom";
      } else if (words >> cell >> vnum >> count) {
        expected[bag] += std::to_string(cell) + ":" + std::to_string(vnum) + ":" +
                         std::to_string(count) + " ";
      }
    }
  }
  int noRoom = 0;
  for (int b = 0; b < kBags; ++b) {
    SCOPED_TRACE("bag " + std::to_string(b));
    items = {};
    tables.inventoryLayout.bagCells = sizes[size_t(b)];
    snapshot.inventory = bags[size_t(b)];
    moved.clear();
    landedOnAnother = false;
    now += 100;
    Start();
    Run();
    ASSERT_FALSE(items.inventory.view.sorting);
    EXPECT_FALSE(landedOnAnother);
    EXPECT_LE(items.inventory.sort.sortSteps, 400);
    if (expected[b] == "noroom") {
      ++noRoom;
      EXPECT_EQ(LastNotice(), U"No hay espacio para ordenar el inventario.");
      continue;
    }
    EXPECT_EQ(LastNotice(), U"Inventario ordenado.");
    EXPECT_EQ(Layout(), expected[b]);
  }
  EXPECT_LT(noRoom, kBags / 2) << "too few bags were sortable to say much";
}

}  // namespace
