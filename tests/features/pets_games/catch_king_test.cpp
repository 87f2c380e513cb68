// Catch the King without an application: the server's events packed by
// Python's struct module and read by the real world state, the game record
// they drive, the presses with their lock and question, and the panel look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/hud/question_box.h"
#include "base/look.h"
#include "features/pets_games/catch_king.h"
#include "features/pets_games/pets_games_state.h"
#include "tests/app/hud/window_rig.h"
#include "tests/net/support/world_rig.h"
#include "tests/support/run_process.h"
#include "tests/ui/hud/character_desktop_layout.h"
#include "ui/kit/text_codec.h"

namespace catch_king_test {

using r6app::CatchKingWindow;
using Request = std::pair<int, int>;  // kind, value

class CatchKing : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(804);
    settings.options.sound = 1;
    tables.interfaceSounds.load = [](const std::string& path) {
      return r6test::Bytes(path.begin(), path.end());
    };
    tables.interfaceSounds.decode = [](const std::vector<uint8_t>&) {
      return std::make_shared<const std::vector<int16_t>>(4, int16_t(1));
    };
    tables.interfaceSounds.play = [this](const r6m::SoundSamples& samples, float) {
      for (const auto& [name, cached] : tables.interfaceSounds.cache) {
        if (cached == samples) played.push_back(name);
      }
    };
    tables.gameStrings.table["MONETARY_UNIT0"] = "Quol";
    links.request = [this](int kind, int value) { requests.push_back({kind, value}); };
    links.itemName = [](uint32_t vnum) { return U"Cofre " + r6m::DecodeUtf8(std::to_string(vnum)); };
  }

  // Events in the words of catch_king_packets.py, packed as the server
  // packs them (the packing is checked against Python's struct below),
  // through the world's parser, then the world frame's step with main
  // character `vid`.
  void Events(const std::string& lines, uint32_t vid = 500) {
    for (const r6net::Packet& packet : Pack(lines)) world.Send(packet);
    Step(vid);
  }
  static std::vector<r6net::Packet> Pack(const std::string& lines) {
    const int header = World().gen.GcHeader("HEADER_GC_MINI_GAME_CATCH_KING");
    std::vector<r6net::Packet> packets;
    std::istringstream all(lines);
    for (std::string line; std::getline(all, line);) {
      std::istringstream in(line);
      std::string kind;
      in >> kind;
      std::vector<int64_t> n;
      for (int64_t v; in >> v;) n.push_back(v);
      std::vector<uint8_t> body;
      const auto byte = [&](int64_t v) { body.push_back(uint8_t(v)); };
      const auto word = [&](int64_t v) {
        for (int i = 0; i < 4; ++i) byte(v >> (8 * i));
      };
      if (kind == "start") {
        byte(1), word(n[0]);
      } else if (kind == "card") {
        byte(2), byte(n[0]);
      } else if (kind == "play") {
        byte(3), word(n[0]);
        for (size_t i = 1; i < 6; ++i) byte(n[i]);
        byte(0), byte(n[6]);
      } else if (kind == "reveal") {
        byte(4), byte(n[0]), byte(n[1]);
      } else if (kind == "reward") {
        byte(5), byte(n[0]);
      } else if (kind == "short") {
        byte(n[0]), byte(n[1]);
      } else if (kind == "empty") {
        byte(3);
      } else {
        continue;
      }
      r6net::Packet p;
      p.header = uint8_t(header);
      p.bytes = {uint8_t(header), uint8_t(body.size() + 3), uint8_t((body.size() + 3) >> 8)};
      p.bytes.insert(p.bytes.end(), body.begin(), body.end());
      packets.push_back(std::move(p));
    }
    return packets;
  }
  void Step(uint32_t vid = 500) {
    auto events = std::exchange(world.world.catchKingEvents, {});
    r6app::CatchKingWorldStep(k, Context(), links, vid, events, now);
  }
  void Press(const r6m::Box& box) { r6app::PressCatchKing(k, question, Context(), links, box, now); }
  static std::vector<Request> One(int kind, int value) { return {Request{kind, value}}; }
  std::vector<Request> Requests() { return std::exchange(requests, {}); }
  std::vector<std::string> Sounds() { return std::exchange(played, {}); }
  // A running game with `card` in hand.
  void Running(int card) {
    Events("start 120\ncard " + std::to_string(card));
    Requests();
    Sounds();
  }
  void Draw(float width = 1280, float height = 804) {
    r6app::DrawCatchKing(hud, 2, shaders, width, height, k.view, k.buttons);
  }

  // The profile is made once for the suite; each test's events leave no trace in it.
  static r6test::WorldRig& World() {
    static r6test::WorldRig rig;
    return rig;
  }
  r6test::WorldRig& world = World();
  CatchKingWindow k;
  r6m::QuestionBox question;
  r6app::CatchKingLinks links;
  std::vector<Request> requests;
  std::vector<std::string> played;
};

// The packing the tests use is the server's: Python's struct packs every
// kind of event to the same bytes (kind 3 in 15 bytes, kind 4 in 6 and 5).
TEST_F(CatchKing, PacketsArePackedAsPythonPacksThem) {
  const std::string lines =
      "start 275\nstart -1\ncard 6\nplay 100 3 12 6 1 1 1\nplay 70000 0 24 5 0 0 0\n"
      "reveal 24 6\nreward 0\nreward 1\nshort 4 9\nempty\n";
  const int header = world.gen.GcHeader("HEADER_GC_MINI_GAME_CATCH_KING");
  ASSERT_GE(header, 0);
  const r6test::ProcessResult python = r6test::RunPython(
      std::string(R6M_TEST_SOURCE_DIR) + "/catch_king_packets.py", {std::to_string(header)}, lines);
  ASSERT_EQ(python.exitCode, 0);
  std::vector<std::string> expected;
  std::istringstream out(python.out);
  for (std::string hex; out >> hex;) expected.push_back(hex);
  std::vector<std::string> packed;
  for (const r6net::Packet& p : Pack(lines)) {
    std::string hex;
    for (uint8_t b : p.bytes) {
      const char digits[] = "0123456789abcdef";
      hex += digits[b >> 4];
      hex += digits[b & 15];
    }
    packed.push_back(hex);
  }
  EXPECT_EQ(packed, expected);
  ASSERT_EQ(packed.size(), 10u);
  EXPECT_EQ(packed[3].size(), 30u);
  EXPECT_EQ(packed[5].size(), 12u);
  EXPECT_EQ(packed[8].size(), 10u);
}

TEST_F(CatchKing, StartEventResetsAFinishedGameAndDrawsTheFirstCard) {
  k.view.sets = 3;
  k.view.cardIcon = "king";
  k.view.finished = k.view.rewarded = true;
  k.view.board[4] = 5;
  k.view.status = U"viejo";
  k.buttons.lockTime = now;
  Events("start 275");
  EXPECT_TRUE(k.view.open);
  EXPECT_TRUE(k.view.started);
  EXPECT_FALSE(k.view.finished);
  EXPECT_FALSE(k.view.rewarded);
  EXPECT_EQ(k.view.board[4], 0);
  EXPECT_EQ(k.view.status, U"");
  EXPECT_EQ(k.view.deck, r6app::kDeck);
  EXPECT_EQ(k.view.record, 275);
  EXPECT_EQ(k.view.sets, 3);
  EXPECT_EQ(k.view.cardIcon, "king");
  EXPECT_EQ(k.buttons.lockTime, -1);
  EXPECT_EQ(Requests(), One(1, 0));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
}

// Kind 2 puts a valid card in hand and never takes a count below 0; other
// values, and packets too short to hold an event, change nothing.
TEST_F(CatchKing, DrawnCardsTakeFromTheDeckDownToZero) {
  Running(6);
  EXPECT_EQ(k.view.card, 6);
  EXPECT_EQ(k.view.deck[5], 0);
  Events("card 6");
  EXPECT_EQ(k.view.card, 6);
  EXPECT_EQ(k.view.deck[5], 0);
  k.view.status = U"x";
  Events("card 0\ncard 7\ncard 255\nempty");
  EXPECT_EQ(k.view.card, 6);
  EXPECT_EQ(k.view.status, U"x");
  Events("card 1");
  EXPECT_EQ(k.view.card, 1);
  EXPECT_EQ(k.view.deck[0], 4);
  EXPECT_EQ(k.view.status, U"");
}

// The result text over the card played (c) and the card found (d).
TEST_F(CatchKing, ResultTextsFollowTheCardsPlayed) {
  struct Case {
    int c, d, lines, beside, spent;
    std::u32string status;
  };
  const Case cases[] = {
      {6, 6, 0, 0, 1, U"¡Atrapaste al Rey! +100"},
      {6, 3, 0, 0, 1, U"El Rey no estaba ahí: fin de la partida."},
      {5, 2, 0, 1, 1, U"Había otro 5 al lado: sin puntos y tu 5 se gastó."},
      {5, 2, 0, 0, 0, U"Mayor: +100, sigues con tu carta."},
      {2, 4, 0, 0, 1, U"La de la mesa era mayor: tu carta se gastó."},
      {3, 3, 0, 0, 1, U"Iguales: +100 y tu carta se gastó."},
      {4, 1, 3, 0, 0, U"Mayor: +100, sigues con tu carta. ¡Línea completa!"},
      {1, 1, 1, 1, 1, U"Iguales: +100 y tu carta se gastó. ¡Línea completa!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c * 10 + c.d);
    k = CatchKingWindow{};
    Running(c.c);
    Events("play 100 " + std::to_string(c.lines) + " 12 " + std::to_string(c.d) + " 1 " +
           std::to_string(c.spent) + " " + std::to_string(c.beside));
    EXPECT_EQ(k.view.status, c.status);
    EXPECT_EQ(k.view.points, 100);
    EXPECT_EQ(k.view.tableCard, c.d);
    EXPECT_EQ(k.view.board[12], c.d);
    EXPECT_EQ(k.view.blockedCell, c.beside ? 12 : -1);
    EXPECT_EQ(k.view.card, c.spent ? 0 : c.c);
    // A spent card other than the King asks for the next; the King ends the game.
    EXPECT_EQ(k.view.finished, c.spent && c.c == 6);
    EXPECT_EQ(Requests(), c.spent && c.c != 6 ? One(1, 0) : std::vector<Request>{});
    EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
  }
}

TEST_F(CatchKing, RowAndColumnBitsMarkTheirCells) {
  struct Case {
    int lines, cell;
    std::vector<int> marked;
  };
  const Case cases[] = {
      {1, 7, {5, 6, 7, 8, 9}},
      {2, 7, {2, 7, 12, 17, 22}},
      {3, 24, {4, 9, 14, 19, 20, 21, 22, 23, 24}},
      {0, 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    k = CatchKingWindow{};
    Running(3);
    Events("play 40 " + std::to_string(c.lines) + " " + std::to_string(c.cell) + " 2 0 0 0");
    std::vector<int> marked;
    for (int i = 0; i < r6app::kCatchKingCells; ++i) {
      if (k.view.lineCells[size_t(i)]) marked.push_back(i);
    }
    EXPECT_EQ(marked, c.marked);
    // Not turned: the cell stays face down while the pick is recorded.
    EXPECT_EQ(k.view.board[size_t(c.cell)], 0);
    EXPECT_FALSE(k.view.pickedOpen);
    EXPECT_EQ(k.view.pickedCell, c.cell);
    EXPECT_EQ(k.view.pickTime, now);
  }
}

// Hostile numbers: cells past the board and values past the King are
// dropped without touching the game.
TEST_F(CatchKing, OutOfRangeCellsAndValuesAreIgnored) {
  Running(3);
  const r6app::CatchKingView before = k.view;
  k.buttons.lockTime = now;
  Events("play 900 3 25 6 1 1 1\nplay 900 3 255 6 1 1 1\nplay 900 3 4 7 1 1 1\nplay 900 3 4 0 1 1 1\n"
         "reveal 25 3\nreveal 3 0\nreveal 3 7\nshort 9 1\nshort 0 4");
  EXPECT_EQ(k.view.points, before.points);
  EXPECT_EQ(k.view.board, before.board);
  EXPECT_EQ(k.view.lineCells, before.lineCells);
  EXPECT_EQ(k.view.card, 3);
  EXPECT_FALSE(k.view.finished);
  EXPECT_EQ(k.buttons.lockTime, now) << "an ignored result does not end the lock";
  EXPECT_EQ(Requests(), std::vector<Request>{});
  Events("reveal 24 6\nreveal 0 1");
  EXPECT_EQ(k.view.board[24], 6);
  EXPECT_TRUE(k.view.endCards[24]);
  EXPECT_TRUE(k.view.endCards[0]);
  EXPECT_TRUE(k.view.finished);
}

TEST_F(CatchKing, RewardNamesTheChestByPointsTimesTheBet) {
  struct Case {
    int points, sets;
    std::u32string status;
  };
  const Case cases[] = {
      {299, 1, U"Recibiste: Cofre 50930 x1"}, {300, 2, U"Recibiste: Cofre 50929 x2"},
      {449, 5, U"Recibiste: Cofre 50929 x5"}, {450, 3, U"Recibiste: Cofre 50928 x3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    k = CatchKingWindow{};
    k.view.sets = c.sets;
    Running(6);
    Events("play " + std::to_string(c.points) + " 0 3 6 1 1 0\nreward 0");
    EXPECT_EQ(k.view.status, c.status);
    EXPECT_TRUE(k.view.rewarded);
    EXPECT_FALSE(k.view.finished);
  }
  Events("reward 1");
  EXPECT_EQ(k.view.status,
            U"Menos de 10 puntos: sin premio. Vuelve a entrar al juego para jugar otra vez.");
}

// A new main character (a change of map) ends a running game at once; while
// no game runs it is only remembered.
TEST_F(CatchKing, NewMainCharacterEndsOnlyARunningGame) {
  k.view.sets = 4;
  Running(2);
  Step(500);
  EXPECT_TRUE(k.view.started);
  Step(0);
  EXPECT_TRUE(k.view.started) << "no character: nothing changes";
  k.view.status = U"Mayor";
  Step(501);
  EXPECT_FALSE(k.view.started);
  EXPECT_EQ(k.view.status, U"");
  EXPECT_EQ(k.view.sets, 4);
  EXPECT_EQ(k.buttons.lastVid, 501u);
  k.view.status = U"setup";
  Step(502);
  EXPECT_EQ(k.view.status, U"setup");
  EXPECT_EQ(k.buttons.lastVid, 502u);
  // The start event of the same frame comes after the check.
  Events("start 5", 503);
  EXPECT_TRUE(k.view.started);
}

// A play or reward request holds the game's presses for 3 seconds unless
// its answer comes first; the close button always works.
TEST_F(CatchKing, PressLockEndsOnTheAnswerOrAfterThreeSeconds) {
  Running(3);
  Press(k.buttons.cellBoxes[4]);
  EXPECT_EQ(Requests(), One(2, 4));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"click"});
  now += 2.9;
  Press(k.buttons.cellBoxes[5]);
  EXPECT_EQ(Requests(), std::vector<Request>{});
  EXPECT_EQ(Sounds(), std::vector<std::string>{});
  Events("play 30 0 4 1 1 0 0");
  Press(k.buttons.cellBoxes[5]);
  EXPECT_EQ(Requests(), One(2, 5));
  now += 3.0;
  Press(k.buttons.cellBoxes[4]);
  EXPECT_EQ(Requests(), std::vector<Request>{}) << "a face-up cell";
  Press(k.buttons.cellBoxes[6]);
  EXPECT_EQ(Requests(), One(2, 6));
  Press(k.buttons.draw);
  EXPECT_EQ(Requests(), std::vector<Request>{}) << "locked";
  Press(k.buttons.close);
  EXPECT_FALSE(k.view.open);
  EXPECT_TRUE(k.view.started);
}

TEST_F(CatchKing, RewardButtonAsksOnceALockAndThenStartsOver) {
  k.view.sets = 2;
  Running(6);
  Press(k.buttons.reward);
  EXPECT_EQ(Requests(), std::vector<Request>{}) << "not finished";
  Events("play 320 0 0 6 1 1 0");
  EXPECT_TRUE(k.view.finished);
  Press(k.buttons.draw);
  EXPECT_EQ(Requests(), std::vector<Request>{}) << "no draw after the end";
  Press(k.buttons.reward);
  Press(k.buttons.reward);
  EXPECT_EQ(Requests(), One(3, 0));
  now += 3;
  Press(k.buttons.reward);
  EXPECT_EQ(Requests(), One(3, 0)) << "the lock ran out";
  Events("reward 0");
  Press(k.buttons.reward);
  EXPECT_EQ(Requests(), std::vector<Request>{});
  EXPECT_FALSE(k.view.started);
  EXPECT_EQ(k.view.sets, 2);
}

TEST_F(CatchKing, DrawingTheHandAsksOnlyWithAnEmptyHand) {
  Running(2);
  Press(k.buttons.draw);
  EXPECT_EQ(Requests(), std::vector<Request>{});
  Events("play 0 0 1 5 1 1 0");
  EXPECT_EQ(Requests(), One(1, 0));
  Press(k.buttons.draw);
  EXPECT_EQ(Requests(), One(1, 0));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"click"}) << "the result's, not the hand's";
  k.view.deck = {};
  Press(k.buttons.draw);
  EXPECT_EQ(Requests(), std::vector<Request>{}) << "an empty deck";
}

TEST_F(CatchKing, SetupBetStaysWithinOneToFiveAndPagesTurn) {
  k.view.open = true;
  const auto press = [&](const r6m::Box& box, int times) {
    for (int i = 0; i < times; ++i) Press(box);
  };
  press(k.buttons.setsDown, 1);
  EXPECT_EQ(k.view.sets, 1);
  press(k.buttons.setsUp, 6);
  EXPECT_EQ(k.view.sets, 5);
  EXPECT_EQ(Sounds().size(), 7u);
  press(k.buttons.prevPage, 1);
  EXPECT_EQ(k.view.page, 0);
  press(k.buttons.nextPage, 2);
  EXPECT_EQ(k.view.page, 2);
  Press(k.buttons.panel);
  EXPECT_EQ(Sounds().size(), 3u) << "the panel is silent";
  EXPECT_EQ(Requests(), std::vector<Request>{});
}

// The question names the bet in the singular or plural with its price; yes
// sends the bet as it was asked, whatever it became meanwhile.
TEST_F(CatchKing, StartQuestionKeepsTheBetItAsked) {
  struct Case {
    int sets;
    std::u32string text;
  };
  const Case cases[] = {
      {1, U"¿Empezar una partida? Cuesta 1 Set de cartas del Rey y 30.000 Quol. Cambiar de mapa la "
          U"termina sin devolución."},
      {3, U"¿Empezar una partida? Cuesta 3 Sets de cartas del Rey y 90.000 Quol. Cambiar de mapa la "
          U"termina sin devolución."},
  };
  for (const Case& c : cases) {
    k = CatchKingWindow{};
    k.view.open = true;
    k.view.sets = c.sets;
    Press(k.buttons.start);
    ASSERT_TRUE(question.view.open);
    EXPECT_EQ(question.view.text, c.text);
    EXPECT_EQ(Requests(), std::vector<Request>{}) << "nothing before yes";
    Press(k.buttons.setsUp);
    ASSERT_TRUE(question.onYes);
    question.onYes();
    EXPECT_EQ(Requests(), One(0, c.sets));
    EXPECT_FALSE(k.view.started) << "the start event starts it";
  }
}

TEST_F(CatchKing, OpeningKeepsTheTextOfARunningGameOnly) {
  k.view.status = U"fin";
  r6app::OpenCatchKing(k);
  EXPECT_TRUE(k.view.open);
  EXPECT_EQ(k.view.status, U"");
  Running(4);
  k.view.status = U"Mayor";
  EXPECT_TRUE(r6app::CloseCatchKing(k));
  EXPECT_FALSE(r6app::CloseCatchKing(k));
  r6app::OpenCatchKing(k);
  EXPECT_EQ(k.view.status, U"Mayor");
  k.view.open = false;
  int asked = 0;
  r6app::FillCatchKingIcon(k, [&](uint32_t) { return ++asked, std::string("king"); });
  EXPECT_EQ(asked, 0) << "closed";
  k.view.open = true;
  r6app::FillCatchKingIcon(k, [&](uint32_t vnum) {
    ++asked;
    return vnum == r6app::kCatchKingCardItem ? std::string("king") : std::string();
  });
  r6app::FillCatchKingIcon(k, [&](uint32_t) { return ++asked, std::string("other"); });
  EXPECT_EQ(k.view.cardIcon, "king");
  EXPECT_EQ(asked, 1);
}

// On a screen 804 pixels high the unit is 2: the game panel is 800 x 732,
// centred, cell 0 at (+40, +98); closed, nothing can be pressed.
TEST_F(CatchKing, PanelLookPlacesTheBoard) {
  Running(3);
  Draw(1280, 804);
  const r6m::Box& p = k.buttons.panel;
  EXPECT_FLOAT_EQ(p.w, 800);
  EXPECT_FLOAT_EQ(p.h, 732);
  EXPECT_FLOAT_EQ(p.x, 240);
  EXPECT_FLOAT_EQ(p.y, 36);
  const r6m::Box& cell = k.buttons.cellBoxes[0];
  EXPECT_FLOAT_EQ(cell.x, p.x + 40);
  EXPECT_FLOAT_EQ(cell.y, p.y + 98);
  EXPECT_FLOAT_EQ(cell.w, 100);
  EXPECT_FLOAT_EQ(k.buttons.cellBoxes[24].x, p.x + 8 + 2 * (16 + 51 * 4));
  EXPECT_GT(k.buttons.draw.w, 0);
  EXPECT_GT(k.buttons.reward.w, 0);
  EXPECT_EQ(k.buttons.start.w, 0) << "the setup page's";
  k.buttons.lockTime = 7;
  k.buttons.lastVid = 9;
  k.view.open = false;
  Draw(1280, 804);
  EXPECT_EQ(k.buttons.panel.w, 0);
  EXPECT_EQ(k.buttons.cellBoxes[0].w, 0);
  EXPECT_TRUE(r6app::CatchKingPressList(k).empty());
  EXPECT_EQ(k.buttons.lockTime, 7) << "the game's own fields stay";
  EXPECT_EQ(k.buttons.lastVid, 9u);
}

// The setup page on a narrow phone shrinks; its bet buttons keep to the
// right edge and the start button to the middle.
TEST_F(CatchKing, SetupPageShrinksOnANarrowScreen) {
  k.view.open = true;
  for (float width : {1280.0f, 900.0f}) {
    SCOPED_TRACE(width);
    Draw(width, 804);
    const r6m::Box& p = k.buttons.panel;
    const float units = std::min(width / 2 - 16, 470.0f);
    EXPECT_FLOAT_EQ(p.w, units * 2);
    EXPECT_FLOAT_EQ(k.buttons.setsUp.x, p.x + (units - 18 - 36) * 2);
    EXPECT_FLOAT_EQ(k.buttons.start.x + k.buttons.start.w / 2, p.x + p.w / 2);
    EXPECT_EQ(k.buttons.cellBoxes[0].w, 0);
  }
}

// The animations at fixed times: the fading hit value, the burst of the
// blocked five, the arrow's steps, and the points' colours.
TEST_F(CatchKing, AnimationsAtFixedTimes) {
  struct Case {
    double age;
    float fade;
    int over5;
  };
  const Case cases[] = {{0, 1, 1}, {0.55, 0.9f, 6}, {0.25, 1, 3}, {0.75, 0.5f, 6}, {1, 0, 6}, {-1, 0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    r6app::CatchKingView v;
    v.now = 50;
    if (c.age >= 0) v.pickTime = v.blockedTime = v.now - c.age;
    const r6app::CatchKingTimes t = r6app::CatchKingTimesOf(v);
    EXPECT_NEAR(t.fade, c.fade, 1e-6);
    EXPECT_EQ(t.over5Frame, c.over5);
  }
  r6app::CatchKingView v;
  std::vector<int> arrows;
  for (int step = 0; step < 9; ++step) {
    v.now = 100 + step / 6.0 + 0.01;
    arrows.push_back(r6app::CatchKingTimesOf(v).arrow);
  }
  EXPECT_EQ(arrows, (std::vector<int>{1, 2, 3, 4, 5, 4, 3, 2, 1}));
  EXPECT_EQ(r6app::CatchKingTimesOf(v).nextValue, 0);
  v.deck = {0, 0, 2, 0, 1, 1};
  EXPECT_EQ(r6app::CatchKingTimesOf(v).nextValue, 3);
  for (const auto& [points, colour] : std::vector<std::pair<int, uint32_t>>{
           {399, 0xC8C8C8}, {400, 0xFFD963}, {549, 0xFFD963}, {550, 0xFF3030}}) {
    EXPECT_EQ(r6app::CatchKingPointsColour(points), colour) << points;
  }
}

// The arrow over the next card of the deck shows only while the game waits
// for a draw: not with a card in hand, nor once the game ended, before or
// after its reward came (the reward answer clears `finished`).
TEST_F(CatchKing, NextCardArrowOnlyWhileAwaitingADraw) {
  struct Case {
    const char* what;
    std::string events;
    bool arrow;
  };
  // The HUD keeps a picture once asked for: the arrow's case comes last.
  const Case cases[] = {
      {"rewarded", "start 120\nreveal 7 6\nreward 0", false},
      {"ended", "start 120\nreveal 7 6", false},
      {"a card in hand", "start 120\ncard 3", false},
      {"awaiting a draw", "start 120", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    r6app::ResetCatchKing(k);
    Events(c.events);
    k.view.now = 100;
    reads.clear();
    Draw();
    int arrows = 0;
    for (const auto& [path, count] : reads) {
      if (path.find("catchking/arrow") != std::string::npos) arrows += count;
    }
    EXPECT_EQ(arrows > 0, c.arrow);
  }
}

// The desktop setup page's rules, 8 wrapped lines a page: no page buttons
// for 8 lines, two pages for 9 to 16, a page past the last shows the last.
TEST_F(CatchKing, DesktopRulesPagesFollowTheWrappedLines) {
  struct Case {
    int lines, page, last, shown;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{8, 0, 0, 0}, Case{8, 3, 0, 0}, Case{9, 0, 1, 0},
                        Case{16, 1, 1, 1}, Case{16, 5, 1, 1}, Case{17, -2, 2, 0}}) {
    SCOPED_TRACE(std::to_string(c.lines) + " " + std::to_string(c.page));
    const r6app::CatchKingPages p = r6app::CatchKingPagesOf(c.lines, c.page);
    EXPECT_EQ(p.last, c.last);
    EXPECT_EQ(p.shown, c.shown);
  }
}

// On a desktop screen the setup page takes its boxes from its layout; the
// game page, whose layout is missing, falls back to the panel look.
TEST_F(CatchKing, DesktopLookTakesItsBoxesFromTheLayout) {
  using r6test::LayoutLine;
  std::string t;
  t += LayoutLine(0, "board", "board", "0 0 392 336");
  t += LayoutLine(0, "desc_board", "window", "15 40 362 150");
  t += LayoutLine(0, "prev_button", "button", "150 192 20 20");
  t += LayoutLine(0, "next_button", "button", "220 192 20 20");
  t += LayoutLine(0, "up_arrow_button", "button", "300 240 17 17");
  t += LayoutLine(0, "down_arrow_button", "button", "300 262 17 17");
  t += LayoutLine(0, "game_start_button", "button", "150 290 90 25");
  files["ui/pc/layouts/minigamecatchkingsimplewaitingpage.txt"] = r6test::Text(t);
  r6m::gDesktopPoint = 1;
  const float s = hud.uiScale;
  k.view.open = true;
  Draw(1280, 804);
  const r6m::Box& p = k.buttons.panel;
  EXPECT_FLOAT_EQ(p.w, 392 * s);
  EXPECT_FLOAT_EQ(p.x, std::round((1280 - 392 * s) / 2));
  EXPECT_FLOAT_EQ(k.buttons.setsUp.x, p.x + 300 * s);
  EXPECT_FLOAT_EQ(k.buttons.setsDown.y, p.y + 262 * s);
  EXPECT_FLOAT_EQ(k.buttons.setsUp.w, 17 * s);
  EXPECT_GT(k.buttons.start.w, 0);
  // Ten rules wrap to more than 8 lines in 362 units: two pages at least.
  EXPECT_EQ(k.buttons.prevPage.w, 0);
  EXPECT_GT(k.buttons.nextPage.w, 0);
  k.view.page = 9;
  Draw(1280, 804);
  EXPECT_GT(k.buttons.prevPage.w, 0);
  EXPECT_EQ(k.buttons.nextPage.w, 0);
  EXPECT_EQ(k.view.page, 9) << "the page shown is kept within the pages, not written";
  Running(3);
  Draw(1280, 804);
  EXPECT_FLOAT_EQ(k.buttons.panel.w, 400 * r6m::KitUnit(804)) << "the game page's panel look";
  EXPECT_GT(k.buttons.cellBoxes[24].w, 0);
}

}  // namespace catch_king_test
