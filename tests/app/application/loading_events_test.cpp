// What the server asks or whispers while the loading screen shows waits for
// the HUD: through the real network client, a warp to a second scripted core
// whose entry the test holds back, the application's frames and its HUD rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/application/application.h"
#include "app/application/held_hud_events.h"
#include "app/hud/hud_state.h"
#include "app/hud/question_box.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "features/social/social_state.h"
#include "net/world.h"
#include "tests/app/application/client_world_fixture.h"

namespace {

constexpr uint32_t kInviter = 77, kOwnVid = 600;

class LoadingEvents : public r6test::ClientWorld {
 protected:
  // In the world through the real client on the first core, the character
  // on no map; the question box's kit art is packed so its buttons draw.
  void Enter() {
    world.platform.desktopPoint = 1;
    PackKitArt();
    EnterThroughClient(r6test::kOneChannel);
    r6app::Application& a = *app;
    ASSERT_TRUE(FramesUntil([&] { return a.InWorld() && a.screens.loadingSince < 0; }));
  }
  size_t Whispered(const std::string& from) {
    const auto& lines = app->social.whisper.whisperLines;
    const auto it = lines.find(from);
    return it == lines.end() ? 0 : it->second.size();
  }
};

TEST_F(LoadingEvents, AWhisperAndAPartyInvitationDuringAWarpShowOnceAfterIt) {
  // The second core holds the entry back until the test lets it go.
  r6test::Gate entry(20000);
  r6test::WarpCore target(rig, kOwnVid, &entry, 60000);
  Enter();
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
  while (target.server.accepted() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(target.server.accepted(), 1);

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
  target.line.Do([](r6test::ServerLink& link) {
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
  ASSERT_EQ(answers(target.line.PacketsWhen([&](const auto& p) { return answers(p) >= 1; }, 10000)),
            1);
  for (int frame = 0; frame < 5; ++frame) {
    now += 0.05;
    a.Frame();
    EXPECT_FALSE(a.hudState.question.view.open) << "frame " << frame;
  }
  EXPECT_EQ(Whispered("Mira"), 1u);
  EXPECT_EQ(answers(target.line.Packets()), 1);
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
