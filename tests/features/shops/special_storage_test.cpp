// The special storage without a server: the covering cell against a
// brute-force model, the refresh's status and labels, the unlock question,
// the sort's refusals and both looks on the recording renderer.
#include "features/shops/special_storage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "base/look.h"
#include "features/items/item_sale.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/translation.h"

namespace {

// Exercises the special storage's logic and drawing without a server. The first tests call the
// pure helpers for covering cells, unlock prices and free bag cells on hand-made data. The
// fixture's tests put items in a snapshot, refresh the view from it, draw, then press the boxes
// that drawing laid out. That order matters: the refresh fills what drawing shows, and drawing
// fills the button boxes a press is matched against. Results are read from the view, the question
// box, the chat log and the lines or commands sent.
constexpr uint16_t kStorageView = 2;

TEST(StorageCell, AgreesWithTheItemsItCoversOnRandomGrids) {
  // The fixed seed makes each run build the same grids, so a failing round can be repeated.
  std::mt19937 random(112);
  for (int round = 0; round < 400; ++round) {
    r6app::SpecialStorageView v;
    v.page = int32_t(random() % 2);
    // The model's answer for both grids of a page: the top cell of the item over each cell,
    // counted within its grid, or -1 where nothing lies.
    std::vector<int32_t> top(90, -1);
    for (int32_t g = 0; g < 2; ++g) {
      std::vector<bool> taken(45, false);
      for (int32_t i = 0; i < 45; ++i) {
        // A cell already covered by an item from above cannot start another one; of the rest about
        // a third get an item.
        if (taken[size_t(i)] || random() % 3 != 0) continue;
        // Heights run from 1 to 3 rows and are then cut until the item's last cell is free and
        // inside the grid. At cell 38 a height of 3 would end at 48, past 44, so it drops to 2 and
        // ends at 43.
        int32_t h = int32_t(random() % 3) + 1;
        while (h > 1 && (i + 5 * (h - 1) >= 45 || taken[size_t(i + 5 * (h - 1))])) --h;
        v.present[size_t(g)][size_t(i)] = true;
        v.slots[size_t(g)][size_t(i)].height = h;
        for (int32_t r = 0; r < h; ++r) {
          taken[size_t(i + 5 * r)] = true;
          // A grid is five cells wide, so one row down is five cells on.
          top[size_t(g * 45 + i + 5 * r)] = i;
        }
      }
    }
    for (int32_t g = 0; g < 2; ++g) {
      for (int32_t i = 0; i < 45; ++i) {
        // A cell without an item answers for itself. The expected number is absolute within the
        // kind: 90 cells a page, 45 a grid, so cell 7 of grid 1 on page 1 is 90 + 45 + 7 = 142.
        const int32_t covering = top[size_t(g * 45 + i)] >= 0 ? top[size_t(g * 45 + i)] : i;
        ASSERT_EQ(r6app::StorageCell(v, g, i), v.page * 90 + g * 45 + covering)
            << "round " << round << " grid " << g << " cell " << i;
      }
    }
  }
}

TEST(StorageCell, NeverAcrossTheFirstRowNorAGrid) {
  r6app::SpecialStorageView v;
  // Cell 42 is in the grid's last row. Three rows from there would run on to 47 and 52, which are
  // cells 2 and 7 of the next grid, so a search upwards must stop at the grid's edge.
  v.present[0][42] = true;
  v.slots[0][42].height = 3;
  EXPECT_EQ(r6app::StorageCell(v, 1, 2), 45 + 2) << "grid II's first row stays its own";
  v.page = 1;
  EXPECT_EQ(r6app::StorageCell(v, 0, 0), 90);
}

// The first 90 cells cost nothing, and each row is five cells. With 175 open, 17 rows have been
// bought, so the 18th costs 18 * 2 = 36 keys.
TEST(StorageKeys, TwoMoreForEveryRowOpened) {
  EXPECT_EQ(r6app::UnlockKeys(90), 2);
  EXPECT_EQ(r6app::UnlockKeys(95), 4);
  EXPECT_EQ(r6app::UnlockKeys(175), 36);
}

// Where "Sacar" puts an item: the first cell with room for its height on
// one 45-cell page, below the open cells, past the cells items reach down to.
TEST(FreeBagCell, RoomOnOnePageBelowTheOpenCells) {
  r6m::GameTables tables;
  tables.itemTable.items[11].size = 1;
  tables.itemTable.items[13].size = 3;
  struct Case {
    const char* what;
    std::map<int32_t, uint32_t> items;  // cell -> item number
    // The number of open cells: 42 leaves 0 to 41 usable, while -1 sets no limit below the bag's
    // 90 cells.
    int32_t open;
    int32_t height;
    int32_t expected;
  };
  // Fills the cells from `from` up to but not including `to` with one-row items.
  const auto full = [](int32_t from, int32_t to) {
    std::map<int32_t, uint32_t> m;
    for (int32_t c = from; c < to; ++c) m[c] = 11;
    return m;
  };
  // Cell 0 is free but 5 below it is not, and 40 to 44 have no row below them on their page. A
  // two-row item therefore first fits at 45, on the second page.
  std::map<int32_t, uint32_t> belowTaken = full(0, 40);
  belowTaken.erase(0);
  std::map<int32_t, uint32_t> lastRow = full(0, 40);
  const std::vector<Case> cases = {
      {"an empty bag", {}, -1, 2, 0},
      {"the cell below is taken", belowTaken, -1, 2, 45},
      {"only the last row of the page is free", lastRow, -1, 2, 45},
      {"a tall item reaches down", {{0, 13}}, -1, 1, 1},
      {"under a tall item",
       {{0, 11}, {1, 13}, {2, 11}, {3, 11}, {4, 11}, {5, 11}, {7, 11}, {8, 11}, {9, 11}}, -1, 1, 10},
      {"at or beyond the open cells", lastRow, 45, 1, 40},
      {"nothing below the open cells", lastRow, 42, 2, -1},
      {"a full bag", full(0, 90), -1, 1, -1},
  };
  // In the "under a tall item" case the item at 1 also covers 6 and 11. Cell 6 has no entry of its
  // own, yet it must be skipped, which leaves 10.
  for (const Case& c : cases) {
    std::map<int32_t, r6net::InventoryItem> bag;
    for (const auto& [cell, vnum] : c.items) {
      bag[cell].vnum = vnum;
      bag[cell].count = 1;
    }
    tables.inventoryLayout.bagCells = 90;
    tables.inventoryLayout.openBagCells = c.open;
    EXPECT_EQ(r6app::FreeBagCell(tables, bag, c.height), c.expected) << c.what;
  }
}

class StorageTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    files["c.png"] = r6test::SolidPng(4, 4);
    Create();
    hud.classicSprites["public/slot_base"] = {"c.png", 0, 0, 1, 1, 32, 32};
    hud.classicSprites["velmor2/inventory/0"] = {"c.png", 0, 0, 1, 1, 160, 32};
    hud.classicSprites["velmor2/inventory/1"] = {"c.png", 0, 0, 1, 1, 160, 32};
    tables.itemTable.items[11].icon = "icon11";
    tables.itemTable.items[11].size = 1;
    tables.itemTable.items[12].size = 2;
    in.player = &player;
    // The inputs hold pointers to the fixture's own members, so a test that changes `open` needs
    // only another Update() for it to count.
    in.openStorageCells = &open;
    s.view.open = true;
  }
  // The five kinds, 0 to 4, are kept in the snapshot under the keys 6 to 10. The same 6 appears in
  // the item positions of the right press test.
  std::map<int32_t, r6net::InventoryItem>& Kind(int32_t kind) {
    return snapshot.specialStorages[kind + 6];
  }
  // `cell` counts through the whole kind, across grids and pages, not within one grid.
  void Put(int32_t kind, int32_t cell, uint32_t vnum, uint32_t count) {
    Kind(kind)[cell].vnum = vnum;
    Kind(kind)[cell].count = count;
  }
  void Update() {
    r6app::UpdateSpecialStorage(s, items.inventory.view, items.inventory.buttons.panel, Context(), in);
  }
  // The box itself is the press, so boxes taken from `s.buttons` are only meaningful after a
  // Draw() of the current state.
  void Press(const r6m::Box& box) {
    r6app::PressSpecialStorage(s, items.inventory, h.question, Context(), in, box, now);
  }
  const r6gfx::rec::Frame& Draw() {
    r6gfx::setViewRect(kStorageView, 0, 0, 1280, 720);
    r6app::DrawSpecialStorage(hud, kStorageView, shaders, 1280, 720, s.view, s.buttons);
    return EndFrame();
  }
  // Reads the log without emptying it, so a test sees every line since its start, in the order of
  // the log.
  std::vector<std::u32string> Chat() {
    std::vector<std::u32string> lines;
    for (const auto& line : chatLog.lines) lines.push_back(line.second.text);
    return lines;
  }

  r6app::SpecialStorage s;
  r6app::ItemsState items;
  r6m::HudState h;
  r6app::SpecialStorageInputs in;
  r6net::Entity player;
  std::array<int32_t, 5> open{-1, -1, -1, -1, -1};
};

TEST_F(StorageTest, StatusLabelsAndSelection) {
  Put(0, 0, 11, 1);
  // A stored item with count 0 still counts as one, hence 1 + 1 + 20 = 22 in the status.
  Put(0, 1, 11, 0);
  Put(0, 2, 11, 20);
  Update();
  const r6app::SpecialStorageView& v = s.view;
  EXPECT_EQ(v.status, U"3 objetos (22 en total)");
  EXPECT_EQ(v.labels[0], U"Materiales") << "the key's own text falls back";
  EXPECT_EQ(v.labels[4], U"Atuendos");
  EXPECT_TRUE(v.present[0][2]);
  EXPECT_EQ(v.slots[0][2].count, 20);
  // Kind 1 holds nothing, so the selection left over from kind 0 points at no item and the refresh
  // must drop it.
  s.view.kind = 1;
  s.view.selected = 2;
  Update();
  EXPECT_EQ(v.status, U"Vacío");
  EXPECT_EQ(v.selected, -1) << "a selection whose item is gone";
  // With the bag open and one of its items selected, the status line turns into the hint for
  // storing it.
  items.inventory.view.open = true;
  items.inventory.view.selected = 4;
  Update();
  EXPECT_EQ(v.status, U"Toca una casilla vacía para guardarlo");
}

// Pieces between figures and names are translated before joining: the shown
// line and question hold no Spanish piece in another language.
TEST_F(StorageTest, StatusAndUnlockQuestionAreTranslatedWhole) {
  // The language is global. The destructor puts Spanish back even when an ASSERT leaves the test
  // early, so later tests still find their Spanish texts.
  struct Spanish {
    ~Spanish() { r6m::SetAppLanguage("es"); }
  } restore;
  const struct {
    const char* code;
    std::u32string status, question;
  } cases[] = {
      {"en", U"3 items (22 in total)", U"Unlock a row of Books? It costs 4 Llave Plateada."},
      {"de", U"3 Gegenstände (22 insgesamt)",
       U"Eine Reihe freischalten: Bücher? Kostet 4 Llave Plateada."},
      {"es", U"3 objetos (22 en total)", U"¿Desbloquear una fila de Libros? Cuesta 4 Llave Plateada."},
  };
  Put(0, 0, 11, 1);
  Put(0, 1, 11, 0);
  Put(0, 2, 11, 20);
  open[1] = 95;
  for (const auto& k : cases) {
    r6m::SetAppLanguage(k.code);
    // The question from the previous language would otherwise still be open and satisfy the check
    // below.
    h.question = {};
    s.view.kind = 0;
    s.view.page = 0;
    Update();
    EXPECT_EQ(r6m::AppText(s.view.status), k.status) << k.code;
    s.view.kind = 1;
    s.view.page = 1;
    Update();
    Draw();
    Press(s.buttons.cells[0][7]);  // cell 97: locked
    ASSERT_TRUE(h.question.view.open) << k.code;
    EXPECT_EQ(r6m::AppText(h.question.view.text), k.question) << k.code;
  }
}

TEST_F(StorageTest, LockedRowsAskToUnlockForKeys) {
  // Cells 0 to 94 of kind 1 are open: the whole first page and one row of the second.
  open[1] = 95;
  s.view.kind = 1;
  Update();
  Draw();
  Press(s.buttons.cells[1][5]);  // cell 50: open
  EXPECT_FALSE(h.question.view.open);
  items.inventory.view.selected = 3;
  Press(s.buttons.cells[2 - 1][44]);  // cell 89: still open, moves nothing without a network
  EXPECT_FALSE(h.question.view.open);
  s.view.page = 1;
  // Selected again so that the -1 checked below comes from the press on the locked cell, whatever
  // the press on cell 89 left.
  items.inventory.view.selected = 3;
  Update();
  Draw();
  Press(s.buttons.cells[0][7]);  // cell 97: locked
  ASSERT_TRUE(h.question.view.open);
  EXPECT_EQ(h.question.view.text, U"¿Desbloquear una fila de Libros? Cuesta 4 Llave Plateada.");
  EXPECT_EQ(items.inventory.view.selected, -1);
  // The command counts kinds from one, so kind 1 is sent as 2.
  h.question.onYes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/unlock_inventory 2"});
}

TEST_F(StorageTest, SelectionTogglesAndMovesAreSelections) {
  Put(0, 3, 11, 1);
  Put(0, 4, 12, 1);
  Update();
  Draw();
  Press(s.buttons.cells[0][3]);
  EXPECT_EQ(s.view.selected, 3);
  Press(s.buttons.cells[0][9]);  // covered by the two-row item at 4
  EXPECT_EQ(s.view.selected, 4) << "another item: selected, nothing moved";
  // Pressing the item that is already selected lets it go.
  Press(s.buttons.cells[0][4]);
  EXPECT_EQ(s.view.selected, -1);
}

// The touch tooltip's buttons: "Usar" keeps the selection; "Sacar" with no
// room in the bag says so and lets the selection go.
TEST_F(StorageTest, UseKeepsAndTakeOutWithAFullBagSaysSo) {
  Put(0, 3, 11, 1);
  tables.inventoryLayout.bagCells = 90;
  // One-row items in all 90 cells leave no free bag cell for an item of any height.
  for (int32_t c = 0; c < 90; ++c) {
    snapshot.inventory[c].vnum = 11;
    snapshot.inventory[c].count = 1;
  }
  Update();
  s.view.selected = 3;
  // The tooltip's boxes are placed by hand, "Usar" first and "Sacar" second, so the test needs no
  // drawn tooltip.
  s.tooltipActions = {r6m::Box{1, 1, 5, 5}, r6m::Box{10, 1, 5, 5}};
  Press(s.tooltipActions[0]);
  EXPECT_EQ(s.view.selected, 3);
  Press(s.tooltipActions[1]);
  EXPECT_EQ(s.view.selected, -1);
  EXPECT_EQ(Chat(), std::vector<std::u32string>{U"SHOP_INVENTORY_FULL"});
}

TEST_F(StorageTest, SortRefusals) {
  Update();
  Draw();
  // Kind 4 is refused before any question is asked; the reason goes to the chat.
  s.view.kind = 4;
  Press(s.buttons.sort);
  EXPECT_FALSE(h.question.view.open);
  s.view.kind = 0;
  Press(s.buttons.sort);
  ASSERT_TRUE(h.question.view.open);
  // Starts the sort directly instead of through the question's yes, which lets the test choose the
  // time. Kind 0 goes out as 1.
  r6app::StartStorageSort(s, items.inventory, Context(), in, 0, 500);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/click_sort_special_storage 1"});
  // The bag's sort driver runs on the kind, its first step 0.8 s later.
  EXPECT_TRUE(items.inventory.view.sorting);
  EXPECT_EQ(items.inventory.sort.sortKind, 0);
  EXPECT_DOUBLE_EQ(items.inventory.sort.sortNextStep, 500.8);
  // Ends the running sort, so that the next refusal can only come from the waiting time.
  items.inventory.view.sorting = false;
  // Only 30.2 s have passed since the sort accepted at 500, which is still too soon; the chat
  // gives the remaining wait in whole seconds.
  r6app::StartStorageSort(s, items.inventory, Context(), in, 0, 530.2);
  in.tradeOpen = true;
  r6app::StartStorageSort(s, items.inventory, Context(), in, 0, 600);
  in.tradeOpen = false;
  // A sort already running refuses silently: the chat below has three lines for the four refusals.
  items.inventory.view.sorting = true;
  r6app::StartStorageSort(s, items.inventory, Context(), in, 0, 700);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Chat(), (std::vector<std::u32string>{
                        U"Los atuendos no se pueden ordenar.", U"Podrás ordenar de nuevo en 30 s.",
                        U"Cierra el intercambio, la tienda o el almacén para ordenar."}));
}

TEST_F(StorageTest, TouchLookBesideTheInventoryAndCounts) {
  Put(0, 0, 11, 200);
  Put(0, 1, 11, 5);
  Put(0, 2, 11, 1);
  items.inventory.view.open = true;
  // The storage wants to stand 480 to the left of the bag's panel; 300 - 480 is -180, off the
  // screen, so it is held at 0.
  items.inventory.buttons.panel = {300, 0, 100, 100};
  open[0] = 95;
  Update();
  const std::vector<r6test::TextRun> texts =
      r6test::TextsOf(Draw(), hud, shaders, kStorageView);
  const float sc = hud.uiScale;
  EXPECT_EQ(s.buttons.panel.x, 0) << "min(402, 300 - 480) stops at 0";
  const r6m::Box& c0 = s.buttons.cells[0][0];
  const r6m::Box& c1 = s.buttons.cells[0][1];
  bool big = false, small = false, one = false;
  for (const r6test::TextRun& t : texts) {
    // "200" starts 13 units left of where "5" does, 6.5 for each extra digit, so both numbers end
    // at the same right edge. A count of 1 is not written at all.
    if (t.text == U"200") big = std::fabs(t.x - (c0.x + 10.5f * sc)) < 1.5f;
    if (t.text == U"5") small = std::fabs(t.x - (c1.x + 23.5f * sc)) < 1.5f;
    one |= t.text == U"1";
  }
  EXPECT_TRUE(big);
  EXPECT_TRUE(small);
  EXPECT_FALSE(one);
  EXPECT_GT(s.buttons.pages[1].w, 0);
  EXPECT_EQ(s.buttons.grids[0].w, 0) << "the touch look has no grid tabs";
}

// A desktop right press uses the item whose cells it lands on, though the
// last refresh saw the pointer over another item.
TEST_F(StorageTest, ARightPressUsesTheItemUnderIt) {
  r6m::gDesktopPoint = 1;
  Put(0, 3, 11, 1);
  Put(0, 4, 12, 1);  // two rows: covers cell 9
  in.desktop = true;
  in.scale = {640, 360, 1280, 720};  // window points are half the HUD's pixels
  Update();
  Draw();
  // A point two HUD pixels inside the cell, halved because a right press arrives in window points.
  const auto pointAt = [this](int32_t i) {
    const r6m::Box& b = s.buttons.cells[0][size_t(i)];
    return r6m::TouchControls::Point{(b.x + 2) / 2, (b.y + 2) / 2};
  };
  // Leaves the hover on cell 3, so that a press which trusted it would use the wrong item in the
  // cases below.
  in.pointer = pointAt(3);
  Update();
  ASSERT_EQ(s.hoveredCell, 3);
  r6m::NetworkClient network;
  // The client is local and never connects; marked as in game, it collects the commands in its
  // queue for the test to read.
  network.published.inGame = true;
  r6m::WindowContext c = Context();
  c.network = &network;
  const auto used = [&network] {
    std::vector<int64_t> cells;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const r6m::ClientCommand& command : network.commands) {
      if (command.kind == r6m::ClientCommand::kUseItem) cells.push_back(command.a);
    }
    // Emptied after each reading, so that one case's use is not counted in the next.
    network.commands.clear();
    return cells;
  };
  struct Case {
    const char* what;
    int32_t cell;  // −1: beside the window
    std::vector<int64_t> uses;
  };
  // A position packs the storage's key above the lower 16 bits and the cell into them: 6 * 65536 +
  // 4 = 393220. Cell 9 gives cell 4, the top of the tall item.
  const std::vector<Case> cases = {
      {"the item the press lands on, not the hovered one", 4, {6 * 65536 + 4}},
      {"a cell the tall item covers", 9, {6 * 65536 + 4}},
      {"the hovered item itself", 3, {6 * 65536 + 3}},
      {"an empty cell", 7, {}},
      {"beside the window", -1, {}},
  };
  for (const Case& k : cases) {
    const r6m::TouchControls::Point at =
        k.cell >= 0 ? pointAt(k.cell) : r6m::TouchControls::Point{s.buttons.panel.x / 2 - 5, 1};
    // The return value is true exactly when an item was used; an empty cell and a point beside the
    // window both give false.
    EXPECT_EQ(r6app::RightClickSpecialStorage(s, c, in, at), !k.uses.empty()) << k.what;
    EXPECT_EQ(used(), k.uses) << k.what;
  }
  in.desktop = false;
  EXPECT_FALSE(r6app::RightClickSpecialStorage(s, c, in, pointAt(3))) << "no right press on touch";
  s.view.open = false;
  in.desktop = true;
  EXPECT_FALSE(r6app::RightClickSpecialStorage(s, c, in, pointAt(3))) << "closed";
  EXPECT_TRUE(used().empty());
}

TEST_F(StorageTest, DesktopLookShowsOneGrid) {
  r6m::gDesktopPoint = 1;
  // On the desktop `half` chooses which of the page's two grids is shown.
  s.view.half = 1;
  Update();
  Draw();
  // A box of width 0 marks a button that is not on screen, which is how the hidden grid's cells
  // are told apart.
  for (const r6m::Box& cell : s.buttons.cells[0]) EXPECT_EQ(cell.w, 0);
  EXPECT_GT(s.buttons.cells[1][0].w, 0);
  EXPECT_EQ(s.buttons.sort.w, 0) << "no sort button without its sprite";
  EXPECT_EQ(s.buttons.pages[0].w, 0);
  EXPECT_GT(s.buttons.kinds[4].w, 0);
  s.view.open = false;
  // Drawing a closed window must also clear the boxes of the last open frame, or presses could
  // still land on them.
  Draw();
  EXPECT_EQ(s.buttons.panel.w, 0);
  EXPECT_EQ(s.buttons.kinds[4].w, 0);
}

}  // namespace
