// The level-up pet window without an application: the search for the pet
// item, the refill from its sockets and attributes, the presses with their
// questions and requests, and the drawing's size and boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "base/look.h"
#include "features/pets_games/pet.h"
#include "features/pets_games/pets_games_hooks.h"
#include "features/pets_games/pets_games_state.h"
#include "tests/app/hud/window_rig.h"
#include "ui/kit/text_codec.h"

namespace pet_test {

using r6app::PetView;

constexpr uint32_t kPet = 53001, kBook = 55009, kCostume = 53250, kBread = 55004;
constexpr int32_t kCell = 5;

class Pet : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    tables.itemTableLooked = true;
    r6m::ItemInfo& pet = tables.itemTable.items[kPet];
    pet.type = "ITEM_PET";
    pet.icon = "icon/item/53001.tga";
    pet.size = 2;
    pet.values[0] = 101;  // its kind from level 80 on
    pet.values[1] = 102;
    r6m::ItemInfo& book = tables.itemTable.items[kBook];
    book.icon = "book";
    book.type = "ITEM_PET";
    book.subtype = "PET_SKILL_DEL_BOOK";
    r6m::ItemInfo& bread = tables.itemTable.items[kBread];
    bread.icon = "bread";
    bread.type = "ITEM_MATERIAL";
    bread.size = 1;
    tables.gameStrings.looked = true;
    tables.gameStrings.table = {{"PET_GUI_YOUNG", "Joven"},
                                {"PET_GUI_HERO", "Héroe"},
                                {"TOOLTIP_MAX_HP", "Vida máx. +%d"},
                                {"TOOLTIP_APPLY_ATTBONUS_MONSTER", "Fuerte contra monstruos +%d%%"},
                                {"TOOLTIP_APPLY_CRITICAL_PCT", "Golpe crítico +%d%%"},
                                {"TOOLTIP_STR", "Fuerza +%d"},
                                {"PET_SKIL_4", "Fuerza"},
                                {"PET_DIALOG", "Necesita nivel %d."},
                                {"PET_REMOVE_SLOT_QUESTION", "¿Borrar %s?"}};
    in.itemName = [](uint32_t vnum) { return U"item " + r6m::DecimalText(vnum); };
    in.mobName = [](uint32_t race) { return U"mob " + r6m::DecimalText(race); };
    in.serverNow = 1'000'000;
    in.carried = &carried;
    in.question = &question;
    v.open = true;
  }

  // The pet in `cell` at `level` and `stage`, with skill 4 level 10 in cell
  // 0, a locked cell 2 and the rest empty.
  r6net::InventoryItem& PutPet(int32_t level, int32_t stage = 0, int32_t cell = kCell) {
    r6net::InventoryItem& p = snapshot.inventory[cell];
    p = {};
    p.vnum = kPet;
    p.count = 1;
    p.sockets = {int32_t(in.serverNow + 3 * 86400), level, 150, stage, 0, 10, 19, 20};
    p.attrType[0] = 4;
    p.attrValue[0] = 10;
    p.attrType[2] = 99;
    return p;
  }
  void Update() { r6app::UpdatePet(v, Context(), in, petCell, selected); }
  void Draw(float w = 1280, float h = 720) {
    r6app::DrawPet(hud, 2, shaders, w, h, v, b);
  }
  void Press(const r6m::Box& box) {
    r6app::PressPet(v, b, Context(), in, petCell, selected, box);
  }
  void Answer(bool yes) {
    r6m::PressQuestion(question, Context(), yes ? question.buttons.yes : question.buttons.no);
  }
  std::u32string LastChat() const {
    return chatLog.lines.empty() ? std::u32string{} : chatLog.lines.back().second.text;
  }

  PetView v;
  r6app::PetButtons b;
  r6app::PetInputs in;
  r6m::QuestionBox question;
  int32_t petCell = kCell, selected = -1, carried = -1;
};

// The experience bar of a level: below 1 empty, up to 119 the level's own
// amount (the table falls at 111), 120 and above the fixed amount.
TEST(PetTables, ExperienceFractionByLevel) {
  struct Case {
    int32_t level;
    uint32_t exp;
    float fraction;
  };
  const Case cases[] = {
      {0, 5000, 0},           {-3, 5000, 0},          {1, 150, 0.5f},
      {1, 9999, 1},           {105, 1165000000, 0.5f}, {110, 4190000000u, 1},
      {111, 1210000000, 0.5f}, {119, 2490000000u, 1},  {120, 1250000000, 0.5f},
      {135, 2500000000u, 1},  {120, 0xFFFFFFFFu, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(r6app::PetExpFraction(c.level, c.exp), c.fraction) << c.level;
  }
  EXPECT_EQ(r6app::kPetExp[110], 4190000000LL);
  EXPECT_EQ(r6app::kPetExp[111], 2420000000LL);
}

TEST(PetTables, BonusValueByLevel) {
  struct Case {
    int32_t full, level, shown;
  };
  const Case cases[] = {{3000, 0, 0},   {3000, 10, 1500}, {3000, 19, 2850}, {3000, 20, 3000},
                        {3000, 25, 3000}, {10, 3, 1},       {15, 7, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(r6app::PetBonusValue(c.full, c.level), c.shown) << c.full << " " << c.level;
  }
}

TEST(PetTables, AffectTextSplitsAtPlusElsePercent) {
  struct Case {
    std::u32string text, name, value;
  };
  const Case cases[] = {
      {U"Vida máx. +1500", U"Vida máx.", U"+1500"},
      // Without a plus the value starts at the percent sign.
      {U"Resistencia: 5%", U"Resistencia: 5", U"%"},
      {U"Crítico :: +5% y 3%", U"Crítico", U"+5% y 3%"},
      {U"Sin valor : ", U"Sin valor", U""},
      {U"", U"", U""},
  };
  for (const Case& c : cases) {
    const auto [name, value] = r6app::SplitAffect(c.text);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(value, c.value);
  }
}

// The pet item: in the announced cell, else worn in cell 31; nothing else.
TEST_F(Pet, FindsThePetInItsCellElseWorn) {
  const int32_t worn = tables.inventoryLayout.bagCells + 31;
  int32_t cell = -7;
  EXPECT_EQ(r6app::PetItem(Context(), kCell, &cell), nullptr);
  EXPECT_EQ(cell, -7) << "no cell written without a pet";
  PutPet(10, 0, worn);
  ASSERT_NE(r6app::PetItem(Context(), kCell, &cell), nullptr);
  EXPECT_EQ(cell, worn);
  PutPet(10);
  ASSERT_NE(r6app::PetItem(Context(), kCell, &cell), nullptr);
  EXPECT_EQ(cell, kCell);
  snapshot.inventory[kCell].vnum = kBread;  // not a pet item: the worn one
  ASSERT_NE(r6app::PetItem(Context(), kCell, &cell), nullptr);
  EXPECT_EQ(cell, worn);
  EXPECT_NE(r6app::PetItem(Context(), -1, &cell), nullptr);
}

TEST_F(Pet, RefillFromSocketsAndAttributes) {
  r6net::InventoryItem& p = PutPet(1);
  Update();
  ASSERT_TRUE(v.hasPet);
  EXPECT_EQ(v.name, U"item 53001");
  EXPECT_EQ(v.kind, U"mob 102");
  EXPECT_EQ(v.level, U"1");
  EXPECT_EQ(v.exp, U"50.00%");
  EXPECT_FLOAT_EQ(v.expFill, 0.5f);
  EXPECT_EQ(v.age, U"Joven");
  EXPECT_EQ(v.petSlot.icon, "icon/item/53001.tga");
  EXPECT_EQ(v.petSlot.height, 2);
  EXPECT_FLOAT_EQ(v.durationFill, 3.0f / 14);
  ASSERT_EQ(v.bonuses.size(), 3u);
  EXPECT_EQ(v.bonuses[0].name, U"Vida máx.");
  EXPECT_EQ(v.bonuses[0].value, U"Lv 10  -  +1500");
  EXPECT_EQ(v.bonuses[1].value, U"Lv 19  -  +9%");
  EXPECT_EQ(v.bonuses[2].value, U"Lv 20  -  +10%");
  EXPECT_EQ(v.skills[0].skill, 4);
  EXPECT_EQ(v.skills[0].level, 10);
  EXPECT_EQ(v.skills[2].skill, 99);
  EXPECT_EQ(v.evolveItems.size(), 7u);
  EXPECT_EQ(v.evolveItems[0].icon, "bread");
  EXPECT_EQ(v.evolveItems[0].count, 10);
  EXPECT_EQ(v.evolveItems[1].icon, "") << "an item the table lacks";
  EXPECT_EQ(v.evolveItems[1].height, 1);

  // Its own name, a kind from level 80, a bonus of level 0, an end long past.
  p.name = "Rex";
  p.sockets[1] = 80;
  p.sockets[2] = 71695000;  // a quarter of level 80's
  p.sockets[5] = 0;
  p.sockets[0] = int32_t(in.serverNow - 100);
  Update();
  EXPECT_EQ(v.name, U"Rex");
  EXPECT_EQ(v.kind, U"mob 101");
  EXPECT_EQ(v.exp, U"25.00%");
  EXPECT_EQ(v.bonuses[0].name, U"");
  EXPECT_EQ(v.bonuses[0].value, U"Lv 0  -  ");
  EXPECT_EQ(v.durationFill, 0);
  // Experience beyond 32 bits signed reads unsigned.
  p.sockets[1] = 110;
  p.sockets[2] = int32_t(0xF9BE5B80u);  // 4190000000 as the socket carries it
  Update();
  EXPECT_EQ(v.exp, U"100.00%");
}

// Evolving: only at the stage's level exactly; the last stage has nothing to show.
TEST_F(Pet, EvolveOnlyAtTheStagesLevel) {
  struct Case {
    int32_t level, stage;
    bool can;
    std::u32string text;
    size_t items;
  };
  const Case cases[] = {
      {40, 0, true, U"Para evolucionar (nivel 40):", 7},
      {41, 0, false, U"Para evolucionar (nivel 40):", 7},
      {75, 1, true, U"Para evolucionar (nivel 75):", 7},
      {100, 2, true, U"Para evolucionar (nivel 100):", 7},
      {100, 3, false, U"Evolución máxima alcanzada", 0},
      {100, 9, false, U"Evolución máxima alcanzada", 0},
      {40, -2, true, U"Para evolucionar (nivel 40):", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PutPet(c.level, c.stage);
    Update();
    Draw();
    EXPECT_EQ(v.canEvolve, c.can);
    EXPECT_EQ(v.evolveText, c.text);
    EXPECT_EQ(v.evolveItems.size(), c.items);
    Sent();
    const size_t chat = chatLog.lines.size();
    Press(b.evolve);
    if (c.can) {
      EXPECT_EQ(Sent(), std::vector<std::string>{"/pet_evolve"});
    } else {
      EXPECT_TRUE(Sent().empty());
      ASSERT_EQ(chatLog.lines.size(), chat + 1);
      EXPECT_EQ(LastChat(), c.text);
      EXPECT_EQ(chatLog.lines.back().second.colour, 0xFFC8C8u);
    }
  }
}

// The skill cells: a deletion book carried onto a learned skill asks and
// drops the pick; a locked cell is bought from level 115; any other press
// selects, and a second press on the same cell clears it.
TEST_F(Pet, SkillCellPresses) {
  struct Case {
    const char* what;
    int32_t level;
    int32_t cellIndex;
    bool book;
    bool asks;
    int32_t selectedAfter;
    std::u32string chat;
  };
  const Case cases[] = {
      {"book on a learned skill", 50, 0, true, true, -1, U""},
      {"book on an empty cell selects", 50, 1, true, false, 1, U""},
      {"book on a locked cell at 114", 114, 2, true, false, -1, U"Necesita nivel 115."},
      {"locked cell at 114", 114, 2, false, false, -1, U"Necesita nivel 115."},
      {"locked cell at 115", 115, 2, false, true, -1, U""},
      {"learned skill selects", 50, 0, false, false, 0, U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutPet(c.level);
    snapshot.inventory[20].vnum = kBook;
    carried = c.book ? 20 : -1;
    selected = -1;
    question = {};
    chatLog = {};
    Update();
    Draw();
    Press(b.skills[size_t(c.cellIndex)]);
    EXPECT_EQ(question.view.open, c.asks);
    EXPECT_EQ(selected, c.selectedAfter);
    EXPECT_EQ(LastChat(), c.chat);
    if (c.book && c.asks) {
      EXPECT_EQ(carried, -1) << "the pick goes whatever the answer";
    }
  }
  // Pressed again, the selected cell is cleared; its text shows while selected.
  PutPet(50);
  carried = -1;
  selected = -1;
  Press(b.skills[0]);
  Update();
  EXPECT_EQ(v.skillText, U"Fuerza: Fuerza +5");
  Press(b.skills[0]);
  Update();
  EXPECT_EQ(selected, -1);
  EXPECT_EQ(v.skillText, U"");
}

// A question answered after the item it asked about moved sends nothing.
TEST_F(Pet, AnsweredAfterTheItemMovedSendsNothing) {
  PutPet(115);
  Update();
  Draw();
  Sent();
  Press(b.skills[2]);
  ASSERT_TRUE(question.view.open);
  Answer(true);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/pet_add_slot 2"});

  Press(b.skills[2]);
  ASSERT_TRUE(question.view.open);
  snapshot.inventory[kCell + 1] = snapshot.inventory[kCell];  // moved one cell on
  snapshot.inventory.erase(kCell);
  chatLog = {};
  Answer(true);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(LastChat().empty()) << "the chat says why";
}

TEST_F(Pet, HintWithoutAPet) {
  Update();
  EXPECT_FALSE(v.hasPet);
  EXPECT_EQ(v.message.substr(0, 17), U"No tienes una mas");
  snapshot.inventory[tables.inventoryLayout.bagCells + 30].vnum = kCostume;
  Update();
  EXPECT_EQ(v.message.substr(0, 36), U"item 53250 es una mascota de disfraz");
  EXPECT_EQ(std::count(v.message.begin(), v.message.end(), U'\n'), 2);
  // Without a pet, presses past the close button do nothing.
  Draw();
  EXPECT_EQ(b.evolve.w, 0);
  v.canEvolve = true;
  Press(b.evolve);
  EXPECT_TRUE(Sent().empty());
}

// The size on a 1280 x 720 screen: 1.25 times the design, but the design's
// own on a desktop-scaled screen; a small screen shrinks it.
TEST_F(Pet, DrawnSizeAndBoxes) {
  struct Case {
    float desktop, w, h;
    r6m::Box panel;
  };
  const Case cases[] = {
      {0, 1280, 720, {265, 128, 750, 465}},
      {1, 1280, 720, {340, 174, 600, 372}},
      {0, 608, 378, {4, 3, 600, 372}},
  };
  const float saved = r6m::gDesktopPoint;
  for (const Case& c : cases) {
    r6m::gDesktopPoint = c.desktop;
    PutPet(50);
    Update();
    Draw(c.w, c.h);
    EXPECT_FLOAT_EQ(b.panel.x, c.panel.x);
    EXPECT_FLOAT_EQ(b.panel.y, c.panel.y);
    EXPECT_FLOAT_EQ(b.panel.w, c.panel.w);
    EXPECT_FLOAT_EQ(b.panel.h, c.panel.h);
    EXPECT_FLOAT_EQ(hud.uiScale, 1) << "the scale is put back";
  }
  r6m::gDesktopPoint = saved;
  EXPECT_EQ(r6app::PetPressList(b).size(), 18u);
  snapshot.inventory.clear();
  Update();
  Draw();
  EXPECT_GT(b.panel.w, 0);
  EXPECT_GT(b.close.w, 0);
  EXPECT_EQ(b.skills[0].w, 0);
  EXPECT_EQ(r6app::PetPressList(b).size(), 2u) << "close and panel only";
  v.open = false;
  Draw();
  EXPECT_TRUE(r6app::PetPressList(b).empty());
}

TEST(PetWords, SlotIndexAndClear) {
  r6app::PetsGamesState s;
  std::istringstream set(" 12");
  r6app::PetsGamesCommand(s, "PetSetSlotIndex", set);
  EXPECT_EQ(s.petCell, 12);
  s.petSelectedSkill = 3;
  std::istringstream none;
  r6app::PetsGamesCommand(s, "PetClearData", none);
  EXPECT_EQ(s.petCell, -1);
  EXPECT_EQ(s.petSelectedSkill, -1);
}

}  // namespace pet_test
