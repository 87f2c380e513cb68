// The battle passes through the real network client to a scripted game
// core: the menu key's request asks "/battle_pass info" once a run, the
// core's words fill the extended pass and light its claim, whose press
// reaches the core; the core's battle pass packets fill the simple pass,
// whose claim packet the core receives as Python's struct reads it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "features/progression/battle_pass_ex.h"
#include "app/hud/game_menu.h"
#include "features/progression/progression_state.h"
#include "tests/app/application/client_world_fixture.h"
#include "tests/support/run_process.h"

namespace {

class PassWire : public r6test::ClientWorld {
 protected:
  void Enter() {
    world.platform.desktopPoint = 1;
    PackKitArt();
    EnterThroughClient(r6test::kOneChannel);
    ASSERT_TRUE(FramesUntil([&] { return app->InWorld(); }));
  }
  // A server command line from the core.
  void Command(const std::string& words) {
    game.line.Do([words](r6test::ServerLink& link) {
      std::vector<uint8_t> text(words.begin(), words.end());
      text.push_back(0);
      link.Send("HEADER_GC_CHAT", {{"type", link.profile.Const("CHAT_TYPE_COMMAND")}, {"dwVID", 0}},
                text);
    });
  }
  // The chat lines the core received that start with "/battle_pass" or
  // "/open_shop", once `count` of them arrived or a deadline passed.
  std::vector<std::string> PassLines(size_t count) {
    std::vector<std::string> lines;
    FramesUntil([&] {
      lines.clear();
      for (const std::string& line : Chats(0)) {
        if (line.rfind("/battle_pass", 0) == 0 || line.rfind("/open_shop", 0) == 0) {
          lines.push_back(line);
        }
      }
      return lines.size() >= count;
    }, 0.05, 5);
    return lines;
  }
  size_t Index(r6m::PressRow row, const r6m::Box& box) {
    const r6m::PressGroup& g = app->presses.groups[size_t(row)];
    for (size_t i = 0; i < g.boxes.size(); ++i) {
      if (g.boxes[i] == &box) return g.start + i;
    }
    ADD_FAILURE() << "the box is not in its row";
    return 0;
  }
  r6app::ProgressionState& P() { return app->progression; }
};

TEST_F(PassWire, ExtendedPassAsksOnceFillsFromWordsAndClaims) {
  Enter();
  app->Route({r6app::kRequestOpenBattlePassEx, ""});
  EXPECT_EQ(PassLines(1), std::vector<std::string>{"/battle_pass info"});
  for (int i = 0; i < 7; ++i) {
    Command("BattlePassAppendMission " + std::to_string(i % 2 ? 10 : 13) + " 30001|" +
            std::to_string(i + 1) + " " + std::to_string(i) + " 10 101 " + std::to_string(i));
  }
  Command("BattlePassSetStatus 1 3600 30001|1#30002|2#30003|3");
  ASSERT_TRUE(FramesUntil([&] { return P().passEx.rewards.size() == 3; }));
  EXPECT_EQ(P().passEx.missions.size(), 7u);
  // Closed and opened again: nothing more is asked.
  P().passEx.view.open = false;
  app->Route({r6app::kRequestOpenBattlePassEx, ""});
  P().passEx.tab = 1;
  app->Frame();
  app->Frame();
  EXPECT_FALSE(P().passEx.view.claimable);
  Command("BattlePassSetMission 13 10");
  Command("BattlePassSetMission 10 10");
  ASSERT_TRUE(FramesUntil([&] { return P().passEx.view.claimable; }));
  app->Frame();
  Press(Index(r6m::PressRow::kBattlePassEx, P().passEx.buttons.claim));
  EXPECT_EQ(PassLines(2), (std::vector<std::string>{"/battle_pass info", "/battle_pass reward"}));
}

TEST_F(PassWire, SimplePassFromPacketsSendsItsClaim) {
  Enter();
  const auto packet = [this](int sub, int value, std::vector<int> m) {
    game.line.Do([sub, value, m](r6test::ServerLink& link) {
      r6test::Fields f = {{"subheader", sub}, {"value", value}};
      for (size_t i = 0; i < m.size(); ++i) f.push_back({"m" + std::to_string(i), m[i]});
      link.Send("HEADER_GC_BATTLEPASS", f);
    });
  };
  packet(1, 0, {});
  for (int i = 0; i < 8; ++i) {
    // type, value, target, progress, claimed, four reward pairs
    packet(2, 0, {1, 0, 5, i == 7 ? 5 : 1, 0, 30001, 2, 0, 0, 0, 0, 0, 0});
  }
  packet(3, 90061, {});
  P().pass.view.open = true;
  P().pass.openedAt = app->clock();
  ASSERT_TRUE(FramesUntil([&] {
    return app->snapshot.battlePassMissions.size() == 8 && app->snapshot.battlePassValue == 90061;
  }));
  P().pass.view.page = 1;
  app->Frame();
  app->Frame();
  Press(Index(r6m::PressRow::kBattlePass, P().pass.buttons.rows[1]));
  app->Frame();
  ASSERT_TRUE(P().pass.view.claimable);
  Press(Index(r6m::PressRow::kBattlePass, P().pass.buttons.claim));
  const auto arrived = Arrived({"HEADER_CG_BATTLEPASS"}, 1);
  ASSERT_EQ(arrived.size(), 1u);
  std::string hex;
  for (uint8_t b : arrived[0].bytes) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  const r6test::ProcessResult decoded = r6test::RunProcess(
      {"/usr/bin/python3", "-c",
       "import struct, sys\n"
       "b = bytes.fromhex(sys.argv[1])\n"
       "print('%d %d %d' % struct.unpack('<BBI', b[:6]), len(b))",
       hex});
  ASSERT_EQ(decoded.exitCode, 0);
  EXPECT_EQ(decoded.out, std::to_string(int(rig.H("HEADER_CG_BATTLEPASS"))) + " 5 8 6\n");
}

}  // namespace
