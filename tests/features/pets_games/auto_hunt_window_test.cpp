// The automatic hunt's window logic: what an item may be used as, the
// picker's entries and the values a chosen slot starts with, the value
// editor's bounds, the sub-panels' copies, typed levels, and the start's
// refusals and hand-over to the world frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/hud_state.h"
#include "app/hud/typing.h"
#include "app/world/world_frame.h"
#include "features/pets_games/auto_hunt_file.h"
#include "features/pets_games/auto_hunt_window.h"
#include "tests/app/hud/window_rig.h"
#include "ui/kit/text_codec.h"

namespace {

using r6app::AutoHuntButtons;
using r6m::Box;

// Item numbers that SetUp enters in the item table, one for each way an item can be judged. Tests
// also use 99999, which is not in the table, to stand for an unknown item.
constexpr uint32_t kLife = 27001, kMana = 27002, kEmptyPotion = 27100, kCape = 70038,
                   kNotPotion = 71001, kAffectItem = 39025, kTimed = 71027, kTimedNoTime = 71028;

// Builds a usable item's table row. The icon is named after the subtype, so a test can tell from
// the icon which row an entry came from.
r6m::ItemInfo Item(const char* subtype, std::array<int32_t, 6> values) {
  r6m::ItemInfo info;
  info.icon = std::string("icon/item/") + subtype;
  info.type = "ITEM_USE";
  info.subtype = subtype;
  info.values = values;
  return info;
}

// Drives the window's logic without drawing anything. Presses go through PressAutoHunt, and the
// tests then look at the window state, the world frame, the chat log and the settings file. All of
// these persist between the presses of one test, so later steps build on earlier ones.
class AutoHuntWindow : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create();
    tables.itemTableLooked = true;
    auto& items = tables.itemTable.items;
    // The values decide the kind and the starting number. A potion with zeros throughout is
    // refused, and the 300 in the second place of kTimed becomes its starting value.
    items[kLife] = Item("USE_POTION", {120, 0, 0, 0, 0, 0});
    items[kMana] = Item("USE_POTION_NODELAY", {0, 80, 0, 0, 0, 0});
    items[kEmptyPotion] = Item("USE_POTION", {0, 0, 0, 0, 0, 0});
    items[kNotPotion] = Item("USE_POTION", {500, 0, 0, 0, 0, 0});
    items[kAffectItem] = Item("USE_AFFECT", {511, 0, 0, 1800, 0, 0});
    items[kTimed] = Item("USE_ABILITY_UP", {0, 300, 0, 0, 0, 0});
    items[kTimedNoTime] = Item("USE_POTION_CONTINUE", {0, 0, 0, 0, 0, 0});
    items[kCape] = Item("USE_SPECIAL", {});  // a cape by its number alone
    items[11210] = Item("ARMOR", {});
    items[11210].type = "ITEM_ARMOR";
    // Three skills of the warrior's first group by their cooldowns.
    for (const auto& [vnum, cooldown] :
         std::vector<std::pair<uint32_t, std::string>>{{1, "0.4"}, {2, "10.2"}, {3, "5000"}}) {
      // The cooldowns cover a fraction, an ordinary value and one above the limit; as starting
      // values they give 2, 12 and 3600.
      r6m::SkillInfo& s = tables.skillBook.skills[vnum];
      s.vnum = vnum;
      s.job = 0;
      s.motion = int(vnum);
      s.name = U"Skill " + r6m::DecodeUtf8(std::to_string(vnum));
      s.cooldownFormula = cooldown;
    }
    tables.skillBook.skills[4] = tables.skillBook.skills[1];
    tables.skillBook.skills[4].vnum = 4;  // known but not learned
    // Makes every skill number used here a valid index at level 0; the next line then raises just
    // 1 to 3, which leaves skill 4 unlearned.
    snapshot.skillLevels.resize(200);
    for (uint32_t v : {1u, 2u, 3u}) snapshot.skillLevels[v].level = 1;
    snapshot.skillGroup = 1;
    snapshot.mainVid = 7;
    r6net::Entity self;
    // Matches mainVid, which makes this entity the player's own character. Its name is the key of
    // the settings line, and without the entity the picker offers no skills.
    self.vid = 7;
    self.race = 0;
    self.name = "Ana";
    snapshot.entities.push_back(self);
    file = dir / "autohunt.txt";
  }

  r6app::AutoHuntInputs Inputs() {
    r6app::AutoHuntInputs in;
    in.itemName = [](uint32_t v) { return U"item " + r6m::DecodeUtf8(std::to_string(v)); };
    in.file = file;
    return in;
  }
  // Takes the box by reference because it must be one of b's own members: nothing is drawn here,
  // so boxes may hold equal rectangles, and only their identity tells one control from another. A
  // copy would match no control.
  void Press(const Box& box) {
    r6app::PressAutoHunt(autoHunt, b, w, r6m::Typing(hudState), Context(), Inputs(), box, now);
  }
  // Sets affect 706 to end at the given millisecond. An end of 0 counts as premium without an end,
  // while an end that has passed counts as none.
  void Premium(int64_t untilMs) { snapshot.timedAffects[{706, 0}].type = 706, snapshot.timedAffects[{706, 0}].untilMs = untilMs; }
  // Replaces the whole bag and numbers the places from 0 in the order given, which is the order
  // the picker lists them in.
  void Bag(std::vector<uint32_t> vnums) {
    snapshot.inventory.clear();
    for (size_t i = 0; i < vnums.size(); ++i) snapshot.inventory[int32_t(i)].vnum = vnums[i];
  }
  // Picks entry `number` for slot `slot` through the picker's own boxes.
  void Choose(int32_t slot, uint32_t number) {
    r6app::PickAutoHunt(autoHunt, Context(), Inputs(), slot);
    // Drawing would normally make these boxes, so one is made here for each entry. They are all
    // the same rectangle; the index shared with choiceNumbers decides which item is taken.
    b.choiceBoxes.assign(autoHunt.choiceNumbers.size(), Box{0, 0, 1, 1});
    for (size_t i = 0; i < autoHunt.choiceNumbers.size(); ++i) {
      if (autoHunt.choiceNumbers[i] == number) return Press(b.choiceBoxes[i]);
    }
    // Reached only if the picker did not list the number. The failure is not fatal, so the
    // caller's remaining rows still run.
    ADD_FAILURE() << number << " is not offered";
  }

  r6m::HudState hudState;
  r6app::WorldFrame w;
  AutoHuntButtons b;
  std::string file;
};

TEST_F(AutoHuntWindow, ItemKindsByTheTables) {
  // Kind 0 is not usable, 1 a potion, 2 a timed item, 3 a cape and 4 an affect item. 70057 is a
  // cape though it has no table row, and kNotPotion is refused despite its value of 500, so some
  // numbers are decided before the table's values count.
  const struct {
    uint32_t item;
    int32_t kind;
  } rows[] = {{kCape, 3},       {70057, 3},      {kAffectItem, 4}, {kNotPotion, 0},
              {kLife, 1},       {kMana, 1},      {kEmptyPotion, 0}, {kTimed, 2},
              {kTimedNoTime, 2}, {11210, 0},     {99999, 0}};
  for (const auto& r : rows) EXPECT_EQ(r6m::AutoHuntPotionKind(tables, r.item), r.kind) << r.item;
}

TEST_F(AutoHuntWindow, ChosenSlotsStartWithTheirDefaults) {
  r6app::OpenAutoHunt(autoHunt, Context(), Inputs(), now);
  // Skill values come from the cooldown formula: 0.4 gives 2, 10.2 gives 12, and 5000 is cut to
  // 3600. A life potion starts at 70, a mana potion at 50 and a cape at 20. kTimed takes its own
  // 300, while the timed item without a time and the affect item start at 60.
  const struct {
    int32_t slot;
    uint32_t number;
    int32_t value;
  } rows[] = {{0, 1, 2},    {1, 2, 12},      {2, 3, 3600},     {100, kLife, 70},
              {101, kMana, 50}, {102, kCape, 20}, {103, kTimed, 300}, {104, kTimedNoTime, 60},
              {105, kAffectItem, 60}};
  Bag({kLife, kMana, kCape, kTimed, kTimedNoTime, kAffectItem});
  for (const auto& r : rows) {
    SCOPED_TRACE(r.number);
    Choose(r.slot, r.number);
    // Item slots are numbered from 100 but stored from index 12, so slot 105 is index 17; skill
    // slots are their own index.
    const size_t i = r.slot >= 100 ? size_t(12 + r.slot - 100) : size_t(r.slot);
    EXPECT_EQ(autoHunt.slots[i], r.number);
    EXPECT_EQ(autoHunt.view.cells[i].value, r.value);
    EXPECT_TRUE(autoHunt.view.cells[i].present);
    EXPECT_EQ(autoHunt.view.pickSlot, -1);
  }
  EXPECT_TRUE(autoHunt.view.cells[12].potion);
  EXPECT_FALSE(autoHunt.view.cells[14].potion);
  EXPECT_EQ(autoHunt.view.cells[12].count, 1);
  EXPECT_EQ(r6app::AutoHuntSkillDefault(Context(), 555), 11) << "an unknown skill";
  // Each choice was written at once.
  r6m::AutoHunt back;
  // Reads into a fresh object, so the value checked next can only have come from the file.
  r6app::LoadAutoHunt(back, "Ana", file);
  EXPECT_EQ(back.slots[17], kAffectItem);
}

TEST_F(AutoHuntWindow, PickerListsEachItemOnceAndAtMost24) {
  // Mixes repeats, armour, a refused number and an unknown one with two valid potions. The loop
  // adds 30 more, so 32 different items qualify and the limit of 24 cuts the list.
  std::vector<uint32_t> bag = {kLife, kLife, 11210, kNotPotion, 99999, kMana, kLife};
  for (uint32_t v = 80000; v < 80030; ++v) {
    tables.itemTable.items[v] = Item("USE_POTION", {10, 0, 0, 0, 0, 0});
    bag.push_back(v);
  }
  Bag(bag);
  r6app::PickAutoHunt(autoHunt, Context(), Inputs(), 100);
  // Fatal, because the checks below index into the list.
  ASSERT_EQ(autoHunt.choiceNumbers.size(), 24u);
  EXPECT_EQ(autoHunt.choiceNumbers[0], kLife);
  EXPECT_EQ(autoHunt.choiceNumbers[1], kMana);
  EXPECT_EQ(autoHunt.choiceNumbers[2], 80000u);
  EXPECT_EQ(autoHunt.view.choices[0].label, U"item 27001");
  EXPECT_EQ(autoHunt.view.choices[0].icon, "icon/item/USE_POTION");

  // Skills: the learned ones of the class's group, with their pictures' names.
  r6app::PickAutoHunt(autoHunt, Context(), Inputs(), 3);
  // Skill 4 is in the book but at level 0, so it is left out.
  EXPECT_EQ(autoHunt.choiceNumbers, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(autoHunt.view.choices[1].label, U"Skill 2");
  snapshot.entities.clear();
  r6app::PickAutoHunt(autoHunt, Context(), Inputs(), 3);
  EXPECT_TRUE(autoHunt.view.choices.empty()) << "no character, no skills";
  // A press off the entries cancels.
  Press(b.closePopup);
  EXPECT_EQ(autoHunt.view.pickSlot, -1);
  EXPECT_EQ(autoHunt.slots[3], 0u);
}

TEST_F(AutoHuntWindow, EditorStepsStayWithinTheirBounds) {
  // A settings line is the name followed by tab-separated "number value" pairs in index order.
  // Twelve skill pairs come first, so the life potion is the thirteenth pair, index 12, which is
  // item slot 100.
  const std::string text = "Ana\t1 0\t0 0\t0 0\t0 0\t0 0\t0 0\t0 0\t0 0\t0 0\t0 0\t0 0\t0 0\t" +
                           std::to_string(kLife) + " 0\n";
  r6app::LoadAutoHuntText(autoHunt, "Ana", &text);
  r6m::RefreshAutoHunt(Context(), now);
  Press(b.skillCells[0]);
  ASSERT_EQ(autoHunt.view.editSlot, 0);
  EXPECT_EQ(autoHunt.view.editName, U"Skill 1");
  // A reference into the view, so each check below sees the value after the latest press.
  int32_t& value = autoHunt.view.cells[0].value;
  Press(b.plus1);
  EXPECT_EQ(value, 1) << "a loaded 0 steps up to 1";
  // From 1, both a step of 10 and a step of 1 down stop at the lower bound of 1.
  Press(b.minus10);
  Press(b.minus1);
  EXPECT_EQ(value, 1);
  // 400 steps of 10 would reach 4001, so the value has to stop at the skill limit of 3600.
  for (int i = 0; i < 400; ++i) Press(b.plus10);
  EXPECT_EQ(value, 3600);
  Press(b.plus1);
  EXPECT_EQ(value, 3600);
  Press(b.help);
  EXPECT_TRUE(autoHunt.view.message.empty()) << "the editor takes only its own controls";
  Press(b.closePopup);
  EXPECT_EQ(autoHunt.view.editSlot, -1);

  Press(b.itemCells[0]);
  ASSERT_EQ(autoHunt.view.editSlot, 100);
  EXPECT_EQ(autoHunt.view.editName, U"item 27001");
  // Twenty steps of 10 from the loaded 0 would reach 200; a potion's value stops at 99, not at the
  // 3600 of a skill.
  for (int i = 0; i < 20; ++i) Press(b.plus10);
  EXPECT_EQ(autoHunt.view.cells[12].value, 99) << "a potion's threshold";
  Press(b.clearSlot);
  EXPECT_EQ(autoHunt.slots[12], 0u);
  EXPECT_FALSE(autoHunt.view.cells[12].present);
  // Edits and clearing must reach the file as well: the fresh copy finds 3600 in the first cell
  // and no item at index 12.
  r6m::AutoHunt back;
  r6app::LoadAutoHunt(back, "Ana", file);
  EXPECT_EQ(back.view.cells[0].value, 3600);
  EXPECT_EQ(back.slots[12], 0u);
}

TEST_F(AutoHuntWindow, SubPanelEditsAreCopiesUntilConfirmed) {
  r6m::AutoHuntView& v = autoHunt.view;
  // Set by hand because this test never opens the window, which is what normally takes the name
  // from the character.
  autoHunt.name = "Ana";
  Press(b.targetsButton);
  EXPECT_EQ(v.openPanel, 1);
  // Rank 6 starts off and rank 0 on, so these presses flip one each way, and the checks after the
  // switch show both back at their confirmed state.
  Press(b.rankBoxes[6]);
  Press(b.rankBoxes[0]);
  Press(b.rangeButton);  // switching panels drops the targets' edits
  EXPECT_EQ(v.openPanel, 2);
  EXPECT_FALSE(v.editRanks[6]);
  EXPECT_TRUE(v.editRanks[0]);
  // The two steps pressed in this test fit 20 + 5 * index: step 12 gives 80, and step 3 further
  // down gives 35.
  Press(b.rangeSteps[12]);
  EXPECT_EQ(v.editRange, 80);
  // Pressing the button of the panel that is already open closes it and drops the 80, so the
  // confirmed range keeps its 40.
  Press(b.rangeButton);
  EXPECT_EQ(v.openPanel, 0);
  EXPECT_EQ(v.range, 40) << "closed without confirming";

  Press(b.rangeButton);
  Press(b.rangeSteps[3]);
  Press(b.confirmButton);
  EXPECT_EQ(v.range, 35);
  EXPECT_TRUE(v.toggles[r6m::kHuntKeepRange]);
  EXPECT_EQ(v.openPanel, 0);

  Press(b.targetsButton);
  Press(b.rankBoxes[6]);
  // Reset changes the edited copy and leaves the panel open, which is why rank 6 can be pressed
  // again and confirmed right after.
  Press(b.resetButton);
  EXPECT_FALSE(v.editRanks[6]);
  Press(b.rankBoxes[6]);
  Press(b.confirmButton);
  EXPECT_TRUE(v.ranks[6]);
  EXPECT_TRUE(v.toggles[r6m::kHuntStones]) << "the stone rank sets the stone switch";

  // The panel's controls do nothing while it is closed.
  Press(b.rankBoxes[0]);
  // Rank 0 was on in the edited copy; a press that took effect would have turned it off.
  EXPECT_TRUE(v.editRanks[0]);
}

TEST_F(AutoHuntWindow, TypedLevelsSaturateAndClamp) {
  // Leading blanks and a sign are accepted and reading stops at the first other character, so "
  // 12ab" gives 12. Text without leading digits is not read at all. The result is kept within 0 to
  // 120, even for a number too long for an integer.
  const struct {
    const char* text;
    bool read;
    int32_t level;
  } rows[] = {{"abc", false, 0},   {"", false, 0},      {"250", true, 120},
              {"-5", true, 0},     {"  12ab", true, 12}, {"+7", true, 7},
              {"99999999999999999999", true, 120}};
  for (const auto& r : rows) {
    // Starts outside the allowed range, so a level that was reported as read but not written would
    // show.
    int32_t level = -1;
    EXPECT_EQ(r6app::ReadTypedLevel(r.text, level), r.read) << r.text;
    if (r.read) {
      EXPECT_EQ(level, r.level) << r.text;
    }
  }
  // Through the dialog: letters leave the level window, set the stop level to 0.
  r6m::AutoHuntView& v = autoHunt.view;
  Press(b.targetsButton);
  Press(b.belowBox);
  // Pressing the box leaves a callback in the HUD's text input. It is checked first because
  // calling an empty std::function throws.
  ASSERT_TRUE(hudState.textInput.onDone);
  hudState.textInput.onDone("abc");
  EXPECT_EQ(v.editBelow, 120);
  Press(b.aboveBox);
  hudState.textInput.onDone("33x");
  EXPECT_EQ(v.editAbove, 33);
  // Set to a value other than 0 so that the reset by unreadable text can be seen.
  v.editStopLevel = 50;
  Press(b.stopLevelBox);
  hudState.textInput.onDone("abc");
  EXPECT_EQ(v.editStopLevel, 0);
}

TEST_F(AutoHuntWindow, StartIsRefusedWithoutPremiumOrAtTheStopLevel) {
  r6m::AutoHuntView& v = autoHunt.view;
  autoHunt.name = "Ana";
  // Opened so that the last check can show that a refused start leaves the window open.
  v.open = true;
  Press(b.start);
  EXPECT_FALSE(v.hunting);
  EXPECT_EQ(v.message, U"Compra Autocaza en la tienda de ítems.");
  // One millisecond before the current time, which is already too late.
  Premium(int64_t(now * 1000) - 1);  // ended
  Press(b.start);
  EXPECT_FALSE(v.hunting);
  // An affect without an end lets the start pass the premium check, so the refusal that follows
  // comes from the stop level.
  Premium(0);
  v.stopLevel = 30;
  snapshot.hasPoints = true;
  // Equal to the stop level, which is enough to refuse; the level need not be above it.
  snapshot.level = 30;
  Press(b.start);
  EXPECT_FALSE(v.hunting);
  EXPECT_EQ(v.message, U"Ya tienes el nivel elegido para detenerla.");
  EXPECT_TRUE(v.open);
}

TEST_F(AutoHuntWindow, StartHandsOverToTheWorldFrame) {
  // Each row gives the state of the target held at the start and whether it is kept. The limit of
  // 1000 units is inclusive, and a dead or vanished target is dropped however near it was.
  const struct {
    const char* what;
    float distance;
    bool dead, missing, kept;
  } rows[] = {{"at 1000 units", 1000, false, false, true},
              {"beyond 1000 units", 1000.1f, false, false, false},
              {"dead", 10, true, false, false},
              {"gone", 10, false, true, false}};
  Premium(int64_t(now * 1000) + 60000);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Keeps the player's own entity and removes the target left by the previous row.
    snapshot.entities.resize(1);
    r6net::Entity target;
    target.vid = 9;
    target.position = {r.distance, 0, 0};
    target.dead = r.dead;
    if (!r.missing) snapshot.entities.push_back(target);
    w.playerX = 0, w.playerY = 0;
    // Leftovers of earlier play: a target under attack, skill times and a recorded death. The
    // start must clear the last two and judge the first by the row.
    w.targetVid = 9;
    w.attackTarget = true;
    w.hunt.skillNextUse.fill(5);
    w.hunt.huntDeaths.push_back(1);
    autoHunt.name = "Ana";
    autoHunt.view.open = true;
    autoHunt.view.message = U"x";
    Press(b.start);
    EXPECT_TRUE(autoHunt.view.hunting);
    EXPECT_FALSE(autoHunt.view.open);
    EXPECT_TRUE(autoHunt.view.message.empty());
    EXPECT_EQ(w.targetVid, r.kept ? 9u : 0u);
    EXPECT_EQ(w.attackTarget, r.kept);
    EXPECT_TRUE(w.combat.autoAttack);
    EXPECT_EQ(w.hunt.skillNextUse[0], 0);
    EXPECT_TRUE(w.hunt.huntDeaths.empty());
    // The start remembers the main character's vid, which SetUp made 7.
    EXPECT_EQ(autoHunt.startId, 7u);
  }
  // Fatal, since reading the last line of an empty log would be undefined behaviour.
  ASSERT_FALSE(chatLog.lines.empty());
  EXPECT_EQ(chatLog.lines.back().second.text,
            U"Autocaza en marcha. Detenla desde su ventana o con el botón AUTO.");
  EXPECT_EQ(chatLog.lines.back().second.colour, 0xC8FFC8u);
  EXPECT_NE(r6test::ReadWholeFile(file).find("Ana\t"), std::string::npos) << "start saves";

  // The attack switch turned off stops the running attack; stop ends the hunt.
  Press(b.toggleBoxes[0]);
  EXPECT_FALSE(w.combat.autoAttack);
  Press(b.stop);
  EXPECT_FALSE(autoHunt.view.hunting);
}

TEST_F(AutoHuntWindow, OpeningLoadsAnotherCharactersSettings) {
  // The line has just one pair, skill 1 with the value 33; a line may end before all the slots are
  // given.
  ASSERT_TRUE(r6test::WriteWholeFile(file, "Ana\t1 33\n"));
  // Left over from an earlier use of the window; opening must close the value editor.
  autoHunt.view.editSlot = 3;
  r6app::OpenAutoHunt(autoHunt, Context(), Inputs(), now);
  EXPECT_TRUE(autoHunt.view.open);
  EXPECT_EQ(autoHunt.view.editSlot, -1);
  EXPECT_EQ(autoHunt.name, "Ana");
  EXPECT_EQ(autoHunt.view.cells[0].value, 33);
  EXPECT_TRUE(autoHunt.view.cells[0].present);
  // The same character again: memory is the truth, the file is not read.
  autoHunt.view.cells[0].value = 40;
  r6app::OpenAutoHunt(autoHunt, Context(), Inputs(), now);
  EXPECT_EQ(autoHunt.view.cells[0].value, 40);
  // The key must match the whole name; a longer one that merely begins with it closes nothing. The
  // last call returns false because the window is already closed.
  EXPECT_FALSE(r6app::CloseAutoHuntByKey(autoHunt, "autohuntx"));
  EXPECT_TRUE(r6app::CloseAutoHuntByKey(autoHunt, "autohunt"));
  EXPECT_FALSE(r6app::CloseAutoHuntByKey(autoHunt, "autohunt"));
}

TEST_F(AutoHuntWindow, RestartHereNeedsTheHuntAndItsReviveSwitch) {
  EXPECT_FALSE(r6m::AutoHuntRestartsHere(autoHunt));
  // The revive switch is on by default, so setting the hunt running is enough for a restart on the
  // spot.
  autoHunt.view.hunting = true;
  EXPECT_TRUE(r6m::AutoHuntRestartsHere(autoHunt));
  autoHunt.view.toggles[r6m::kHuntRevive] = false;
  EXPECT_FALSE(r6m::AutoHuntRestartsHere(autoHunt));
}

}  // namespace
