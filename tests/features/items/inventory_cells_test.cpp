// The inventory's cells under the desktop pointer, and what using a bag item
// does: the bonus items, the windows that take an item first, the pet egg's
// name dialog, and the plain use with its sound.
#include "features/items/inventory_cells.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/item_sound.h"
#include "app/hud/text_input.h"
#include "base/input_events.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"

namespace {

using r6app::ItemsState;
using r6m::Box;

// Every box 32 pixels square; the costume boxes lie over the belt's last row
// so that the order of the tries shows.
Box At(float x, float y) { return {x, y, 32, 32}; }

class InventoryCells : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    touchControls.desktop = true;
    touchControls.width = 1280;
    touchControls.height = 720;
    tables.inventoryLayout.beltInventoryStart = 152;
    items.inventory.view.open = true;
    r6app::InventoryButtons& b = items.inventory.buttons;
    for (int k = 0; k < 90; ++k) b.cells[k] = At(100 + (k % 5) * 32, 100 + (k / 5 % 9) * 32);
    for (int k = 45; k < 90; ++k) b.cells[k].x += 800;  // the second page's boxes
    for (int k = 0; k < 16; ++k) {
      b.wornBoxes[k] = At(400 + k * 32, 40);
      b.wornCells[k] = 90 + k;
    }
    for (int k = 0; k < 36; ++k) b.beltBoxes[k] = At(400 + (k % 6) * 32, 200 + (k / 6) * 32);
    for (int k = 0; k < 13; ++k) {
      b.costumeBoxes[k] = At(400 + k * 32, 500);
      b.costumeCells[k] = 109 + k;
    }
    b.costumeCells[3] = 0;  // a box that shows no cell
    b.costumeBoxes[0] = b.beltBoxes[35];
  }

  // The centre of a box, in window pixels of the rig's context.
  static r6m::TouchControls::Point Centre(const Box& b) {
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  int CellAt(const Box& box) {
    const auto p = Centre(box);
    return r6app::DesktopCellAt(items.inventory, Context(), p.x, p.y);
  }
  void Put(int cell, uint32_t vnum, int size = 1) {
    snapshot.inventory[cell].vnum = vnum;
    tables.itemTable.items[vnum].size = size;
  }

  ItemsState items;
};

TEST_F(InventoryCells, NothingOffTheDesktopOrWithTheInventoryClosed) {
  const Box bag = items.inventory.buttons.cells[0];
  ASSERT_EQ(CellAt(bag), 0);
  struct Case {
    const char* name;
    bool desktop, open;
    float windowWidth;
  } cases[] = {
      {"touch screen", false, true, 1280},
      {"inventory closed", true, false, 1280},
      {"window of no size", true, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    touchControls.desktop = k.desktop;
    items.inventory.view.open = k.open;
    r6m::WindowContext c = Context();
    c.windowWidth = k.windowWidth;
    const auto p = Centre(bag);
    EXPECT_EQ(r6app::DesktopCellAt(items.inventory, c, p.x, p.y), -1);
    EXPECT_EQ(r6app::DesktopHoverCell(items.inventory, c, p, -1), -1);
  }
}

TEST_F(InventoryCells, BagBoxesCountFromThePageAndFindTheTopCell) {
  Put(46, 1, 3);  // page 1, second column: covers 51 and 56
  Put(6, 2, 2);   // page 0: covers 11
  struct Case {
    int page;
    bool largeBag;
    int box, cell;
  } cases[] = {
      {0, false, 0, 0},   {0, false, 11, 6},   {1, false, 3, 48},  {1, false, 11, 46},
      {1, false, 16, 61},  // below the three rows
      {1, true, 11, 6},    // the large layout shows pages 0 and 1 from cell 0
      {3, true, 1, 91},    // pages 2 and 3: past the bag, returned as it is
      {2, false, 44, 134}, {0, false, 45, -1},  // boxes past the first 45 are not tried
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("page " + std::to_string(k.page) + (k.largeBag ? " large" : "") + " box " +
                 std::to_string(k.box));
    items.inventory.view.page = k.page;
    items.inventory.view.largeBag = k.largeBag;
    items.inventory.cellHitBox = {};
    const Box box = items.inventory.buttons.cells[k.box];
    EXPECT_EQ(CellAt(box), k.cell);
    if (k.cell >= 0) {
      EXPECT_EQ(items.inventory.cellHitBox.x, box.x);  // the box hit, not the top cell's
    }
  }
}

TEST_F(InventoryCells, WornThenBeltThenCostumeBoxes) {
  const r6app::InventoryButtons& b = items.inventory.buttons;
  EXPECT_EQ(CellAt(b.wornBoxes[4]), 94);
  EXPECT_EQ(CellAt(b.beltBoxes[7]), 159);  // the layout's first belt cell + 7
  // The costume panel closed: its boxes are not there.
  EXPECT_EQ(CellAt(b.costumeBoxes[5]), -1);
  items.inventory.view.costumeOpen = true;
  EXPECT_EQ(CellAt(b.costumeBoxes[5]), 114);
  EXPECT_EQ(CellAt(b.costumeBoxes[3]), -1);   // shows no cell
  EXPECT_EQ(CellAt(b.costumeBoxes[0]), 187);  // under the belt's last box: the belt first
  // The bag comes before the worn boxes where they overlap.
  items.inventory.buttons.wornBoxes[2] = b.cells[7];
  EXPECT_EQ(CellAt(b.cells[7]), 7);
  // A box without width is never hit.
  items.inventory.buttons.beltBoxes[7].w = 0;
  EXPECT_EQ(CellAt(b.beltBoxes[7]), -1);
}

TEST_F(InventoryCells, WindowPointsAreScaledToTheBackbuffer) {
  // A window half the backbuffer's size: a window point doubles.
  r6m::WindowContext c = Context();
  c.windowWidth = 640;
  c.windowHeight = 360;
  const Box box = items.inventory.buttons.cells[6];  // (132, 132) in the backbuffer
  EXPECT_EQ(r6app::DesktopCellAt(items.inventory, c, 66.5f, 66.5f), 6);
  EXPECT_EQ(r6app::DesktopCellAt(items.inventory, c, box.x + 1, box.y + 1), -1);
}

TEST_F(InventoryCells, HoverBoxOnlyOverAnItemAndNotWhileDragging) {
  Put(5, 1, 2);
  const r6app::InventoryButtons& b = items.inventory.buttons;
  EXPECT_EQ(r6app::DesktopHoverCell(items.inventory, Context(), Centre(b.cells[10]), -1), 5);
  EXPECT_EQ(items.inventory.hoverCellBox.y, b.cells[10].y);
  EXPECT_EQ(items.inventory.hoverCellBox.w, 32);
  // An empty cell: its number, no box.
  EXPECT_EQ(r6app::DesktopHoverCell(items.inventory, Context(), Centre(b.cells[2]), -1), 2);
  EXPECT_EQ(items.inventory.hoverCellBox.w, 0);
  r6app::DesktopHoverCell(items.inventory, Context(), Centre(b.cells[5]), -1);
  // The cell being dragged.
  EXPECT_EQ(r6app::DesktopHoverCell(items.inventory, Context(), Centre(b.cells[5]), 5), -1);
  EXPECT_EQ(items.inventory.hoverCellBox.w, 0);
}

// A right press on the bag: the second set's own cells take their items
// off and take wearable bag items; Control on a gift box opens its wiki
// sheet; anything else is used. The sink notes what the press did.
TEST_F(InventoryCells, RightPressTakesOffPutsOnOpensTheSheetOrUses) {
  r6m::HudState hud;
  const r6app::InventoryButtons& b = items.inventory.buttons;
  Put(0, 10);  // a plain item
  tables.itemTable.items[11].type = "ITEM_WEAPON";
  Put(1, 11);
  tables.itemTable.items[12].type = "ITEM_GIFTBOX";
  Put(2, 12);
  snapshot.changeEquipItems[0].vnum = 11;  // the second set wears a weapon in its cell 90
  struct Case {
    const char* name;
    bool secondSet, control;
    Box box;
    bool taken;
    std::vector<std::string> sent, requests;
    std::vector<int> used;
  } cases[] = {
      {"plain item", false, false, b.cells[0], true, {}, {}, {0}},
      {"empty bag cell", false, false, b.cells[3], false, {}, {}, {}},
      {"worn item of the second set", true, false, b.wornBoxes[0], true,
       {"/change_equip_take 0"}, {}, {}},
      {"empty cell of the second set", true, false, b.wornBoxes[1], false, {}, {}, {}},
      {"wearable item onto the second set", true, false, b.cells[1], true,
       {"/change_equip_put 1"}, {}, {}},
      {"wearable item, first set shown", false, false, b.cells[1], true, {}, {}, {1}},
      {"gift box with Control", false, true, b.cells[2], true, {}, {"OpenWikiSheet"}, {}},
      {"gift box alone", false, false, b.cells[2], true, {}, {}, {2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    items.inventory.view.secondSet = k.secondSet;
    hud.desktopKeys.held[size_t(r6m::KeyEvent::Physical::Control)] = k.control;
    std::vector<int> used;
    r6app::ItemTakers takers;
    takers.sashTake = [&used](int32_t cell) {
      used.push_back(cell);
      return true;
    };
    const auto p = Centre(k.box);
    EXPECT_EQ(r6app::RightPressInventoryCell(items.inventory, Context(), takers, hud,
                                             hud.desktopKeys, p.x, p.y),
              k.taken);
    EXPECT_EQ(Sent(), k.sent);
    std::vector<std::string> named;
    for (const r6m::WindowRequest& r : requests) named.push_back(r.name + " " + r.argument);
    requests.clear();
    std::vector<std::string> wanted;
    for (const std::string& r : k.requests) wanted.push_back(r + " 12");
    EXPECT_EQ(named, wanted);
    EXPECT_EQ(used, k.used);
  }
}

// --- using a bag item ---

class UseCell : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;
    settings.options.sound = 1;
    tables.interfaceSounds.load = [](const std::string& path) {
      return r6test::Bytes(path.begin(), path.end());
    };
    tables.interfaceSounds.decode = [](const std::vector<uint8_t>&) {
      return std::make_shared<const std::vector<int16_t>>(4, int16_t(1));
    };
    tables.interfaceSounds.play = [this](const r6m::SoundSamples& samples, float) {
      for (const auto& [name, cached] : tables.interfaceSounds.cache) {
        if (cached == samples) played.push_back(name);
      }
    };
    tables.gameStrings.table["INPUT_WINDOW_TEXT"] = "Nombre no valido.";
    tables.gameStrings.table["SHOP_NOT_ENOUGH_MONEY"] = "Sin dinero.";
    tables.gameStrings.table["NAME_PET_INPUT_TEXT"] = "Nombre de la mascota";
  }

  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  void Put(int cell, uint32_t vnum, const char* type = "", const char* subtype = "") {
    snapshot.inventory[cell].vnum = vnum;
    r6m::ItemInfo& info = tables.itemTable.items[vnum];
    info.type = type;
    info.subtype = subtype;
  }
  // The cells whose use went to the server since the last call.
  std::vector<int> Used() {
    std::vector<int> cells;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& command : network.commands) {
      if (command.kind == r6m::ClientCommand::kUseItem) cells.push_back(int(command.a));
    }
    network.commands.clear();
    return cells;
  }
  std::vector<std::string> Requests() {
    std::vector<std::string> names;
    for (const auto& r : requests) names.push_back(r.name);
    requests.clear();
    return names;
  }
  std::u32string LastNotice() {
    if (chatLog.lines.empty()) return U"";
    EXPECT_EQ(chatLog.lines.back().second.colour, 0xFFC8C8u);
    return chatLog.lines.back().second.text;
  }

  r6m::HudState state;
  r6m::NetworkClient network;
  std::vector<std::string> played;
};

TEST_F(UseCell, AnEmptyCellDoesNothing) {
  r6app::UseInventoryCell(state, Net(), {}, 7);
  EXPECT_TRUE(Used().empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(played.empty());
}

TEST_F(UseCell, BonusItemAsksForItsWindowWhileItIsClosed) {
  int marks = 0;
  r6app::ItemTakers takers;
  takers.markBonusRequest = [&] { ++marks; };
  for (uint32_t n : {72346u, 72347u, 72349u, 72350u}) {
    Put(7, n);
    r6app::UseInventoryCell(state, Net(), takers, 7);
  }
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/attr67 speed 7", "/attr67 speed 7"}));
  EXPECT_EQ(marks, 2);
  EXPECT_EQ(Used(), (std::vector<int>{7, 7}));  // 72346 and 72350 are plain items
}

TEST_F(UseCell, TakersAreAskedInOrderAndTheFirstThatTakesEndsIt) {
  Put(12, 72349);  // with its window open the bonus item is asked around like any other
  struct Case {
    const char* taker;  // the one that takes; "" none
    std::vector<std::string> asked;
    bool used;
  } cases[] = {
      {"pet", {"pet"}, false},
      {"sash", {"pet", "sash"}, false},
      {"attr67", {"pet", "sash", "attr67"}, false},
      {"refine", {"pet", "sash", "attr67", "refine"}, false},
      {"trade", {"pet", "sash", "attr67", "refine", "trade"}, false},
      {"", {"pet", "sash", "attr67", "refine", "trade"}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.taker);
    std::vector<std::string> asked;
    const std::string taker = k.taker;
    const auto ask = [&](const std::string& name) {
      asked.push_back(name);
      return name == taker;
    };
    int32_t refinePosition = -1, tradeCell = -1;
    uint32_t refineVnum = 0;
    r6app::ItemTakers takers;
    takers.bonusWindowOpen = [] { return true; };
    takers.petOfficialTake = [&](int32_t) { return ask("pet"); };
    takers.sashTake = [&](int32_t) { return ask("sash"); };
    takers.attr67Take = [&](int32_t) { return ask("attr67"); };
    takers.soulRefineAdd = [&](int32_t position, uint32_t vnum) {
      refinePosition = position;
      refineVnum = vnum;
      return ask("refine");
    };
    takers.offerToTrade = [&](int32_t cell, const r6net::InventoryItem&) {
      tradeCell = cell;
      return ask("trade");
    };
    r6app::UseInventoryCell(state, Net(), takers, 12);
    EXPECT_EQ(asked, k.asked);
    EXPECT_EQ(Used(), k.used ? std::vector<int>{12} : std::vector<int>{});
    EXPECT_TRUE(Sent().empty());
    if (asked.size() >= 4) {
      EXPECT_EQ(refinePosition, 0x10000 | 12);  // the bag item's position with window 1
      EXPECT_EQ(refineVnum, 72349u);
    }
    if (asked.size() == 5) {
      EXPECT_EQ(tradeCell, 12);
    }
  }
}

TEST_F(UseCell, PetEggNamesThePetForMoney) {
  Put(9, 53001, "ITEM_PET", "PET_EGG");
  struct Case {
    const char* name;
    std::u32string typed;
    uint64_t gold;
    std::vector<std::string> sent;
    std::u32string notice;
  } cases[] = {
      {"one letter", U"R", 500000, {}, U"Nombre no valido."},
      {"a blank inside", U"Re x", 500000, {}, U"Nombre no valido."},
      {"money exactly 99999", U"Rex", 99999, {}, U"Sin dinero."},
      {"money 100000", U"Rex", 100000, {"/pet_egg 9 Rex"}, U""},
      {"a name in the server code page", U"Ñu", 100000, {"/pet_egg 9 \xD1u"}, U""},
      {"empty: refused, nothing said", U"", 100000, {}, U""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    chatLog.lines.clear();
    snapshot.gold = k.gold;
    r6app::UseInventoryCell(state, Net(), {}, 9);
    ASSERT_TRUE(state.textInput.view.open);
    EXPECT_EQ(state.textInput.view.title, U"Nombre de la mascota");
    EXPECT_TRUE(state.textInput.view.showText);
    EXPECT_TRUE(state.typing.text.empty());
    EXPECT_EQ(state.textInput.maxLength, 0u);
    EXPECT_TRUE(Used().empty());  // the egg is not used by opening the dialog
    state.typing.text = k.typed;
    r6m::AcceptPassword(state, Net());
    EXPECT_FALSE(state.textInput.view.open);
    EXPECT_EQ(Sent(), k.sent);
    EXPECT_EQ(LastNotice(), k.notice);
  }
}

TEST_F(UseCell, PetEggNameGoesToTheCellUsedEvenAfterTheEggMoved) {
  Put(9, 53001, "ITEM_PET", "PET_EGG");
  snapshot.gold = 200000;
  r6app::UseInventoryCell(state, Net(), {}, 9);
  snapshot.inventory[30] = snapshot.inventory[9];
  snapshot.inventory.erase(9);
  state.typing.text = U"Rex";
  r6m::AcceptPassword(state, Net());
  EXPECT_EQ(Sent(), std::vector<std::string>{"/pet_egg 9 Rex"});
}

TEST_F(UseCell, AMountCostumeGetsTheRiderDownFirst) {
  Put(4, 71114, "ITEM_COSTUME", "COSTUME_MOUNT");
  Put(5, 71115, "ITEM_COSTUME", "COSTUME_BODY");
  snapshot.mainVid = 20;
  r6net::Entity other, player;
  other.vid = 3;
  other.mount = 1;  // another rider: not the player
  player.vid = 20;
  snapshot.entities = {other, player};
  r6app::UseInventoryCell(state, Net(), {}, 4);
  EXPECT_TRUE(Requests().empty());  // on foot
  snapshot.entities[1].mount = 20030;
  r6app::UseInventoryCell(state, Net(), {}, 5);
  EXPECT_TRUE(Requests().empty());  // riding, but no mount costume
  r6app::UseInventoryCell(state, Net(), {}, 4);
  EXPECT_EQ(Requests(), std::vector<std::string>{"PrepareDismount"});
  EXPECT_EQ(Used(), (std::vector<int>{4, 5, 4}));  // and then used, every time
}

TEST_F(UseCell, APotionDrunkIsSilentAndMovedDrops) {
  Put(3, 27001, "ITEM_USE", "USE_POTION");
  Put(4, 50001, "ITEM_USE", "USE_TALISMAN");
  r6app::UseInventoryCell(state, Net(), {}, 3);
  EXPECT_TRUE(played.empty());
  r6m::ItemSound(Net(), 3, false);
  EXPECT_EQ(played, std::vector<std::string>{"drop"});
  r6app::UseInventoryCell(state, Net(), {}, 4);
  EXPECT_EQ(played, (std::vector<std::string>{"drop", "potal_scroll"}));
  EXPECT_EQ(Used(), (std::vector<int>{3, 4}));
}

}  // namespace
