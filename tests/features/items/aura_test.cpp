// An item dropped on an aura: which drops are aura actions, what each sends
// at once or after its question, and which are left to the inventory.
#include "features/items/aura.h"
#include "features/items/item_actions.h"
#include "features/items/item_windows.h"
#include "features/items/items_state.h"
#include "features/items/sash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "tests/app/hud/window_rig.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/text_codec.h"
#include "world/name_tags.h"

namespace {

// Checks what an aura does in the bag: items dropped on it, its action button, its grade by level
// and the lines and sounds for the server's answers. AuraDrop fills the item and text tables, and
// the tests put items into the snapshot's cells, call the feature functions with Context() and
// compare the commands from Sent(), the question and the chat. Sent() hands over what was sent
// since its last call, so a command left unread would show up in the next comparison. A question
// sends nothing until its onYes runs, which is why commands are read once before and once after
// it.
constexpr int32_t kAura = 3, kDropped = 12;

class AuraDrop : public r6test::WindowRig {
 protected:
  // Two aura numbers are needed because an aura dropped on another aura is a case of its own. The
  // bag ends at cell 90, so cell 95 in these tests lies outside it. The Spanish texts stand in the
  // table under the keys the feature looks up, so a test can tell from the wording which key was
  // used.
  void SetUp() override {
    WindowRig::SetUp();
    tables.inventoryLayout.bagCells = 90;
    Info(10, "ITEM_COSTUME", "COSTUME_AURA");
    Info(11, "ITEM_COSTUME", "COSTUME_AURA");
    Info(20, "ITEM_ARMOR", "ARMOR_SHIELD");
    Info(21, "ITEM_ARMOR", "ARMOR_EAR");
    Info(22, "ITEM_ARMOR", "ARMOR_HEAD");
    Info(30, "ITEM_COSTUME", "COSTUME_BODY");
    auto& t = tables.gameStrings.table;
    t["AURA_NOTICE_DEL_ABSORDITEM"] = "Absorber?";
    t["AURA_IMPOSSIBLE_ABSORBITEM"] = "Ya absorbe algo.";
    t["AURA_CLEAR_QUESTION_WHEN_USE"] = "Borrar?";
    t["CHANGE_LOOK_CHANGE_AURA_ITEM_QUESTION"] = "Cambiar aspecto?";
    t["CHANGE_LOOK_COST"] = "Coste: %s";
    t["MONETARY_UNIT0"] = "Yang";
  }
  void Info(uint32_t vnum, const char* type, const char* subtype) {
    tables.itemTable.items[vnum].type = type;
    tables.itemTable.items[vnum].subtype = subtype;
  }
  // Writes the number and the count and leaves the sockets as they were, so a loop that reuses a
  // cell must set the socket it depends on again for each case.
  void Put(int32_t cell, uint32_t vnum, uint32_t count = 1) {
    snapshot.inventory[cell].vnum = vnum;
    snapshot.inventory[cell].count = count;
  }

  // Hides the drawing hud inherited from the rig, which therefore has to be written
  // r6test::HudTest::hud where a test measures text.
  r6m::HudState hud;
};

TEST_F(AuraDrop, ActionsByTheDroppedItem) {
  // taken is the return value: true means the drop was dealt with here, even when it was refused
  // with a notice, and false leaves it to the inventory. The shield on an aura whose socket 0
  // holds 4 is such a refusal: taken, no question, one chat line. Growth items run from 49990 to
  // 49993 and send the whole stack's count at once, so seven of 49990 give "/aura growth 3 7
  // 49990", while 49994 is already no aura action.
  struct Case {
    const char* what;
    uint32_t dropped, count;
    int32_t absorbed;  // the aura's socket 0
    bool taken;
    std::vector<std::string> atOnce;
    std::u32string question, notice;
    std::vector<std::string> onYes;
  } cases[] = {
      {"a shield", 20, 1, 0, true, {}, U"Absorber?", U"", {"/aura absorb 3 12"}},
      {"an earring", 21, 1, 0, true, {}, U"Absorber?", U"", {"/aura absorb 3 12"}},
      {"a shield on a full aura", 20, 1, 4, true, {}, U"", U"Ya absorbe algo.", {}},
      {"growth items", 49990, 7, 0, true, {"/aura growth 3 7 49990"}, U"", U"", {}},
      {"the last growth item", 49993, 1, 0, true, {"/aura growth 3 1 49993"}, U"", U"", {}},
      {"the erase item", 49980, 1, 0, true, {}, U"Borrar?", U"", {"/aura erase 3"}},
      {"a boost", 49984, 1, 0, true, {"/aura boost 3 12"}, U"", U"", {}},
      {"another aura", 11, 1, 0, true, {}, U"Cambiar aspecto? (Coste: 1.000.000)", U"",
       {"/aura style 3 12"}},
      {"a helmet", 22, 1, 0, false, {}, U"", U"", {}},
      {"a costume", 30, 1, 0, false, {}, U"", U"", {}},
      {"an unknown item", 49994, 1, 0, false, {}, U"", U"", {}},
  };
  for (const Case& k : cases) {
    // The question and the chat outlive a case, so both are emptied here; otherwise a case that
    // expects silence would see the text of the one before.
    hud.question = {};
    chatLog.lines.clear();
    Put(kAura, 10);
    snapshot.inventory[kAura].sockets[0] = k.absorbed;
    Put(kDropped, k.dropped, k.count);
    EXPECT_EQ(r6app::DropOnAura(Context(), hud.question, kDropped, kAura), k.taken) << k.what;
    EXPECT_EQ(Sent(), k.atOnce) << k.what;
    EXPECT_EQ(hud.question.view.open, !k.question.empty()) << k.what;
    if (!k.question.empty()) {
      EXPECT_EQ(hud.question.view.text, k.question) << k.what;
      // The cells were fixed when asked: a later move changes nothing.
      Put(kDropped, 0);
      // Stops the test when there is no callback, since the next line calls it.
      ASSERT_TRUE(hud.question.onYes) << k.what;
      hud.question.onYes();
      EXPECT_EQ(Sent(), k.onYes) << k.what;
    }
    // A notice is read from the last chat line, and an empty log counts as no notice, so the same
    // comparison also proves that the other cases say nothing.
    const std::u32string said = chatLog.lines.empty() ? U"" : chatLog.lines.back().second.text;
    EXPECT_EQ(said, k.notice) << k.what;
  }
}

// Only two bag items with an aura as the target count.
TEST_F(AuraDrop, OnlyBagItemsOnAnAura) {
  Put(kAura, 10);
  Put(kDropped, 49990, 2);
  Put(95, 10);  // an aura worn, beyond the bag
  Put(40, 30);  // no aura
  struct Case {
    int32_t from, to;
  } refused[] = {{kDropped, 95}, {95, kAura}, {kDropped, 40}, {kDropped, 41}, {41, kAura},
                 {-1, kAura}};
  // The dropped growth items would be taken on cell 3, so each refusal comes from the cells: 95 is
  // past the 90 bag cells as source or target, 40 holds a costume, 41 is empty and -1 is no cell.
  for (const Case& k : refused) {
    EXPECT_FALSE(r6app::DropOnAura(Context(), hud.question, k.from, k.to)) << k.from << " " << k.to;
  }
  EXPECT_TRUE(Sent().empty());
}

// The money without its unit; a text that is only the unit stays whole.
TEST_F(AuraDrop, MoneyDigits) {
  // Digits are grouped in threes with dots and the "Yang" is gone; 999 is too short for a dot.
  EXPECT_EQ(r6app::MoneyDigits(Context(), 1000000), U"1.000.000");
  EXPECT_EQ(r6app::MoneyDigits(Context(), 999), U"999");
  tables.gameStrings.table["MONETARY_UNIT0"] = "";
  EXPECT_EQ(r6app::MoneyDigits(Context(), 1234), U"1.234");
}

// Socket 1 decides the label and what the action button sends: growth at
// once, evolution after a question naming the resource and the price.
TEST_F(AuraDrop, TheActionButtonByLevel) {
  auto& t = tables.gameStrings.table;
  t["AURA_TITLE_GROWTH"] = "Crecer";
  t["AURA_TITLE_EVOLUTION"] = "Evolucionar";
  t["AURA_TOOLTIP_RESOURCE_ITEM"] = "%s x%d";
  t["AURA_TOOLTIP_NEED_QUOL"] = "%s";
  r6m::NameTags names;
  names.itemNames[30617] = U"Piedra";
  names.itemNames[31138] = U"Joya";
  // Packs a socket 1 word the way the feature reads it: level 49 with 1000 experience is (1000 +
  // 49) * 100000 + 1000 = 104901000. The experience takes the low five digits, so 99999 is the
  // most that fits before it would spill into the level.
  const auto level = [](int32_t l, int32_t experience) { return (1000 + l) * 100000 + experience; };
  struct Case {
    int32_t word;
    std::u32string label;
    std::vector<std::string> atOnce;
    std::u32string question;
  } cases[] = {
      {100099999, U"Crecer", {"/aura growth 3 0"}, U""},
      {level(48, 99999), U"Crecer", {"/aura growth 3 0"}, U""},
      {level(49, 500), U"Crecer", {"/aura growth 3 0"}, U""},
      {level(49, 1000), U"Evolucionar", {}, U"Evolucionar: Piedra x10, 5.000.000 Yang"},
      {level(249, 16000), U"Evolucionar", {}, U"Evolucionar: Joya x20, 10.000.000 Yang"},
      {level(250, 0), U"", {}, U""},
      {level(300, 0), U"", {}, U""},  // capped at 250, not 300
  };
  for (const Case& k : cases) {
    hud.question = {};
    Put(kAura, 10);
    snapshot.inventory[kAura].sockets[1] = k.word;
    EXPECT_EQ(r6app::AuraButtonLabel(Context(), snapshot.inventory[kAura]), k.label) << k.word;
    // Growth from the button sends a count of 0 and no item number, unlike a dropped stack, which
    // sends both.
    r6app::AuraGrowOrEvolve(Context(), hud.question, names, kAura);
    EXPECT_EQ(Sent(), k.atOnce) << k.word;
    EXPECT_EQ(hud.question.view.open, !k.question.empty()) << k.word;
    if (k.question.empty()) continue;
    EXPECT_EQ(hud.question.view.text, k.question) << k.word;
    hud.question.onYes();
    // The growth and the label were checked before the answer, so what is read here comes from the
    // yes alone.
    EXPECT_EQ(Sent(), std::vector<std::string>{"/aura evolve 3"}) << k.word;
  }
  // Not an aura, and an empty cell.
  Put(kDropped, 30);
  EXPECT_EQ(r6app::AuraButtonLabel(Context(), snapshot.inventory[kDropped]), U"");
  // Cell 60 was never filled: asking for it must neither send nor fail.
  r6app::AuraGrowOrEvolve(Context(), hud.question, names, 60);
  EXPECT_TRUE(Sent().empty());
}

// The picked aura's card on a touch screen carries the action button with
// its label; a press on it asks for the growth or evolution of that cell.
TEST_F(AuraDrop, TheActionButtonUnderThePickedAurasCard) {
  files["ui/hud/win_panel.png"] = r6test::SolidPng(8, 8);  // the kit's buttons
  Create(720);
  tables.gameStrings.table["AURA_TITLE_GROWTH"] = "Crecer";
  tables.gameStrings.table["AURA_TITLE_EVOLUTION"] = "Evolucionar";
  const auto level = [](int32_t l, int32_t experience) { return (1000 + l) * 100000 + experience; };
  struct Case {
    const char* what;
    uint32_t vnum;
    int32_t word;
    bool trading, desktop;
    std::u32string label;  // empty: no aura button
  } cases[] = {
      {"an aura that grows", 10, level(20, 0), false, false, U"Crecer"},
      {"an aura ready to evolve", 10, level(49, 1000), false, false, U"Evolucionar"},
      {"an aura at the top", 10, level(250, 0), false, false, U""},
      {"a costume", 30, level(20, 0), false, false, U""},
      {"an aura in a trade", 10, level(20, 0), true, false, U""},
      {"an aura on the desktop", 10, level(20, 0), false, true, U""},
  };
  r6m::NameTags names;
  for (const Case& k : cases) {
    r6app::ItemsState items;
    items.inventory.view.open = true;
    items.inventory.view.selected = kAura;
    // The card is given one line and a width by hand, because this test draws the tooltip directly
    // instead of letting a hovered or picked item build it.
    items.inventory.view.tooltip.resize(1);
    items.inventory.view.tooltip[0].text = U"Aura";
    items.inventory.view.tooltipWidth = 190;
    items.inventory.buttons.panel = {900, 100, 300, 500};
    items.exchange.view.open = k.trading;
    // A box from the last frame would still take presses after its button is gone. It starts at
    // width 1 here, so the cases without an aura button prove that drawing sets it back to 0.
    items.inventory.actions[7] = {1, 1, 1, 1};  // last frame's box never survives
    touchControls.desktop = k.desktop;
    Put(kAura, k.vnum);
    snapshot.inventory[kAura].sockets[1] = k.word;
    r6app::ItemActionInputs in;
    in.tradeOpen = items.exchange.view.open;
    r6app::DrawInventoryTooltip(items.inventory, Context(), in);
    const auto texts = r6test::TextsOf(EndFrame(), r6test::HudTest::hud, shaders, 2);
    const r6m::Box& button = items.inventory.actions[7];
    if (k.label.empty()) {
      EXPECT_EQ(button.w, 0) << k.what;
      EXPECT_FALSE(r6test::FindText(texts, U"Crecer") || r6test::FindText(texts, U"Evolucionar"))
          << k.what;
      // The use button tells the cases apart: in a trade or on a costume the card still has its
      // buttons and lacks just the aura one, while on the desktop the use button is missing too.
      EXPECT_EQ(items.inventory.actions[0].w > 0, !k.desktop) << k.what << ": the use button";
      continue;
    }
    // The label is centred on its box, which lies under the card.
    const r6test::TextRun* run = r6test::FindText(texts, k.label);
    ASSERT_TRUE(run) << k.what;
    ASSERT_GT(button.w, 0) << k.what;
    // The run starts at its left edge, so half the measured width is added to get the label's
    // middle, which may be 2 off the box's middle.
    const float middle = run->x + r6test::HudTest::hud.Width(run->font, k.label) / 2;
    EXPECT_NEAR(middle, button.x + button.w / 2, 2) << k.what;
    EXPECT_GT(run->baseline, button.y) << k.what;
    EXPECT_LE(run->baseline, button.y + button.h) << k.what;
    EXPECT_GE(button.y, items.inventory.tooltip.y + items.inventory.tooltip.h) << k.what;
    requests.clear();
    const r6m::WindowContext c = Context();
    // Slot 7 is the aura action. The press does not send the command itself: it leaves a request
    // that names the action and carries the picked cell, 3, as text.
    r6app::PressItemAction(items.inventory,
                           r6app::WindowTakers(r6app::TakingWindowsOf(items), c, hud.question),
                           hud.question, hud, c, names, 7);
    ASSERT_EQ(requests.size(), 1u) << k.what;
    EXPECT_EQ(requests[0].name, r6app::kRequestAuraGrowOrEvolve) << k.what;
    EXPECT_EQ(requests[0].argument, "3") << k.what;
  }
}

// The grade changes at 50, 150 and 250, with the levels just below 50, 150 and 250 checked as
// well: 49 is still 1, 149 is 3 and 249 is 5. Levels past 250 keep grade 6.
TEST(AuraGrades, ByLevel) {
  const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {49, 1}, {50, 2}, {149, 3}, {150, 4},
                                               {249, 5}, {250, 6}, {400, 6}};
  for (const auto& [level, grade] : cases) EXPECT_EQ(r6app::AuraGradeOf(level).grade, grade) << level;
}

// "AuraResult": success sounds by the word, every other code its text by
// the code and, for a few codes, the word.
TEST_F(AuraDrop, TheServersAnswers) {
  settings.options.sound = 1;
  std::vector<std::string> played;
  tables.interfaceSounds.load = [](const std::string& path) { return r6test::Bytes(path.begin(), path.end()); };
  // Each decode makes a new buffer, so play can find a sound's name by looking for the cache entry
  // that holds the very samples it was handed.
  tables.interfaceSounds.decode = [](const std::vector<uint8_t>&) {
    return std::make_shared<const std::vector<int16_t>>(4, int16_t(1));
  };
  tables.interfaceSounds.play = [&](const r6m::SoundSamples& samples, float) {
    for (const auto& [name, cached] : tables.interfaceSounds.cache) {
      if (cached == samples) played.push_back(name);
    }
  };
  for (const char* key :
       {"AURA_OPEN_OTHER_WINDOW", "AURA_POSSIBLE_REGISTER_AURAITEM", "AURA_IMPOSSIBLE_REFINEITEM",
        "AURA_IMPOSSIBLE_GROWTHITEM", "CHANGE_LOOK_INSERT_CHANGE_LOOK_ITEM", "AURA_ITEM_NEED_REGISTER",
        "AURA_IMPOSSIBLE_ABSORBITEM", "AURA_IMPOSSIBLE_EVOLUTION_ITEM",
        "AURA_IMPOSSIBLE_EVOLUTION_ITEMCOUNT", "CHANGE_LOOK_NEED_MONEY", "AURA_EVOLUTION_GOLD"}) {
    // Every key is its own text, so the chat line shows directly which key was chosen.
    tables.gameStrings.table[key] = key;
  }
  // The last word, "boost", stands for the words without a column of their own.
  const std::string words[] = {"absorb", "growth", "style", "evolve", "boost"};
  // One row per code: the key for absorb, growth, style, evolve, and any other word.
  const std::array<const char*, 5> rows[] = {
      {"E", "E", "E", "E", "E"},  // -1
      {"", "", "", "", ""},       // 0: a sound
      {"AURA_OPEN_OTHER_WINDOW", "AURA_OPEN_OTHER_WINDOW", "AURA_OPEN_OTHER_WINDOW",
       "AURA_OPEN_OTHER_WINDOW", "AURA_OPEN_OTHER_WINDOW"},
      {"AURA_POSSIBLE_REGISTER_AURAITEM", "AURA_POSSIBLE_REGISTER_AURAITEM",
       "AURA_POSSIBLE_REGISTER_AURAITEM", "AURA_POSSIBLE_REGISTER_AURAITEM",
       "AURA_POSSIBLE_REGISTER_AURAITEM"},
      {"AURA_IMPOSSIBLE_REFINEITEM", "AURA_IMPOSSIBLE_GROWTHITEM",
       "CHANGE_LOOK_INSERT_CHANGE_LOOK_ITEM", "AURA_ITEM_NEED_REGISTER", "AURA_ITEM_NEED_REGISTER"},
      {"AURA_IMPOSSIBLE_REFINEITEM", "AURA_IMPOSSIBLE_REFINEITEM", "AURA_IMPOSSIBLE_REFINEITEM",
       "AURA_IMPOSSIBLE_REFINEITEM", "AURA_IMPOSSIBLE_REFINEITEM"},
      {"AURA_IMPOSSIBLE_ABSORBITEM", "AURA_IMPOSSIBLE_ABSORBITEM", "AURA_IMPOSSIBLE_ABSORBITEM",
       "AURA_IMPOSSIBLE_ABSORBITEM", "AURA_IMPOSSIBLE_ABSORBITEM"},
      {"AURA_IMPOSSIBLE_GROWTHITEM", "AURA_IMPOSSIBLE_GROWTHITEM", "AURA_IMPOSSIBLE_GROWTHITEM",
       "AURA_IMPOSSIBLE_GROWTHITEM", "AURA_IMPOSSIBLE_GROWTHITEM"},
      {"E", "E", "E", "E", "E"},  // 7
      {"AURA_ITEM_NEED_REGISTER", "AURA_ITEM_NEED_REGISTER", "AURA_ITEM_NEED_REGISTER",
       "AURA_IMPOSSIBLE_EVOLUTION_ITEMCOUNT", "AURA_ITEM_NEED_REGISTER"},
      {"AURA_EVOLUTION_GOLD", "AURA_EVOLUTION_GOLD", "CHANGE_LOOK_NEED_MONEY", "AURA_EVOLUTION_GOLD",
       "AURA_EVOLUTION_GOLD"},
      {"E", "E", "E", "E", "E"},  // 10
      {"AURA_ITEM_NEED_REGISTER", "AURA_ITEM_NEED_REGISTER", "AURA_ITEM_NEED_REGISTER",
       "AURA_ITEM_NEED_REGISTER", "AURA_ITEM_NEED_REGISTER"},
      {"E", "E", "E", "E", "E"},  // 12
  };
  // Row 0 belongs to code -1, hence code + 1: code 8 for "evolve" is rows[9][3], the item count
  // text. "E" marks the codes and words that fall back to the general evolution text, such as 7,
  // 10 and 12.
  for (int code = -1; code <= 12; ++code) {
    for (size_t w = 0; w < 5; ++w) {
      chatLog.lines.clear();
      played.clear();
      r6app::AuraAnswer(Context(), words[w], code);
      std::string want = rows[code + 1][w];
      if (want == "E") want = "AURA_IMPOSSIBLE_EVOLUTION_ITEM";
      const std::u32string said = chatLog.lines.empty() ? U"" : chatLog.lines.back().second.text;
      EXPECT_EQ(said, r6m::AsciiToUtf32(want)) << code << " " << words[w];
      if (code == 0) {
        // An evolution that worked plays "money", the other words "pick", and no chat line comes
        // with either.
        EXPECT_EQ(played, std::vector<std::string>{w == 3 ? "money" : "pick"}) << words[w];
      } else {
        EXPECT_TRUE(played.empty()) << code;
        ASSERT_FALSE(chatLog.lines.empty());
        EXPECT_EQ(chatLog.lines.back().second.colour, 0xFFC8C8u);
      }
    }
  }
}

}  // namespace
