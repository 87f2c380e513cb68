// The mini-games through the real network client at the scripted game
// server: Catch the King's events come as the server packs them into the
// snapshot and the game's requests leave as the server reads them; the
// fishing game's taps and end go out as chat commands, the end once.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "features/pets_games/catch_king.h"
#include "features/pets_games/fish_game.h"
#include "tests/app/hud/window_wire.h"

namespace mini_games_wire_test {

class MiniGamesWire : public r6test::WindowWire {
 protected:
  // The server's Catch the King packets, then the snapshots until all came.
  void ServerEvents(const std::vector<r6test::Fields>& events) {
    game->line.Do([events](r6test::ServerLink& link) {
      for (const r6test::Fields& f : events) link.Send("HEADER_GC_MINI_GAME_CATCH_KING", f);
    });
    std::deque<r6net::CatchKingEvent> got;
    ASSERT_TRUE(net->WaitFor([&](const r6m::NetworkClient::Snapshot& s) {
      got.insert(got.end(), s.catchKingEvents.begin(), s.catchKingEvents.end());
      return got.size() >= events.size();
    }));
    r6app::CatchKingWorldStep(k, Wired(), Links(), 500, got, now);
  }
  r6app::CatchKingLinks Links() {
    r6app::CatchKingLinks links;
    links.request = [this](int kind, int value) { net->client.CatchKing(kind, value); };
    return links;
  }

  r6app::CatchKingWindow k;
  r6m::QuestionBox question;
};

// A Catch the King request as the server reads it: "king KIND" or "king KIND VALUE".
std::string KingLine(const r6test::ClientPacket& p) {
  if (p.name != "HEADER_CG_MINI_GAME_CATCH_KING" || p.bytes.size() < 4) return {};
  std::string line = "king " + std::to_string(p.bytes[3]);
  if (p.bytes.size() >= 5) line += " " + std::to_string(p.bytes[4]);
  return line;
}

TEST_F(MiniGamesWire, CatchTheKingEventsAndRequests) {
  k.view.open = true;
  k.view.sets = 3;
  r6app::PressCatchKing(k, question, Wired(), Links(), k.buttons.start, now);
  ASSERT_TRUE(question.onYes);
  question.onYes();
  EndCase();
  // The start draws the first card by itself.
  ServerEvents({{{"subheader", 1}, {"value", 150}}, {{"subheader", 2}, {"value", 5}}});
  ASSERT_TRUE(k.view.started);
  ASSERT_EQ(k.view.card, 5);
  EndCase();
  r6app::PressCatchKing(k, question, Wired(), Links(), k.buttons.cellBoxes[12], now);
  EndCase();
  // A five beside another: no points, the five spent, the next card asked for.
  ServerEvents({{{"subheader", 3}, {"value", 0}, {"b", 12}, {"c", 4}, {"flag1", 1}, {"flag2", 1},
                 {"besideFive", 1}}});
  EXPECT_EQ(k.view.status, U"Había otro 5 al lado: sin puntos y tu 5 se gastó.");
  EXPECT_EQ(k.view.blockedCell, 12);
  EndCase();
  const std::vector<r6test::WireLines> cases = r6test::WireCases(*game, 4, KingLine, false);
  EXPECT_EQ(cases[0], r6test::WireLines{"king 0 3"});
  EXPECT_EQ(cases[1], r6test::WireLines{"king 1"});
  EXPECT_EQ(cases[2], r6test::WireLines{"king 2 12"});
  EXPECT_EQ(cases[3], r6test::WireLines{"king 1"});
}

TEST_F(MiniGamesWire, FishingTapsAndOneEnd) {
  r6app::FishGameWindow f;
  f.random.seed(4);
  r6app::OpenFishGame(f, Wired(), 12, now);
  f.moveAt = 0;
  f.view.fishX = 100;
  f.view.fishY = 100;
  r6app::UpdateFishGame(f, Wired(), now + 0.1);
  r6app::PressFishGame(f, Wired(), f.buttons.water, now + 0.1);
  r6app::PressFishGame(f, Wired(), f.buttons.water, now + 0.5);
  EndCase();
  for (double t = now; t <= now + 16; t += 0.5) r6app::UpdateFishGame(f, Wired(), t);
  r6app::UpdateFishGame(f, Wired(), now + 17);
  EndCase();
  const std::vector<r6test::WireLines> cases =
      r6test::WireCases(*game, 2, [](const r6test::ClientPacket&) { return std::string(); }, true);
  EXPECT_EQ(cases[0], r6test::WireLines{"chat /fish_game 12 score 1"});
  EXPECT_EQ(cases[1], r6test::WireLines{"chat /fish_game 12 close"});
}

}  // namespace mini_games_wire_test
