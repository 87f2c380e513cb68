// The server list against a scripted channel-state answer: states by port,
// the query's timing, accepting, and the kit rows.
#include <gtest/gtest.h>

#include <chrono>

#include "app/files/server_choice.h"
#include "app/hud/hud_state.h"
#include "app/screens/screens.h"
#include "app/screens/server_screen.h"
#include "app/world/world_frame.h"
#include "base/local_file.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/net/support/net_fixture.h"
#include "tests/net/support/script_server.h"

namespace {

using r6test::GeneratedProfile;
using r6test::ScriptServer;
using r6test::ServerLink;

class ServerScreen : public r6test::LoginFlow {
 protected:
  void Profile() {
    r6test::ProfileOptions options;
    options.seed = 23;
    generated = std::make_unique<GeneratedProfile>(options);
  }
  void UseProfile() {
    app->profile = r6test::LoadGenerated(*generated);
    app->profileError.clear();  // as a profile loaded at start leaves it
  }

  // A server answering `entries` (port 0: its own port) to a query.
  std::unique_ptr<ScriptServer> Answering(std::vector<std::pair<uint16_t, uint8_t>> entries) {
    auto own = std::make_shared<uint16_t>(0);
    auto server = std::make_unique<ScriptServer>(*generated, [this, entries, own](ServerLink& link) {
      auto answer = entries;
      for (auto& entry : answer) {
        if (entry.first == 0) entry.first = *own;
      }
      if (!link.Expect("HEADER_CG_STATE_CHECKER")) return;
      link.WriteRaw(generated->ChannelStatusAnswer(answer));
      link.WaitClosed();
    });
    *own = server->port();
    return server;
  }

  std::unique_ptr<GeneratedProfile> generated;
};

TEST_F(ServerScreen, ChannelStatesByPortClampedAndUnknown) {
  Profile();
  // The query goes to the first channel's port, which the answer lists too.
  auto server = Answering({{0, 1}, {13001, 9}});
  Start("server=First 127.0.0.1 11000\nchannel=CH1 " + std::to_string(server->port()) +
        "\nchannel=CH2 13001\nchannel=CH3 13002\n");
  UseProfile();
  ASSERT_TRUE(app->screens.serverScreen);
  app->Frame();
  EXPECT_EQ(app->screens.serverView.channelStates, (std::vector<int>{-1, -1, -1}));
  ASSERT_TRUE(FramesUntil([&] { return app->screens.serverView.channelStates[0] != -1; }));
  EXPECT_EQ(app->screens.serverView.channelStates, (std::vector<int>{1, 3, -1}));
  EXPECT_EQ(app->screens.serverView.channels[2], U"CH3");
  EXPECT_TRUE(server->Finish().empty());
}

TEST_F(ServerScreen, AStallLogsAndRetriesFiveSecondsAfterItsStartNeverTwoAtOnce) {
  Profile();
  ScriptServer silent(
      *generated,
      [](ServerLink& link) {
        link.Expect("HEADER_CG_STATE_CHECKER");
        link.WaitClosed();
      },
      2, 10000);
  Start("server=First 127.0.0.1 11000\nchannel=CH1 " + std::to_string(silent.port()) + "\n");
  UseProfile();
  ASSERT_TRUE(FramesUntil([&] { return silent.accepted() == 1; }, 0));
  ASSERT_TRUE(app->screens.channelQuery.valid());
  // Past five seconds of the frame clock while the query still waits: no second one.
  now += 6;
  app->Frame();
  EXPECT_EQ(silent.accepted(), 1);
  ASSERT_TRUE(FramesUntil([&] { return r6test::Logged("channels: "); }, 0, 10));
  ASSERT_TRUE(FramesUntil([&] { return silent.accepted() == 2; }, 0.05, 10));
  EXPECT_EQ(app->screens.serverView.channelStates, (std::vector<int>{-1}));
}

// Without a profile the log names the missing profile, not a missing packet, and no
// connection is tried.
TEST_F(ServerScreen, AMissingProfileIsNamedAsTheCause) {
  Profile();
  ScriptServer silent(*generated, [](ServerLink& link) { link.WaitClosed(); });
  Start("server=First 127.0.0.1 11000\nchannel=CH1 " + std::to_string(silent.port()) + "\n");
  ASSERT_FALSE(app->profileError.empty());
  ASSERT_TRUE(FramesUntil([&] { return r6test::Logged("channels: no profile: "); }, 0.05, 10));
  EXPECT_FALSE(r6test::Logged("regenerate it"));
  EXPECT_EQ(silent.accepted(), 0);
}

TEST_F(ServerScreen, TeardownInTheMiddleOfAQueryEndsItSoon) {
  Profile();
  ScriptServer silent(*generated, [](ServerLink& link) {
    link.Expect("HEADER_CG_STATE_CHECKER");
    link.WaitClosed();
  });
  Start("server=First 127.0.0.1 11000\nchannel=CH1 " + std::to_string(silent.port()) + "\n");
  UseProfile();
  app->Frame();
  ASSERT_TRUE(FramesUntil([&] { return silent.accepted() == 1; }, 0));
  const auto begin = std::chrono::steady_clock::now();
  app->WindowDestroyed();
  app.reset();
  // Well inside the query's own three-second bound.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(2500));
}

TEST_F(ServerScreen, SwitchingServerClearsStatesAndAcceptWritesTheChoice) {
  Start(
      "mark_port=7000\n"
      "server=First 127.0.0.1 1 \nchannel=CH1 2\n"
      "server=Second 127.0.0.1 11002 0\nchannel=A 3\nchannel=B 4\n");
  app->Frame();
  app->screens.channelStates = {{3, 2}};
  // Controls: accept, two servers, one channel, back, no social.
  ASSERT_EQ(app->hudState.touchControls.buttons.size(), 5u);
  Press(2);
  EXPECT_EQ(app->screens.serverIndex, 1);
  EXPECT_EQ(app->screens.channelIndex, 0);
  EXPECT_TRUE(app->screens.channelStates.empty());
  r6m::StopChannelQuery(app->screens);
  app->Frame();  // the view follows on the next frame, and the new server's query begins
  EXPECT_EQ(app->screens.serverView.channelStates, (std::vector<int>{-1, -1}));
  EXPECT_DOUBLE_EQ(app->screens.channelQueryStart, now);
  // Controls now: accept, two servers, two channels, back.
  ASSERT_EQ(app->hudState.touchControls.buttons.size(), 6u);
  Press(4);  // the second channel
  EXPECT_EQ(app->screens.channelIndex, 1);
  EXPECT_EQ(r6m::ConnectionName(app->screens), U"Second, B");
  Press(0);
  EXPECT_FALSE(app->screens.serverScreen);
  EXPECT_TRUE(app->screens.loginScreen);
  EXPECT_EQ(app->netConfig.auth_port, 11002);
  EXPECT_EQ(app->netConfig.game_port, 4);
  EXPECT_EQ(app->netConfig.mark_port, 7000);  // second port 0 keeps it
  std::string text;
  ASSERT_TRUE(r6m::ReadSmallFile(app->screens.serverPath, text));
  EXPECT_EQ(text, "1 1\n");
}

TEST_F(ServerScreen, KitShowsFiveOfSevenServersAndBackQuits) {
  std::string lines;
  for (int i = 0; i < 7; ++i) lines += "server=S" + std::to_string(i) + " 127.0.0.1 1\n";
  Start(lines);
  app->Frame();
  EXPECT_EQ(app->screens.serverButtons.servers.size(), 5u);
  // accept, 5 servers, the built-in channel list is empty, back.
  ASSERT_EQ(app->hudState.touchControls.buttons.size(), 7u);
  Press(6);
  EXPECT_EQ(world.platform.quits, 1);
}

}  // namespace
