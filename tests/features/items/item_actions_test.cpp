// The selected item's actions: the labels each case offers, and the amount
// dialog that takes part of a stack.
#include "features/items/item_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "tests/app/hud/window_rig.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"

namespace {

using r6app::ItemAction;

// Each row gives ItemActionLabels one case and compares the full list of labels, so a new action
// fails the rows that offer it until they name it. The case alone decides the labels; no window is
// drawn.
TEST(ItemActions, TheLabelsOfEachCase) {
  using r6app::ItemActionCase;
  ItemActionCase base;
  base.tooltipDrawn = true;
  base.holdsItem = true;
  base.bagCell = true;
  struct Case {
    std::string name;
    ItemActionCase c;
    std::vector<std::u32string> labels;
  };
  // The copy keeps one row's change out of the next; base itself is the first row.
  const auto with = [&](auto change) {
    ItemActionCase c = base;
    change(c);
    return c;
  };
  // A trade puts Ofrecer in place of Usar and removes Separar, Al chat and Destruir; a shop adds
  // Vender and removes Destruir. Separar needs a stack and a bag cell: the worn cell with a count
  // of 4 goes without it.
  const std::vector<Case> cases = {
      {"bag item", base, {U"Usar", U"Tirar", U"Al chat", U"Destruir"}},
      {"bag stack", with([](ItemActionCase& c) { c.count = 5; }),
       {U"Usar", U"Tirar", U"Separar", U"Al chat", U"Destruir"}},
      {"worn cell in a trade",
       with([](ItemActionCase& c) { c.bagCell = false; c.exchangeOpen = true; }),
       {U"Ofrecer"}},
      {"bag cell in a trade", with([](ItemActionCase& c) { c.exchangeOpen = true; c.count = 3; }),
       {U"Ofrecer", U"Tirar"}},
      {"bag cell in a trade at a shop",
       with([](ItemActionCase& c) { c.exchangeOpen = true; c.shopOpen = true; }),
       {U"Ofrecer", U"Tirar", U"Vender"}},
      {"at a shop", with([](ItemActionCase& c) { c.shopOpen = true; }),
       {U"Usar", U"Tirar", U"Vender", U"Al chat"}},
      {"at the own shop", with([](ItemActionCase& c) { c.shopOpen = true; c.ownShop = true; }), {}},
      {"second set",
       with([](ItemActionCase& c) { c.secondSetAvailable = c.secondSetHolds = true; }),
       {U"Usar", U"Tirar", U"Al chat", U"A equipo II", U"Destruir"}},
      {"second set refuses", with([](ItemActionCase& c) { c.secondSetAvailable = true; }),
       {U"Usar", U"Tirar", U"Al chat", U"Destruir"}},
      {"aura", with([](ItemActionCase& c) { c.auraLabel = U"Absorber"; }),
       {U"Usar", U"Tirar", U"Al chat", U"Absorber", U"Destruir"}},
      {"worn cell", with([](ItemActionCase& c) { c.bagCell = false; c.count = 4; }),
       {U"Usar", U"Al chat"}},
      {"no tooltip", with([](ItemActionCase& c) { c.tooltipDrawn = false; }), {}},
      {"empty cell", with([](ItemActionCase& c) { c.holdsItem = false; }), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::u32string> labels;
    std::vector<ItemAction> actions;
    for (const auto& [action, label] : r6app::ItemActionLabels(c.c)) {
      actions.push_back(action);
      labels.push_back(label);
    }
    EXPECT_EQ(labels, c.labels);
    // Each label stands under its own action, in the actions' order.
    EXPECT_TRUE(std::is_sorted(actions.begin(), actions.end()));
  }
  // The space kept for the buttons grows by rows of three: none for 0 actions, the same 32.3 for 1
  // and 3, 64.6 for 4.
  EXPECT_EQ(r6app::ActionReserve(0), 0.0f);
  EXPECT_EQ(r6app::ActionReserve(1), 32.3f);
  EXPECT_EQ(r6app::ActionReserve(3), 32.3f);
  EXPECT_EQ(r6app::ActionReserve(4), 64.6f);
}

// Adds the item windows' and the HUD's state to the rig. The loops in the tests clear what an
// earlier case left in them.
class ItemActionsRig : public r6test::WindowRig {
 protected:
  r6app::ItemsState items;
  r6m::HudState hudState;
};

// On a touch screen the picked item's card stands left of the open shop's
// panel, else of the inventory's; the own shop offers no action at all.
TEST_F(ItemActionsRig, ThePickedCardStandsBesideTheOpenShop) {
  Create(720);
  tables.inventoryLayout.bagCells = 90;
  snapshot.inventory[4].vnum = 27001;
  snapshot.inventory[4].count = 1;
  // The left edges are 400 apart, so a card set against the wrong panel fails: its right edge must
  // lie above 988 and at most at 1000 without a shop, above 588 and at most at 600 with one.
  const r6m::Box inventoryPanel{1000, 100, 250, 500}, shopPanel{600, 200, 300, 300};
  struct Case {
    const char* what;
    bool shopOpen, ownShop;
    float panelX;
    bool buttons;
  } cases[] = {
      {"no shop", false, false, inventoryPanel.x, true},
      {"a shop", true, false, shopPanel.x, true},
      {"the own shop", true, true, shopPanel.x, false},
  };
  for (const Case& k : cases) {
    // A fresh state drops the card and button boxes of the case before, which could otherwise pass
    // for this one's.
    items = {};
    items.inventory.view.open = true;
    items.inventory.view.selected = 4;
    items.inventory.view.tooltip.resize(1);
    items.inventory.view.tooltip[0].text = U"Poción";
    items.inventory.view.tooltipWidth = 190;
    items.inventory.buttons.panel = inventoryPanel;
    r6app::ItemActionInputs in;
    in.shopOpen = k.shopOpen;
    in.ownShop = k.ownShop;
    in.shopPanel = k.shopOpen ? shopPanel : r6m::Box{};
    r6app::DrawInventoryTooltip(items.inventory, Context(), in);
    const r6m::Box& card = items.inventory.tooltip;
    ASSERT_GT(card.w, 0) << k.what;
    // Its right edge a small gap left of the panel.
    EXPECT_LE(card.x + card.w, k.panelX) << k.what;
    EXPECT_GT(card.x + card.w, k.panelX - 12) << k.what;
    // An action that is not offered has a box of zero width. Boxes are indexed by action, not by
    // place in the list: without a shop Al chat is the third label, yet box 2 must be empty.
    EXPECT_EQ(items.inventory.actions[0].w > 0, k.buttons) << k.what << ": use";
    EXPECT_EQ(items.inventory.actions[2].w > 0, k.buttons && k.shopOpen) << k.what << ": sell";
  }
}

// The amount dialog takes what the typed number says, within the stack.
TEST_F(ItemActionsRig, TheAmountDialogTakesAtMostTheStack) {
  struct Case {
    const char* text;
    int32_t taken;
  };
  // Blanks before the number, a plus sign and words after it are accepted; text without a number
  // counts as 0. 4294967297 is 2^32 + 1, which cut to 32 bits would read as 1 instead of the full
  // stack of 10.
  for (const Case& c : {Case{"4", 4}, Case{"10", 10}, Case{"11", 10}, Case{"0", 0},
                        Case{"-3", 0}, Case{"abc", 0}, Case{"", 0}, Case{" 7", 7},
                        Case{"7 kg", 7}, Case{"+2", 2}, Case{"4294967297", 10},
                        Case{"99999999999999999999", 10}, Case{"-4294967297", 0}}) {
    items = {};
    r6app::OpenAmountDialog(items.inventory, hudState, Context(), 12, 10);
    ASSERT_TRUE(hudState.textInput.onDone) << c.text;
    // The copy lets the callback run after DropInput has worked on the state that held it.
    const r6m::InputDone done = hudState.textInput.onDone;
    r6m::DropInput(hudState);
    done(c.text);
    EXPECT_EQ(items.inventory.pickCount, c.taken) << c.text;
    // Cell 12 becomes the selection only when something is taken; an amount of 0 leaves none.
    EXPECT_EQ(items.inventory.view.selected, c.taken ? 12 : -1) << c.text;
  }
  // ReadAmount itself saturates at the int32_t limits: 2147483647 is still exact, and one more
  // stays there.
  EXPECT_EQ(r6app::ReadAmount("2147483647"), INT32_MAX);
  EXPECT_EQ(r6app::ReadAmount("2147483648"), INT32_MAX);
  EXPECT_EQ(r6app::ReadAmount("-2147483648"), INT32_MIN);
  EXPECT_EQ(r6app::ReadAmount("-99999999999"), INT32_MIN);
}

// The closing piece starts with "?", where a lookup of the whole question
// cannot split it off: both pieces are translated before joining.
TEST_F(ItemActionsRig, TheDestroyQuestionIsTranslatedWhole) {
  // The language holds beyond this test, so a destructor puts it back, which also runs when an
  // ASSERT leaves the test early.
  struct Spanish {
    ~Spanish() { r6m::SetAppLanguage("es"); }
  } restore;
  const struct {
    const char* code;
    std::u32string start, end;
  } cases[] = {
      {"en", U"Destroy ", U" x5? It cannot be recovered."},
      {"ro", U"Distrugi ", U" x5? Nu mai poate fi recuperat."},
      {"es", U"¿Destruir ", U" x5? No se puede recuperar."},
  };
  Create(720);
  snapshot.inventory[4].vnum = 27001;
  snapshot.inventory[4].count = 5;
  const r6m::NameTags names;
  for (const auto& k : cases) {
    r6m::SetAppLanguage(k.code);
    hudState.question = {};
    r6app::AskDestroy(hudState.question, Context(), names, 4);
    ASSERT_TRUE(hudState.question.view.open) << k.code;
    // The finished question goes through AppText once more, the whole lookup it has to survive.
    // Its start and end are checked in each language; the item's name between them is left open.
    const std::u32string shown = r6m::AppText(hudState.question.view.text);
    EXPECT_EQ(shown.rfind(k.start, 0), 0u) << k.code;
    EXPECT_TRUE(shown.ends_with(k.end)) << k.code;
  }
}

}  // namespace
