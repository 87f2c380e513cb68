// A timed affect the scripted game server adds reaches the affect row through
// the real network client: its time left is read on the clock the client
// stamped the end time with, so a 90 s buff reads as one minute and some.
#include <gtest/gtest.h>

#include <memory>

#include "app/files/options_view.h"
#include "base/monotonic_clock.h"
#include "net/connection.h"
#include "tests/net/client/client_rig.h"
#include "ui/hud/affects.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace {

TEST(AffectsWire, ServerBuffShowsItsTimeLeftOnTheClientClock) {
  r6test::ClientRig net;
  r6test::InGame game(net);
  net.Start(net.Config(game.authPort(), game.gamePort()));
  ASSERT_TRUE(net.WaitFor([](const r6m::NetworkClient::Snapshot& s) { return s.inGame; }))
      << net.snap.status;
  game.line.Do([&net](r6test::ServerLink& link) {
    link.Send("HEADER_GC_AFFECT_ADD",
              {{"elem", net.gen->Record("TPacketAffectElement", {{"dwType", 500},
                                                                 {"bPointIdxApplyOn", 0},
                                                                 {"lApplyValue", 0},
                                                                 {"lDuration", 90}})}});
  });
  ASSERT_TRUE(net.WaitFor(
      [](const r6m::NetworkClient::Snapshot& s) { return s.timedAffects.count({500, 0}) > 0; }));

  r6m::GameTables tables;
  tables.gameStrings.table = {{"TOOLTIP_MALL_EXPBONUS_STATIC", "Exp"}, {"LEFT_TIME", "Quedan"},
                              {"MINUTE", "min"}, {"HOUR", "h"}, {"DAY", "d"}};
  r6m::AffectState state;
  r6app::OptionsView options;
  r6m::AffectInputs in;
  in.timedAffects = &net.snap.timedAffects;
  in.inventory = &net.snap.inventory;
  in.tables = &tables;
  in.now = double(r6m::MonotonicMs()) / 1000;  // the frame after the snapshot
  r6m::UpdateAffects(state, options, in);
  net.client.Stop();
  ASSERT_EQ(state.icons.size(), 1u);
  EXPECT_EQ(state.icons[0].picture, "skill/common/affect/exp_bonus");
  const double left = double(net.snap.timedAffects.at({500, 0}).untilMs / 1000) - in.now;
  EXPECT_GT(left, 60);
  EXPECT_LE(left, 90);
  EXPECT_EQ(state.icons[0].text,
            U"Exp (Quedan : " + r6m::SecondToDHM(tables.gameStrings, 89) + U")");
  EXPECT_EQ(r6m::SecondToDHM(tables.gameStrings, 89), r6m::SecondToDHM(tables.gameStrings, 61))
      << "every time left in the window reads alike";
}

}  // namespace
