// The inventory's presses, and selling, splitting and linking an item, on
// the recording backend: the commands each press leaves for the server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/hud/chat_sending.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "features/items/inventory.h"
#include "features/items/item_sale.h"
#include "features/items/item_windows.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "ui/kit/translation.h"

namespace {

using C = r6m::ClientCommand;

// Calls the inventory's press handler and its sell, split and link functions on hand-placed
// rectangles, then checks what they leave behind. Results show up in three places: queued network
// commands, read and emptied by `Commands()`; slash commands, read through `Sent()`; and the state
// in `items` and `hud`, such as the selection, the open question or the text input. A press often
// only opens a dialog, so a test goes on with `Type()` or `Yes()` to run the callback it stored.
// Nothing plays the server: the snapshot changes only when a test writes to it.
class InventoryPress : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    // The client queues commands only while in the game, so without this every check of
    // `Commands()` would see an empty list.
    network.published.inGame = true;
    settings.options.sound = 1;
    tables.interfaceSounds.load = [](const std::string& path) {
      return std::vector<uint8_t>(path.begin(), path.end());
    };
    // Each call makes a new buffer, so that two sounds with equal samples can still be told apart
    // by pointer.
    tables.interfaceSounds.decode = [](const std::vector<uint8_t>&) {
      return std::make_shared<const std::vector<int16_t>>(4, int16_t(1));
    };
    tables.interfaceSounds.play = [this](const r6m::SoundSamples& samples, float) {
      // The player is handed samples without a name, so the name is found by looking for the same
      // buffer in the cache.
      for (const auto& [name, cached] : tables.interfaceSounds.cache) {
        if (cached == samples) played.push_back(name);
      }
    };
    tables.inventoryLayout.bagCells = 180;
    tables.gameStrings.table["PICK_ITEM_TITLE"] = "Cantidad";
    tables.gameStrings.table["DO_YOU_SELL_ITEM1"] = "Vender %s por %s?";
    tables.gameStrings.table["DO_YOU_SELL_ITEM2"] = "Vender %s x%s por %s?";
    Info(1001, "ITEM_WEAPON", 2);
    Info(2002, "ITEM_USE", 1);
    Info(72325, "ITEM_USE", 1);
    // Boxes stand five to a row, 40 apart and 38 wide, so they never touch: box 7 is at x 80, y
    // 40. The last column ends at x 198, well clear of the other boxes, which start at 400.
    for (size_t k = 0; k < items.inventory.buttons.cells.size(); ++k) {
      items.inventory.buttons.cells[k] = {float(k % 5) * 40, float(k / 5) * 40, 38, 38};
    }
    items.inventory.buttons.wornBoxes[0] = {400, 0, 38, 38};
    // The bag has 180 cells, numbered 0 to 179, so 180 is the first cell past it and an item there
    // counts as worn.
    items.inventory.buttons.wornCells[0] = 180;
    items.inventory.buttons.beltBoxes[0] = {500, 0, 38, 38};
    items.inventory.buttons.sell = {600, 0, 20, 20};
    items.inventory.buttons.sellConfirm = {630, 0, 20, 20};
    items.inventory.buttons.moneyBox = {660, 0, 20, 20};
    items.inventory.view.beltGrade = 9;
    in.question = &hud.question;
    in.typing.emplace(hud);
    in.keys = &hud.desktopKeys;
    in.gameMenu = &hud.gameMenu;
    in.names = nullptr;
  }
  // No name is set, which is why the sale questions expected below have two spaces where the
  // item's name would stand.
  void Info(uint32_t vnum, const char* type, int size) {
    tables.itemTable.items[vnum].type = type;
    tables.itemTable.items[vnum].size = size;
    tables.itemTable.items[vnum].icon = "i";
    tables.itemTable.items[vnum].price = 500;
  }
  // Only the number and the count are written. A cell that is put again keeps its other fields,
  // such as attributes set by a test.
  void Put(int cell, uint32_t vnum, uint32_t count = 1) {
    snapshot.inventory[cell].vnum = vnum;
    snapshot.inventory[cell].count = count;
  }
  // The rig's context is pointed at this fixture's own client, so that commands land in the queue
  // `Commands()` reads.
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  // The typing handle as the application hands it: built at the press, with
  // the screen's desktop flag of that moment.
  void Press(const r6m::Box& box) {
    in.typing.emplace(hud);
    r6app::PressInventory(items.inventory, r6app::BagNeighboursOf(items), Net(), box, in);
  }
  // `k` is the box on the screen, not the bag cell: on page 3, box 7 stands for cell 3 * 45 + 7 =
  // 142.
  void Cell(int k) { Press(items.inventory.buttons.cells[size_t(k)]); }
  // The commands queued since the last call, as "kind a b count".
  std::vector<std::string> Commands() {
    std::vector<std::string> out;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& c : network.commands) {
      const char* name = c.kind == C::kMoveItem     ? "move"
                         : c.kind == C::kUseItem    ? "use"
                         : c.kind == C::kUseItemOn  ? "useon"
                         : c.kind == C::kSellToShop ? "sell"
                         : c.kind == C::kDropGold   ? "gold"
                         : c.kind == C::kSafeboxOut ? "safeboxout"
                                                    : "other";
      std::string line = name;
      if (c.kind == C::kDropGold) {
        line += " " + std::to_string(c.amount);
      } else if (c.kind == C::kSafeboxOut) {  // storage cell, then bag cell
        line += " " + std::to_string(c.b) + " " + std::to_string(c.a);
      } else {
        line += " " + std::to_string(c.a);
        if (c.kind == C::kMoveItem || c.kind == C::kUseItemOn) {
          line += " " + std::to_string(c.b);
        }
        // A count of 0 in a move stands for the whole stack, so "move 0 4 0" carries all of cell 0
        // to cell 4.
        if (c.kind == C::kMoveItem || c.kind == C::kSellToShop) line += " " + std::to_string(c.count);
      }
      out.push_back(line);
    }
    // Emptied under the same lock as the reading, so the next call returns only what was queued
    // after this one.
    network.commands.clear();
    return out;
  }
  // Runs the open text input's callback with `text`.
  void Type(const std::string& text) {
    // A failed assertion returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_TRUE(hud.textInput.onDone);
    // The callback is copied out and the input dropped before it runs. Dropping afterwards would
    // also wipe any input the callback itself had opened.
    const r6m::InputDone done = hud.textInput.onDone;
    r6m::DropInput(hud);
    done(text);
  }
  void Yes() {
    ASSERT_TRUE(hud.question.onYes);
    // Copied first because clearing the question destroys the stored callback; cleared before the
    // call so that a follow-up question would survive.
    const auto yes = hud.question.onYes;
    hud.question = {};
    yes();
  }
  std::u32string LastNotice() {
    return chatLog.lines.empty() ? U"" : chatLog.lines.back().second.text;
  }

  r6app::ItemsState items;
  r6m::HudState hud;
  r6m::NetworkClient network;
  r6app::InventoryPressInputs in;
  std::vector<std::string> played;
};

using Lines = std::vector<std::string>;

// A first press picks, a quick second press uses, a slow one only lets go.
TEST_F(InventoryPress, SelectingUsingAndLettingGo) {
  Put(3, 2002);
  struct Case {
    double later;
    Lines sent;
  } cases[] = {{0.3, {"use 3"}}, {0.5, {}}};
  // Both cases end with nothing selected and an empty queue, so the clock can simply run on from
  // one to the next.
  for (const Case& k : cases) {
    played.clear();
    Cell(3);
    EXPECT_EQ(items.inventory.view.selected, 3);
    EXPECT_EQ(played, std::vector<std::string>{"pick"});
    now += k.later;
    Cell(3);
    EXPECT_EQ(items.inventory.view.selected, -1);
    EXPECT_EQ(Commands(), k.sent) << k.later;
  }
}

// The lower cell of a two-cell item picks its top cell; the page shown
// counts 45 cells a page.
TEST_F(InventoryPress, CellsResolveByPageAndHeight) {
  // The item is two cells tall and rows are five cells wide, so from cell 2 it also covers cell 7.
  Put(2, 1001);
  Cell(7);
  EXPECT_EQ(items.inventory.view.selected, 2);
  items.inventory.view.selected = -1;
  Put(142, 2002);
  Put(185, 2002);
  items.inventory.view.page = 3;
  Cell(7);
  EXPECT_EQ(items.inventory.view.selected, 142);
  items.inventory.view.selected = -1;
  // Box 50 lies beyond the 45 of a page, yet it is counted from the same start: 3 * 45 + 50 = 185.
  Cell(50);
  EXPECT_EQ(items.inventory.view.selected, 185);
}

// Shift-click asks how many; the next press on a free cell moves that many,
// on a held cell the whole stack; a count the move cannot carry is refused.
TEST_F(InventoryPress, ShiftClickPicksPartOfAStack) {
  hud.touchControls.desktop = true;
  Put(0, 2002, 10);
  Put(4, 2002, 1);
  struct Case {
    std::string typed;
    int target;
    Lines sent;
  } cases[] = {
      {"25", 9, {"move 0 9 10"}},  // all ten
      {"4", 9, {"move 0 9 4"}},
      {"4", 4, {"move 0 4 0"}},  // onto another item: the whole stack
      {"-3", 9, {}},
      {"abc", 9, {}},
  };
  // The moves are never carried out on the snapshot, so cell 0 still holds ten and cell 9 stays
  // free for each case.
  for (const Case& k : cases) {
    hud.desktopKeys.held[55] = 1;
    Cell(0);
    // Released before the target is pressed, so that the second press is a plain one and does not
    // ask for a count again.
    hud.desktopKeys.held[55] = 0;
    Type(k.typed);
    // A refused count leaves nothing picked up, so there is no second press to make.
    if (k.sent.empty()) {
      EXPECT_EQ(items.inventory.view.selected, -1) << k.typed;
      continue;
    }
    EXPECT_EQ(items.inventory.view.selected, 0) << k.typed;
    Cell(k.target);
    EXPECT_EQ(Commands(), k.sent) << k.typed;
  }
  // The stack is raised to 400 so that 300 is not simply cut down to what the cell holds; the
  // refusal then comes from the byte's limit of 255.
  Put(0, 2002, 400);
  hud.desktopKeys.held[55] = 1;
  Cell(0);
  hud.desktopKeys.held[55] = 0;
  Type("300");
  EXPECT_EQ(items.inventory.view.selected, -1) << "300 does not fit the move's one count byte";
  EXPECT_EQ(LastNotice(), U"No se pueden mover tantos objetos de una vez.");
}

// A locked row asks for keys by the rows opened.
TEST_F(InventoryPress, LockedRowsAskForKeys) {
  struct Case {
    int open, cell;
    std::u32string text;
  } cases[] = {
      {100, 100, U"¿Desbloquear una fila del inventario? Cuesta 6 Llave Plateada."},
      {90, 95, U"¿Desbloquear una fila del inventario? Cuesta 2 Llave Plateada."},
      {-1, 100, U""},
  };
  for (const Case& k : cases) {
    tables.inventoryLayout.openBagCells = k.open;
    hud.question = {};
    sent.clear();
    // Cell 100 is on page 100 / 45 = 2, in box 100 % 45 = 10; cell 95 is in box 5 of that page.
    items.inventory.view.page = k.cell / 45;
    Cell(k.cell % 45);
    EXPECT_EQ(hud.question.view.text, k.text) << k.open;
    if (k.text.empty()) continue;
    Yes();
    EXPECT_EQ(Sent(), std::vector<std::string>{"/unlock_inventory 0"});
  }
}

// Drops: the look-clearing scroll asks only over a bag item, a weapon is put
// on from a worn cell, a potion is not.
TEST_F(InventoryPress, DropsOnOtherCells) {
  const int belt = tables.inventoryLayout.beltInventoryStart;
  Put(0, 72325);
  Put(1, 2002);
  Put(belt, 2002);
  // Setting the selection directly stands in for a first press on the item, and is repeated before
  // each drop.
  items.inventory.view.selected = 0;
  Press(items.inventory.buttons.beltBoxes[0]);
  EXPECT_EQ(Commands(), Lines{"move 0 " + std::to_string(belt) + " 0"});
  items.inventory.view.selected = 0;
  Cell(1);
  EXPECT_TRUE(Commands().empty());
  // The command names cell 1, the item the scroll was dropped on, and not the scroll's own cell 0.
  Yes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/transmute_clear 1"});
  Put(5, 1001);
  items.inventory.view.selected = 5;
  Press(items.inventory.buttons.wornBoxes[0]);
  // Putting on is sent as a use of the bag cell; the worn cell that was pressed is not part of the
  // command.
  EXPECT_EQ(Commands(), Lines{"use 5"});
  items.inventory.view.selected = 1;
  Press(items.inventory.buttons.wornBoxes[0]);
  EXPECT_TRUE(Commands().empty());
}

// An aura, then a costume of the same kind, take a bag item dropped on
// them before any move; other drops on them move as before.
TEST_F(InventoryPress, AurasAndCostumesTakeTheirDrops) {
  Info(10, "ITEM_COSTUME", 1);
  tables.itemTable.items[10].subtype = "COSTUME_AURA";
  for (uint32_t vnum : {40u, 41u}) {
    Info(vnum, "ITEM_COSTUME", 1);
    tables.itemTable.items[vnum].subtype = "COSTUME_HAIR";
  }
  Put(3, 10);
  Put(12, 49990, 7);
  items.inventory.view.selected = 12;
  Cell(3);
  // The words after "growth" are the aura's cell 3, the dropped stack's count 7 and its item
  // number 49990.
  EXPECT_EQ(Sent(), std::vector<std::string>{"/aura growth 3 7 49990"});
  EXPECT_TRUE(Commands().empty());
  Put(5, 40);
  // The source costume carries an attribute, shares its subtype with the one in cell 6, and a
  // 70065 lies in the bag when the transfer is asked.
  snapshot.inventory[5].attrType[0] = 1;
  Put(6, 41);
  Put(30, 70065);
  items.inventory.view.selected = 5;
  Cell(6);
  EXPECT_TRUE(hud.question.view.open) << "the transfer is asked";
  EXPECT_TRUE(Commands().empty());
  // The question is discarded unanswered, so the last drop starts without an open dialog.
  hud.question = {};
  items.inventory.view.selected = 1;
  Put(1, 2002);
  Cell(3);
  EXPECT_EQ(Commands(), Lines{"move 1 3 0"});
}

// A free bag cell takes the storage's selected item out.
TEST_F(InventoryPress, AFreeCellTakesOutOfTheStorage) {
  items.safebox.storage.open = true;
  items.safebox.storage.cell = 7;
  Cell(3);
  EXPECT_EQ(Commands(), Lines{"safeboxout 7 3"});
  // The storage's selection is used up by the transfer, so another press on a free cell does not
  // take the same item out again.
  EXPECT_EQ(items.safebox.storage.cell, -1);
}

// Sell mode marks bag items only and is not entered during a trade.
TEST_F(InventoryPress, SellModeMarksBagItems) {
  Put(3, 2002);
  Put(180, 1001);
  items.inventory.view.trading = true;
  Press(items.inventory.buttons.sell);
  EXPECT_FALSE(items.inventory.view.selling);
  items.inventory.view.trading = false;
  Press(items.inventory.buttons.sell);
  ASSERT_TRUE(items.inventory.view.selling);
  // Cell 180 does hold an item here, so the empty list shows that worn items are passed over, not
  // that the cell was empty.
  Press(items.inventory.buttons.wornBoxes[0]);
  EXPECT_TRUE(items.inventory.view.marked.empty());
  Cell(3);
  // A mark stores the item number next to the cell, which lets the sale notice later that the cell
  // holds something else.
  EXPECT_EQ(items.inventory.view.marked, (std::map<int32_t, uint32_t>{{3, 2002}}));
  Cell(3);
  EXPECT_TRUE(items.inventory.view.marked.empty());
  // The flag that forbids selling stands second in the text, so it has to be found among several
  // words.
  tables.itemTable.items[2002].antiFlags = "ANTI_DROP ANTI_SELL";
  Cell(3);
  EXPECT_TRUE(items.inventory.view.marked.empty());
}

// The money drop asks for no more than the money held nor than 32 bits carry.
TEST_F(InventoryPress, MoneyDropAsksWhatItSends) {
  tables.gameStrings.table["DO_YOU_DROP_MONEY"] = "Tirar %d?";
  struct Case {
    int64_t gold;
    std::string typed;
    Lines sent;
  } cases[] = {
      {1000, "300", {"gold 300"}},
      {1000, "5000", {"gold 1000"}},
      {6000000000, "5000000000", {"gold 4294967295"}},
      {6000000000, "99999999999999999999999", {"gold 4294967295"}},
      {1000, "-5", {}},
      {1000, "x", {}},
  };
  for (const Case& k : cases) {
    snapshot.gold = k.gold;
    hud.question = {};
    Press(items.inventory.buttons.moneyBox);
    Type(k.typed);
    if (!k.sent.empty()) Yes();
    // The question is gone after a yes and never opened for a refused entry, so no callback may be
    // left in either case.
    EXPECT_FALSE(hud.question.onYes) << k.typed;
    EXPECT_EQ(Commands(), k.sent) << k.typed;
  }
}

// --- selling, splitting, linking ---

TEST_F(InventoryPress, SellingOneStack) {
  struct Case {
    uint32_t count;
    std::u32string question;
    Lines sent;
  } cases[] = {
      {0, U"Vender  por 97 Yang?", {"sell 3 1"}},
      {1, U"Vender  por 97 Yang?", {"sell 3 1"}},
      {5, U"Vender  x5 por 485 Yang?", {"sell 3 5"}},
  };
  tables.gameStrings.table["MONETARY_UNIT0"] = "Yang";
  for (const Case& k : cases) {
    Put(3, 2002, k.count);
    r6app::SellItem(items.inventory, Net(), in, 3);
    EXPECT_EQ(hud.question.view.text, k.question) << k.count;
    Yes();
    EXPECT_EQ(Commands(), k.sent) << k.count;
  }
  Put(180, 1001);
  hud.question = {};
  r6app::SellItem(items.inventory, Net(), in, 180);
  EXPECT_FALSE(hud.question.view.open) << "a worn item";
}

TEST_F(InventoryPress, SellingTheMarkedItems) {
  // 65 items need three commands, since each carries at most 30 cells: 30, 30 and 5. With the
  // closing of the storage sent first, that makes four lines.
  for (int cell = 0; cell < 65; ++cell) {
    Put(cell, 2002);
    items.inventory.view.marked[cell] = 2002;
  }
  items.inventory.view.marked[70] = 2002;  // its cell holds another item now
  // The mark says 2002 but the cell holds 1001, so it is left out of both the question's 65 and
  // the commands.
  Put(70, 1001);
  items.inventory.view.selling = true;
  items.safebox.storage.open = true;
  r6app::SellMarked(items.inventory, items.safebox, Net(), in);
  EXPECT_NE(hud.question.view.text.find(U"¿Vender 65 objetos por "), std::u32string::npos);
  Yes();
  const std::vector<std::string> lines = Sent();
  // Stops the test here if lines are missing, because the checks below index up to `lines[3]`.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "/safebox_close");
  std::string first = "/sell_items", second = "/sell_items", third = "/sell_items";
  for (int cell = 0; cell < 30; ++cell) first += " " + std::to_string(cell);
  for (int cell = 30; cell < 60; ++cell) second += " " + std::to_string(cell);
  for (int cell = 60; cell < 65; ++cell) third += " " + std::to_string(cell);
  EXPECT_EQ(lines[1], first);
  EXPECT_EQ(lines[2], second);
  EXPECT_EQ(lines[3], third);
  EXPECT_FALSE(items.inventory.view.selling);
  EXPECT_TRUE(items.inventory.view.marked.empty());
  EXPECT_FALSE(items.safebox.storage.open);
  items.inventory.view.marked = {{4, 2002}};
  r6app::SellMarked(items.inventory, items.safebox, Net(), in);
  EXPECT_NE(hud.question.view.text.find(U"¿Vender 1 objeto por "), std::u32string::npos);
}

// The count and the price stand between the question's pieces: each piece is
// translated before joining, so another language shows no Spanish.
TEST_F(InventoryPress, TheSaleQuestionIsTranslatedWhole) {
  // The language is global. A destructor puts it back even when an assertion leaves the test
  // early, so later tests still see Spanish.
  struct Spanish {
    ~Spanish() { r6m::SetAppLanguage("es"); }
  } restore;
  const struct {
    const char* code;
    int marked;
    std::u32string start;
  } cases[] = {
      {"en", 1, U"Sell 1 item for "},     {"en", 3, U"Sell 3 items for "},
      {"pl", 3, U"Sprzedać 3 szt. za "}, {"es", 1, U"¿Vender 1 objeto por "},
      {"es", 3, U"¿Vender 3 objetos por "},
  };
  for (const auto& k : cases) {
    r6m::SetAppLanguage(k.code);
    hud.question = {};
    items.inventory.view.marked.clear();
    for (int cell = 0; cell < k.marked; ++cell) {
      Put(cell, 2002);
      items.inventory.view.marked[cell] = 2002;
    }
    items.inventory.view.selling = true;
    r6app::SellMarked(items.inventory, items.safebox, Net(), in);
    ASSERT_TRUE(hud.question.view.open) << k.code;
    // The stored question is turned into the chosen language only here, as it would be for
    // showing.
    const std::u32string shown = r6m::AppText(hud.question.view.text);
    // `rfind` with position 0 looks at the start only, so this holds just when the text begins
    // with the expected words.
    EXPECT_EQ(shown.rfind(k.start, 0), 0u) << k.code << " " << k.marked;
    EXPECT_TRUE(shown.ends_with(U"?")) << k.code;
  }
}

TEST_F(InventoryPress, SplittingAStack) {
  Put(0, 2002, 2);
  r6app::SplitStack(items.inventory, Net(), in, 0);
  // One is the only count that can leave a stack of two, so no input opens; it goes to cell 1, the
  // first free one.
  EXPECT_EQ(Commands(), Lines{"move 0 1 1"}) << "a stack of two splits at once";
  Put(0, 2002, 10);
  struct Case {
    std::string typed;
    // At least one must stay behind, so 20 out of ten is cut to 9. Text that is no positive number
    // sends nothing.
    Lines sent;
  } cases[] = {{"20", {"move 0 1 9"}}, {"3", {"move 0 1 3"}}, {"-3", {}}, {"abc", {}}};
  for (const Case& k : cases) {
    r6app::SplitStack(items.inventory, Net(), in, 0);
    EXPECT_EQ(hud.textInput.view.title, U"Cantidad (1-9)");
    Type(k.typed);
    EXPECT_EQ(Commands(), k.sent) << k.typed;
  }
  Put(0, 2002, 400);
  r6app::SplitStack(items.inventory, Net(), in, 0);
  Type("300");
  EXPECT_TRUE(Commands().empty()) << "300 would leave as 44 in one count byte";
  EXPECT_EQ(LastNotice(), U"No se pueden mover tantos objetos de una vez.");
  // A three-tall item needs a whole free column on one page.
  Info(3003, "ITEM_USE", 3);
  // The item covers cells 0, 5 and 10. Cell 1 is taken and column 2 would need 2, 7 and 12, so the
  // first free fit is 3, 8 and 13.
  Put(0, 3003, 5);
  Put(1, 2002);
  Put(12, 2002);
  r6app::SplitStack(items.inventory, Net(), in, 0);
  Type("1");
  EXPECT_EQ(Commands(), Lines{"move 0 3 1"}) << "column 2 is cut by cell 12";
  for (int cell = 0; cell < 180; ++cell) {
    if (!snapshot.inventory.count(cell)) Put(cell, 2002);
  }
  // Cell 1 holds a single item, which has nothing to split off.
  r6app::SplitStack(items.inventory, Net(), in, 1);
  EXPECT_TRUE(Commands().empty());
  // Room is looked for after the answer: the input still opens on a full bag, and the notice comes
  // once a count is typed.
  r6app::SplitStack(items.inventory, Net(), in, 0);
  Type("1");
  EXPECT_EQ(LastNotice(), U"No hay espacio libre en el inventario para separarlo.");
}

TEST_F(InventoryPress, LinkingIntoTheTypingLine) {
  Put(3, 2002);
  // Gives the text shown in the line and the longer form that is sent; the line keeps the first
  // and `pendingLinks` grows by one entry.
  in.makeLink = [](const r6net::InventoryItem&, const std::u32string&) {
    return std::make_pair(std::u32string(U"[Poción]"), std::string("\x7cHitem:4e2\x7ch[Poci\xf3n]\x7ch"));
  };
  struct Case {
    int32_t mode;
    std::u32string typed, after;
  } cases[] = {
      {0, U"", U"[Poción] "},
      {0, U"hola", U"hola [Poción] "},
      {0, U"hola ", U"hola [Poción] "},
      {1, U"#", U"#[Poción] "},
  };
  for (const Case& k : cases) {
    hud.typing = {};
    hud.chatSending.pendingLinks.clear();
    hud.typing.open = true;
    hud.typing.mode = k.mode;
    hud.typing.text = k.typed;
    r6app::LinkInventoryItem(Net(), in, 3);
    EXPECT_EQ(hud.typing.text, k.after) << int(k.mode);
    EXPECT_EQ(hud.chatSending.pendingLinks.size(), 1u);
  }
  // The wire form counts toward the line's 440 bytes.
  hud.chatSending.pendingLinks.clear();
  hud.typing.mode = 0;
  // 417 letters, the space before the link and its 22 bytes make exactly 440, so it still fits;
  // the space after the link is not counted.
  const std::u32string fits(440 - 1 - 22, U'a');  // the wire form is 22 bytes
  hud.typing.text = fits;
  r6app::LinkInventoryItem(Net(), in, 3);
  EXPECT_EQ(hud.typing.text, fits + U" [Poción] ");
  hud.chatSending.pendingLinks.clear();
  // One letter more gives 418 + 1 + 22 = 441, so the link is refused and neither the text nor the
  // pending links change.
  const std::u32string full(440 - 22, U'a');
  hud.typing.text = full;
  r6app::LinkInventoryItem(Net(), in, 3);
  EXPECT_EQ(hud.typing.text, full);
  EXPECT_TRUE(hud.chatSending.pendingLinks.empty());
}

}  // namespace

namespace {

// The sort button asks first; only yes announces the sort, timed by the
// inputs' clock (the frame's), and the first step waits 0.8 s for the server.
TEST_F(InventoryPress, TheSortButtonAsksThenStarts) {
  items.inventory.buttons.sort = {700, 0, 20, 20};
  // The clock runs five seconds ahead of the fixture's time, so the times checked below reveal
  // which of the two was used.
  in.clock = [this] { return now + 5; };
  Press(items.inventory.buttons.sort);
  EXPECT_TRUE(hud.question.view.open);
  EXPECT_EQ(Sent(), Lines{});
  EXPECT_FALSE(items.inventory.view.sorting);
  Yes();
  EXPECT_EQ(Sent(), Lines{"/click_sort_items"});
  EXPECT_TRUE(items.inventory.view.sorting);
  EXPECT_DOUBLE_EQ(items.inventory.sort.sortNextStep, now + 5.8);
  // The wait before another sort is 60 s from the inputs' clock: 5 + 60 = 65.
  EXPECT_DOUBLE_EQ(items.inventory.sort.sortCooldown, now + 65);
}

}  // namespace
