// The refine window: the chance with and without a tuning support, the
// offer's rebuild, the warnings on acceptance and declining.
#include "features/items/refine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "net/client/network_client.h"
#include "tests/app/hud/window_rig.h"
#include "world/name_tags.h"

namespace {

using C = r6m::ClientCommand;

// Each test drives the window the same way: Offer writes an offer into the snapshot and runs
// UpdateRefine, the test draws, accepts or presses, and Refines reads back what was queued for the
// server.
class Refine : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    network.published.inGame = true;
    for (const char* name : {"public/close_button_01", "public/middle_button_01"}) {
      HudTest::hud.classicSprites[name] = r6m::Hud::Sprite{"sheet.png", 0, 0, 1, 1, 60, 18};
    }
    Support(39022, 0);
    Support(70001, 2);
    Support(70004, 4);
    Support(70009, 3);
    // Carries the value 3 just as 70009 does, but under another subtype. The case that keeps its
    // 30 shows that the value alone gives no bonus.
    tables.itemTable.items[70010].subtype = "USE_CHANGE_ATTRIBUTE";
    tables.itemTable.items[70010].values[0] = 3;
    names.itemNames[11003] = U"Espada+3";
    names.itemNames[11012] = U"Espada+12";
    // A grade cut to 32 bits would read as 3 and give 55 instead of the expected 20.
    names.itemNames[11099] = U"Espada+4294967299";  // 2^32 + 3
    names.itemNames[11007] = U"Espada";
    tables.gameStrings.table["REFINE_COST"] = "Coste: %d";
    tables.gameStrings.table["REFINE_SUCCESS_PROBALITY"] = "Probabilidad: %d%%";
    // Each key serves as its own text, so an expected question spells out which strings were
    // joined and in what order.
    for (const char* key : {"REFINE_DESTROY_WARNING_WITH_BONUS_PERCENT_1",
                            "REFINE_DESTROY_WARNING_WITH_BONUS_PERCENT_2",
                            "REFINE_DOWN_GRADE_WARNING", "REFINE_WARNING2",
                            "REFINE_DESTROY_WARNING"}) {
      tables.gameStrings.table[key] = key;
    }
  }
  void Support(uint32_t vnum, int32_t kind) {
    tables.itemTable.items[vnum].subtype = "USE_TUNING";
    tables.itemTable.items[vnum].values[0] = kind;
  }
  r6m::WindowContext Net() {
    r6m::WindowContext c = Context();
    c.network = &network;
    return c;
  }
  // The offer's cell is fixed at 4, so a support counts only when its own cell is 4; the case with
  // cell 5 keeps its 30.
  int32_t Chance(int32_t type, int32_t offered, uint32_t current) {
    return r6app::RefineOfferChance(refine.support, Net(), type, 4, offered, current,
                                    names.ItemName(current));
  }
  // The counter is raised on each call because UpdateRefine tells a new offer by it, even when the
  // other fields repeat. Materials are left as they are, so a test must set them before calling.
  void Offer(int32_t type, uint32_t chance) {
    auto& offer = snapshot.refineOffer;
    ++offer.sequence;
    offer.cell = 4;
    offer.type = type;
    offer.resultVnum = 11004;
    offer.cost = 5000;
    offer.probability = chance;
    r6app::UpdateRefine(refine, Net(), names, {});
  }
  // Gives (b, c) of each queued refine command: cell and type when accepted, 255 and 255 when
  // declined. It empties the whole queue, other kinds included, so each call reports only what
  // came since the last one.
  std::vector<std::pair<int, int>> Refines() {
    std::vector<std::pair<int, int>> out;
    std::lock_guard<std::mutex> lock(network.mutex);
    for (const auto& c : network.commands) {
      if (c.kind == C::kRefine) out.push_back({int(c.b), int(c.c)});
    }
    network.commands.clear();
    return out;
  }

  r6app::RefineWindow refine;
  r6m::HudState state;
  r6m::NetworkClient network;
  r6m::NameTags names;
};

// With no support, type 4 adds 10 and stops at 100: 60 becomes 70, 95 becomes 100. Support 70001
// depends on the grade instead: 30 rises to 55 on +3 but drops to 20 on +12.
TEST_F(Refine, TheChanceBySupport) {
  struct Case {
    uint32_t support;
    int32_t supportCell, type, offered;
    uint32_t current;
    int32_t chance;
  } cases[] = {
      {0, -1, 4, 95, 11003, 100},     {0, -1, 4, 60, 11003, 70},
      {0, -1, 0, 60, 11003, 60},      {0, -1, 7, 60, 11003, 60},
      {70001, 4, 2, 30, 11003, 55},   // kind 2 on +3
      {70001, 4, 2, 30, 11012, 20},   // +12: grade 8
      {70001, 4, 2, 30, 11099, 20},   // a grade past 32 bits stays the top
      {70001, 4, 2, 30, 11007, 25},   // no "+": the number's last digit
      {39022, 4, 6, 30, 11003, 40},   {70004, 4, 3, 85, 11003, 100},
      {70009, 4, 5, 10, 11003, 100},  {70001, 5, 2, 30, 11003, 30},  // another cell
      {70010, 4, 2, 30, 11003, 30},   // not a tuning item
  };
  for (const Case& k : cases) {
    refine.support.item = k.support;
    refine.support.cell = k.supportCell;
    EXPECT_EQ(Chance(k.type, k.offered, k.current), k.chance)
        << k.support << " type " << k.type << " on " << k.current;
  }
}

// Sure offers and type 5 go at once; the others warn by their type first.
TEST_F(Refine, AcceptingWarnsByType) {
  struct Case {
    int32_t type;
    uint32_t chance;
    // Empty means the command goes out without asking. The 95 of type 4 belongs here because that
    // type's bonus makes it 100.
    std::u32string question;
  } cases[] = {
      {4, 95, U""},
      {5, 40, U""},
      {3, 40, U"REFINE_DESTROY_WARNING_WITH_BONUS_PERCENT_1 REFINE_DESTROY_WARNING_WITH_BONUS_PERCENT_2"},
      {2, 40, U"REFINE_DOWN_GRADE_WARNING REFINE_WARNING2"},
      {1, 40, U"REFINE_DESTROY_WARNING REFINE_WARNING2"},
  };
  for (const Case& k : cases) {
    // Clears the previous case's text, which would otherwise fail a case that expects no question.
    state.question = {};
    Offer(k.type, k.chance);
    ASSERT_TRUE(refine.view.open);
    r6app::AcceptRefine(refine, Net(), state.question);
    EXPECT_EQ(state.question.view.text, k.question) << k.type;
    if (!k.question.empty()) {
      EXPECT_TRUE(Refines().empty());
      EXPECT_TRUE(refine.view.open);
      // Copied before the call, so the callable stays alive even if answering resets the question
      // that holds it.
      const auto yes = state.question.onYes;
      yes();
    }
    EXPECT_EQ(Refines(), (std::vector<std::pair<int, int>>{{4, k.type}})) << k.type;
    EXPECT_FALSE(refine.view.open);
  }
}

TEST_F(Refine, OffersRebuildAndCancelDeclines) {
  snapshot.refineOffer.materials = {{11007, 3}, {11012, 12}};
  Offer(0, 50);
  // A reference, so the later checks of v.open see the window's current state.
  const r6app::RefineView& v = refine.view;
  ASSERT_TRUE(v.open);
  ASSERT_EQ(v.materials.size(), 2u);
  EXPECT_EQ(v.materials[0].text, U"Espada x 03");
  EXPECT_EQ(v.materials[1].text, U"Espada+12 x 12");
  EXPECT_EQ(v.costText, U"Coste: 5000");
  EXPECT_EQ(v.chanceText, U"Probabilidad: 50%");
  r6app::DrawRefine(refine, Net(), true);
  ASSERT_GT(refine.buttons.panel.w, 0);
  // Pointers rather than copies: the boxes are read after each redraw has laid them out.
  for (const r6m::Box* box : {&refine.buttons.titleClose, &refine.buttons.cancel}) {
    // The press in the previous round closed the window, so each button needs a fresh offer.
    Offer(0, 50);
    r6app::DrawRefine(refine, Net(), true);
    ASSERT_GT(box->w, 0);
    EXPECT_TRUE(r6app::PressRefine(refine, Net(), state.question, state.desktopKeys, *box));
    EXPECT_EQ(Refines(), (std::vector<std::pair<int, int>>{{255, 255}}));
    EXPECT_FALSE(v.open);
  }
  // The counter going back (a reset world) leaves it closed; a result of 0 closes it.
  Offer(0, 50);
  snapshot.refineOffer.sequence = 0;
  r6app::UpdateRefine(refine, Net(), names, {});
  EXPECT_FALSE(v.open);
  snapshot.refineOffer.resultVnum = 0;
  // Goes from 0 to 1, so the offer counts as new and only its result of 0 keeps the window shut.
  ++snapshot.refineOffer.sequence;
  r6app::UpdateRefine(refine, Net(), names, {});
  EXPECT_FALSE(v.open);
}

// Material rows of heights 1, 2 and 1 take 36, 68 and 36 units.
TEST_F(Refine, MaterialRowsByHeight) {
  tables.itemTable.items[11007].size = 1;
  tables.itemTable.items[11012].size = 2;
  Offer(0, 50);
  r6app::DrawRefine(refine, Net(), true);
  // The height without materials; subtracting it leaves just the rows, 140 units times the scale.
  const float none = refine.buttons.panel.h;
  snapshot.refineOffer.materials = {{11007, 1}, {11012, 1}, {11007, 1}};
  // The changed materials reach the window only through another offer with a higher counter.
  Offer(0, 50);
  r6app::DrawRefine(refine, Net(), true);
  EXPECT_FLOAT_EQ(refine.buttons.panel.h - none, (36 + 68 + 36) * HudTest::hud.uiScale);
}

}  // namespace
