// The dragon-soul window: cell numbering and slot kinds, opening with the
// qualifying affect, double presses by the clock, equipping and unequipping
// after their questions, moves, deck switches and activation, the deck-type
// icons, the stone count in the log, and both looks' boxes on the recording
// renderer.
#include "features/items/dragon_soul.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "base/log.h"
#include "base/look.h"
#include "features/items/items_state.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/utf8_text.h"
#include "tests/ui/kit/recorded_text.h"

namespace {

using Moves = std::vector<std::array<int64_t, 3>>;  // from, to, count

constexpr int32_t kDeck0 = 90 + 32;  // the first deck cell after 90 bag and 32 worn cells

class DragonSoul : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;
    tables.inventoryLayout.bagCells = 90;
    tables.inventoryLayout.wornCells = 32;
    for (int n = 1; n <= 6; ++n) Kind(uint32_t(110000 + n), "DS_SLOT" + std::to_string(n));
    auto& t = tables.gameStrings.table;
    for (const char* key : {"DRAGON_SOUL_UNQUALIFIED", "DRAGON_SOUL_EXPIRED",
                            "DRAGON_SOUL_UNMATCHED_SLOT", "DRAGON_SOUL_EQUIP_WARNING1",
                            "DRAGON_SOUL_EQUIP_WARNING2", "DRAGON_SOUL_UNEQUIP_WARNING1",
                            "DRAGON_SOUL_UNEQUIP_WARNING2"}) {
      t[key] = key;
    }
    Affect(540);
  }
  void Kind(uint32_t vnum, const std::string& subtype) {
    tables.itemTable.items[vnum].subtype = subtype;
    tables.itemTable.items[vnum].icon = "stone" + std::to_string(vnum);
  }
  void Affect(uint32_t type) { snapshot.timedAffects[{type, 0}] = {}; }
  // A stone on the shown page (type 0, grade 0) at index `i`.
  void PageStone(int32_t i, uint32_t vnum, int32_t life = 100) {
    auto& stone = snapshot.dragonSoulInventory[i];
    stone.vnum = vnum;
    stone.count = 1;
    stone.sockets[0] = life;
  }
  void DeckStone(int32_t deck, int32_t slot, uint32_t vnum, int32_t life = 100) {
    auto& stone = snapshot.inventory[kDeck0 + 6 * deck + slot];
    stone.vnum = vnum;
    stone.count = 1;
    stone.sockets[0] = life;
  }
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  void Open() {
    r6app::ToggleDragonSoul(items.dragonSoul, Net(), hud.question);
    ASSERT_TRUE(items.dragonSoul.view.open);
    Frame();
  }
  void Frame() {
    r6app::UpdateDragonSoul(items.dragonSoul, Net(), {});
    r6app::DrawDragonSoul(items.dragonSoul, items.inventory.look, Net(), 0, 720);
  }
  void Press(const r6m::Box& box) {
    r6app::PressDragonSoul(items.dragonSoul, Net(), hud.question, box, refine);
  }
  Moves TakeMoves() {
    Moves out;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& command : network.commands) {
      if (command.kind == r6m::ClientCommand::kMoveItem) {
        out.push_back({int64_t(command.a), int64_t(command.b), int64_t(command.count)});
      }
    }
    network.commands.clear();
    return out;
  }
  void Yes() {
    ASSERT_TRUE(hud.question.view.open);
    ASSERT_TRUE(hud.question.onYes);
    const auto yes = hud.question.onYes;
    hud.question = {};
    yes();
  }
  const r6app::DragonSoulButtons& B() const { return items.dragonSoul.buttons; }

  r6app::ItemsState items;
  r6m::HudState hud;
  r6m::NetworkClient network;
  r6app::SoulRefineHook refine;
};

TEST(DragonSoulCells, NumberingAndKinds) {
  EXPECT_EQ(r6app::DragonSoulCell(5, 5, 31), 1151);
  EXPECT_EQ(r6app::DragonSoulCell(2, 0, 0), 384);
  EXPECT_EQ(r6app::DragonSoulPosition(384), 5 * 65536 + 384);
}

TEST_F(DragonSoul, SlotKinds) {
  Kind(7, "DS_SLOT7");
  Kind(8, "DS_SLOTX");
  Kind(9, "DS_SLOT");
  Kind(10, "ARMOR_BODY");
  const std::pair<uint32_t, int32_t> cases[] = {{110001, 0}, {110006, 5}, {7, -1}, {8, -1},
                                                {9, -1},     {10, -1},    {11, -1}};
  for (const auto& [vnum, kind] : cases) EXPECT_EQ(r6app::DragonSoulKind(Net(), vnum), kind) << vnum;
}

// Without the qualifying affect the window stays closed and says why.
TEST_F(DragonSoul, OpeningNeedsTheAffect) {
  snapshot.timedAffects.clear();
  r6app::ToggleDragonSoul(items.dragonSoul, Net(), hud.question);
  EXPECT_FALSE(items.dragonSoul.view.open);
  EXPECT_EQ(hud.question.view.text, U"DRAGON_SOUL_UNQUALIFIED");
  Affect(540);
  Open();
  r6app::ToggleDragonSoul(items.dragonSoul, Net(), hud.question);
  EXPECT_FALSE(items.dragonSoul.view.open);
}

// Two presses on a stone 0.39 s apart ask to equip it into its kind's slot
// of the deck shown when answered; 0.41 s apart they only select it.
TEST_F(DragonSoul, DoublePressEquipsByTheClock) {
  PageStone(4, 110003);  // kind 2
  Open();
  now = 10;
  Press(B().pageCells[4]);
  now = 10.41;
  Press(B().pageCells[4]);
  EXPECT_FALSE(hud.question.view.open);
  EXPECT_EQ(items.dragonSoul.view.selectedPage, 4);
  now = 10.80;
  Press(B().pageCells[4]);
  EXPECT_EQ(items.dragonSoul.view.selectedPage, -1);
  EXPECT_EQ(hud.question.view.text, U"DRAGON_SOUL_EQUIP_WARNING1 DRAGON_SOUL_EQUIP_WARNING2");
  EXPECT_TRUE(TakeMoves().empty());
  items.dragonSoul.view.deck = 1;  // the deck shown at the answer counts
  Yes();
  EXPECT_EQ(TakeMoves(), (Moves{{5 * 65536 + 4, kDeck0 + 6 + 2, 0}}));
  // An expired stone is refused; a stone of no kind does nothing.
  PageStone(5, 110001, 0);
  PageStone(6, 77);
  Frame();
  for (const int32_t i : {5, 6}) {
    now += 1;
    Press(B().pageCells[size_t(i)]);
    now += 0.1;
    Press(B().pageCells[size_t(i)]);
  }
  EXPECT_EQ(hud.question.view.text, U"DRAGON_SOUL_EXPIRED");
  EXPECT_TRUE(TakeMoves().empty());
  // With the refine window open the stone goes there instead.
  std::vector<std::pair<int32_t, uint32_t>> refined;
  refine = [&refined](int32_t position, uint32_t vnum) {
    refined.push_back({position, vnum});
    return true;
  };
  hud.question = {};
  now += 1;
  Press(B().pageCells[4]);
  now += 0.1;
  Press(B().pageCells[4]);
  EXPECT_EQ(refined, (std::vector<std::pair<int32_t, uint32_t>>{{5 * 65536 + 4, 110003}}));
  EXPECT_FALSE(hud.question.view.open);
}

// A selected stone onto a deck cell: its own slot asks, another slot or an
// unknown stone is refused, an occupied slot takes nothing; onto an empty
// page cell it moves there.
TEST_F(DragonSoul, SelectedStoneOntoCells) {
  PageStone(0, 110001);
  PageStone(1, 110002);
  DeckStone(0, 1, 110002);
  Open();
  Press(B().pageCells[0]);
  Press(B().deckCells[2]);
  EXPECT_EQ(hud.question.view.text, U"DRAGON_SOUL_UNMATCHED_SLOT");
  hud.question = {};
  Press(B().pageCells[0]);
  Press(B().deckCells[0]);
  Yes();
  EXPECT_EQ(TakeMoves(), (Moves{{5 * 65536 + 0, kDeck0, 0}}));
  Press(B().pageCells[1]);
  Press(B().deckCells[1]);  // occupied
  EXPECT_FALSE(hud.question.view.open);
  EXPECT_EQ(items.dragonSoul.view.selectedPage, -1);
  // An empty page cell with nothing selected selects nothing.
  Press(B().pageCells[9]);
  EXPECT_EQ(items.dragonSoul.view.selectedPage, -1);
  Press(B().pageCells[1]);
  Press(B().pageCells[9]);
  EXPECT_EQ(TakeMoves(), (Moves{{5 * 65536 + 1, 5 * 65536 + 9, 0}}));
  EXPECT_TRUE(Sent().empty());
}

// A double press on a worn stone asks to take it off; yes sends it to plain
// position 1, where the server finds it a place.
TEST_F(DragonSoul, UnequipAfterTheQuestion) {
  DeckStone(0, 3, 110004);
  Open();
  now = 20;
  Press(B().deckCells[3]);
  EXPECT_EQ(items.dragonSoul.view.selectedDeck, 3);
  now = 20.2;
  Press(B().deckCells[3]);
  EXPECT_EQ(hud.question.view.text, U"DRAGON_SOUL_UNEQUIP_WARNING1 DRAGON_SOUL_UNEQUIP_WARNING2");
  Yes();
  EXPECT_EQ(TakeMoves(), (Moves{{kDeck0 + 3, 1, 0}}));
  // A grade page switch clears the page selection but keeps the deck cell.
  Frame();
  now = 30;
  Press(B().deckCells[3]);  // a press on the selected cell lets it go
  EXPECT_EQ(items.dragonSoul.view.selectedDeck, -1);
  now = 31;
  Press(B().deckCells[3]);
  items.dragonSoul.view.selectedPage = 2;
  // A grade button without its sprite has no box to press.
  HudTest::hud.classicSprites["dragonsoul/s_button01"] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 41, 18};
  Frame();
  Press(B().gradeButtons[4]);
  EXPECT_EQ(items.dragonSoul.view.gradePage, 4);
  EXPECT_EQ(items.dragonSoul.view.selectedPage, -1);
  EXPECT_EQ(items.dragonSoul.view.selectedDeck, 3);
}

// Activation needs one live stone; switching decks switches an active one off first.
TEST_F(DragonSoul, ActivationAndDecks) {
  for (const char* name : {"dragonsoul/deck1_1", "dragonsoul/deck1_3", "dragonsoul/deck2_1",
                           "dragonsoul/deck2_3", "dragonsoul/m_button01", "dragonsoul/m_button03"}) {
    HudTest::hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 30, 20};
  }
  for (int32_t k = 0; k < 6; ++k) DeckStone(0, k, 110001 + uint32_t(k), 0);
  Open();
  Press(B().activate);
  EXPECT_TRUE(Sent().empty());
  snapshot.inventory[kDeck0 + 4].sockets[0] = 7;
  Press(B().activate);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/dragon_soul activate 0"});
  Press(B().deck1);  // already shown
  EXPECT_TRUE(Sent().empty());
  Affect(541);
  Frame();
  EXPECT_TRUE(items.dragonSoul.view.active);
  Press(B().activate);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/dragon_soul deactivate"});
  Press(B().deck2);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/dragon_soul deactivate"});
  EXPECT_EQ(items.dragonSoul.view.deck, 1);
  Frame();
  EXPECT_FALSE(items.dragonSoul.view.active);
  Press(B().shop);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/open_shop 17"});
  EXPECT_FALSE(items.dragonSoul.view.open);
}

// The deck-type icon of the grade page, else the type's first, else none;
// the stone count goes to the log once per change.
TEST_F(DragonSoul, TypeIconsAndTheLogLine) {
  tables.itemTable.items[130200].icon = "type2grade2";
  tables.itemTable.items[130000].icon = "type2";
  tables.itemTable.items[140000].icon = "type3";
  const auto logged = [] {
    int n = 0;
    for (const std::string& line : r6m::RecentLog()) n += line.find("dragon soul stones: ") != std::string::npos;
    return n;
  };
  const int before = logged();
  Open();
  items.dragonSoul.view.gradePage = 2;
  Frame();
  const auto& icons = items.dragonSoul.view.deckTypeIcons;
  EXPECT_EQ(icons[2], "type2grade2");
  EXPECT_EQ(icons[3], "type3");
  EXPECT_EQ(icons[0], "");
  Frame();
  PageStone(0, 110001);
  Frame();
  Frame();
  EXPECT_EQ(logged() - before, 2);
}

// The classic look puts the deck cells at the board's points; a missing
// button sprite leaves its box zero, and so does the type strip's for its
// six tabs.
TEST_F(DragonSoul, ClassicBoxes) {
  r6m::gDesktopPoint = 1;
  HudTest::hud.classicSprites["dragonsoul/deck1_3"] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 30, 20};
  Open();
  items.dragonSoul.view.x = 10;
  items.dragonSoul.view.y = 20;
  r6app::DrawDragonSoul(items.dragonSoul, items.inventory.look, Context(), 0, 720);
  const float m = std::min((720.0f - 37 - 8) / 525, 1.0f);  // HUD scale 1
  const auto& b = B();
  EXPECT_FLOAT_EQ(b.panel.w, 287 * m);
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_FLOAT_EQ(b.deckCells[k].x, 10 + r6app::EquipAt[k][0] * m) << k;
    EXPECT_FLOAT_EQ(b.deckCells[k].y, 20 + r6app::EquipAt[k][1] * m) << k;
    EXPECT_FLOAT_EQ(b.deckCells[k].w, 32 * m) << k;
  }
  EXPECT_FLOAT_EQ(b.deck1.w, 30 * m);
  EXPECT_EQ(b.deck2.w, 0);  // no sprite: not pressable
  EXPECT_EQ(b.activate.w, 0);
  EXPECT_FLOAT_EQ(b.pageCells[9].x, 10 + (15 + 32) * m);
  EXPECT_FLOAT_EQ(b.pageCells[9].y, 20 + (355 + 32) * m);
  for (const r6m::Box& tab : b.typeTabs) EXPECT_EQ(tab.w, 0);
  HudTest::hud.classicSprites["dragonsoul/tap01"] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 245, 31};
  r6app::DrawDragonSoul(items.dragonSoul, items.inventory.look, Context(), 0, 720);
  for (size_t t = 0; t < 6; ++t) {
    EXPECT_FLOAT_EQ(b.typeTabs[t].x, 10 + (12 + 40 * float(t)) * m) << t;
    EXPECT_FLOAT_EQ(b.typeTabs[t].w, 36 * m) << t;
  }
  // Off the desktop the panel style picks the scale.
  r6m::gDesktopPoint = 0;
  r6app::DrawDragonSoul(items.dragonSoul, items.inventory.look, Context(), 4, 720);
  EXPECT_FLOAT_EQ(b.panel.w, 287 * 375.0f / 565.0f);
  r6app::DrawDragonSoul(items.dragonSoul, items.inventory.look, Context(), 0, 720);
  EXPECT_FLOAT_EQ(b.panel.w, 287 * 412.0f / 565.0f);
  EXPECT_FLOAT_EQ(HudTest::hud.uiScale, 1);
  EXPECT_EQ(HudTest::hud.clientFont, 11);
}

// A classic button's label stands on its button: without the button
// sprites the grade, activate and shop buttons have no box and no label is
// drawn (not strewn over the board); with them each label is centred on its
// own button.
TEST_F(DragonSoul, ClassicLabelsOnlyOnTheirButtons) {
  Create(720);  // fonts to draw with
  r6m::gDesktopPoint = 1;
  HudTest::hud.gameStrings = {
      {"DRAGONSOUL_PAGE_BUTTON_1", U"G1"}, {"DRAGONSOUL_PAGE_BUTTON_2", U"G2"},
      {"DRAGONSOUL_PAGE_BUTTON_3", U"G3"}, {"DRAGONSOUL_PAGE_BUTTON_4", U"G4"},
      {"DRAGONSOUL_PAGE_BUTTON_5", U"G5"}, {"DRAGONSOUL_ACTIVATE", U"Act"},
      {"SHOP_TITLE", U"Shop"}};
  Open();
  EndFrame();
  const auto& b = B();
  const struct {
    const r6m::Box* box;
    std::u32string label;
  } buttons[] = {{&b.gradeButtons[0], U"G1"}, {&b.gradeButtons[1], U"G2"},
                 {&b.gradeButtons[2], U"G3"}, {&b.gradeButtons[3], U"G4"},
                 {&b.gradeButtons[4], U"G5"}, {&b.gradeButtons[5], U"Mítico"},
                 {&b.activate, U"Act"},       {&b.shop, U"Shop"}};
  for (bool sprites : {false, true}) {
    SCOPED_TRACE(sprites);
    if (sprites) {
      for (const char* name : {"dragonsoul/s_button01", "dragonsoul/s_button03"}) {
        HudTest::hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 41, 18};
      }
      for (const char* name : {"dragonsoul/m_button01", "dragonsoul/m_button03"}) {
        HudTest::hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 61, 21};
      }
    }
    Frame();
    const std::vector<r6test::TextRun> runs =
        r6test::TextsOf(EndFrame(), HudTest::hud, shaders, 2);
    for (const auto& [box, label] : buttons) {
      SCOPED_TRACE(r6test::Utf8(label));
      const r6test::TextRun* run = r6test::FindText(runs, label);
      EXPECT_EQ(box->w > 0, sprites);
      if (!sprites) {
        EXPECT_EQ(run, nullptr);
        continue;
      }
      ASSERT_NE(run, nullptr);
      const float width = HudTest::hud.Width(HudTest::hud.clientFont, label);
      EXPECT_NEAR(run->x + width / 2, box->x + box->w / 2, 1.5f);
      EXPECT_GT(run->baseline, box->y);
      EXPECT_LT(run->baseline, box->y + box->h);
    }
  }
}

// The kit look: the deck cells mapped into the medallion, the window centred
// without the inventory and beside it with it, and the 0.72 floor of the
// scale on a narrow screen with the window held at the left edge.
TEST_F(DragonSoul, KitBoxes) {
  Open();
  const float c = 720.0f / 402;
  r6app::DrawKitDragonSoul(items.dragonSoul, Context(2, 1280, 720));
  const auto& b = B();
  const float e = std::min((1280 - 12 * c) / 688, c);
  EXPECT_FLOAT_EQ(b.panel.w, 688 * e);
  EXPECT_NEAR(b.panel.x, (1280 - 688 * e) / 2, 1e-3);
  const float k = 300.0f / 238.0f;
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(b.deckCells[i].x,
                b.panel.x + ((r6app::EquipAt[i][0] - 13) * k + 15.504196f) * e - 6 * e, 1e-3) << i;
    EXPECT_NEAR(b.deckCells[i].w, 40.336136f * e + 12 * e, 1e-3) << i;
  }
  items.dragonSoul.view.inventoryWidth = 300;
  r6app::DrawKitDragonSoul(items.dragonSoul, Context(2, 1280, 720));
  const float e2 = std::clamp((1280 - 300 - 12 * c) / 688, 0.72f * c, c);
  EXPECT_NEAR(b.panel.x + b.panel.w, 1280 - 300 - 6 * c, 1e-3);
  EXPECT_FLOAT_EQ(b.panel.w, 688 * e2);
  r6app::DrawKitDragonSoul(items.dragonSoul, Context(2, 900, 720));
  EXPECT_FLOAT_EQ(b.panel.w, 688 * 0.72f * c);
  EXPECT_EQ(b.panel.x, 0);
}

}  // namespace
