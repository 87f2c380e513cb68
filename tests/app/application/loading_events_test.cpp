// What the server asks or whispers while the loading screen shows waits for
// the HUD: through the real network client, a warp to a second scripted core
// whose entry the test holds back, the application's frames and its HUD rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/application/application.h"
#include "app/application/held_hud_events.h"
#include "app/hud/hud_state.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "features/social/social_state.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/app/screens/options_window_fixture.h"
#include "tests/net/client/client_rig.h"

namespace {

// Holds the second core's script until the test lets it go (bounded).
class Gate {
 public:
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool Wait(int timeoutMs = 20000) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

constexpr uint32_t kInviter = 77, kOwnVid = 600;

class LoadingEvents : public r6test::LoginFlow {
 protected:
  // In the world through the real client on the first core, the character
  // on no map; the question box's kit art is packed so its buttons draw.
  void Enter(r6test::ClientRig& rig, r6test::InGame& game) {
    world.platform.desktopPoint = 1;
    const r6test::Bytes png = r6test::SolidPng(8, 8);
    for (const char* name : r6test::kOptionsKitPictures) {
      world.platform.packed[std::string(name) + ".png"] = std::string(png.begin(), png.end());
    }
    Start("server=First 127.0.0.1 1\nchannel=CH1 2\n");
    r6app::Application& a = *app;
    a.screens.serverScreen = a.screens.loginScreen = a.screens.selectScreen = false;
    a.network.timeouts = rig.client.timeouts;
    a.network.Start(rig.Config(game.authPort(), game.gamePort()));
    ASSERT_TRUE(FramesUntil([&] { return a.snapshot.inGame && a.snapshot.mainVid != 0; }))
        << a.snapshot.status;
    {
      std::lock_guard<std::mutex> lock(a.network.mutex);
      r6net::Entity& self = a.network.world->entities[a.network.world->mainVid];
      self.vid = a.network.world->mainVid;
      self.type = 6;
    }
    ASSERT_TRUE(FramesUntil([&] { return a.InWorld() && a.screens.loadingSince < 0; }));
  }
  void TearDown() override {
    if (app) app->network.Stop();
    LoginFlow::TearDown();
  }
  size_t Whispered(const std::string& from) {
    const auto& lines = app->social.whisper.whisperLines;
    const auto it = lines.find(from);
    return it == lines.end() ? 0 : it->second.size();
  }
};

TEST_F(LoadingEvents, AWhisperAndAPartyInvitationDuringAWarpShowOnceAfterIt) {
  r6test::ClientRig rig;
  Gate entry;
  r6test::GameLine targetLine;
  r6test::ScriptServer target(
      *rig.gen,
      [&](r6test::ServerLink& link) {
        if (!entry.Wait()) return;
        r6test::PlayState state;
        if (r6test::ServeIntoGame(link, rig.play, r6test::kClientKey, rig.Characters(), 0,
                                  "HEADER_GC_MAIN_CHARACTER",
                                  {{"dwVID", int64_t(kOwnVid)}, {"szName", "Alda"}}, state)) {
          targetLine.Serve(link);
        }
      },
      1, 60000);
  r6test::InGame game(rig);
  Enter(rig, game);
  r6app::Application& a = *app;
  ASSERT_FALSE(a.hudState.question.view.open);

  // The whisper and the invitation come on the first core just before the
  // warp; the client reaches for the second core, which waits.
  game.line.Do([&](r6test::ServerLink& link) {
    const std::string text = "hola";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    link.Send("HEADER_GC_WHISPER", {{"bType", 0}, {"szNameFrom", "Mira"}}, bytes);
    link.Send("HEADER_GC_PARTY_INVITE", {{"leader_pid", int64_t(kInviter)}});
    link.Send("HEADER_GC_WARP",
              {{"lAddr", int64_t(r6test::Loopback())}, {"wPort", int(target.port())}});
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (target.accepted() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(target.accepted(), 1);

  // The loading screen shows over frames that take both from the client.
  for (int frame = 0; frame < 5; ++frame) {
    now += 0.05;
    a.Frame();
    EXPECT_GE(a.screens.loadingSince, 0) << "frame " << frame;
  }
  {
    std::lock_guard<std::mutex> lock(a.network.mutex);
    EXPECT_TRUE(a.network.world->whispers.empty());
    EXPECT_TRUE(a.network.world->partyInvites.empty());
  }
  EXPECT_EQ(Whispered("Mira"), 0u);
  EXPECT_FALSE(a.hudState.question.view.open);

  // The second core lets the character in; the inviter stands beside it.
  entry.Open();
  targetLine.Do([](r6test::ServerLink& link) {
    for (uint32_t vid : {kInviter, kOwnVid}) {
      link.Send("HEADER_GC_CHARACTER_ADD", {{"dwVID", int64_t(vid)}, {"bType", 6}});
    }
  });
  ASSERT_TRUE(FramesUntil([&] { return Whispered("Mira") > 0 && a.hudState.question.view.open; }))
      << "whispered " << Whispered("Mira") << ", status " << a.snapshot.status;
  EXPECT_LT(a.screens.loadingSince, 0);
  const auto& letters = a.social.whisper.whisperLetters;
  EXPECT_EQ(std::count(letters.begin(), letters.end(), "Mira"), 1);

  // Turned down, the invitation is answered once and never asked again; the
  // whisper stays one line.
  a.Frame();
  const r6m::QuestionButtons& b = a.hudState.question.buttons;
  const r6m::PressGroup& g = a.presses.groups[size_t(r6m::PressRow::kQuestion)];
  size_t no = 0;
  for (size_t i = 0; i < g.boxes.size(); ++i) {
    if (g.boxes[i] == &b.no) no = g.start + i;
  }
  ASSERT_GT(no, 0u) << "the question's no button is drawn";
  Press(no);
  EXPECT_FALSE(a.hudState.question.view.open);
  const auto answers = [](const std::vector<r6test::ClientPacket>& packets) {
    return std::count_if(packets.begin(), packets.end(), [](const r6test::ClientPacket& p) {
      return p.name == "HEADER_CG_PARTY_INVITE_ANSWER";
    });
  };
  ASSERT_EQ(answers(targetLine.PacketsWhen([&](const auto& p) { return answers(p) >= 1; }, 10000)),
            1);
  for (int frame = 0; frame < 5; ++frame) {
    now += 0.05;
    a.Frame();
    EXPECT_FALSE(a.hudState.question.view.open) << "frame " << frame;
  }
  EXPECT_EQ(Whispered("Mira"), 1u);
  EXPECT_EQ(answers(targetLine.Packets()), 1);
}

}  // namespace

namespace {

r6net::WorldRecords::Whisper From(const std::string& name) { return {0, name, "hola"}; }

// Held ones come before a later frame's own, in arrival order, and a wait
// beyond the bound keeps the newest.
TEST(HeldHudEvents, WaitingOnesLeadTheFrameTheyReturnTo) {
  r6app::HeldHudEvents held;
  r6m::NetworkClient::Snapshot s;
  s.whispers = {From("a"), From("b")};
  s.partyInvites = {1};
  r6app::HoldHudEvents(held, s);
  EXPECT_TRUE(s.whispers.empty());
  EXPECT_TRUE(s.partyInvites.empty());
  s.whispers = {From("c")};
  s.guildInvites = {{9, "Gremio"}};
  r6app::HoldHudEvents(held, s);
  s.whispers = {From("d")};
  s.partyInvites = {2};
  r6app::ReturnHudEvents(held, s);
  std::vector<std::string> names;
  for (const auto& w : s.whispers) names.push_back(w.from);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(s.partyInvites, (std::vector<uint32_t>{1, 2}));
  ASSERT_EQ(s.guildInvites.size(), 1u);
  EXPECT_EQ(s.guildInvites[0].guildId, 9u);
  // Returned once: a second return adds nothing.
  r6app::ReturnHudEvents(held, s);
  EXPECT_EQ(s.whispers.size(), 4u);
  EXPECT_TRUE(held.whispers.empty() && held.partyInvites.empty() && held.guildInvites.empty());

  for (uint32_t i = 0; i < r6app::kHeldHudEventsCap + 3; ++i) {
    s.partyInvites = {i};
    r6app::HoldHudEvents(held, s);
  }
  s.partyInvites.clear();
  r6app::ReturnHudEvents(held, s);
  ASSERT_EQ(s.partyInvites.size(), r6app::kHeldHudEventsCap);
  EXPECT_EQ(s.partyInvites.front(), 3u);
  EXPECT_EQ(s.partyInvites.back(), r6app::kHeldHudEventsCap + 2);
}

}  // namespace
