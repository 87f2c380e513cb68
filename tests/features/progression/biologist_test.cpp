// The biologist without an application: the server's words through the
// router's handler into the view, the countdown and the one ready notice on
// an injected server clock, the level check, the drawn bonus buttons and the
// presses, and the notice switch's file read back by Python.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "features/progression/biologist.h"
#include "features/progression/progression_hooks.h"
#include "features/progression/progression_state.h"
#include "net/server_clock.h"
#include "tests/app/hud/window_rig.h"
#include "tests/support/run_process.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/widget_art.h"

namespace biologist_test {

using r6app::ProgressionState;
using r6m::Box;

const std::string kSource = R6M_TEST_SOURCE_DIR;

int64_t gWall = 1700000000;
int64_t Wall() { return gWall; }

class Bio : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    r6test::AddKitArt(files);
    for (const char* name : {"bg", "gold_slot", "button_0", "button_2", "grey_slot", "shop_0",
                             "large_button_0", "large_button_2"}) {
      files[std::string("ui/hud/bio/") + name + ".png"] = r6test::SolidPng(4, 4);
    }
    Create(720);
    r6net::SetWallClock(Wall);
    gWall = 1700000000;
    tables.itemTableLooked = true;
    for (uint32_t item : {30224u, 300004u, 30222u, 71035u}) {
      tables.itemTable.items[item].icon = "icon/item/" + std::to_string(item);
      tables.itemTable.items[item].size = item == 71035 ? 3 : 1;
    }
    hud.gameStrings["BIO_TIME_TEXT"] = U"%d d %d h %d m %d s";
    tables.gameStrings.table["BIO_NEED_LEVEL"] = "Necesitas nivel %d";
    snapshot.level = 80;
    p.biologist.view.open = true;
  }
  void TearDown() override {
    r6net::SetWallClock(nullptr);
    WindowRig::TearDown();
  }
  void Word(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    r6app::ProgressionCommand(p, Context(), word, in);
  }
  void Frame() {
    r6app::UpdateBiologist(p.biologist, Context(), player, names);
    r6app::DrawBiologist(hud, 2, shaders, 1280, 720, p.biologist.view, p.biologist.buttons);
  }
  size_t ChatLines() const { return chatLog.lines.size(); }

  ProgressionState p;
  r6net::Entity player;
  r6app::BioNames names{[](uint32_t item) { return item == 30015 ? U"Colmillo" : U""; }};
};

// Each word alone, from a fresh state, into the view.
TEST_F(Bio, WordsIntoTheView) {
  struct Case {
    const char* words;
    bool hasMission;
    std::u32string countLine;
    std::string icon;  // the mission cell's picture
    std::u32string status;
    size_t bonusLines;
    bool choosing, canGive;
  };
  const Case cases[] = {
      {"biodata 0 0 0", false, U"", "", U"BIO_DONT_HAVE_MISSION", 0, false, false},
      {"biodata 5 25 0", true, U"25 / 25", "icon/item/30224", U"BIO_CAN_GIVE_ITEM", 2, false, true},
      {"biodata 5 3 0", true, U"3 / 25", "icon/item/300004", U"BIO_CAN_GIVE_ITEM", 2, false, true},
      // An end at the far past is no waiting time, not a wrapped-around countdown.
      {"biodata 5 3 -9223372036854775808", true, U"3 / 25", "icon/item/300004",
       U"BIO_CAN_GIVE_ITEM", 2, false, true},
      {"biostone 3", true, U"15 / 15", "icon/item/30222", U"BIO_FIND_STONE", 1, false, true},
      {"bioodul 9", true, U"10 / 10", "", U"BIO_CHOOSE_GIFT", 3, true, false},
      {"biodata 14 1 0", false, U"", "", U"BIO_DONT_HAVE_MISSION", 0, false, false},
      {"biodata -3 1 0", false, U"", "", U"BIO_DONT_HAVE_MISSION", 0, false, false},
      {"bioempty", false, U"", "", U"BIO_DONT_HAVE_MISSION", 0, false, false},
  };
  for (const Case& k : cases) {
    p = ProgressionState{};
    p.biologist.view.open = true;
    if (std::string(k.words) == "bioempty") Word("biodata 5 3 0");
    Word(k.words);
    Frame();
    const r6app::BiologistView& v = p.biologist.view;
    EXPECT_EQ(v.hasMission, k.hasMission) << k.words;
    EXPECT_EQ(v.missionLine, k.hasMission ? v.missionLine : U"-") << k.words;
    EXPECT_EQ(v.countLine, k.countLine) << k.words;
    EXPECT_EQ(v.missionSlot.icon, k.icon) << k.words;
    EXPECT_EQ(v.status, k.status) << k.words;
    EXPECT_EQ(v.bonusLines.size(), k.bonusLines) << k.words;
    EXPECT_EQ(v.choosingGift, k.choosing) << k.words;
    EXPECT_EQ(v.canGive, k.hasMission && k.canGive) << k.words;
    EXPECT_FALSE(v.waiting) << k.words;
    // The aid A item is three cells tall: one piece, its top third.
    EXPECT_EQ(v.aidSlotA.icon, "icon/item/71035");
    EXPECT_EQ(v.aidSlotA.cells, 3);
    EXPECT_TRUE(v.aidSlotB.icon.empty()) << "an unknown aid item shows no picture";
  }
  Word("biostone 3");
  Frame();
  EXPECT_EQ(p.biologist.view.missionLine, U"Nivel 50: Colmillo");
  // The hand-in button at half alpha without a mission, and dimmed.
  Word("biodata 0 0 0");
  r6test::Recording::EndFrame();
  Frame();
  const auto quads = r6test::QuadsOf(r6test::Recording::EndFrame(), hud, shaders);
  const auto give = r6test::QuadsWith(quads, "ui/hud/bio/button_2");
  ASSERT_EQ(give.size(), 1u);
  EXPECT_FLOAT_EQ(give[0].alpha, 0.5f);
}

// 90061 s ahead is one day, hour, minute and second; the notice comes once
// when the time is reached, only with the switch on, and a new future
// "biodata" arms it again; one already past never does.
TEST_F(Bio, CountdownAndTheOneNotice) {
  for (bool on : {true, false}) {
    p = ProgressionState{};
    p.biologist.view.open = true;
    chatLog = {};
    settings.bio_notify = on;
    Word("biodata 5 3 " + std::to_string(gWall + 90061));
    Frame();
    EXPECT_EQ(p.biologist.view.status, U"1 d 1 h 1 m 1 s");
    EXPECT_TRUE(p.biologist.view.waiting);
    gWall += 90060;
    Frame();
    EXPECT_EQ(p.biologist.view.status, U"0 d 0 h 0 m 1 s");
    EXPECT_EQ(ChatLines(), 0u);
    gWall += 1;
    Frame();
    EXPECT_FALSE(p.biologist.view.waiting);
    EXPECT_EQ(p.biologist.view.status, U"BIO_CAN_GIVE_ITEM");
    ASSERT_EQ(ChatLines(), on ? 1u : 0u);
    if (on) {
      EXPECT_EQ(chatLog.lines[0].second.text, U"[Bi\u00f3logo] - BIO_CAN_GIVE_ITEM");
      EXPECT_EQ(chatLog.lines[0].second.colour, 0x6AFF84u);
    }
    // The notice runs with the window closed too, and only once.
    p.biologist.view.open = false;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(ChatLines(), on ? 1u : 0u);
    Word("biodata 5 4 " + std::to_string(gWall + 10));
    gWall += 10;
    Frame();
    EXPECT_EQ(ChatLines(), on ? 2u : 0u) << "a new future end re-arms it";
    Word("biodata 5 5 " + std::to_string(gWall - 1));
    Frame();
    EXPECT_EQ(ChatLines(), on ? 2u : 0u) << "an end already past is not announced";
  }
}

// Level 59 on mission 4 cannot hand in: the press tells the level.
TEST_F(Bio, LevelCheckAndPresses) {
  snapshot.level = 59;
  Word("biodata 4 2 0");
  Frame();
  EXPECT_TRUE(p.biologist.view.levelTooLow);
  EXPECT_FALSE(p.biologist.view.canGive);
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.give);
  EXPECT_TRUE(Sent().empty());
  ASSERT_EQ(ChatLines(), 1u);
  EXPECT_EQ(chatLog.lines[0].second.text, U"Necesitas nivel 60");
  // The snapshot's level wins over the entity's; without it, the entity's.
  snapshot.level = 0;
  player.level = 70;
  Frame();
  EXPECT_FALSE(p.biologist.view.levelTooLow);
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.aidA);
  Frame();
  EXPECT_TRUE(p.biologist.view.useAidA);
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.give);
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.aidB);
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.aidA);
  Frame();
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.give);
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.shop);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/bio mission 1 0", "/bio mission 0 1",
                                              "/open_shop 8"}));
  // The bonus buttons answer only in the choosing state.
  Word("bioodul 4");
  Frame();
  ASSERT_EQ(p.biologist.buttons.gifts.size(), 2u);
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.gifts[1]);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/bio gift 1"}));
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.close);
  EXPECT_FALSE(p.biologist.view.open);
  Frame();
  EXPECT_TRUE(r6test::BoxNear(p.biologist.buttons.panel, Box{}));
}

// The bonus buttons' tops by count, at the window's place and scale.
TEST_F(Bio, BonusButtonTops) {
  struct Case {
    int mission;
    size_t lines;
    float top;
  };
  for (const Case& k : {Case{1, 1, 40}, Case{4, 2, 30}, Case{9, 3, 17}, Case{7, 4, 5}}) {
    Word("bioodul " + std::to_string(k.mission));
    Frame();
    const auto& b = p.biologist.buttons;
    ASSERT_EQ(b.gifts.size(), k.lines) << k.mission;
    const float S = b.panel.w / 335;
    EXPECT_NEAR(b.gifts[0].y, b.panel.y + (183 + k.top) * S, 1e-3) << k.mission;
    EXPECT_NEAR(b.gifts.back().y - b.gifts[0].y, 25 * S * float(k.lines - 1), 1e-3);
    EXPECT_NEAR(b.gifts[0].x, b.panel.x + 38 * S, 1e-3);
  }
  // Chosen-one missions show their lines as idle buttons before the choice:
  // no boxes to press.
  Word("biodata 4 1 0");
  Frame();
  EXPECT_TRUE(p.biologist.buttons.gifts.empty());
  // The window never grows past 1.4 units on a tall screen.
  EXPECT_NEAR(p.biologist.buttons.panel.w, 335 * hud.uiScale * std::min((720 / hud.uiScale - 8) / 300, 1.4f), 1e-3);
}

// Huge stacks add up without wrapping; a stack of 0 counts as one piece.
TEST_F(Bio, OwnedPiecesSaturate) {
  auto stack = [](uint32_t item, uint32_t count) {
    r6net::InventoryItem s;
    s.vnum = item;
    s.count = count;
    return s;
  };
  snapshot.inventory[0] = stack(33001, 0);
  snapshot.inventory[1] = stack(33001, 1);
  snapshot.inventory[2] = stack(33002, 9);
  snapshot.specialStorages[3][4] = stack(33001, 5);
  EXPECT_EQ(r6app::BioOwned(Context(), 33001), 7);
  for (int i = 0; i < 3; ++i) snapshot.specialStorages[4][i] = stack(33001, 0xFFFFFFFFu);
  EXPECT_EQ(r6app::BioOwned(Context(), 33001), std::numeric_limits<int32_t>::max());
}

// The notice switch saves the settings file whole; Python reads the group
// of four lines in their order with the new value.
TEST_F(Bio, NoticeSwitchWritesTheSettings) {
  Frame();
  r6app::PressBiologist(p.biologist, Context(), p.biologist.buttons.notify);
  EXPECT_TRUE(settings.bio_notify);
  const r6test::ProcessResult py =
      r6test::RunPython(kSource + "/settings_reader.py",
                        {settingsPath, "track_dungeon", "track_boss", "bio_notify", "language"});
  ASSERT_EQ(py.exitCode, 0);
  std::istringstream out(py.out);
  std::vector<std::string> keys, values;
  std::vector<int> numbers;
  std::string key, value;
  int number = 0;
  while (out >> key >> value >> number) {
    keys.push_back(key);
    values.push_back(value);
    numbers.push_back(number);
  }
  ASSERT_EQ(keys, (std::vector<std::string>{"track_dungeon", "track_boss", "bio_notify", "language"}));
  EXPECT_EQ(values[2], "1");
  for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], numbers[0] + int(i));
  Frame();
  EXPECT_TRUE(p.biologist.view.notify);
}

}  // namespace biologist_test
