// The storage and the item-mall storage: opened by the snapshot's chests,
// their pages, presses, distance watch and the password change.
#include "features/items/safebox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/item_cells.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "base/input_events.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "ui/kit/text_codec.h"

namespace {

using C = r6m::ClientCommand;

class Chest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;
    tables.itemTable.items[1].icon = "one";
    tables.itemTable.items[1].size = 1;
    tables.itemTable.items[2].icon = "two";
    tables.itemTable.items[2].size = 2;
    tables.gameStrings.table["SAFEBOX_ERROR"] = "Contraseña incorrecta.";
    tables.gameStrings.table["MALL_CANNOT_INSERT"] = "No se puede guardar aquí.";
    tables.gameStrings.table["SAFEBOX_WRONG_PASSWORD"] = "No coinciden.";
    for (const char* name : {"public/large_button_01", "public/close_button_01",
                             "game/windows/tab_button_middle_01",
                             "game/windows/tab_button_middle_03"}) {
      HudTest::hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 60, 18};
    }
    player.position = {100, 100, 0};
    touchControls.width = 1280;
    touchControls.height = 720;
    // One line naming the item the tooltip was built for.
    in.tooltip = [](const r6net::InventoryItem& item, r6m::TooltipLines& lines, float&) {
      lines.push_back({});
      lines.back().text = U"item " + r6m::AsciiToUtf32(std::to_string(item.vnum));
    };
  }
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  void Frame() {
    r6app::UpdateSafebox(items.safebox, items.inventory.view, Net(), state.question, state, player,
                         in);
    r6app::DrawSafebox(items.safebox, Net());
    r6app::DrawSafeboxTooltip(items.safebox, Net(), in.desktop);
  }
  void OpenStorage(int32_t rows) {
    snapshot.safebox.size = rows;
    ++snapshot.safebox.generation;
    Frame();
  }
  // SafeboxIn requests since the last call: chest position, bag cell.
  std::vector<std::pair<int, int>> PutIn() {
    std::vector<std::pair<int, int>> out;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& c : network.commands) {
      if (c.kind == C::kSafeboxIn) out.push_back({int(c.b), int(c.a)});
    }
    network.commands.clear();
    return out;
  }
  void Type(const std::string& text) {
    ASSERT_TRUE(state.textInput.onDone);
    const r6m::InputDone done = state.textInput.onDone;
    r6m::DropInput(state);
    done(text);
  }

  // The centre of a chest cell as the pointer reaches it.
  static r6m::TouchControls::Point Centre(const r6m::Box& b) {
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  std::u32string Tip() const {
    return items.safebox.tooltipLines.empty() ? U"" : items.safebox.tooltipLines[0].text;
  }

  r6app::SafeboxInputs in;
  r6app::ItemsState items;
  r6m::HudState state;
  r6m::NetworkClient network;
  r6net::Entity player;
};

// The granted rows give the pages; no rows leave the chest closed.
TEST_F(Chest, PagesByGrantedRows) {
  struct Case {
    int32_t rows;
    bool open;
    int32_t pages;
  } cases[] = {{0, false, 1}, {8, true, 1}, {17, true, 1}, {18, true, 2}, {27, true, 3},
               {40, true, 3}};
  for (const Case& k : cases) {
    OpenStorage(k.rows);
    EXPECT_EQ(items.safebox.storage.view.open, k.open) << k.rows;
    EXPECT_EQ(items.safebox.storage.view.pages, k.pages) << k.rows;
    EXPECT_EQ(items.safebox.storage.open, k.open) << k.rows;
  }
  EXPECT_TRUE(items.inventory.view.open);
  int drawn = 0;
  for (const r6m::Box& tab : items.safebox.storage.buttons.pageTabs) drawn += tab.w > 0;
  EXPECT_EQ(drawn, 3);
}

TEST_F(Chest, AWrongPasswordAsksOnce) {
  ++snapshot.safebox.wrongPasswords;
  Frame();
  EXPECT_EQ(state.question.view.text, U"Contraseña incorrecta.");
  state.question = {};
  Frame();
  EXPECT_FALSE(state.question.view.open);
}

// A bag item pressed onto a free chest cell goes in at the page's position;
// a held chest cell is selected instead; the lower cell selects its top.
TEST_F(Chest, PuttingInAndSelecting) {
  OpenStorage(27);
  snapshot.inventory[7].vnum = 1;
  snapshot.safebox.items[45 + 3].vnum = 2;
  const r6app::SafeboxButtons& b = items.safebox.storage.buttons;
  ASSERT_TRUE(
      r6app::PressSafebox(items.safebox, items.inventory.view, Net(), state.question, state,
                        state.desktopKeys, b.pageTabs[1]));
  Frame();
  items.inventory.view.selected = 7;
  r6app::PressSafebox(items.safebox, items.inventory.view, Net(), state.question, state,
                        state.desktopKeys, b.cells[4]);
  EXPECT_EQ(PutIn(), (std::vector<std::pair<int, int>>{{49, 7}}));
  EXPECT_EQ(items.inventory.view.selected, -1);
  items.inventory.view.selected = 7;
  // Under the two-tall item at 3.
  r6app::PressSafebox(items.safebox, items.inventory.view, Net(), state.question, state,
                        state.desktopKeys, b.cells[8]);
  EXPECT_TRUE(PutIn().empty());
  EXPECT_EQ(items.safebox.storage.view.selected, 48);
  EXPECT_EQ(items.safebox.storage.cell, 48) << "the inventory's free cell takes it out";
  EXPECT_EQ(items.inventory.view.selected, 7);
}

// On the desktop Shift and X on a chest item with a look open its preview
// instead of selecting it; an item without a look is selected as usual.
TEST_F(Chest, ShiftAndXOpenTheLookPreview) {
  OpenStorage(27);
  snapshot.safebox.items[2].vnum = 41001;
  snapshot.safebox.items[5].vnum = 27001;
  Frame();
  std::vector<uint32_t> asked;
  const auto openLook = [&asked](uint32_t vnum) {
    asked.push_back(vnum);
    return vnum == 41001;
  };
  const r6app::SafeboxButtons& b = items.safebox.storage.buttons;
  state.touchControls.desktop = true;
  state.desktopKeys.held[size_t(r6m::KeyEvent::Physical::Shift)] = 1;
  state.desktopKeys.held[size_t(r6m::KeyEvent::Physical::X)] = 1;
  ASSERT_TRUE(
      r6app::PressSafebox(items.safebox, items.inventory.view, Net(), state.question, state,
                        state.desktopKeys, b.cells[2], openLook));
  EXPECT_EQ(asked, std::vector<uint32_t>{41001});
  EXPECT_EQ(items.safebox.storage.view.selected, -1) << "the preview took the press";
  r6app::PressSafebox(items.safebox, items.inventory.view, Net(), state.question, state,
                        state.desktopKeys, b.cells[5], openLook);
  EXPECT_EQ(items.safebox.storage.view.selected, 5) << "no look: selected";
  items.safebox.storage.view.selected = -1;
  state.desktopKeys.held[size_t(r6m::KeyEvent::Physical::X)] = 0;
  r6app::PressSafebox(items.safebox, items.inventory.view, Net(), state.question, state,
                        state.desktopKeys, b.cells[2], openLook);
  EXPECT_EQ(asked.size(), 2u) << "Shift alone does not ask";
  EXPECT_EQ(items.safebox.storage.view.selected, 2);
}

TEST_F(Chest, TheMallRefusesInserts) {
  snapshot.mall.size = 9;
  ++snapshot.mall.generation;
  Frame();
  ASSERT_TRUE(items.safebox.mall.view.open);
  EXPECT_EQ(items.safebox.mall.buttons.pageTabs[0].w, 0);
  EXPECT_EQ(items.safebox.mall.buttons.changePassword.w, 0);
  items.inventory.view.selected = 7;
  snapshot.inventory[7].vnum = 1;
  r6app::PressSafebox(items.safebox, items.inventory.view, Net(), state.question, state,
                        state.desktopKeys,
                      items.safebox.mall.buttons.cells[0]);
  EXPECT_TRUE(PutIn().empty());
  EXPECT_EQ(items.inventory.view.selected, -1);
  EXPECT_EQ(chatLog.lines.back().second.text, U"No se puede guardar aquí.");
}

// Each axis on its own: 1000 away stays open, 1001 closes and tells the server.
TEST_F(Chest, WalkingAwayCloses) {
  OpenStorage(9);
  sent.clear();
  player.position = {1100, 1100, 0};
  Frame();
  EXPECT_TRUE(items.safebox.storage.view.open);
  player.position = {100, 1101 + 0.5f, 0};
  Frame();
  EXPECT_FALSE(items.safebox.storage.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/safebox_close"});
}

TEST_F(Chest, ChangingThePassword) {
  OpenStorage(9);
  sent.clear();
  for (bool same : {false, true}) {
    state.question = {};
    r6app::PressSafebox(items.safebox, items.inventory.view, Net(), state.question, state,
                        state.desktopKeys,
                        items.safebox.storage.buttons.changePassword);
    Type("1111");
    Type("2222");
    Type(same ? "2222" : "2223");
    if (same) {
      EXPECT_EQ(Sent(), std::vector<std::string>{"/safebox_change_password 1111 2222"});
    } else {
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(state.question.view.text, U"No coinciden.");
    }
  }
  r6app::PressSafebox(items.safebox, items.inventory.view, Net(), state.question, state,
                        state.desktopKeys,
                      items.safebox.storage.buttons.close);
  EXPECT_FALSE(items.safebox.storage.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/safebox_close"});
}

// On the desktop the tooltip shows the chest item under the pointer, a tall
// item answering for its lower cells, beside the item's whole box; an empty
// cell is no hovered cell and shows none, also right after an item's.
TEST_F(Chest, TheDesktopTooltipFollowsThePointer) {
  in.desktop = true;
  touchControls.desktop = true;
  OpenStorage(27);
  snapshot.safebox.items[45 + 3].vnum = 2;  // two cells tall, on page 2
  snapshot.mall.size = 9;
  snapshot.mall.items[0].vnum = 1;
  ++snapshot.mall.generation;
  Frame();
  items.safebox.storage.view.page = 1;
  Frame();
  const r6app::SafeboxButtons& sb = items.safebox.storage.buttons;
  const r6app::SafeboxButtons& mb = items.safebox.mall.buttons;
  ASSERT_GT(mb.cells[0].w, 0);
  ASSERT_FALSE(r6m::SameBox(sb.panel, mb.panel)) << "side by side";
  struct Case {
    const char* where;
    r6m::TouchControls::Point pointer;
    int32_t storageHover, mallHover;
    std::u32string tip;
  } cases[] = {
      {"the lower cell of the tall item", Centre(sb.cells[8]), 3, -1, U"item 2"},
      {"its top cell", Centre(sb.cells[3]), 3, -1, U"item 2"},
      {"an empty storage cell", Centre(sb.cells[20]), -1, -1, U""},
      {"the mall's item", Centre(mb.cells[0]), -1, 0, U"item 1"},
      {"an empty mall cell after the item", Centre(mb.cells[1]), -1, -1, U""},
      {"off both chests", {2, 700}, -1, -1, U""},
  };
  for (const Case& k : cases) {
    in.pointer = k.pointer;
    Frame();
    EXPECT_EQ(items.safebox.storage.hover, k.storageHover) << k.where;
    EXPECT_EQ(items.safebox.mall.hover, k.mallHover) << k.where;
    EXPECT_EQ(Tip(), k.tip) << k.where;
    EXPECT_EQ(items.safebox.tooltip.w > 0, !k.tip.empty()) << k.where;
  }
  // Beside the tall item's two cells, never over them.
  in.pointer = Centre(sb.cells[8]);
  Frame();
  const r6m::Box card = items.safebox.tooltip;
  const float top = sb.cells[3].y, bottom = sb.cells[8].y + sb.cells[8].h;
  EXPECT_TRUE(card.y + card.h <= top || card.y >= bottom) << card.y << " " << card.h;
  // Chests drawn over each other: the mall's cell is the one shown.
  items.safebox.mall.view.x = items.safebox.storage.view.x = -1;
  Frame();
  ASSERT_TRUE(r6m::SameBox(sb.cells[0], mb.cells[0]));
  in.pointer = Centre(mb.cells[0]);
  snapshot.safebox.items[45].vnum = 2;
  Frame();
  EXPECT_EQ(Tip(), U"item 1");
}

// Off the desktop the selected chest item shows, the mall's first; a
// storage item selected on another page shows beside the panel.
TEST_F(Chest, TheTouchTooltipShowsTheSelection) {
  OpenStorage(27);
  snapshot.safebox.items[48].vnum = 2;
  snapshot.mall.size = 9;
  snapshot.mall.items[0].vnum = 1;
  ++snapshot.mall.generation;
  Frame();
  items.safebox.storage.view.page = 1;
  items.safebox.storage.cell = 48;
  Frame();
  EXPECT_EQ(Tip(), U"item 2");
  EXPECT_EQ(items.safebox.storage.hover, -1);
  const r6m::Box cell = items.safebox.storage.buttons.cells[3];
  const r6m::Box beside = items.safebox.tooltip;
  ASSERT_GT(beside.w, 0);
  EXPECT_FALSE(beside.x < cell.x + cell.w && cell.x < beside.x + beside.w &&
               beside.y < cell.y + 2 * cell.h && cell.y < beside.y + beside.h)
      << "clear of the item";
  items.safebox.storage.view.page = 0;
  Frame();
  const r6m::Box& panel = items.safebox.storage.buttons.panel;
  EXPECT_EQ(Tip(), U"item 2");
  EXPECT_GE(items.safebox.tooltip.x, panel.x + panel.w) << "right of the panel";
  items.safebox.mall.cell = 0;
  Frame();
  EXPECT_EQ(Tip(), U"item 1");
  items.safebox.mall.cell = items.safebox.storage.cell = -1;
  Frame();
  EXPECT_EQ(Tip(), U"");
  EXPECT_EQ(items.safebox.tooltip.w, 0);
}

// A press held on a chest's title strip moves that chest from where it is
// drawn; other boxes do not.
TEST_F(Chest, TheTitleStripsMoveTheirChests) {
  OpenStorage(9);
  snapshot.mall.size = 9;
  ++snapshot.mall.generation;
  Frame();
  for (auto [view, buttons] :
       {std::pair{&items.safebox.storage.view, &items.safebox.storage.buttons},
        std::pair{&items.safebox.mall.view, &items.safebox.mall.buttons}}) {
    const r6m::Box panel = buttons->panel;
    const r6m::Box strip = buttons->titleStrip;
    r6m::WindowDrag drag;
    const r6m::HeldPoint start{strip.x + 5, strip.y + 5};
    EXPECT_FALSE(r6app::DragSafebox(items.safebox, drag, &buttons->close, 4, start, start));
    ASSERT_TRUE(r6app::DragSafebox(items.safebox, drag, &buttons->titleStrip, 4, start, start));
    EXPECT_TRUE(r6app::DragSafebox(items.safebox, drag, &buttons->titleStrip, 4,
                                   {start.x + 30, start.y + 20}, start));
    EXPECT_FLOAT_EQ(view->x, panel.x + 30);
    EXPECT_FLOAT_EQ(view->y, panel.y + 20);
    Frame();
    EXPECT_FLOAT_EQ(buttons->panel.x, panel.x + 30);
  }
}

// The picked chest item rides on the desktop pointer, the storage's first.
TEST_F(Chest, ThePickedItemIsCarried) {
  OpenStorage(9);
  snapshot.safebox.items[2].vnum = 2;
  snapshot.mall.size = 9;
  snapshot.mall.items[0].vnum = 1;
  ++snapshot.mall.generation;
  Frame();
  bool ends = false;
  std::string icon;
  int32_t cells = 0;
  EXPECT_FALSE(r6app::CarriedChestItem(items.safebox, Net(), ends, icon, cells));
  EXPECT_FALSE(ends);
  items.safebox.mall.cell = 0;
  Frame();
  ASSERT_TRUE(r6app::CarriedChestItem(items.safebox, Net(), ends, icon, cells));
  EXPECT_EQ(icon, "one");
  items.safebox.storage.cell = 2;
  Frame();
  ASSERT_TRUE(r6app::CarriedChestItem(items.safebox, Net(), ends, icon, cells));
  EXPECT_EQ(icon, "two");
  EXPECT_EQ(cells, 2);
  snapshot.safebox.items[2].vnum = 99;  // unknown to the table: nothing, and no mall item
  items.safebox.storage.view.selected = items.safebox.storage.cell = 2;
  EXPECT_FALSE(r6app::CarriedChestItem(items.safebox, Net(), ends, icon, cells));
  EXPECT_TRUE(ends);
}

// A desktop drag out of a chest cell with an item picks it, the lower cell
// of a tall item its top, and drops every other pick; an empty cell or
// another box starts nothing.
TEST_F(Chest, ADesktopDragPicksAChestItem) {
  OpenStorage(27);
  snapshot.safebox.items[45 + 3].vnum = 2;
  snapshot.mall.size = 9;
  snapshot.mall.items[0].vnum = 1;
  ++snapshot.mall.generation;
  Frame();
  items.safebox.storage.view.page = 1;
  Frame();
  r6m::DesktopPicks picks;
  picks.inventorySelected = &items.inventory.view.selected;
  picks.storagePick = &items.safebox.storage.cell;
  picks.mallStoragePick = &items.safebox.mall.cell;
  const r6app::SafeboxButtons& sb = items.safebox.storage.buttons;
  const r6app::SafeboxButtons& mb = items.safebox.mall.buttons;
  items.inventory.view.selected = 7;
  EXPECT_FALSE(r6app::StartChestDrag(items.safebox, Net(), &sb.cells[9], picks));
  EXPECT_FALSE(r6app::StartChestDrag(items.safebox, Net(), &sb.close, picks));
  EXPECT_EQ(items.inventory.view.selected, 7);
  ASSERT_TRUE(r6app::StartChestDrag(items.safebox, Net(), &sb.cells[8], picks));
  EXPECT_EQ(items.safebox.storage.cell, 48);
  EXPECT_EQ(items.safebox.storage.view.selected, 48);
  EXPECT_EQ(items.inventory.view.selected, -1);
  ASSERT_TRUE(r6app::StartChestDrag(items.safebox, Net(), &mb.cells[0], picks));
  EXPECT_EQ(items.safebox.mall.cell, 0);
  EXPECT_EQ(items.safebox.storage.cell, -1);
}

}  // namespace
