// The growth-pet windows without an application: the refill from the bag,
// cells dropped once their items move, the sub-window's grid, putting items,
// the name checks, evolve gates, skill cells, the requests with their
// questions, the drawing's boxes on the recording renderer and the hover
// tooltip.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <cstdint>
#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "features/pets_games/growth_pet.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/recorded_quads.h"
#include "ui/kit/text_codec.h"

namespace growth_pet_window_test {

using r6app::PetOfficialState;

// Drives the growth-pet windows through the steps of a real frame, at a fixed time so that ages
// and durations are exact. A test puts items into the snapshot's bag, Refill turns state and bag
// into the view, drawing fills the buttons' boxes, and a press on such a box changes the state,
// asks a question, writes to the chat or sends a line. State, inputs, question and held item
// belong to the fixture and are shared by these steps, so a press needs a Draw before it.
constexpr int64_t kNow = 1'700'000'000, kDay = 86400;
constexpr uint32_t kPet = 55701, kEgg = 55401, kBread = 30001, kTall = 30002, kTaller = 30003,
                   kBook = 55010;
// The bag cell of the summoned pet, given to the windows as in.petCell. It returns in requests
// that name the pet, such as the 10 in "/petg_rename 12 10 61626364".
constexpr int32_t kPetCell = 10;

// Holds one player's side of the windows. The inputs point at the members below, so what a press
// does to the held item or the question can be read straight from the fixture.
class GrowthPetWindow : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    // Item pictures live under "icons/".
    for (const char* name : {"ui/petofficial/info_bg", "ui/petofficial/exp_on",
                             "icons/icon/pet", "icons/icon/tall", "ui/petofficial/mini_back"}) {
      // Only these pictures get a file; the test of drawn boxes looks for the quads of one of
      // them, "icon/tall".
      files[std::string(name) + ".png"] = r6test::SolidPng(4, 4);
    }
    Create(720);
    // With a scale of 1 the boxes expected by the tests are plain pixel numbers of a 1280 by 720
    // screen.
    hud.uiScale = 1;
    tables.itemTableLooked = true;
    // The size is the item's height in grid cells: kTall covers two cells and kTaller three, which
    // the feeding grid's tests rely on.
    const auto item = [&](uint32_t vnum, const char* icon, int32_t size) {
      r6m::ItemInfo& i = tables.itemTable.items[vnum];
      i.icon = icon;
      i.size = size;
    };
    item(kPet, "icon/pet", 1);
    item(kEgg, "icon/egg", 1);
    item(kBread, "icon/bread", 1);
    item(kTall, "icon/tall", 2);
    item(kTaller, "icon/taller", 3);
    item(kBook, "icon/book", 1);
    item(r6app::kPetNameScroll, "icon/scroll", 1);
    item(r6app::kPetEnchant, "icon/enchant", 1);
    item(r6app::kPetRevive, "icon/revive", 1);
    s.systemMode = 2;
    in.petCell = kPetCell;
    in.serverNow = kNow;
    // The windows write −1 here when they let go of the held item, so the member must live as long
    // as the inputs, as it does in the fixture.
    in.carried = &carried;
    in.question = &question;
    // Names are made from the number, so the expected texts need no item names from the game's
    // data.
    in.itemName = [](uint32_t vnum) { return U"item " + r6m::DecimalText(vnum); };
    snapshot.inGame = true;
    // Enough to hatch with a name; the name checks lower it to 99999 to get the refusal.
    snapshot.gold = 500000;
  }

  // Empties the cell before filling it, so sockets and attributes of an earlier case do not carry
  // over. The reference is to the entry in the snapshot: attributes written through it are what
  // the windows see at the next refill.
  r6net::InventoryItem& Put(int32_t cell, uint32_t vnum, uint32_t count = 1) {
    r6net::InventoryItem& i = snapshot.inventory[cell];
    i = {};
    i.vnum = vnum;
    i.count = count;
    return i;
  }
  // The summoned pet: `stage`, `level`, EXP and item EXP, its age in days,
  // skill cells open; alive for a day more.
  r6net::InventoryItem& PutPet(int32_t stage, int32_t level, uint32_t exp, uint32_t itemExp,
                               int64_t ageDays, int32_t open = 3, int32_t cell = kPetCell) {
    r6net::InventoryItem& p = Put(cell, kPet);
    // One day of two is left, which the window shows as "24 / 48 Horas". Stage and open cells
    // share socket 6: stage 1 with 2 open is 1 + 1024 = 1025, with the type left unknown. EXP
    // above 2^31, such as 4000000000, is stored as a negative number and read back unsigned.
    p.sockets = {int32_t(kNow + kDay), level, int32_t(exp),        int32_t(itemExp),
                 int32_t(kNow - ageDays * kDay), int32_t(2 * kDay), stage | (open << 9), 0};
    return p;
  }
  // The life ended 10 s ago and the birth lies the wanted days before that moment, not before now.
  // The age is therefore exactly ageDays; counted from now it would not be wrong by a day, but the
  // dead pet's age has to stop at its end.
  r6net::InventoryItem& PutDead(int32_t cell, int64_t ageDays) {
    r6net::InventoryItem& p = Put(cell, kPet);
    p.sockets = {int32_t(kNow - 10), 1, 0, 0, int32_t(kNow - 10 - ageDays * kDay), 0, 0, 0};
    return p;
  }

  // The time matters only for how long a message stays. Its default of 100 is also the time passed
  // by Press, so a result shown by a press is still fresh at the next Draw.
  void Refill(double at = 100) { r6app::RefillPetOfficial(s, Context(), in, true, at); }
  // Refills first because the drawing takes only the view and not the bag. It then fills
  // s.buttons, whose boxes the tests press; a window that is not drawn leaves boxes of width 0.
  void Draw() {
    Refill();
    r6app::DrawPetOfficial(hud, 2, shaders, 1280, 720, s.view, s.buttons);
  }
  void Press(const r6m::Box& box) { r6app::PressPetOfficial(s, Context(), in, box, 100); }
  // Presses the question's own button, so the request is sent by the function the window left for
  // "yes", with the checks made at that moment.
  void Answer(bool yes) {
    r6m::PressQuestion(question, Context(), yes ? question.buttons.yes : question.buttons.no);
  }
  std::u32string LastChat() const {
    return chatLog.lines.empty() ? std::u32string{} : chatLog.lines.back().second.text;
  }

  PetOfficialState s;
  r6app::PetOfficialInputs in;
  r6m::QuestionBox question;
  int32_t carried = -1;
};

// The gauge fills quarter by quarter; item EXP has its own bar.
TEST(GrowthPetBars, QuartersAndItemExp) {
  struct Case {
    uint64_t exp, itemExp;
    int64_t need, itemNeed;
    std::array<float, 5> bars;
  };
  // A quarter of 135 is 33.75, so 45 fills the first and leaves 11.25 / 33.75 = 1/3 for the
  // second. Values past the need stop at a full bar, and a need of 0 gives empty bars instead of a
  // division by zero.
  const Case cases[] = {
      {45, 0, 135, 15, {1, 1.0f / 3, 0, 0, 0}},
      {135, 15, 135, 15, {1, 1, 1, 1, 1}},
      {500, 99, 135, 15, {1, 1, 1, 1, 1}},
      {10, 5, 0, 0, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    r6app::PetData d;
    d.exp = c.exp;
    d.itemExp = c.itemExp;
    d.expNeeded = c.need;
    d.itemExpNeeded = c.itemNeed;
    const std::array<float, 5> bars = r6app::PetExpBars(d);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(bars[i], c.bars[i], 1e-6) << c.exp << " bar " << i;
  }
}

TEST_F(GrowthPetWindow, InfoPageAndMiniPanel) {
  r6net::InventoryItem& p = PutPet(1, 1, 45, 0, 3, 2);
  // Entries 0 to 2 are the bonuses in hundredths of a percent; entry 3 is the first skill's level,
  // with its number 10 in attrType.
  p.attrValue = {1250, -10, 0, 19, 0, 0};
  p.attrType = {0, 0, 0, 10, 0, 0};
  s.mainOpen = true;
  Refill();
  const r6app::PetOfficialView& v = s.view;
  EXPECT_TRUE(v.mini);
  EXPECT_TRUE(v.hasPet);
  EXPECT_EQ(v.name, U"item 55701");
  EXPECT_EQ(v.stage, U"Salvaje");
  EXPECT_EQ(v.age, U"3 días");
  EXPECT_EQ(v.duration, U"24 / 48 Horas");
  EXPECT_FLOAT_EQ(v.durationFill, 0.5f);
  EXPECT_FLOAT_EQ(v.expBars[0], 1);
  EXPECT_EQ(v.bonuses[0], U"+12.5 %");
  EXPECT_EQ(v.bonuses[1], U"-0.1 %") << "the sign comes from the value";
  // The states are 0 for open and free, 1 for locked and 2 for learned. Two cells are open and one
  // skill is known, so the three cells show one state each.
  EXPECT_EQ(v.skills[0].state, 2);
  EXPECT_EQ(v.skills[0].icon, "skill/heal");
  EXPECT_EQ(v.skills[0].level, U"19");
  EXPECT_EQ(v.skills[1].state, 0) << "open and free";
  EXPECT_EQ(v.skills[2].state, 1) << "past the open cells";
  // Without the pet's item the refill has to reset every field of the view, or the last pet's name
  // and skills would stay on the page.
  snapshot.inventory.clear();
  Refill();
  EXPECT_FALSE(s.view.mini);
  EXPECT_EQ(s.view.name, U"Invoca una mascota de crecimiento.");
  for (const auto& k : s.view.skills) EXPECT_EQ(k.state, 1) << "locked without a pet";
}

// The revive page: materials needed by age, counts below 1 as 1, the help
// page clamped and stored back.
TEST_F(GrowthPetWindow, RevivePage) {
  struct Case {
    int64_t age;
    std::vector<uint32_t> counts;
    std::u32string count, after;
    bool shortOf;
  };
  // One material is needed for each ten days begun, and at least one: 10 days need 1, 11 need 2
  // and 25 need 3. The pet comes back with four fifths of its age in whole days, so 11 gives 8.8,
  // shown as 8. Stacks of 0, 1 and 5 count as 1 + 1 + 5 = 7.
  const Case cases[] = {
      {0, {}, U"0/1", U"0 días", true},        {10, {1}, U"1/1", U"8 días", false},
      {11, {1}, U"1/2", U"8 días", true},      {25, {0, 1, 5}, U"7/3", U"20 días", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    s = {};
    s.systemMode = 2;
    s.mainOpen = true;
    s.page = 2;
    // Past the last page on purpose: the refill must bring it down to 1, counted from 0, and write
    // it back to the state.
    s.helpPage = 5;
    snapshot.inventory.clear();
    PutDead(3, c.age);
    s.reviveCell = 3;
    // The item's number goes with its cell. The refill compares it with what lies in the bag and
    // drops the cell if they differ, so a test that sets cells by hand has to set both.
    s.reviveNumber = kPet;
    for (size_t k = 0; k < c.counts.size(); ++k) {
      Put(20 + int32_t(k), r6app::kPetRevive, c.counts[k]);
      s.reviveCells[k] = 20 + int32_t(k);
      s.reviveNumbers[k] = r6app::kPetRevive;
    }
    Refill();
    EXPECT_EQ(s.view.reviveCount, c.count);
    EXPECT_EQ(s.view.reviveAgeAfter, c.after);
    EXPECT_EQ(s.view.reviveShort, c.shortOf);
    EXPECT_TRUE(s.view.revivePet.dimmed);
    EXPECT_EQ(s.helpPage, 1) << "six lines make two pages";
    EXPECT_EQ(s.view.help.size(), 6u);
  }
}

// A cell whose item moved, was used up or replaced is dropped; the name
// window closes once its egg is gone; a result shows for 8 seconds.
TEST_F(GrowthPetWindow, StaleCellsAndMessageTime) {
  Put(1, kBread);
  Put(2, kBread);
  s.subWindow = 0;
  s.subCells[0] = 1;
  s.subNumbers[0] = kBread;
  s.subCells[1] = 2;
  s.subNumbers[1] = kBread;
  s.attrCells[1] = 4;
  s.attrNumbers[1] = r6app::kPetEnchant;
  Put(4, r6app::kPetEnchant);
  Put(5, kEgg);
  s.nameOpen = true;
  s.nameCell = 5;
  s.message = U"Hecho.";
  s.messageTime = 100;
  // Every cell still holds the item noted for it, so the first refill must drop nothing; the
  // changes that follow are then the only cause of the drops.
  Refill(100);
  EXPECT_EQ(s.subCells[0], 1);
  EXPECT_TRUE(s.nameOpen);
  Put(2, kTall);                     // another item in its place
  snapshot.inventory.erase(4);       // used up
  snapshot.inventory[6] = snapshot.inventory[5];  // the egg moved
  snapshot.inventory.erase(5);
  // Cell 1 is untouched and stays, while cell 2 now holds another number and cell 4 nothing. The
  // name window does not follow its egg to cell 6: the cell it was opened for is empty, so it
  // closes. The time is 100 + 8, the last moment at which the message still shows.
  Refill(108);
  EXPECT_EQ(s.subCells[0], 1);
  EXPECT_EQ(s.subCells[1], -1);
  EXPECT_EQ(s.attrCells[1], -1);
  EXPECT_FALSE(s.nameOpen);
  EXPECT_EQ(s.view.message, U"Hecho.") << "8 seconds still show it";
  Refill(108.01);
  EXPECT_TRUE(s.view.message.empty());
  // Growth pets off: all windows close and nothing is drawn.
  s.mainOpen = true;
  s.systemMode = 1;
  Refill();
  // The refill itself closes the windows when the mode is no longer 2, even though the pets' item
  // may still be in the bag.
  EXPECT_FALSE(s.mainOpen);
  EXPECT_EQ(s.subWindow, -1);
  EXPECT_TRUE(r6app::PetOfficialAreas(s).empty());
}

// The grid: an item covers the cells below it; a 2-tall item does not fit
// in the last row and goes to the first cell where it does.
TEST_F(GrowthPetWindow, FeedGrid) {
  s.subWindow = 0;
  Put(1, kTall);
  Put(2, kTaller);
  Put(3, kBread);
  const auto put = [&](int32_t index, int32_t position) {
    // Target 0 is the sub-window; the index is the grid cell, counted by rows of three from the
    // top left, and the position is the item's place in the bag.
    r6app::PetOfficialPut(s, Context(), in, 0, index, position, 100);
  };
  // Cell 6 is in row 2, the last one, where an item two cells high would need a row 3. It goes to
  // cell 0 instead and covers 0 and 3, leaving 6 free.
  put(6, 1);
  EXPECT_EQ(s.subCells[0], 1) << "row 2 + 2 > 3: the first fit";
  EXPECT_EQ(r6app::FeedOwner(s, Context(), 3), 0);
  EXPECT_EQ(r6app::FeedOwner(s, Context(), 6), -1);
  // The item is already in the grid, so it is not added a second time; it stays in cell 0, as the
  // fits below and the request show.
  put(4, 1);
  EXPECT_EQ(std::count(s.subCells.begin(), s.subCells.end(), 1), 1) << "the same item once";
  put(1, 2);
  EXPECT_EQ(s.subCells[1], 2);
  // From cell 1 the item three cells high reaches down the whole middle column.
  for (int32_t i : {1, 4, 7}) EXPECT_EQ(r6app::FeedOwner(s, Context(), i), 1) << i;
  struct Fit {
    int32_t height, cell;
    bool fits;
  };
  // Cells 0, 3, 1, 4 and 7 are covered by now, and 2, 5, 6 and 8 are free. Height 1 fits in 6 but
  // not in 3, height 2 does not fit in 6 because the grid ends there, and height 3 fits only from
  // the top row, as in 2. Cell 9 is outside the grid. A height of 0 takes no room and fits even on
  // the covered cell 4.
  for (const Fit& f : {Fit{1, 3, false}, Fit{1, 6, true}, Fit{2, 6, false}, Fit{0, 4, true},
                       Fit{1, 9, false}, Fit{1, 5, true}, Fit{2, 2, true}, Fit{3, 2, true},
                       Fit{3, 3, false}}) {
    EXPECT_EQ(r6app::FeedFit(s, Context(), f.height, f.cell), f.fits)
        << f.height << " in " << f.cell;
  }
  // A press on a covered cell with nothing held takes the covering item out.
  Draw();
  // The pressed cell holds nothing itself: the item sits in cell 1 and reaches down over cell 4,
  // so the press has to look up the owner of the cell.
  Press(s.buttons.subSlots[4]);
  EXPECT_EQ(s.subCells[1], -1);
  // With an item held the press puts it in.
  carried = 3;
  Press(s.buttons.subSlots[4]);
  EXPECT_EQ(s.subCells[4], 3);
  EXPECT_EQ(carried, -1) << "released";
  // The action sends the filled cells in order, and for evolving the word after.
  Draw();
  // Sent hands over the lines sent so far and starts again from none, so this call throws away
  // whatever came before the press.
  Sent();
  Press(s.buttons.subAction);
  // The first number is the sub-window, 0 to feed and 1 to evolve; the bag positions follow in the
  // order of the grid. Bag item 1 in cell 0 comes before bag item 3 in cell 4.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/petg_feed 0 1 3"}));
  s.subWindow = 1;
  Draw();
  Press(s.buttons.subAction);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/petg_feed 1 1 3", "/petg_evolve"}));
  s.subCells.fill(-1);
  Press(s.buttons.subAction);
  // An empty grid stops both lines: with the evolve window open, "/petg_evolve" must not go out
  // alone.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastChat(),
            U"Pon en la ventana los objetos con los que quieres alimentar a tu mascota.");
}

// Which item each cell takes, and the refusals.
TEST_F(GrowthPetWindow, PutRules) {
  PutPet(0, 1, 0, 0, 1);
  Put(1, kBread);
  Put(2, r6app::kPetEnchant);
  PutPet(0, 1, 0, 0, 1, 3, 3);  // a second pet, alive
  PutDead(4, 15);
  Put(5, r6app::kPetRevive);
  snapshot.specialStorages[7][9].vnum = kBread;
  // The storage's number goes into the high 16 bits: 7 × 65536 + 9 = 458761.
  const int32_t stored = (7 << 16) | 9;
  struct Case {
    const char* what;
    int32_t subWindow, target, index, position;
    std::u32string refusal;  // empty: taken
  };
  // Targets are 0 the sub-window, 1 the enchant page and 2 the revive page. Index −1 lets the
  // window choose the cell from the item, and −2 is the dead pet's own cell on the revive page. On
  // the enchant page 0 is the pet and 1 the enchant item. An item in special storage is taken for
  // evolving only; elsewhere it must first come into the bag.
  const Case cases[] = {
      {"special storage into evolve", 1, 0, -1, stored, U""},
      {"special storage into feed", 0, 0, -1, stored,
       U"Saca primero el objeto del almacén especial al inventario."},
      {"special storage into a page", -1, 2, -1, stored,
       U"Saca primero el objeto del almacén especial al inventario."},
      {"the pet fed to itself", 0, 0, -1, kPetCell,
       U"No puedes alimentar a tu mascota con ella misma."},
      {"bread as the enchant item", -1, 1, 1, 1,
       U"En esta casilla solo puedes poner Hechizar mascota."},
      {"bread as the pet", -1, 1, 0, 1,
       U"En esta casilla solo puedes poner una mascota de crecimiento."},
      {"enchant by itself", -1, 1, -1, 2, U""},
      {"a pet by itself", -1, 1, -1, 3, U""},
      {"a living pet to revive", -1, 2, -2, 3, U"Esta mascota no ha fallecido."},
      {"bread to revive", -1, 2, -2, 1,
       U"En esta casilla solo puedes poner una mascota de crecimiento."},
      {"a dead pet by itself", -1, 2, -1, 4, U""},
      {"bread as material", -1, 2, 0, 1,
       U"En esta casilla solo puedes poner Complemento proteico divino."},
      {"material", -1, 2, -1, 5, U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = {};
    s.systemMode = 2;
    s.subWindow = c.subWindow;
    chatLog = {};
    // A refused item also answers true: it was dealt with, by a line in the chat. False is left
    // for a position with no item, as checked after the loop.
    EXPECT_TRUE(r6app::PetOfficialPut(s, Context(), in, c.target, c.index, c.position, 100));
    EXPECT_EQ(LastChat(), c.refusal);
    // The additions are done before the comparison, so this asks whether the position appears in
    // any cell of any page. An item must be kept exactly when there was no refusal, which also
    // catches one kept in spite of its message.
    const bool kept = std::count(s.subCells.begin(), s.subCells.end(), c.position) +
                          std::count(s.attrCells.begin(), s.attrCells.end(), c.position) +
                          std::count(s.reviveCells.begin(), s.reviveCells.end(), c.position) +
                          (s.reviveCell == c.position) >
                      0;
    EXPECT_EQ(kept, c.refusal.empty());
  }
  EXPECT_FALSE(r6app::PetOfficialPut(s, Context(), in, 0, -1, 77, 100)) << "no item there";
}

// The name window: spaces, lengths, money, and the requests after yes.
TEST_F(GrowthPetWindow, NameChecks) {
  Put(7, kEgg);
  PutPet(0, 1, 0, 0, 1);
  Put(12, r6app::kPetNameScroll);
  struct Case {
    const char* what;
    bool rename;
    std::u32string name;
    uint64_t gold;
    bool asks;
    std::string sent;
    std::u32string refusal;
  };
  // A hatch without a name is sent at once and without a question; otherwise both windows want at
  // least four characters, and no blanks are taken. The name travels as the hexadecimal of its
  // UTF-8, so "abcd" becomes 61626364. Hatching names the egg's cell; renaming names the scroll's
  // cell 12 and then the pet's cell 10. Money is checked for the named hatch, while a rename
  // passes with 0.
  const Case cases[] = {
      {"a blank", false, U"ab cd", 500000, false, "", U"El nombre no puede tener espacios."},
      {"empty hatch: at once", false, U"", 500000, false, "/petg_hatch 7", U""},
      {"three characters", false, U"abc", 500000, false, "",
       U"El nombre introducido es demasiado corto."},
      {"four characters", false, U"abcd", 500000, true, "/petg_hatch 7 61626364", U""},
      {"short of money", false, U"abcd", 99999, false, "", U"No tienes suficiente Quol."},
      {"empty rename", true, U"", 500000, false, "", U"El nombre introducido es demasiado corto."},
      {"rename abc", true, U"abc", 500000, false, "", U"El nombre introducido es demasiado corto."},
      {"rename abcd", true, U"abcd", 0, true, "/petg_rename 12 10 61626364", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = {};
    s.systemMode = 2;
    chatLog = {};
    snapshot.gold = c.gold;
    if (c.rename) {
      // No position is given here: the window finds the scroll in the bag by itself, and the
      // request must then name its cell 12.
      r6app::PetOfficialOpenRename(s, Context(), in, 100);
    } else {
      // An egg taken from the bag opens the same name window for hatching, with the egg's cell
      // kept for the request.
      ASSERT_TRUE(r6app::PetOfficialTake(s, Context(), in, 7));
    }
    ASSERT_TRUE(s.nameOpen);
    s.nameText = c.name;
    Draw();
    Sent();
    Press(s.buttons.nameOk);
    EXPECT_EQ(question.view.open, c.asks);
    if (c.asks) Answer(true);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent.empty() ? std::string() : sent.back(), c.sent);
    EXPECT_EQ(LastChat(), c.refusal);
    // The question lives in the fixture and not in s, so it is emptied by hand; left open, it
    // would count for the next case.
    question = {};
  }
}

// An item moved between the question and yes: nothing is sent.
TEST_F(GrowthPetWindow, MovedBeforeYesSendsNothing) {
  Put(7, kEgg);
  ASSERT_TRUE(r6app::PetOfficialTake(s, Context(), in, 7));
  s.nameText = U"Lobo";
  Draw();
  Press(s.buttons.nameOk);
  ASSERT_TRUE(question.view.open);
  // The same egg now lies in cell 8, but the question was asked about cell 7. The check is made
  // again at "yes", because sending the old cell could use up whatever has come to lie there.
  snapshot.inventory[8] = snapshot.inventory[7];
  snapshot.inventory.erase(7);
  Sent();
  Answer(true);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastChat(), U"El objeto se ha movido: no se ha enviado nada.");
}

// Opening a sub-window: the evolve gates by stage, level, EXP and age.
TEST_F(GrowthPetWindow, EvolveGates) {
  // The EXP needed at level 80 is read from the pet itself, so the cases follow the table instead
  // of repeating its numbers.
  const r6app::PetData full = r6app::ReadPet(PutPet(1, 80, 0, 0, 0), kNow);
  const uint32_t exp80 = uint32_t(full.expNeeded), item80 = uint32_t(full.itemExpNeeded);
  const std::u32string grow =
      U"Si quieres entrenar a tu mascota para que pase a la siguiente etapa de desarrollo, ";
  struct Case {
    int32_t stage, level;
    uint32_t exp, itemExp;
    int64_t age;
    std::u32string refusal;
  };
  // Stage 0 asks for level 40, stage 1 for level 80 and stage 2 for level 81. Stage 1 also needs
  // both EXP bars full, so one item EXP too few is refused. Stage 2 needs 30 days instead and
  // passes with no EXP at all. The level is checked before the EXP: the pet at level 39 with
  // neither gets the message about the level.
  const Case cases[] = {
      {1, 80, exp80, item80, 0, U""},
      {1, 79, exp80, item80, 0, grow + U"tiene que haber alcanzado el nivel 80."},
      {0, 39, 0, 0, 0, grow + U"tiene que haber alcanzado el nivel 40."},
      {1, 80, exp80, item80 - 1, 0, grow + U"tiene que tener un 100% de experiencia."},
      {2, 81, 4000000000u, 4000000000u, 29, grow + U"tiene que tener al menos 30 días."},
      {2, 81, 0, 0, 30, U""},
      {2, 80, 0, 0, 30, grow + U"tiene que haber alcanzado el nivel 81."},
      {3, 120, 0, 0, 90, U"Tu mascota ya está en la última etapa de desarrollo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << "/" << c.level << "/" << c.age);
    s = {};
    s.systemMode = 2;
    chatLog = {};
    PutPet(c.stage, c.level, c.exp, c.itemExp, c.age);
    r6app::PetOfficialFeed(s, Context(), in, 1, 100);
    EXPECT_EQ(LastChat(), c.refusal);
    EXPECT_EQ(s.subWindow, c.refusal.empty() ? 1 : -1);
  }
  r6app::PetOfficialFeed(s, Context(), in, 1, 100);
  EXPECT_EQ(s.subWindow, -1) << "its own button again closes it";
  snapshot.inventory.clear();
  // Plain feeding has none of the evolve gates but still needs the summoned pet, whose cell is
  // empty after the bag was cleared.
  r6app::PetOfficialFeed(s, Context(), in, 0, 100);
  EXPECT_EQ(LastChat(), U"Primero debes invocar a tu mascota.");
}

// Skill cells: books, the reset and forget items, training.
TEST_F(GrowthPetWindow, SkillCells) {
  Put(1, kBook);
  Put(2, r6app::kPetResetSkills);
  Put(3, r6app::kPetForgetSkill);
  Put(4, kBread);
  struct Case {
    const char* what;
    int32_t stage;
    int32_t held;  // −1 none
    int32_t cell;
    std::u32string text;  // the question, else the refusal
    std::string sent;
  };
  // Cell 0 holds skill 10 at level 19, cell 1 is free and cell 2 is locked. A book needs a pet of
  // stage 3 and a free cell. The reset item works on any cell and asks for "all", while forgetting
  // needs a learned skill in the pressed cell. With nothing held, a press on a learned skill
  // offers to train it.
  const Case cases[] = {
      {"book at stage 2", 2, 1, 1, U"Tu mascota no tiene el nivel suficiente. Solamente las mascotas heroicas pueden aprender habilidades.", ""},
      {"book on a free cell", 3, 1, 1, U"¿Quieres comenzar el entrenamiento heroico de \"Resistencia (Guerrero)\"?", "/petg_learn 1 1"},
      {"book on a learned cell", 3, 1, 0, U"Arrastra el libro a una casilla de habilidad libre.", ""},
      {"book on a locked cell", 3, 1, 2, U"Arrastra el libro a una casilla de habilidad libre.", ""},
      {"reset", 3, 2, 1, U"La restauración de la(s) habilidad(es) de tu mascota es irreversible. ¿Deseas continuar?", "/petg_forget all"},
      {"forget a free cell", 3, 3, 1, U"La mascota no tiene habilidades que restablecer.", ""},
      {"forget a skill", 3, 3, 0, U"¿Quieres olvidar la habilidad \"Recuperación\"? La restauración es irreversible.", "/petg_forget 0"},
      {"another item", 3, 4, 0, U"Ese objeto no se puede usar en una casilla de habilidad.", ""},
      {"train at 19", 3, -1, 0, U"¿Siguiente fase del entrenamiento heroico? Coste: 2.000.000 Quol", "/petg_train 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s = {};
    s.systemMode = 2;
    s.mainOpen = true;
    chatLog = {};
    question = {};
    r6net::InventoryItem& p = PutPet(c.stage, 100, 0, 0, 40, 2);
    p.attrType = {0, 0, 0, 10, 0, 0};
    p.attrValue = {0, 0, 0, 19, 0, 0};
    Draw();
    // Set after Draw, since the boxes must exist before the press; the value is the held item's
    // bag cell, not its number.
    carried = c.held;
    Sent();
    Press(s.buttons.skills[size_t(c.cell)]);
    EXPECT_EQ(carried, -1) << "the held item is let go";
    // A case ends either in a question, whose text is compared and then answered with yes, or in a
    // refusal in the chat. In both, the lines sent are compared, so a refusal that still sends
    // something is caught.
    if (question.view.open) {
      EXPECT_EQ(question.view.text, c.text);
      Answer(true);
    } else {
      EXPECT_EQ(LastChat(), c.text);
    }
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent.empty() ? std::string() : sent.back(), c.sent);
  }
  // Nothing is refilled or drawn by the test between this change and the press, so the refusal at
  // level 20 comes from the item in the bag and not from the last view.
  snapshot.inventory[kPetCell].attrValue[3] = 20;
  Press(s.buttons.skills[0]);
  EXPECT_EQ(LastChat(), U"Esta habilidad ya está en el nivel máximo.");
}

// Revive: a pet aged 15 days needs two materials.
TEST_F(GrowthPetWindow, ReviveRequest) {
  PutDead(3, 15);
  Put(20, r6app::kPetRevive);
  s.mainOpen = true;
  s.page = 2;
  // With the revive page open a taken item finds its own cell: the dead pet goes to the pet's
  // place and the materials to the free cells after it.
  ASSERT_TRUE(r6app::PetOfficialTake(s, Context(), in, 3));
  ASSERT_TRUE(r6app::PetOfficialTake(s, Context(), in, 20));
  Draw();
  Sent();
  // Fifteen days need two materials and only one is in, so the press has to stop before sending.
  Press(s.buttons.revive);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastChat(), U"No tienes suficientes materiales.");
  Put(21, r6app::kPetRevive);
  ASSERT_TRUE(r6app::PetOfficialTake(s, Context(), in, 21));
  Press(s.buttons.revive);
  // The pet's cell comes first, then the cells of the materials in the order they were put in.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/petg_revive 3 20 21"}));
  Press(s.buttons.reviveCancel);
  EXPECT_EQ(s.reviveCell, -1);
  EXPECT_EQ(s.reviveCells[0], -1);
}

// The text of a name as UTF-8 hexadecimal, against Python's bytes.hex().
TEST(GrowthPetHex, AgainstPython) {
  // These cover letters of one, two, three and four bytes in UTF-8, and the empty name, whose
  // answer is an empty line.
  const std::vector<std::u32string> names = {U"", U"abc", U"abcd", U"ñandú", U"€", U"😃x"};
  std::string input;
  for (const std::u32string& n : names) input += "tohex " + r6m::EncodeUtf8(n) + "\n";
  const r6test::ProcessResult oracle = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/growth_pet_oracle.py", {}, input);
  ASSERT_EQ(oracle.exitCode, 0);
  std::istringstream lines(oracle.out);
  for (const std::u32string& n : names) {
    std::string hex;
    ASSERT_TRUE(std::getline(lines, hex));
    // The oracle answers in hexadecimal of its answer, itself hexadecimal.
    std::string answer;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
      answer += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    EXPECT_EQ(r6app::ToHex(n), answer) << r6m::EncodeUtf8(n);
  }
  EXPECT_EQ(r6app::ToHex(U"abc"), "616263");
}

// What is drawn and boxed: the mini panel alone at its corner, tall items
// squeezed in the main window but reaching down in the grid, the forced
// sub-window button, a long message cut at three lines.
TEST_F(GrowthPetWindow, DrawnBoxes) {
  PutPet(0, 1, 0, 0, 1);
  Draw();
  const r6app::PetOfficialButtons& b = s.buttons;
  EXPECT_TRUE(r6test::BoxNear(b.miniPanel, r6m::Box{10, 720 - 150, 128, 44}));
  // A width of 0 means the box was not drawn this frame. The main window, sub-window and name
  // window are closed, so only the mini panel may leave boxes to press.
  EXPECT_EQ(b.panel.w, 0);
  EXPECT_EQ(b.subPanel.w, 0);
  EXPECT_EQ(b.namePanel.w, 0);
  EXPECT_EQ(r6app::PetOfficialAreas(s).size(), 5u) << "the mini panel's boxes";

  snapshot.inventory[kPetCell].vnum = kPet;
  tables.itemTable.items[kPet].icon = "icon/tall";
  tables.itemTable.items[kPet].size = 2;
  Put(1, kTall);
  s.mainOpen = true;
  s.subWindow = 0;
  // Puts the item in without the checks of PetOfficialPut; its number on the next line is needed,
  // or the refill would drop the cell.
  s.subCells[1] = 1;
  s.subNumbers[1] = kTall;
  s.message = std::u32string(400, U'x');
  s.messageWindow = 1;
  s.messageTime = 100;
  EndFrame();  // the frame of the mini panel alone
  Draw();
  const std::vector<r6test::Quad> all = r6test::QuadsOf(EndFrame(), hud, shaders);
  const std::vector<r6test::Quad> quads = r6test::QuadsWith(all, "icon/tall");
  // The same picture is expected in the mini panel, on the pet's place of page 0 and in the grid,
  // in this order of drawing. The test stops here if one is absent, because the next lines use the
  // indices 1 and 2.
  ASSERT_GE(quads.size(), 3u);
  // Mini panel and page 0: 16 wide and 32 high, centred in the cell.
  EXPECT_TRUE(r6test::BoxNear(quads[1].box, r6m::Box{b.petSlot.x + 8, b.petSlot.y, 16, 32}));
  // In the grid the item keeps its full 32 by 64 and runs into the cell below. On the page above,
  // the same shape is shrunk to 16 by 32 to stay in one cell, which puts it (32 − 16) / 2 = 8 to
  // the right.
  EXPECT_TRUE(r6test::BoxNear(quads[2].box, r6m::Box{b.subSlots[1].x, b.subSlots[1].y, 32, 64}));
  EXPECT_TRUE(r6test::BoxNear(b.panel, r6m::Box{1280 - 667, 720 - 602, 352, 456}));
  EXPECT_GT(b.subButtons[0].w, 0);
  EXPECT_GT(b.subSlots[8].w, 0);
  EXPECT_GT(b.tabs[2].w, 0);
  EXPECT_EQ(b.attrSlots[0].w, 0) << "page 1 is not drawn";
}

// The hover tooltip: the item covering a grid cell, skill cells' lines,
// the EXP left never below 0, and none on a touch screen.
TEST_F(GrowthPetWindow, HoverTooltip) {
  r6net::InventoryItem& p = PutPet(3, 1, 500, 0, 1, 3);
  p.attrType = {0, 0, 0, 10, 6, 0};
  p.attrValue = {0, 0, 0, 20, 4, 0};
  Put(1, kTaller);
  s.mainOpen = true;
  s.subWindow = 0;
  s.subCells[0] = 1;
  s.subNumbers[0] = kTaller;
  Draw();
  r6m::Box pointer;
  in.desktopPointer = true;
  // Stands for a pointer resting on one box: only the box with the same corner and width counts as
  // hovered, so each call tests one target.
  in.pointerOver = [&pointer](const r6m::Box& box) {
    return box.x == pointer.x && box.y == pointer.y && box.w == pointer.w;
  };
  in.itemTooltip = [](const r6net::InventoryItem& item, r6m::TooltipLines& lines, float& width) {
    r6m::TooltipLine line;
    line.text = U"item " + r6m::DecimalText(item.vnum);
    lines.push_back(line);
    width = 250;
  };
  // Moves the pointer, runs the hover and gives back the lines' texts. When a box was found it
  // must be the hovered one; a width of 0 means no tooltip, and the texts are then expected to be
  // empty.
  const auto texts = [&](const r6m::Box& over) {
    pointer = over;
    const r6m::Box found = r6app::PetOfficialHover(s, Context(), in);
    std::vector<std::u32string> out;
    for (const r6m::TooltipLine& l : s.tooltip) out.push_back(l.text);
    if (found.w > 0) {
      EXPECT_TRUE(r6test::BoxNear(found, over));
    }
    return out;
  };
  const r6app::PetOfficialButtons& b = s.buttons;
  // The item three cells high sits in cell 0 and covers 3 and 6 too, so cell 6 shows its tooltip,
  // while cell 7 in the next column shows none.
  EXPECT_EQ(texts(b.subSlots[6]), std::vector<std::u32string>{U"item 30003"});
  EXPECT_EQ(s.tooltipWidth, 250);
  EXPECT_EQ(texts(b.subSlots[7]), std::vector<std::u32string>{});
  EXPECT_EQ(texts(b.skills[0]),
            (std::vector<std::u32string>{U"Recuperación", U"Restaura HP si caen por debajo de 20%",
                                         U"Nivel: 20", U"Tiempo de carga: 480 s"}));
  // Below level 20 the next level and the price of training are added; the skill at level 20 above
  // has neither line.
  EXPECT_EQ(texts(b.skills[1]),
            (std::vector<std::u32string>{U"Bersérker", U"Aumenta el valor de ataque (pasiva)",
                                         U"Nivel: 4", U"Próximo nivel: 5 (máx. 20)",
                                         U"Clic: entrenamiento heroico (2.000.000 Quol)"}));
  EXPECT_EQ(texts(b.skills[2]),
            (std::vector<std::u32string>{U"Casilla de habilidad libre.",
                                         U"Arrastra aquí un libro de habilidad de mascota."}));
  EXPECT_EQ(texts(b.miniSkills[2]), std::vector<std::u32string>{U"Casilla de habilidad libre."});
  // At level 1 the need is 135 and the pet has 500, so the EXP left is held at 0 instead of −365.
  // For item EXP it is 15 − 0 = 15.
  EXPECT_EQ(texts(b.expGauge),
            (std::vector<std::u32string>{U"EXP actual: 500", U"EXP restante: 0",
                                         U"EXP de objeto actual: 0",
                                         U"EXP de objeto restante: 15"}));
  // The third line starts the item EXP, which is set apart from the two lines of the pet's own
  // EXP.
  EXPECT_EQ(s.tooltip[2].gapAbove, 5);
  in.desktopPointer = false;
  EXPECT_TRUE(texts(b.expGauge).empty()) << "no tooltip on a touch screen";
}

}  // namespace growth_pet_window_test
