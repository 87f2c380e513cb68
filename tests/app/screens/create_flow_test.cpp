// The real network client against a scripted game server: a character is
// created after a name already taken, another refusal and a request left
// unanswered, the create button pressed twice each time; the new character
// then enters the game three seconds after start.
#include <gtest/gtest.h>

#include <mutex>

#include "tests/app/screens/select_screen_fixture.h"
#include "ui/kit/text_codec.h"
#include "tests/net/client/client_rig.h"
#include "tests/net/support/game_line.h"
#include "tests/support/wait_until.h"
#include "app/screens/screens.h"
#include "app/hud/hud_state.h"

namespace {

using r6test::ServerLink;

struct Request {
  int slot = 0;
  std::string name;
  int race = 0, shape = 0;
};

class CreateFlow : public r6test::SelectFlow {
 protected:
  // The create button twice in one frame, then once more on the next.
  void PressCreateThreeTimes() {
    app->hudState.touchControls.presses = {7, 7};
    app->hudState.touchControls.pressRects = {app->hudState.touchControls.buttons[7], app->hudState.touchControls.buttons[7]};
    app->Frame();
    Press(7);
  }
  void Type(const std::u32string& name) {
    app->screens.createView.name.clear();
    for (char32_t c : name) {
      r6m::KeyEvent e;
      e.down = true;
      e.ch = c;
      app->OnKey(e);
    }
  }
  bool Answered() {
    return FramesUntil([&] { return !app->screens.createView.waiting; }, 0.02);
  }

  std::mutex mutex;
  std::vector<Request> requests;  // as the server read them
};

TEST_F(CreateFlow, RefusalsNoAnswerThenCreatedOnceAndEnteredAfterThreeSeconds) {
  r6test::ClientRig rig;
  r6test::GameLine line;
  r6test::ScriptServer auth(
      *rig.gen, [&](ServerLink& link) { r6test::ServeAuth(link, rig.play, r6test::kClientKey); });
  r6test::ScriptServer game(*rig.gen, [&](ServerLink& link) {
    r6test::PlayState state;
    if (!r6test::ServeGameLogin(link, rig.play, r6test::kClientKey, rig.Characters(), 1, state))
      return;
    const auto& p = link.profile;
    auto take = [&]() {
      std::vector<uint8_t> packet;
      if (!link.Expect("HEADER_CG_CHARACTER_CREATE", &packet, 10000)) return false;
      Request r;
      r.slot = packet[1];
      size_t end = 2;
      while (end < packet.size() && packet[end] != 0) ++end;
      r.name.assign(packet.begin() + 2, packet.begin() + long(end));
      const size_t after = packet.size() - 7;  // job (2 bytes), shape, the reserved 4 bytes
      r.race = packet[after] | packet[after + 1] << 8;
      r.shape = packet[after + 2];
      std::lock_guard<std::mutex> lock(mutex);
      requests.push_back(r);
      return true;
    };
    if (!take()) return;
    link.Send("HEADER_GC_PLAYER_CREATE_FAILURE", {{"bType", 1}});
    if (!take()) return;
    link.Send("HEADER_GC_PLAYER_CREATE_FAILURE", {{"bType", 3}});
    if (!take()) return;  // left unanswered: the client gives up on it
    if (!take()) return;
    std::vector<uint8_t> created =
        p.Build("HEADER_GC_PLAYER_CREATE_SUCCESS", {{"bAccountCharacterIndex", 2}});
    p.Put(created, size_t(p.Offset("TPacketGCPlayerCreateSuccess", "player")),
          "TSimplePlayerInformation", {{"dwID", 103}, {"szName", "Cid"}, {"byLevel", 1}});
    link.SendPacket(created);
    // A second create request would come here instead of the selection.
    if (!r6test::ServeSelect(link, 2, "HEADER_GC_MAIN_CHARACTER",
                             {{"dwVID", 9}, {"szName", "Cid"}}) ||
        !r6test::ServeEnter(link, rig.play, state))
      return;
    line.Serve(link);
  });

  Start("server=First 127.0.0.1 1\nchannel=CH1 2\n");
  app->netConfig = rig.Config(auth.port(), game.port(), false);
  app->network.timeouts = rig.client.timeouts;
  app->network.timeouts.answerMs = 1000;
  app->screens.serverScreen = false;
  app->screens.loginScreen = true;
  app->screens.loginView.user = U"tester";
  app->screens.loginView.password = U"secret";
  r6m::SubmitLogin(app->screens, ScreenContext(), app->netConfig);
  ASSERT_TRUE(FramesUntil([&] { return app->screens.selectScreen; })) << app->snapshot.status;
  ASSERT_FALSE(app->screens.empireScreen);
  app->Frame();
  EXPECT_EQ(app->screens.selectView.slots[1].name, U"Brun");

  // Create on a used slot: the lowest free one.
  PressSelect(r6m::SelectPress::kCreate);
  ASSERT_TRUE(app->screens.createScreen);
  EXPECT_EQ(app->screens.selectedSlot, 2);
  app->Frame();

  struct Attempt {
    std::u32string name;
    std::u32string status;
  } attempts[] = {
      {U"Taken", U"Alguien ya está usando este nombre de personaje."},
      {U"Other", U"No puedes crear el personaje."},
      {U"Silent", U"No puedes crear el personaje."},
  };
  for (const Attempt& a : attempts) {
    SCOPED_TRACE(r6m::EncodeCp1252(a.name));
    Type(a.name);
    PressCreateThreeTimes();
    ASSERT_TRUE(app->screens.createView.waiting);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(app->screens.createView.status, a.status);
    EXPECT_TRUE(app->screens.createScreen);
    EXPECT_EQ(app->screens.createView.name, a.name);  // kept for another try
  }

  Press(10);  // assassin
  Type(U"Cid");
  PressCreateThreeTimes();
  ASSERT_TRUE(Answered());
  EXPECT_FALSE(app->screens.createScreen);
  app->Frame();
  EXPECT_EQ(app->screens.selectView.name, U"Cid");
  EXPECT_FALSE(app->screens.selectView.empty);

  app->settings.options.block_mode = 2;  // sent once the character is in the game
  r6m::KeyEvent start;
  start.physical = r6m::KeyEvent::Physical::Return;
  start.down = true;
  app->OnKey(start);
  app->Frame();
  const double pressed = app->screens.enterTime;
  ASSERT_GE(pressed, 0);
  ASSERT_TRUE(FramesUntil([&] { return now - pressed >= 2.9; }, 0.1));
  EXPECT_TRUE(app->screens.selectScreen);
  now = pressed + 3.05;
  app->Frame();
  EXPECT_FALSE(app->screens.selectScreen);
  EXPECT_TRUE(FramesUntil([&] { return app->snapshot.inGame; })) << app->snapshot.status;
  // Later frames send nothing more for the same character: a marker sent after
  // them comes right after the announcements.
  for (int i = 0; i < 5; ++i) FrameAfter(0.05);
  app->network.Chat("/marker", 0);
  std::vector<std::string> chats;
  ASSERT_TRUE(r6test::WaitUntil([&] {
    chats.clear();
    for (const r6test::ClientPacket& packet : line.Packets()) {
      if (packet.name == "HEADER_CG_CHAT" && packet.bytes.size() >= 5) {
        chats.emplace_back(packet.bytes.begin() + 4, packet.bytes.end() - 1);
      }
    }
    return !chats.empty() && chats.back() == "/marker";
  }));
  EXPECT_EQ(chats, (std::vector<std::string>{"/setblockmode 2", "/r6country 0", "/mobile_client pc",
                                             "/marker"}));
  line.Close();
  app->network.Stop();

  const auto failures = game.Finish();
  EXPECT_TRUE(failures.empty()) << failures.front();
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(requests.size(), 4u);
  const char* names[] = {"Taken", "Other", "Silent", "Cid"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(requests[i].name, names[i]);
    EXPECT_EQ(requests[i].slot, 2);
  }
  EXPECT_EQ(requests[0].race, 0);  // male warrior
  EXPECT_EQ(requests[3].race, 5);  // male assassin
  EXPECT_EQ(requests[3].shape, 0);
}

}  // namespace
