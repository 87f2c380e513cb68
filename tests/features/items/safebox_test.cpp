// The storage and the item-mall storage: opened by the snapshot's chests,
// their pages, presses, distance watch and the password change.
#include "features/items/safebox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/text_input.h"
#include "base/input_events.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"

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
  }
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  void Frame() {
    r6app::UpdateSafebox(items, Net(), state, player);
    r6app::DrawSafebox(items, Net());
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
    EXPECT_EQ(items.safebox.open, k.open) << k.rows;
    EXPECT_EQ(items.safebox.pages, k.pages) << k.rows;
    EXPECT_EQ(items.safeboxOpen, k.open) << k.rows;
  }
  EXPECT_TRUE(items.inventory.open);
  int drawn = 0;
  for (const r6m::Box& tab : items.safeboxButtons.pageTabs) drawn += tab.w > 0;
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
  const r6app::SafeboxButtons& b = items.safeboxButtons;
  ASSERT_TRUE(r6app::PressSafebox(items, Net(), state, b.pageTabs[1]));
  Frame();
  items.inventory.selected = 7;
  r6app::PressSafebox(items, Net(), state, b.cells[4]);
  EXPECT_EQ(PutIn(), (std::vector<std::pair<int, int>>{{49, 7}}));
  EXPECT_EQ(items.inventory.selected, -1);
  items.inventory.selected = 7;
  r6app::PressSafebox(items, Net(), state, b.cells[8]);  // under the two-tall item at 3
  EXPECT_TRUE(PutIn().empty());
  EXPECT_EQ(items.safebox.selected, 48);
  EXPECT_EQ(items.safeboxCell, 48) << "the inventory's free cell takes it out";
  EXPECT_EQ(items.inventory.selected, 7);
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
  const r6app::SafeboxButtons& b = items.safeboxButtons;
  state.touchControls.desktop = true;
  state.desktopKeys.held[size_t(r6m::KeyEvent::Physical::Shift)] = 1;
  state.desktopKeys.held[size_t(r6m::KeyEvent::Physical::X)] = 1;
  ASSERT_TRUE(r6app::PressSafebox(items, Net(), state, b.cells[2], openLook));
  EXPECT_EQ(asked, std::vector<uint32_t>{41001});
  EXPECT_EQ(items.safebox.selected, -1) << "the preview took the press";
  r6app::PressSafebox(items, Net(), state, b.cells[5], openLook);
  EXPECT_EQ(items.safebox.selected, 5) << "no look: selected";
  items.safebox.selected = -1;
  state.desktopKeys.held[size_t(r6m::KeyEvent::Physical::X)] = 0;
  r6app::PressSafebox(items, Net(), state, b.cells[2], openLook);
  EXPECT_EQ(asked.size(), 2u) << "Shift alone does not ask";
  EXPECT_EQ(items.safebox.selected, 2);
}

TEST_F(Chest, TheMallRefusesInserts) {
  snapshot.mall.size = 9;
  ++snapshot.mall.generation;
  Frame();
  ASSERT_TRUE(items.mall.open);
  EXPECT_EQ(items.mallButtons.pageTabs[0].w, 0);
  EXPECT_EQ(items.mallButtons.changePassword.w, 0);
  items.inventory.selected = 7;
  snapshot.inventory[7].vnum = 1;
  r6app::PressSafebox(items, Net(), state, items.mallButtons.cells[0]);
  EXPECT_TRUE(PutIn().empty());
  EXPECT_EQ(items.inventory.selected, -1);
  EXPECT_EQ(chatLog.lines.back().second.text, U"No se puede guardar aquí.");
}

// Each axis on its own: 1000 away stays open, 1001 closes and tells the server.
TEST_F(Chest, WalkingAwayCloses) {
  OpenStorage(9);
  sent.clear();
  player.position = {1100, 1100, 0};
  Frame();
  EXPECT_TRUE(items.safebox.open);
  player.position = {100, 1101 + 0.5f, 0};
  Frame();
  EXPECT_FALSE(items.safebox.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/safebox_close"});
}

TEST_F(Chest, ChangingThePassword) {
  OpenStorage(9);
  sent.clear();
  for (bool same : {false, true}) {
    state.question = {};
    r6app::PressSafebox(items, Net(), state, items.safeboxButtons.changePassword);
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
  r6app::PressSafebox(items, Net(), state, items.safeboxButtons.close);
  EXPECT_FALSE(items.safebox.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/safebox_close"});
}

}  // namespace
