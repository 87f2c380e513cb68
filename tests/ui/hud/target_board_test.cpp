// The target board's update and presses on the window rig: which board an
// entity gets, the player menu's composition, the details' loading text and
// drops, and what each press changes or asks for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/ui/hud/target_board_rig.h"
#include "ui/tables/mob_info.h"
#include "ui/hud/target_info.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "world/name_tags.h"

namespace {

using Keys = std::vector<std::string>;

// Larger than the player's vid 1, so Put places the target behind the player and entities.back()
// is the target.
constexpr uint32_t kTarget = 7;

class TargetBoardTest : public r6test::TargetBoardRig {};

// Each case starts from a fresh snapshot in which the target is a player of the same empire, 1000
// away with 60 percent health. The case then changes its own condition, and the whole key list is
// compared in order, so a button that moves fails as well as one that is missing.
TEST_F(TargetBoardTest, PlayerMenuFollowsPartyGuildFriendPvpEmpireAndDistance) {
  const std::string W = "TARGET_BUTTON_WHISPER", X = "TARGET_BUTTON_EXCHANGE",
                    F = "TARGET_BUTTON_FIGHT", E = "TARGET_BUTTON_EMOTION_ALLOW",
                    G = "TARGET_BUTTON_INVITE_GUILD", Fr = "TARGET_BUTTON_FRIEND",
                    L = "TARGET_BUTTON_LEAVE_PARTY", Ex = "TARGET_BUTTON_EXCLUDE",
                    P = "TARGET_BUTTON_INVITE_PARTY", A = "TARGET_BUTTON_ACCEPT_FIGHT",
                    Av = "TARGET_BUTTON_AVENGE";
  struct Case {
    const char* what;
    std::function<void(TargetBoardTest&)> set;
    bool open;
    Keys keys;
  };
  // The player's rights are found through the member list: "Yo" has grade 2 there, so the auth of
  // grades[2] decides. With 1 the guild invitation is offered, with 2 it is not.
  const auto guild = [](TargetBoardTest& t, uint8_t auth) {
    t.Self().guild = 5;
    t.snapshot.guild.loaded = true;
    t.snapshot.guild.grades[2].auth = auth;
    t.snapshot.guildMembers[10] = {"Yo", 2};
    t.snapshot.guildMembers[11] = {"Compa", 3};
  };
  const std::vector<Case> cases = {
      {"a stranger", [](TargetBoardTest&) {}, true, {W, X, F, E, Fr, P}},
      {"a friend", [](TargetBoardTest& t) { t.snapshot.friendsOnline["Otro"] = true; }, true,
       {W, X, F, E, P}},
      {"guild with the right to add", [&](TargetBoardTest& t) { guild(t, 1); }, true,
       {W, X, F, E, G, Fr, P}},
      {"guild without it", [&](TargetBoardTest& t) { guild(t, 2); }, true, {W, X, F, E, Fr, P}},
      {"guild, target already a member",
       [&](TargetBoardTest& t) {
         // The target is recognised as a member by name: the entry's key is 12, not the target's
         // vid, and the entity itself carries no guild.
         guild(t, 1);
         t.snapshot.guildMembers[12] = {"Otro", 3};
       },
       true, {W, X, F, E, Fr, P}},
      {"party member who leads",
       [](TargetBoardTest& t) {
         // Sharing a party removes the duel and the invitation. What takes their place depends on
         // who leads: a leading target gives the button to leave, a leading player the one to
         // exclude, and if neither leads there is no party button.
         t.Member(1, 100, false);
         t.Member(kTarget, 101, true);
       },
       true, {W, X, E, Fr, L}},
      {"party member led by the player",
       [](TargetBoardTest& t) {
         t.Member(1, 100, true);
         t.Member(kTarget, 101, false);
       },
       true, {W, X, E, Fr, Ex}},
      {"party member, nobody of the two leads",
       [](TargetBoardTest& t) {
         t.Member(1, 100, false);
         t.Member(kTarget, 101, false);
       },
       true, {W, X, E, Fr}},
      {"outsider while the player follows a leader",
       [](TargetBoardTest& t) { t.Member(1, 100, false); }, true, {W, X, F, E, Fr}},
      {"pvp 1", [](TargetBoardTest& t) { t.snapshot.pvp[kTarget].state = 1; }, true,
       {W, X, E, Fr, P, A}},
      {"pvp 2", [](TargetBoardTest& t) { t.snapshot.pvp[kTarget].state = 2; }, true,
       {W, X, E, Fr, P}},
      {"pvp 3", [](TargetBoardTest& t) { t.snapshot.pvp[kTarget].state = 3; }, true,
       {W, X, E, Fr, P, Av}},
      {"pvp 4", [](TargetBoardTest& t) { t.snapshot.pvp[kTarget].state = 4; }, true, {}},
      {"other empire, target_board 0",
       [](TargetBoardTest& t) {
         // The option decides whether a player of another empire gets a board at all. When it is 1
         // the menu is cut to whisper, trade and emotion; the duel, friend and party buttons are
         // absent.
         t.settings.options.target_board = 0;
         t.Self().empire = 2;
       },
       false, {}},
      {"other empire, target_board 1",
       [](TargetBoardTest& t) {
         t.settings.options.target_board = 1;
         t.Self().empire = 2;
       },
       true, {W, X, E}},
      {"other empire, pvp 1",
       [](TargetBoardTest& t) {
         t.Self().empire = 2;
         t.snapshot.pvp[kTarget].state = 1;
       },
       true, {W, X, E, A}},
      {"other empire in the own party, leading",
       [&](TargetBoardTest& t) {
         // The player has the right to add guild members here, yet the guild button is absent
         // because the empires differ. The shared party does bring back the friend button, which a
         // stranger of another empire lacks.
         guild(t, 1);
         t.Self().empire = 2;
         t.Member(1, 100, false);
         t.Member(kTarget, 101, true);
       },
       true, {W, X, E, Fr, L}},
      {"3000 away keeps trade",
       [](TargetBoardTest& t) { t.snapshot.entities.back().position = {1800, 2400, 0}; }, true,
       {W, X, F, E, Fr, P}},
      {"3000.1 away loses it",
       [](TargetBoardTest& t) { t.snapshot.entities.back().position = {3000.1f, 0, 0}; }, true,
       {W, F, E, Fr, P}},
  };
  // The distance cases sit on both sides of the limit: 1800 and 2400 along the axes are exactly
  // 3000 apart from the player, and that still counts as near enough to trade.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    snapshot = {};
    snapshot.mainVid = 1;
    Put(1, 6, "Yo", 1, 100, 0, 0);
    Put(kTarget, 6, "Otro", 1, 60);
    settings.options.target_board = 1;
    // The board keeps its details, selection and keys between updates, so it is replaced to stop
    // one case from leaking into the next.
    board = {};
    w.targetVid = kTarget;
    // The case runs last so that it can override anything set above, including the option and the
    // player's empire.
    c.set(*this);
    Update();
    EXPECT_EQ(board.view.open, c.open);
    EXPECT_EQ(board.view.keys, c.keys);
    EXPECT_EQ(board.keys, c.keys);
    ASSERT_EQ(board.view.labels.size(), c.keys.size());
    // A closed board has no vid or health worth comparing; its empty key and label lists were
    // checked above.
    if (!c.open) continue;
    // Without game strings the labels are the keys; the pvp-4 board has no vid.
    for (size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(board.view.labels[i], std::u32string(c.keys[i].begin(), c.keys[i].end()));
    }
    EXPECT_EQ(board.view.vid, snapshot.pvp.count(kTarget) && snapshot.pvp[kTarget].state == 4
                                  ? 0u
                                  : kTarget);
    EXPECT_TRUE(board.view.showHp);
    EXPECT_FLOAT_EQ(board.view.hp, 0.6f);
  }
}

TEST_F(TargetBoardTest, HorseBoardOnlyForTheOwnHorseAndFeedOnlyForItsRaces) {
  struct Case {
    const char* name;
    uint16_t race;
    bool open;
    Keys keys;
  };
  // The races 20101 and 20109 are the ends of the range that can be fed, and 20100 and 20110 lie
  // just outside it. Ownership is told by the name alone, the player's name followed by "'s
  // horse".
  const std::vector<Case> cases = {
      {"Yo's horse", 20101, true, {"HORSE_RIDE", "HORSE_FEED", "HORSE_BACK"}},
      {"Yo's horse", 20109, true, {"HORSE_RIDE", "HORSE_FEED", "HORSE_BACK"}},
      {"Yo's horse", 20110, true, {"HORSE_RIDE", "HORSE_BACK"}},
      {"Yo's horse", 20100, true, {"HORSE_RIDE", "HORSE_BACK"}},
      {"Tu's horse", 20101, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.race));
    // The player has the lowest vid and so stands first: cutting the list to one entry removes the
    // previous target and keeps the player.
    snapshot.entities.resize(1);
    Put(kTarget, 1, c.name).race = c.race;
    w.targetVid = kTarget;
    Update();
    EXPECT_EQ(board.view.open, c.open);
    EXPECT_EQ(board.view.keys, c.keys);
    EXPECT_EQ(board.view.vid, 0u);
    EXPECT_FALSE(board.view.showHp);
  }
  snapshot.entities.resize(1);
  Put(kTarget, 1, "Yo's horse").race = 20101;
  Update();
  ASSERT_EQ(board.view.labels.size(), 3u);
  // The horse menu has a readable label even without game strings, where the player menu falls
  // back to its keys.
  EXPECT_EQ(board.view.labels[1], U"Alimentar");
  // A player without a name owns no horse.
  Self().name.clear();
  Update();
  EXPECT_FALSE(board.view.open);
}

TEST_F(TargetBoardTest, NoBoardForNothingTheDeadTheSelfPortalsOrUnknownMonsterHealth) {
  // The entities put in here have full health unless a case says otherwise, so a missing board
  // comes from the named condition. A percentage of -1 means that the health is not known.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"no target", [&] { w.targetVid = 0; }},
      {"not in view", [&] { w.targetVid = 99; }},
      {"dead", [&] { Put(kTarget, 0, "mob").dead = true; }},
      {"self", [&] { w.targetVid = 1; }},
      {"portal", [&] { Put(kTarget, 3, "door"); }},
      {"monster, health unknown", [&] { Put(kTarget, 0, "mob", 1, -1); }},
  };
  for (const auto& [what, set] : cases) {
    SCOPED_TRACE(what);
    snapshot.entities.resize(1);
    // Set before the case runs, because some cases replace the target.
    w.targetVid = kTarget;
    set();
    Update();
    EXPECT_FALSE(board.view.open);
  }
  // A player whose health is unknown gets a board without gauge.
  snapshot.entities.resize(1);
  Put(kTarget, 6, "Otro", 1, -1);
  w.targetVid = kTarget;
  Update();
  EXPECT_TRUE(board.view.open);
  EXPECT_FALSE(board.view.showHp);
}

TEST_F(TargetBoardTest, PlayerNamesUseTheServerCodePage) {
  // 0xD0 and 0xFE are G and s with breve and cedilla in code page 1254, not
  // the Latin-1 letters of 1252.
  r6m::SetServerCodePage("tr");
  // The second escape ends before the n, which is not a hexadecimal digit; a letter from a to f
  // there would be read as part of it.
  Put(kTarget, 6, "\xD0\xFEn");
  w.targetVid = kTarget;
  Update();
  // The code page is global. It can be put back before the checks because Update has already
  // decoded the name into the view.
  r6m::SetServerCodePage("");
  EXPECT_EQ(board.view.title, U"\u011E\u015Fn");
  EXPECT_EQ(board.view.tag, U"\u011E\u015Fn");
}

TEST_F(TargetBoardTest, MonsterTitleTakesLevelAndGradeFromTheTableReadOnce) {
  // A row holds race, level and grade. The row that does not parse is passed over without losing
  // the ones before it.
  files["text/mob_table.txt"] = r6test::Text("101 27 4\n102 3 9\nbad line\n");
  // The titles end in a space because the monster's name would follow, and without a name table
  // there is none; the entity's own name "mob" is not used in its place.
  const std::vector<std::tuple<uint16_t, std::u32string, int, int>> cases = {
      {101, U"Lv.27 (TARGET_LEVEL_BOSS) ", 27, 4},
      {102, U"Lv.3 ", 3, 9},  // a grade outside 0..5 shows no grade
      {103, U"", 0, -1},      // unknown: no prefix
  };
  for (const auto& [race, title, level, grade] : cases) {
    snapshot.entities.resize(1);
    Put(kTarget, 0, "mob", 1, 150).race = race;
    w.targetVid = kTarget;
    Update();
    ASSERT_TRUE(board.view.open);
    EXPECT_EQ(board.view.title, title);
    EXPECT_EQ(board.view.level, level);
    EXPECT_EQ(board.view.grade, grade);
    EXPECT_FLOAT_EQ(board.view.hp, 1.0f);  // clamped
    EXPECT_TRUE(board.view.canDetail);
    // Without a name table the tag is the title.
    EXPECT_EQ(board.view.tag, title);
  }
  // Three updates have looked up three races, one of them unknown, and the file was still loaded
  // once: a race that is not found does not cause another read.
  EXPECT_EQ(reads["text/mob_table.txt"], 1);
  // A missing table is not read again within the second.
  r6m::MobInfoTable empty;
  // A fixed clock puts both lookups in the same second. The loader below returns no bytes, which
  // stands for a missing file, and counts how often it is asked.
  empty.clock = [] { return 10.0; };
  int tries = 0;
  const r6m::AssetLoader none = [&](const std::string&) {
    ++tries;
    return std::vector<uint8_t>();
  };
  EXPECT_EQ(r6m::FindMobInfo(empty, none, 1), nullptr);
  EXPECT_EQ(r6m::FindMobInfo(empty, none, 1), nullptr);
  EXPECT_EQ(tries, 1);
}

TEST_F(TargetBoardTest, MonsterLevelAbbreviationIsTranslatedBeforeTheLevelJoinsIt) {
  // "Lv.27 " holds no table text, so the font alone would leave it Spanish.
  files["text/mob_table.txt"] = r6test::Text("101 27 9\n");
  const std::pair<const char*, std::u32string> cases[] = {
      {"es", U"Lv.27 "}, {"pl", U"Poz.27 "}, {"tr", U"Sv.27 "}};
  for (const auto& [language, shown] : cases) {
    SCOPED_TRACE(language);
    // The language changes between updates while the table stays loaded, so the prefix has to be
    // built anew in each Update and not kept from the first one.
    r6m::SetAppLanguage(language);
    snapshot.entities.resize(1);
    Put(kTarget, 0, "mob", 1, 150).race = 101;
    w.targetVid = kTarget;
    Update();
    // The finished title goes through the translation once more, which has to leave the joined
    // text as it is.
    EXPECT_EQ(r6m::AppText(board.view.title), shown);
  }
  // The language is global, so it is set back for the tests that follow.
  r6m::SetAppLanguage("es");
}

TEST_F(TargetBoardTest, DetailsLoadForTwoSecondsThenSayNoItemsAndTheRequestEmptiesNothingElse) {
  Put(kTarget, 0, "mob", 1, 50).race = 101;
  w.targetVid = kTarget;
  Update();
  Press(board.buttons.details);
  EXPECT_TRUE(board.detailsOpen);
  // The press records the moment of the request, and the loading text is timed from there.
  EXPECT_EQ(board.requestTime, now);
  const double opened = now;
  // The limit is exclusive: at 1.9 seconds the panel is still loading, and at exactly 2.0 it gives
  // up and says that there are no items.
  now = opened + 1.9;
  Update();
  EXPECT_TRUE(board.view.detailsOpen);
  EXPECT_TRUE(board.view.loading);
  EXPECT_EQ(board.view.infoText, U"Cargando...");
  now = opened + 2.0;
  Update();
  EXPECT_FALSE(board.view.loading);
  EXPECT_EQ(board.view.infoText, U"TARGET_INFO_NO_ITEM_TEXT");
  // Re-targeting the same vid keeps the panel; another entity closes it.
  Update();
  EXPECT_TRUE(board.view.detailsOpen);
  Put(kTarget + 1, 0, "mob", 1, 50);
  w.targetVid = kTarget + 1;
  Update();
  EXPECT_FALSE(board.view.detailsOpen);
  EXPECT_EQ(board.selectedDrop, -1);
}

TEST_F(TargetBoardTest, DropsComeFromTheTargetsRecordsAndTheFirstShownDropIsClamped) {
  // Item sizes are limited to 3, the range the drawing expects, so the 9 given to item 501 has to
  // come out as 3.
  for (const auto& [vnum, icon, size] : std::vector<std::tuple<uint32_t, const char*, int>>{
           {500, "icon/500.png", 2}, {501, "icon/501.png", 9}}) {
    r6m::ItemInfo& info = tables.itemTable.items[vnum];
    info.icon = icon;
    info.size = size;
  }
  Put(kTarget, 0, "mob", 1, 50).race = 101;
  w.targetVid = kTarget;
  DropRecord(kTarget, 101, 500, 1);
  DropRecord(kTarget, 101, 501, 3);
  DropRecord(kTarget, 101, 501, 3);  // the same item and count again: one cell
  DropRecord(kTarget, 102, 502, 1);  // another race
  DropRecord(kTarget + 1, 101, 503, 1);  // another vid
  DropRecord(kTarget, 101, 777, 2);  // no item record
  Update();
  EXPECT_TRUE(board.view.drops.empty());  // only while the details are open
  // A press changes only the board's state. The view still shows the old state until Update fills
  // it again, which is why the two come in pairs.
  Press(board.buttons.details);
  Update();
  // Three of the six records are left: 500, the two equal ones of 501 as one cell, and 777.
  // Without an item record, 777 gets its number as name, no icon and size 1.
  ASSERT_EQ(board.view.drops.size(), 3u);
  EXPECT_EQ(board.view.drops[0].icon, "icon/500.png");
  EXPECT_EQ(board.view.drops[0].size, 2);
  EXPECT_EQ(board.view.drops[1].size, 3);  // clamped
  EXPECT_EQ(board.view.drops[1].count, 3);
  EXPECT_EQ(board.view.drops[2].icon, "");
  EXPECT_EQ(board.view.drops[2].size, 1);
  EXPECT_EQ(board.view.drops[2].itemName, U"777");
  // No time has passed since the press, so it is the arrival of drops that ends the loading, not
  // the two seconds.
  EXPECT_FALSE(board.view.loading);

  // 30 drops, the last drawing showed 2 rows of 9: the first shown drop
  // stays within the last full page.
  snapshot.targetDrops.clear();
  for (uint32_t i = 0; i < 30; ++i) DropRecord(kTarget, 101, 1000 + i, 1);
  // These values normally come from the last drawing, and Update uses them to limit scrolling.
  // Nothing is drawn here, so they are set by hand.
  board.buttons.columns = 9;
  board.buttons.visibleCells = 18;
  // 30 drops in rows of 9 make 4 rows. With 2 of them visible the list can start at row 2 at the
  // latest, which is drop 18, so 40 is pulled back to 18 and -3 up to 0.
  for (const auto& [asked, kept] : std::vector<std::pair<int32_t, int32_t>>{
           {40, 18}, {18, 18}, {9, 9}, {-3, 0}}) {
    board.firstDrop = asked;
    Update();
    EXPECT_EQ(board.view.firstDrop, kept) << asked;
    EXPECT_EQ(board.firstDrop, kept);
  }
  // A selection beyond a shorter list is dropped from the view.
  board.selectedDrop = 29;
  Update();
  EXPECT_EQ(board.view.selectedDrop, 29);
  snapshot.targetDrops.resize(20);
  Update();
  EXPECT_EQ(board.view.selectedDrop, -1);
}

TEST_F(TargetBoardTest, DropCellsGroupRefineLevelsStonesAndEqualItems) {
  const auto item = [&](uint32_t vnum, const char* type, int size) {
    r6m::ItemInfo& info = tables.itemTable.items[vnum];
    info.type = type;
    info.icon = "i" + std::to_string(vnum);
    info.size = size;
  };
  // Ten numbers in a row are the refine levels of one weapon. Any of them found as a drop leads to
  // the same cell, which carries the base number 10.
  for (uint32_t v = 10; v <= 19; ++v) item(v, "ITEM_WEAPON", 2);
  item(11290, "ITEM_ARMOR", 2);
  item(28030, "ITEM_SARNU", 1);
  item(28035, "ITEM_SARNU", 1);
  item(28131, "ITEM_SARNU", 1);
  item(27001, "ITEM_USE", 1);
  r6m::NameTags names;
  names.itemNames[10] = U"Espada+0";
  names.itemNames[27001] = U"Poci\u00f3n";
  r6net::Entity& mob = Put(kTarget, 0, "mob", 1, 50);
  mob.race = 101;
  for (uint32_t v : {19u, 10u, 15u, 10u}) DropRecord(kTarget, 101, v, 1);  // refine levels
  DropRecord(kTarget, 101, 28131, 1);  // stones of two kinds: one cell
  DropRecord(kTarget, 101, 27001, 5);
  DropRecord(kTarget, 101, 28030, 1);
  DropRecord(kTarget, 101, 27001, 5);  // again: the same cell
  DropRecord(kTarget, 101, 27001, 10);  // another count: its own cell
  DropRecord(kTarget, 101, 11290, 1);   // armour of another base: its own cell
  // The picture changes every 0.8 seconds: 4.1 / 0.8 is a little over 5, so the cell stands at
  // index 5 and shows 28030 + 5 = 28035. That stone is in no drop record; it only needs an item
  // entry to have an icon.
  now = 0.8 * 5 + 0.1;  // the stone cell shows the sixth kind
  r6m::TargetBoardView v;
  r6m::FillTargetInfo(v, mob, Context(), &names, nullptr);
  struct Cell {
    std::u32string name;
    std::string icon;
    int32_t count, size;
    uint32_t vnum;
  };
  // Cells stand in the order in which their first record came. The stone 28030 arrives after the
  // potion but joins the cell that 28131 opened before it. The count is part of what makes two
  // items equal, so 5 and 10 potions stay apart.
  const std::vector<Cell> cells = {
      {U"Espada+0 - +9", "i19", 1, 2, 10},
      {U"TARGET_INFO_STONE_NAME +0/+4", "i28035", 1, 1, 28030},
      {U"Poci\u00f3n", "i27001", 5, 1, 27001},
      {U"Poci\u00f3n", "i27001", 10, 1, 27001},
      {U"11290", "i11290", 1, 2, 11290},
  };
  ASSERT_EQ(v.drops.size(), cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v.drops[i].itemName, cells[i].name);
    EXPECT_EQ(v.drops[i].icon, cells[i].icon);
    EXPECT_EQ(v.drops[i].count, cells[i].count);
    EXPECT_EQ(v.drops[i].size, cells[i].size);
    EXPECT_EQ(v.drops[i].vnum, cells[i].vnum);
  }
  EXPECT_TRUE(v.infoLines.empty());
}

TEST_F(TargetBoardTest, PressesOnTheBoardsOwnBoxes) {
  Put(kTarget, 0, "mob", 1, 50);
  w.targetVid = kTarget;
  w.attackTarget = true;
  Update();
  // Nothing has been drawn, so the boxes have no size or place. The presses still work because a
  // box is recognised by its address and not by its coordinates.
  board.buttons.cells.resize(4);
  Press(board.buttons.cells[2]);
  EXPECT_EQ(board.selectedDrop, 2);
  // A second press on the selected cell takes the selection away.
  Press(board.buttons.cells[2]);
  EXPECT_EQ(board.selectedDrop, -1);
  Press(board.buttons.cells[1]);
  Press(board.buttons.grid);
  EXPECT_EQ(board.selectedDrop, -1);
  board.firstDrop = 1;
  Press(board.buttons.scrollUp);
  // The second press finds the list already at 0 and must not take it below.
  Press(board.buttons.scrollUp);
  EXPECT_EQ(board.firstDrop, 0);
  // The step down is taken although there are no drops at all: a press does not check the end of
  // the list, and Update does the clamping.
  Press(board.buttons.scrollDown);
  EXPECT_EQ(board.firstDrop, 1);
  Press(board.buttons.details);
  Press(board.buttons.cells[3]);
  Press(board.buttons.panelClose);
  EXPECT_FALSE(board.detailsOpen);
  EXPECT_EQ(board.selectedDrop, -1);
  // A copy of a box at the same place is not the board's box.
  const r6m::Box copy = board.buttons.close;
  Press(copy);
  EXPECT_EQ(w.targetVid, kTarget);
  Press(board.buttons.close);
  // Closing lets go of the target and also ends the attack on it.
  EXPECT_EQ(w.targetVid, 0u);
  EXPECT_FALSE(w.attackTarget);
}

TEST_F(TargetBoardTest, APressOnADropCellSelectsItThoughTheGridAndPanelLieUnderIt) {
  Put(kTarget, 0, "mob", 1, 50);
  w.targetVid = kTarget;
  Update();
  EXPECT_EQ(r6m::TargetBoardPressList(board.buttons, board.view).size(), 2u);  // close, details
  Press(board.buttons.details);
  // The press list depends on the view, so the opened details count only after this update.
  Update();
  r6m::TargetBoardButtons& b = board.buttons;
  // A layout made by hand with overlapping boxes: the cells lie inside the grid and the grid
  // inside the panel. The reference b is the board's own set, so the presses below see it.
  b.panel = {100, 100, 400, 200};
  b.grid = {200, 130, 306, 68};
  b.cells = {{200, 130, 32, 32}, {234, 130, 32, 32}};
  // The first box of the list under a point takes the press, as the dispatcher does.
  const auto pressAt = [&](float x, float y) {
    // The list points at the board's own boxes, so the box handed to Press keeps its address; a
    // copy would be ignored. Returning after the first hit makes the order of the list decide, and
    // cells have to come before the grid and the grid before the panel.
    for (const r6m::Box* box : r6m::TargetBoardPressList(b, board.view)) {
      if (r6m::BoxHolds(*box, x, y)) return Press(*box);
    }
  };
  // x = 240 falls in the second cell, which spans 234 to 266. The 300 below lies beyond both cells
  // but within the grid, which ends at 506.
  pressAt(240, 140);
  EXPECT_EQ(board.selectedDrop, 1);
  pressAt(300, 140);  // the grid beside the cells
  EXPECT_EQ(board.selectedDrop, -1);
  pressAt(210, 140);
  pressAt(120, 280);  // the panel
  EXPECT_EQ(board.selectedDrop, -1);
  // A closed board offers nothing.
  w.targetVid = 0;
  Update();
  // The boxes set above still have their sizes, so it is the closed view that empties the list.
  EXPECT_TRUE(r6m::TargetBoardPressList(b, board.view).empty());
}

TEST_F(TargetBoardTest, MenuPressesWhisperAndHorseAndTheNoticeForOthers) {
  Put(kTarget, 6, "Otro");
  w.targetVid = kTarget;
  Update();
  // Drawing would normally make one box per key; here the list is sized by hand so that the index
  // of a box picks the key.
  board.buttons.actions.resize(board.keys.size());
  Press(board.buttons.actions[0]);  // whisper
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, "OpenWhisper");
  EXPECT_EQ(requests[0].argument, "Otro");
  // An action box beyond the key list does nothing.
  board.buttons.actions.resize(board.keys.size() + 1);
  Press(board.buttons.actions.back());
  EXPECT_EQ(chatLog.lines.size(), 0u);
  // A key no action knows says so in the chat.
  board.keys[0] = "SOMETHING_ELSE";
  Press(board.buttons.actions[0]);
  ASSERT_EQ(chatLog.lines.size(), 1u);
  EXPECT_EQ(chatLog.lines.back().second.text, U"Esta ventana aún no está disponible.");

  snapshot.entities.resize(1);
  Put(kTarget, 1, "Yo's horse").race = 20101;
  // The update replaces the changed key list with the horse's own: ride, feed, back.
  Update();
  board.buttons.actions.resize(3);
  Press(board.buttons.actions[1]);
  // Sent hands out only what was sent since it was last asked, so the next check sees the second
  // command alone. Feeding keeps the horse as target, while sending it back clears the target.
  EXPECT_EQ(Sent(), std::vector<std::string>{"/user_horse_feed"});
  EXPECT_EQ(w.targetVid, kTarget);
  Press(board.buttons.actions[2]);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/user_horse_back"});
  EXPECT_EQ(w.targetVid, 0u);
}

}  // namespace
