// The sash window and its change-look mode: the server's sash packets as the
// world turns them into events, the refresh and the distance watch, the
// presses and their requests, registration by use, the placement and the
// cells' boxes on the recording renderer, the transmutation question and
// the "Transmute" and "ItemLook" words.
#include "features/items/sash.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "features/items/items_commands.h"
#include "features/items/items_state.h"
#include "features/items/transmute.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/support/world_rig.h"
#include "world/name_tags.h"

namespace {

using SashRequests = std::vector<std::array<int, 3>>;  // action, slot, cell

class SashWindow : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;
    tables.inventoryLayout.bagCells = 90;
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
    Info(1, "ITEM_COSTUME", "COSTUME_BODY", "sash1", 1);
    Info(2, "ITEM_COSTUME", "COSTUME_BODY", "sash2", 3);
    Info(3, "ITEM_COSTUME", "COSTUME_BODY", "sash3", 1);
    Info(4, "ITEM_WEAPON", "WEAPON_SWORD", "sword", 2);
    Info(5, "ITEM_WEAPON", "WEAPON_SWORD", "sword2", 2);
    Info(6, "ITEM_WEAPON", "WEAPON_BOW", "bow", 2);
    Info(7, "ITEM_USE", "USE_POTION", "potion", 1);
    Info(r6app::kTransmuteScroll, "ITEM_USE", "USE_SPECIAL", "scroll", 1);
    auto& t = tables.gameStrings.table;
    t["SASH_DEL_SERVEITEM"] = "Se destruye el objeto.";
    t["SASH_DEL_ABSORDITEM"] = "Se absorbe el objeto.";
    t["SASH_REFINE_COST"] = "Coste: %d";
    t["CHANGE_LOOK_COST"] = "Coste: %s";
    t["CHANGE_LOOK_TITLE"] = "Cambiar aspecto";
    t["CHANGE_LOOK_DO_NOT_REGISTER_ITEM"] = "No se puede registrar.";
    t["CHANGE_LOOK_INSERT_CHANGE_LOOK_ITEM"] = "Coloca dos objetos.";
    t["CHANGE_LOOK_DO_NOT_CHANGE_LOOK_ITEM"] = "No se puede cambiar.";
    t["CHANGE_LOOK_CHANGE_ITEM"] = "Cambiar aspecto?";
    t["MONETARY_UNIT0"] = "Yang";
    names.itemNames[r6app::kTransmuteScroll] = U"Pergamino";
    for (const char* name : {"public/close_button_01", "public/middle_button_01"}) {
      HudTest::hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 60, 18};
    }
  }
  void Info(uint32_t vnum, const char* type, const char* subtype, const char* icon, int size) {
    r6m::ItemInfo& info = tables.itemTable.items[vnum];
    info.type = type;
    info.subtype = subtype;
    info.icon = icon;
    info.size = size;
  }
  void Put(int32_t cell, uint32_t vnum) { snapshot.inventory[cell].vnum = vnum; }
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  // The world's sash packets, built field by field, become this frame's events.
  void Packets(const std::vector<r6test::Fields>& packets) {
    for (const r6test::Fields& fields : packets) ASSERT_TRUE(rig.Send("HEADER_GC_SASH", fields));
    snapshot.sashEvents.assign(rig.world.sashEvents.begin(), rig.world.sashEvents.end());
    rig.world.sashEvents.clear();
  }
  void Update(float x = 0, float y = 0) {
    r6app::UpdateSash(items.sash, items.inventory.view, Net(), hud.question, names, x, y);
    snapshot.sashEvents.clear();
  }
  void OpenSash(bool combine) {
    Packets({{{"subheader", 0}, {"flag", combine ? 1 : 0}}});
    Update();
  }
  void OpenChangeLook() {
    std::istringstream none;
    r6app::SashCommand(items.sash, items.inventory.view, Net(), 0, 0, "OpenChangeLook", none);
  }
  SashRequests Requests() {
    SashRequests out;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& command : network.commands) {
      if (command.kind == r6m::ClientCommand::kSash) {
        out.push_back({int(command.c), int(command.b), int(command.a)});
      }
    }
    network.commands.clear();
    return out;
  }
  std::vector<std::string> Sounds() { return std::exchange(played, {}); }
  void Draw(float width = 1280, float height = 720) {
    r6app::DrawSash(items.sash, items.inventory.look, Context(2, width, height), 0);
  }
  void Press(const r6m::Box& box) {
    r6app::PressSash(items.sash, items.inventory.view, Net(), hud.question, names, box);
  }

  r6test::WorldRig rig;
  r6app::ItemsState items;
  r6m::HudState hud;
  r6m::NetworkClient network;
  r6m::NameTags names;
  std::vector<std::string> played;
};

// Kind 0 opens in the packet's mode; two registrations in one frame each
// play "drop", and only the serve slot's raises the notice of its mode.
TEST_F(SashWindow, EventsFromTheServersPackets) {
  Put(10, 1);
  Put(11, 3);
  for (const bool combine : {true, false}) {
    hud.question = {};
    OpenSash(combine);
    ASSERT_TRUE(items.sash.view.open);
    EXPECT_EQ(items.sash.view.combine, combine);
    EXPECT_FALSE(items.sash.view.changeLook);
    EXPECT_TRUE(items.inventory.view.open);
    Sounds();
    Packets({{{"subheader", 2}, {"flag", combine ? 1 : 0}, {"value3", 300}, {"byte7", 0}, {"word9", 10}},
             {{"subheader", 2}, {"flag", combine ? 1 : 0}, {"value3", 500}, {"byte7", 1}, {"word9", 11},
              {"value11", 2}}});
    Update();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"drop", "drop"}));
    EXPECT_EQ(items.sash.memory.cells, (std::array<int32_t, 2>{10, 11}));
    EXPECT_EQ(items.sash.memory.resultItem, 2u);
    EXPECT_EQ(items.sash.view.cost, U"Coste: 500");
    EXPECT_TRUE(hud.question.view.open);
    EXPECT_EQ(hud.question.view.text,
              combine ? U"Se destruye el objeto." : U"Se absorbe el objeto.");
    EXPECT_EQ(items.sash.view.filled, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(items.sash.view.slots[2].icon, "sash2");
    EXPECT_EQ(items.sash.view.slots[2].height, 3);
  }
}

// Kind 3 for the serve cell keeps the main cell, for the main cell empties
// both; kind 4 keeps the main cell only when the final value is 0.
TEST_F(SashWindow, TakingOutAndFinishing) {
  Put(10, 1);
  Put(11, 3);
  OpenSash(true);
  const r6test::Fields main{{"subheader", 2}, {"byte7", 0}, {"word9", 10}};
  const r6test::Fields serve{{"subheader", 2}, {"byte7", 1}, {"word9", 11}, {"value11", 2}};
  struct Case {
    const char* what;
    r6test::Fields event;
    std::array<int32_t, 2> cells;
  } cases[] = {
      {"serve taken out", {{"subheader", 3}, {"byte7", 1}, {"value3", 7}}, {10, -1}},
      {"main taken out", {{"subheader", 3}, {"byte7", 0}, {"value3", 7}}, {-1, -1}},
      {"finished, final 0", {{"subheader", 4}, {"value19", 0}}, {10, -1}},
      {"finished, final 1", {{"subheader", 4}, {"value19", 1}}, {-1, -1}},
  };
  for (const Case& k : cases) {
    Packets({main, serve, k.event});
    Update();
    EXPECT_EQ(items.sash.memory.cells, k.cells) << k.what;
    EXPECT_EQ(items.sash.memory.resultItem, 0u) << k.what;
    EXPECT_FALSE(items.sash.view.filled[2]) << k.what;
  }
  Packets({{{"subheader", 1}}});
  Update();
  EXPECT_FALSE(items.sash.view.open);
}

// The result stays empty while the main cell is, even with a result known.
TEST_F(SashWindow, TheResultNeedsTheMainCell) {
  Put(11, 3);
  OpenSash(true);
  Packets({{{"subheader", 2}, {"byte7", 1}, {"word9", 11}, {"value11", 2}}});
  Update();
  EXPECT_EQ(items.sash.view.filled, (std::array<bool, 3>{false, true, false}));
}

// 999.9 units away on one axis keeps the window; 1000 closes it and tells
// the server (the change-look window closes silently).
TEST_F(SashWindow, TheDistanceWatch) {
  OpenSash(true);
  Update(999.9f, 0);
  EXPECT_TRUE(items.sash.view.open);
  Update(0, -999.9f);
  EXPECT_TRUE(items.sash.view.open);
  EXPECT_TRUE(Requests().empty());
  Update(0, 1000.0f);
  EXPECT_FALSE(items.sash.view.open);
  EXPECT_EQ(Requests(), (SashRequests{{0, 0, 0}}));
  OpenChangeLook();
  r6app::UpdateSash(items.sash, items.inventory.view, Net(), hud.question, names, 1000.0f, 0);
  EXPECT_FALSE(items.sash.view.open);
  EXPECT_TRUE(Requests().empty());
}

// The buttons and cells in sash mode and the requests each sends.
TEST_F(SashWindow, PressesInSashMode) {
  Put(10, 1);
  Put(12, 3);
  OpenSash(true);
  Draw();
  const r6app::SashButtons& b = items.sash.buttons;
  ASSERT_GT(b.ok.w, 0);
  ASSERT_EQ(r6app::SashPressBoxes(items.sash).size(), 8u);
  // An empty cell takes the selected bag item; outside the bag it stays selected.
  items.inventory.view.selected = 10;
  Press(b.slots[0]);
  EXPECT_EQ(items.inventory.view.selected, -1);
  items.inventory.view.selected = 95;
  Press(b.slots[1]);
  EXPECT_EQ(items.inventory.view.selected, 95);
  items.inventory.view.selected = -1;
  EXPECT_EQ(Requests(), (SashRequests{{1, 0, 10}}));
  Packets({{{"subheader", 2}, {"byte7", 0}, {"word9", 10}}});
  Update();
  Draw();
  // OK with one filled cell sends nothing; a filled cell is taken out.
  Press(b.ok);
  Press(b.slots[0]);
  Press(b.slots[2]);
  Press(b.titleBar);
  EXPECT_EQ(Requests(), (SashRequests{{2, 0, 0}}));
  Packets({{{"subheader", 2}, {"byte7", 1}, {"word9", 12}, {"value11", 2}}});
  Update();
  Press(b.ok);
  EXPECT_EQ(Requests(), (SashRequests{{3, 0, 0}}));
  Sounds();
  Press(b.panel);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
  Press(b.cancel);
  EXPECT_EQ(Requests(), (SashRequests{{0, 0, 0}}));
  EXPECT_FALSE(items.sash.view.open);
  Draw();
  EXPECT_EQ(b.panel.w, 0);
  EXPECT_TRUE(r6app::SashPressBoxes(items.sash).empty());
}

// Using a bag item while the sash window is open registers it at a slot of
// the server's choice; registered cells and cells outside the bag are not sent.
TEST_F(SashWindow, UseRegistersInSashMode) {
  Put(10, 1);
  EXPECT_FALSE(r6app::SashTake(items.sash, Net(), 10));
  OpenSash(false);
  Packets({{{"subheader", 2}, {"byte7", 0}, {"word9", 10}}});
  Update();
  Sounds();
  for (const int cell : {12, 10, 90, -1}) EXPECT_TRUE(r6app::SashTake(items.sash, Net(), cell));
  EXPECT_EQ(Requests(), (SashRequests{{1, 255, 12}}));
  EXPECT_TRUE(Sounds().empty());
}

// In change-look mode the scroll goes to the third cell only; a second
// transmutable item replaces the look cell; registered, outside or empty
// cells are ignored without a sound; others are refused with the text.
TEST_F(SashWindow, ChangeLookRegistration) {
  Put(3, 4);
  Put(4, 5);
  Put(5, 6);
  Put(6, 7);
  Put(7, r6app::kTransmuteScroll);
  OpenChangeLook();
  ASSERT_TRUE(items.sash.view.open && items.sash.view.changeLook && items.sash.view.combine);
  EXPECT_EQ(items.sash.view.title, U"Cambiar aspecto");
  struct Case {
    int32_t cell;
    std::array<int32_t, 3> slots;
    bool sound;
    std::u32string notice;
  } cases[] = {
      {7, {-1, -1, 7}, true, U""},   // the scroll
      {3, {3, -1, 7}, true, U""},    // the base first
      {4, {3, 4, 7}, true, U""},     // then the look
      {5, {3, 5, 7}, true, U""},     // a second look replaces the first
      {5, {3, 5, 7}, false, U""},    // already registered
      {40, {3, 5, 7}, false, U""},   // empty
      {90, {3, 5, 7}, false, U""},   // outside the bag
      {6, {3, 5, 7}, true, U"No se puede registrar."},
  };
  for (const Case& k : cases) {
    chatLog.lines.clear();
    Sounds();
    EXPECT_TRUE(r6app::SashTake(items.sash, Net(), k.cell)) << k.cell;
    EXPECT_EQ(items.sash.transmuteSlots, k.slots) << k.cell;
    EXPECT_EQ(Sounds().size(), k.sound ? 1u : 0u) << k.cell;
    EXPECT_EQ(chatLog.lines.empty() ? U"" : chatLog.lines.back().second.text, k.notice) << k.cell;
  }
  EXPECT_TRUE(Requests().empty());
  // The scroll's name stands for the price; without it the price in digits.
  Update();
  EXPECT_EQ(items.sash.view.cost, U"Pergamino");
  snapshot.inventory.erase(7);
  Update();
  EXPECT_EQ(items.sash.transmuteSlots[2], -1);
  EXPECT_EQ(items.sash.view.cost, U"Coste: 20.000.000");
  // A filled cell pressed forgets its item; an empty one takes the selection.
  Draw();
  Press(items.sash.buttons.slots[1]);
  EXPECT_EQ(items.sash.transmuteSlots[1], -1);
  Update();
  Draw();
  items.inventory.view.selected = 4;
  Press(items.sash.buttons.slots[1]);
  EXPECT_EQ(items.sash.transmuteSlots[1], 4);
  EXPECT_EQ(items.inventory.view.selected, -1);
  // Closing sends nothing in this mode.
  Press(items.sash.buttons.close);
  EXPECT_FALSE(items.sash.view.open);
  EXPECT_TRUE(Requests().empty());
}

// The question names the cost; yes sends the cells as they were when it
// opened: three numbers with the scroll, two without.
TEST_F(SashWindow, TheTransmutationQuestion) {
  Put(3, 4);
  Put(4, 5);
  Put(5, 6);
  Put(6, 7);
  Put(7, r6app::kTransmuteScroll);
  Info(8, "ITEM_WEAPON", "WEAPON_SWORD", "x", 1);
  tables.itemTable.items.erase(8);
  Put(9, 8);
  struct Case {
    const char* what;
    std::array<int32_t, 3> slots;
    bool moveScroll;  // the scroll leaves its cell before the answer
    std::u32string notice, question;
    std::vector<std::string> sent;
  } cases[] = {
      {"types differ", {3, 5, -1}, false, U"No se puede cambiar.", U"", {}},
      {"look not in the table", {3, 9, -1}, false, U"No se puede cambiar.", U"", {}},
      {"base not transmutable", {6, 6, -1}, false, U"No se puede cambiar.", U"", {}},
      {"base empty", {-1, 4, -1}, false, U"Coloca dos objetos.", U"", {}},
      {"look cell empty", {3, 40, -1}, false, U"Coloca dos objetos.", U"", {}},
      {"with scroll", {3, 4, 7}, false, U"", U"Cambiar aspecto? (Pergamino)",
       {"/transmute 3 4 7"}},
      {"scroll moved after asking", {3, 4, 7}, true, U"", U"Cambiar aspecto? (Pergamino)",
       {"/transmute 3 4 7"}},
      {"scroll cell empty", {3, 4, 41}, false, U"", U"Cambiar aspecto? (Coste: 20.000.000)",
       {"/transmute 3 4"}},
  };
  for (const Case& k : cases) {
    OpenChangeLook();
    hud.question = {};
    chatLog.lines.clear();
    items.sash.transmuteSlots = k.slots;
    r6app::AskTransmute(items.sash, Net(), hud.question, names);
    EXPECT_EQ(chatLog.lines.empty() ? U"" : chatLog.lines.back().second.text, k.notice) << k.what;
    EXPECT_EQ(hud.question.view.open, !k.question.empty()) << k.what;
    if (k.question.empty()) continue;
    EXPECT_EQ(hud.question.view.text, k.question) << k.what;
    if (k.moveScroll) items.sash.transmuteSlots = {-1, -1, -1};
    EXPECT_TRUE(Sent().empty());
    hud.question.onYes();
    EXPECT_EQ(Sent(), k.sent) << k.what;
  }
}

// "Transmute" codes: 0 keeps the base and plays the sound, 1..9 say why,
// others and a missing number say nothing (a missing number reads as 0).
TEST_F(SashWindow, TransmuteResultsAndLooks) {
  auto& t = tables.gameStrings.table;
  const char* keys[] = {"CHANGE_LOOK_OPEN_OTHER_WINDOW", "CHANGE_LOOK_INSERT_ITEM",
                        "CHANGE_LOOK_NEED_MONEY"};
  for (const char* key : keys) t[key] = key;
  struct Case {
    std::string args;
    std::u32string notice;
    bool success;
  } cases[] = {
      {"0", U"", true},
      {"1", U"CHANGE_LOOK_OPEN_OTHER_WINDOW", false},
      {"2", U"CHANGE_LOOK_INSERT_ITEM", false},
      {"3", U"No se puede registrar.", false},
      {"4", U"No se puede registrar.", false},
      {"5", U"No se puede cambiar.", false},
      {"6", U"CHANGE_LOOK_NEED_MONEY", false},
      {"7", U"CHANGE_LOOK_NEED_MONEY", false},
      {"8", U"No se puede cambiar.", false},
      {"9", U"Habla con Ossandiren para transfigurar.", false},
      {"10", U"", false},
      {"", U"", true},  // no number: the success path
  };
  for (const Case& k : cases) {
    items.sash.transmuteSlots = {3, 4, 7};
    chatLog.lines.clear();
    Sounds();
    std::istringstream in(k.args);
    r6app::SashCommand(items.sash, items.inventory.view, Net(), 0, 0, "Transmute", in);
    EXPECT_EQ(chatLog.lines.empty() ? U"" : chatLog.lines.back().second.text, k.notice) << k.args;
    EXPECT_EQ(items.sash.transmuteSlots,
              (k.success ? std::array<int32_t, 3>{3, -1, -1} : std::array<int32_t, 3>{3, 4, 7}))
        << k.args;
    EXPECT_EQ(Sounds(), k.success ? std::vector<std::string>{"sarnustone_insert"}
                                  : std::vector<std::string>{})
        << k.args;
  }
  // A look of 0 is kept as an entry; the inventory's mark follows it.
  std::istringstream look("5 11"), cleared("5 0");
  r6app::ItemsCommand(items.itemLooks, items.openStorageCells, Net(), "ItemLook", look);
  EXPECT_EQ(items.itemLooks.at(5), 11u);
  r6app::ItemsCommand(items.itemLooks, items.openStorageCells, Net(), "ItemLook", cleared);
  ASSERT_EQ(items.itemLooks.count(5), 1u);
  EXPECT_EQ(items.itemLooks.at(5), 0u);
}

// The three looks' cells where the table puts them, at the window's corner
// and scale; a filled cell's icon keeps its height within the cell.
TEST_F(SashWindow, TheCellsOfTheThreeLooks) {
  r6m::gDesktopPoint = 1;  // a desktop screen keeps the HUD scale
  struct Case {
    const char* what;
    bool combine, changeLook;
    std::array<r6m::Box, 3> cells;
    float width;
  } cases[] = {
      {"change look", true, true, {{{38, 58, 32, 96}, {137, 58, 32, 96}, {87.5f, 164, 32, 32}}}, 205},
      {"combine", true, false, {{{90, 45, 32, 32}, {90, 98, 32, 32}, {90, 153, 32, 32}}}, 215},
      {"absorb", false, false, {{{38, 79, 32, 32}, {137, 46, 32, 96}, {87, 164, 32, 32}}}, 205},
  };
  for (const Case& k : cases) {
    items.sash.view = {};
    items.sash.view.open = true;
    items.sash.view.combine = k.combine;
    items.sash.view.changeLook = k.changeLook;
    items.sash.view.x = 100;
    items.sash.view.y = 50;
    Draw();
    const r6app::SashButtons& b = items.sash.buttons;
    EXPECT_EQ(b.panel.x, 100) << k.what;
    EXPECT_EQ(b.panel.w, k.width) << k.what;
    EXPECT_EQ(b.panel.h, 270) << k.what;
    EXPECT_EQ(b.titleBar.w, k.width - 35) << k.what;
    for (size_t i = 0; i < 3; ++i) {
      const r6m::Box want{100 + k.cells[i].x, 50 + k.cells[i].y, k.cells[i].w, k.cells[i].h};
      EXPECT_TRUE(r6m::SameBox(b.slots[i], want)) << k.what << " cell " << i;
    }
  }
}

// Closed inventory: left of the default inventory width at the right edge;
// open: left of its panel, or right of it without room on the left; a
// dragged corner wins but stays on the screen; off the desktop the window
// grows with a tall screen up to 1.4 times.
TEST_F(SashWindow, Placement) {
  r6m::gDesktopPoint = 1;
  OpenSash(true);
  const r6app::SashButtons& b = items.sash.buttons;
  struct Case {
    const char* what;
    float anchorLeft, anchorRight, x, y;
    float wantX;
  } cases[] = {
      {"inventory open", 700, 1000, -1, -1, 700 - 219},
      {"no room on the left", 100, 400, -1, -1, 404},
      {"dragged", 700, 1000, 30, 40, 30},
      {"dragged past the edge", 700, 1000, 5000, 40, 1280 - 215},
  };
  for (const Case& k : cases) {
    items.sash.view.anchorLeft = k.anchorLeft;
    items.sash.view.anchorRight = k.anchorRight;
    items.sash.view.x = k.x;
    items.sash.view.y = k.y;
    Draw();
    EXPECT_FLOAT_EQ(b.panel.x, k.wantX) << k.what;
    EXPECT_FLOAT_EQ(b.panel.y, k.y >= 0 ? k.y : 720 - 270) << k.what;
  }
  items.sash.view.x = items.sash.view.y = -1;
  items.sash.view.anchorLeft = items.sash.view.anchorRight = -1;
  Draw();
  const float inventory = r6app::InventoryWidth(HudTest::hud, items.inventory.look, 720);
  EXPECT_FLOAT_EQ(b.panel.x, 1280 - inventory - 219);
  // The player panel's style reserves 37 units at the bottom.
  r6app::DrawSash(items.sash, items.inventory.look, Context(), 4);
  EXPECT_FLOAT_EQ(b.panel.y, 720 - 37 - 270);
  r6m::gDesktopPoint = 0;
  Draw();
  EXPECT_FLOAT_EQ(b.panel.h, 270 * 1.4f);
  EXPECT_FLOAT_EQ(HudTest::hud.uiScale, 1);  // set back after drawing
}

}  // namespace
