// The press stage's commands through the real network client to a scripted
// game server: what a fixed button, a restart button and the destroy
// question send arrives there, and nothing before the player says yes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/fixed_buttons.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "features/items/items_state.h"
#include "features/social/social_state.h"
#include "net/world.h"
#include "tests/app/application/client_world_fixture.h"
#include "ui/hud/main_hud_state.h"
#include "ui/hud/target_board.h"

namespace {

class PressWire : public r6test::ClientWorld {
 protected:
  // The application in the world with a stack of five in cell 3 and that
  // cell on quick slot 0, as the server's packets would leave them.
  void Enter(const std::string& servers = r6test::kOneChannel, bool desktop = true) {
    world.platform.desktopPoint = desktop ? 1 : 0;
    PackKitArt();
    EnterThroughClient(servers, [](r6net::World& w) {
      r6net::InventoryItem stack;
      stack.vnum = 27001;
      stack.count = 5;
      w.inventory[3] = stack;
      w.quickSlots[0] = {1, 3};
    });
    r6app::Application& a = *app;
    ASSERT_TRUE(FramesUntil([&] { return a.InWorld() && a.snapshot.inventory.count(3) == 1; }));
  }
  // The press index of `box` in the range of `row` of the last frame.
  size_t Button(r6m::PressRow row, const r6m::Box& box) {
    const r6m::PressGroup& g = app->presses.groups[size_t(row)];
    for (size_t i = 0; i < g.boxes.size(); ++i) {
      if (g.boxes[i] == &box) return g.start + i;
    }
    ADD_FAILURE() << "the button is not in the range of row " << size_t(row);
    return 0;
  }
  size_t QuestionButton(const r6m::Box& box) { return Button(r6m::PressRow::kQuestion, box); }
};

TEST_F(PressWire, CommandsReachTheServerOnlyWhenAsked) {
  // On a touch screen, where the picked item's card offers its actions.
  Enter(r6test::kOneChannel, false);
  r6app::Application& a = *app;

  Press(a.presses.first.fixed + size_t(r6m::FixedButton::kExperienceSwitch));
  a.mainHud.death.shown = true;
  a.mainHud.death.restartHere = {20, 20, 60, 20};
  a.Frame();
  Press(size_t(a.presses.first.restart));
  a.mainHud.death.shown = false;
  a.Frame();

  // The picked stack's destroy button asks; "no" sends nothing, "yes"
  // destroys cell 3.
  a.Route({r6m::kRequestToggleInventory, ""});
  const r6m::PressGroup& actions = a.presses.groups[size_t(r6m::PressRow::kItemActions)];
  for (bool yes : {false, true}) {
    a.items.inventory.view.selected = 3;
    a.Frame();
    ASSERT_GT(a.items.inventory.actions[8].w, 0);
    Press(actions.start + 8);
    ASSERT_TRUE(a.hudState.question.view.open);
    EXPECT_NE(a.hudState.question.view.text.find(U" x5"), std::u32string::npos);
    a.Frame();
    const r6m::QuestionButtons& b = a.hudState.question.buttons;
    Press(QuestionButton(yes ? b.yes : b.no));
    EXPECT_FALSE(a.hudState.question.view.open);
  }

  // The chat packets that arrived, until the four are there or a deadline;
  // the world's entry sends its two lines first, the opened inventory asks
  // for the second equipment page.
  const std::vector<std::string> chats = Chats(4);
  EXPECT_EQ(chats, (std::vector<std::string>{"/anti_exp", "/restart_here", "/change_equip_wa 0",
                                             "/destroy_item 3"}));
}

// The server kills the player with waits of 10 and 3 s: the desktop death
// board's buttons, pressed while both waits run, reach the server in order.
TEST_F(PressWire, RestartsFromTheDrawnDeathBoardReachTheServerWhileWaiting) {
  world.platform.packed["ui/pc/sprites.txt"] =
      "public/xlarge_button_01 classic/xlarge.png 0 0 180 25 180 50\n"
      "public/xlarge_button_03 classic/xlarge.png 0 25 180 50 180 50\n";
  const r6test::Bytes png = r6test::SolidPng(180, 50);
  world.platform.packed["ui/classic/xlarge.png"] = std::string(png.begin(), png.end());
  Enter();
  r6app::Application& a = *app;
  const uint32_t vid = a.snapshot.mainVid;
  game.line.Do([vid](r6test::ServerLink& link) {
    link.Send("HEADER_GC_DEAD", {{"dwVID", vid}, {"bRestartDelay1", 10}, {"bRestartDelay2", 3}});
  });
  ASSERT_TRUE(FramesUntil([&] { return a.mainHud.death.shown; }));
  EXPECT_GT(a.mainHud.death.restartHere.w, 0);
  EXPECT_GT(a.mainHud.death.restartTown.w, 0);
  Press(size_t(a.presses.first.restart));
  Press(size_t(a.presses.first.restart) + 1);
  const std::vector<std::string> chats = Chats(2);
  EXPECT_EQ(chats, (std::vector<std::string>{"/restart_here", "/restart_town"}));
}

// On the desktop a quick slot is picked by one press and moved by a press on
// another; dropped on its own slot it is let go without any request.
TEST_F(PressWire, QuickSlotsMoveOnTheDesktop) {
  Enter();
  r6app::Application& a = *app;
  ASSERT_TRUE(a.hudState.touchControls.desktop);
  ASSERT_TRUE(FramesUntil([&] { return a.snapshot.quickSlots[0].type == 1; }));
  const size_t slot0 = a.presses.first.fixed + size_t(r6m::FixedButton::kQuickSlot);
  const size_t slot1 = slot0 + 1;
  Press(slot1);
  EXPECT_EQ(a.hudState.held.pickedQuickSlot, -1) << "an empty slot is not picked";
  Press(slot0);
  EXPECT_EQ(a.hudState.held.pickedQuickSlot, 0);
  Press(slot0);
  EXPECT_EQ(a.hudState.held.pickedQuickSlot, -1) << "let go on its own slot";
  Press(slot0);
  Press(slot1);
  EXPECT_EQ(a.hudState.held.pickedQuickSlot, -1);
  const auto moved =
      Arrived({"HEADER_CG_QUICKSLOT_ADD", "HEADER_CG_QUICKSLOT_DEL"}, 2);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].name, "HEADER_CG_QUICKSLOT_ADD") << "slot 1 takes the item";
  EXPECT_EQ(moved[1].name, "HEADER_CG_QUICKSLOT_DEL") << "slot 0 was left empty";
}

// The player's own shop shows its sign over the player; a press on the drawn
// board clicks the shop on the server, and a sign taken away takes its box.
TEST_F(PressWire, TheOwnShopSignIsDrawnAndClicksItsShop) {
  Enter();
  r6app::Application& a = *app;
  const uint32_t vid = a.snapshot.mainVid;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->shopSigns[vid] = "Bargains";
  }
  ASSERT_TRUE(FramesUntil([&] { return a.mainHud.shopSignBoxes.size() == 1; }));
  EXPECT_EQ(a.world.nameTags.shopSignVids, (std::vector<uint32_t>{vid}));
  EXPECT_GT(a.mainHud.shopSignBoxes[0].w, 0);
  Press(Button(r6m::PressRow::kShopSigns, a.mainHud.shopSignBoxes[0]));
  const auto clicks = Arrived({"HEADER_CG_ON_CLICK"}, 1);
  ASSERT_EQ(clicks.size(), 1u);
  ASSERT_GE(clicks[0].bytes.size(), 5u);
  const auto& b = clicks[0].bytes;
  EXPECT_EQ(uint32_t(b[1] | b[2] << 8 | b[3] << 16 | uint32_t(b[4]) << 24), vid);
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    a.network.world->shopSigns.erase(vid);
  }
  ASSERT_TRUE(FramesUntil([&] { return a.mainHud.shopSignBoxes.empty(); }));
  EXPECT_TRUE(a.presses.groups[size_t(r6m::PressRow::kShopSigns)].boxes.empty());
}

// The HUD frame draws the selected monster's board and the minimap, which
// both read the one monster table; what
// their drawn buttons are pressed for reaches the server: the board's
// information button asks for the drops, a channel of the minimap's list
// moves there, the current one sends nothing.
TEST_F(PressWire, TheBoardAndTheMinimapSendWhatTheyShow) {
  world.platform.packed["text/mob_table.txt"] = "102 7 4\n";  // a boss
  Enter("server=First 127.0.0.1 1\nchannel=CH1 2\nchannel=CH2 3\nchannel=CH3 4\n");
  r6app::Application& a = *app;
  constexpr uint32_t kMonster = 7001;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::Entity& monster = a.network.world->entities[kMonster];
    monster.vid = kMonster;
    monster.type = 0;
    monster.race = 102;
    monster.hpPercent = 80;
  }
  ASSERT_TRUE(FramesUntil([&] { return a.snapshot.entities.size() >= 2; }));
  a.world.targetVid = kMonster;
  a.Frame();
  const r6m::TargetBoard& board = a.targetBoard;
  ASSERT_TRUE(board.view.open);
  EXPECT_EQ(board.view.title.substr(0, 4), U"Lv.7") << "the shared monster table";
  const auto& marks = a.mainHud.minimap.view.marks;
  EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [](const auto& m) { return m.kind == 5; }))
      << "the minimap reads the rank from the same table";
  EXPECT_FLOAT_EQ(board.view.hp, 0.8f);
  EXPECT_TRUE(board.view.open);
  EXPECT_FALSE(board.view.detailsOpen);
  ASSERT_GT(board.buttons.details.w, 0);
  Press(Button(r6m::PressRow::kTargetBoard, board.buttons.details));
  EXPECT_TRUE(board.detailsOpen);
  a.Frame();
  EXPECT_TRUE(board.view.detailsOpen);
  const auto asked = Arrived({"HEADER_CG_TARGET_INFO_LOAD"}, 1);
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_GE(asked[0].bytes.size(), 5u);
  EXPECT_EQ(asked[0].bytes[1] | asked[0].bytes[2] << 8, int(kMonster));

  // The minimap's channel head unfolds the list; its boxes move or fold.
  const r6m::MinimapButtons& map = a.mainHud.minimap.buttons;
  EXPECT_GT(a.mainHud.minimapPanel.w, 0);
  ASSERT_GT(map.channelArea.w, 0);
  Press(Button(r6m::PressRow::kMinimap, map.channelArea));
  ASSERT_TRUE(a.mainHud.minimap.view.channelListOpen);
  a.Frame();
  ASSERT_GT(map.channels[0].w, 0);
  Press(Button(r6m::PressRow::kMinimap, map.channels[0]));
  EXPECT_FALSE(a.mainHud.minimap.view.channelListOpen) << "the current channel only folds the list";
  Press(Button(r6m::PressRow::kMinimap, map.channelArea));
  a.Frame();
  Press(Button(r6m::PressRow::kMinimap, map.channels[2]));
  EXPECT_EQ(Chats(1), (std::vector<std::string>{"/move_channel 3"}));
}

// The server's command lines through the real client: the party and friend
// questions answered by presses on the question box, the names shown decoded
// and sent back as they came; the workshop's and the gem shop's requests, the
// gem list asked once; the leftover shop items taken back on yes.
TEST_F(PressWire, ServerCommandWordsAskAndAnswerThroughTheServer) {
  world.platform.packed["ui/locale_game.txt"] =
      "PARTY_DO_YOU_ACCEPT\t te invita\nMESSENGER_DO_YOU_ACCEPT_ADD_FRIEND_1\t%s te pide\n";
  Enter();
  r6app::Application& a = *app;
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    r6net::Entity other;
    other.vid = 900;
    other.type = 6;
    other.name = "Ni\xF1o";
    a.network.world->entities[900] = other;
  }
  auto command = [&](const std::string& words) {
    game.line.Do([words](r6test::ServerLink& link) {
      std::vector<uint8_t> text(words.begin(), words.end());
      text.push_back(0);
      link.Send("HEADER_GC_CHAT", {{"type", link.profile.Const("CHAT_TYPE_COMMAND")}, {"dwVID", 0}},
                text);
    });
  };
  struct Case {
    std::string words;
    std::u32string question;
    bool yes;
    std::string sent;
  };
  const Case cases[] = {
      {"PartyRequest 900", U"Ni\u00F1o", true, "/party_request_accept 900"},
      {"PartyRequest 900", U"Ni\u00F1o", false, "/party_request_deny 900"},
      {"messenger_auth Ni\xF1o", U"Ni\u00F1o", true, "/messenger_auth y Ni\xF1o"},
      {"messenger_auth Ni\xF1o", U"Ni\u00F1o", false, "/messenger_auth n Ni\xF1o"},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    command(c.words);
    ASSERT_TRUE(FramesUntil([&] { return a.hudState.question.view.open; }));
    EXPECT_EQ(a.hudState.question.view.text.rfind(c.question, 0), 0u);
    a.Frame();
    const r6m::QuestionButtons& b = a.hudState.question.buttons;
    Press(QuestionButton(c.yes ? b.yes : b.no));
    EXPECT_FALSE(a.hudState.question.view.open);
    const std::vector<std::string> chats = Chats(++sent);
    EXPECT_EQ(chats.back(), c.sent);
  }
  EXPECT_TRUE(a.social.community.friendRequests.empty());

  for (const char* words : {"Attr67Info", "GemOpen", "GemOpen", "Attr67Take"}) command(words);
  // The open gem shop may ask its refresh time once its list has come (when the server's answer
  // lands within these frames): that line is left aside. A second list would follow at once;
  // none does.
  std::vector<std::string> lists;
  ASSERT_TRUE(FramesUntil([&] {
    const std::vector<std::string> chats = Chats(0);
    lists.clear();
    for (auto line = chats.begin() + long(sent); line != chats.end(); ++line) {
      if (*line != "/gem time") lists.push_back(*line);
    }
    return lists.size() >= 3;
  }));
  EXPECT_EQ(lists, (std::vector<std::string>{"/attr67 info", "/gem load", "/attr67 take"}));

  command("OpenBackAllItem");
  ASSERT_TRUE(FramesUntil([&] { return a.hudState.question.view.open; }));
  a.Frame();
  Press(QuestionButton(a.hudState.question.buttons.yes));
  const auto shop = Arrived({"HEADER_CG_OFFLINE_SHOP", "HEADER_CG_MY_OFFLINE_SHOP"}, 1);
  ASSERT_EQ(shop.size(), 1u);
  ASSERT_GE(shop[0].bytes.size(), 2u);
  EXPECT_EQ(shop[0].bytes[1], 10) << "the take-back request";
}

}  // namespace
