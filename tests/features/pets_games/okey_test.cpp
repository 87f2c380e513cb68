// The Okey card game without an application: the "cards" words read as
// stream extraction reads them, the presses with their questions and the
// commands sent, the discard that asked about one card, and the panel look.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/hud/question_box.h"
#include "features/pets_games/okey.h"
#include "tests/app/hud/window_rig.h"
#include "tests/ui/hud/character_desktop_layout.h"

namespace okey_test {

using r6app::OkeyCard;
using r6app::OkeyWindow;

class Okey : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    Create(804);
  }
  void Word(const std::string& rest, double at = 0) {
    std::istringstream in(rest);
    r6app::CardsCommand(w, Context(), in, at);
  }
  void Press(const r6m::Box& box) { r6app::PressOkey(w, question, Context(), box, now); }
  void Yes() {
    ASSERT_TRUE(question.view.open);
    ASSERT_TRUE(question.onYes);
    auto yes = std::exchange(question.onYes, nullptr);
    question.view.open = false;
    yes();
  }
  void Draw(float width = 1280, float height = 804) {
    r6app::DrawOkey(hud, 2, shaders, width, height, w.view, w.buttons);
  }

  OkeyWindow w;
  r6m::QuestionBox question;
};

// The numbers of "info" and "finfo" go into the fields as std::istringstream
// extraction puts them: a missing number leaves it and the later fields, a
// word that is no number stores 0 and leaves the later ones, a number past
// 32 bits stores the largest and leaves the later ones.
TEST_F(Okey, CardWordsReadAsStreamExtraction) {
  for (const std::string args : {"1 2 3 4 2 5", "1 2 3 4 2 5 1 8 3 1 20 300", "1 x 3", "",
                                 "99999999999 1 2", "3 7 2 -4 1 1 0 0 0 0 9"}) {
    SCOPED_TRACE(args);
    w = OkeyWindow{};
    for (auto& card : w.view.hand) card = {9, 9};
    w.view.deckCount = w.view.totalScore = 9;
    Word("info " + args);
    std::vector<int32_t> expected(12, 9);
    std::istringstream oracle(args);
    for (int32_t& value : expected) oracle >> value;
    std::vector<int32_t> got;
    for (const OkeyCard& card : w.view.hand) got.insert(got.end(), {card.colour, card.number});
    got.insert(got.end(), {w.view.deckCount, w.view.totalScore});
    EXPECT_EQ(got, expected);

    for (auto& card : w.view.table) card = {9, 9};
    w.view.lastPoints = 9;
    Word("finfo " + args);
    std::vector<int32_t> table(7, 9);
    std::istringstream tableOracle(args);
    for (int32_t& value : table) tableOracle >> value;
    std::vector<int32_t> gotTable;
    for (const OkeyCard& card : w.view.table) gotTable.insert(gotTable.end(), {card.colour, card.number});
    gotTable.push_back(w.view.lastPoints);
    EXPECT_EQ(gotTable, table);
    EXPECT_EQ(w.view.rewardTime, -1) << "finfo starts no effect";
  }
  Word("reward 1 1 1 2 1 3 100", 55);
  EXPECT_EQ(w.view.rewardTime, 55);
  EXPECT_EQ(w.view.lastPoints, 100);
  Word("icon 1 2 3");
  Word("nonsense 1 2");
  EXPECT_EQ(w.view.table[2].number, 3);
}

TEST_F(Okey, OpenWordSetsTheAskOption) {
  struct Case {
    const char* words;
    bool ask;
  };
  for (const Case& c : {Case{"open", true}, Case{"open 0", false}, Case{"open 2", true},
                        Case{"open x", false}}) {
    SCOPED_TRACE(c.words);
    w = OkeyWindow{};
    w.view.discardMode = true;
    w.view.rewardTime = 4;
    Word(c.words);
    EXPECT_EQ(w.view.askDiscard, c.ask);
    EXPECT_TRUE(w.view.open);
    EXPECT_TRUE(w.view.playing);
    EXPECT_FALSE(w.view.discardMode);
    EXPECT_EQ(w.view.rewardTime, -1);
  }
}

// With cards in hand or in the deck the server is asked to reopen the game;
// without, the waiting page opens here, table cards or not.
TEST_F(Okey, OpeningDuringAGameAsksTheServer) {
  w.view.table[1] = {2, 5};
  r6app::OpenOkey(w, Context());
  EXPECT_TRUE(w.view.open);
  EXPECT_FALSE(w.view.playing);
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  w = OkeyWindow{};
  w.view.hand[4] = {1, 1};
  w.view.askDiscard = false;
  r6app::OpenOkey(w, Context());
  EXPECT_FALSE(w.view.open);
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cards o 0"});
  w.view.hand[4] = {};
  w.view.deckCount = 1;
  r6app::OpenOkey(w, Context());
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cards o 0"});
}

// Start asks first and sends the option as it is when the answer comes;
// end resets the game but keeps the option.
TEST_F(Okey, StartAndEndAskFirst) {
  r6app::OpenOkey(w, Context());
  Press(w.buttons.start);
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  Yes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cards o 1"});
  EXPECT_FALSE(w.view.open);
  Press(w.buttons.start);
  Press(w.buttons.askDiscard);
  Yes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cards o 0"});
  Word("open 0");
  Word("info 1 2 3 4 2 5 1 1 0 0 12 240");
  Word("reward 1 2 1 3 1 4 100", 7);
  w.view.discardMode = true;
  Press(w.buttons.end);
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  Yes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cards e"});
  const r6app::OkeyView& v = w.view;
  EXPECT_FALSE(v.open || v.playing || v.discardMode);
  EXPECT_FALSE(v.askDiscard) << "the option stays";
  EXPECT_EQ(v.hand[0].colour, 0);
  EXPECT_EQ(v.table[2].number, 0);
  EXPECT_EQ(v.deckCount + v.totalScore + v.lastPoints, 0);
  EXPECT_EQ(v.rewardTime, -1);
}

TEST_F(Okey, PressesSendTheGamesCommands) {
  Word("open 0");
  Word("info 1 2 0 0 3 8 0 0 2 1 0 30");
  Word("finfo 0 0 2 2 0 0 0");
  Press(w.buttons.deck);
  Press(w.buttons.hand[1]);
  Press(w.buttons.table[0]);
  EXPECT_EQ(Sent(), std::vector<std::string>{}) << "an empty deck, hand slot and table slot";
  Word("info 1 2 0 0 3 8 0 0 2 1 5 30");
  Press(w.buttons.deck);
  Press(w.buttons.hand[2]);
  Press(w.buttons.table[1]);
  Press(w.buttons.panel);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cards p", "/cards a 2", "/cards r 1"}));
  Press(w.buttons.discard);
  Press(w.buttons.hand[4]);
  Press(w.buttons.hand[0]);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"/cards d 4", "/cards d 0"})) << "not asked";
  EXPECT_TRUE(w.view.discardMode);
  Press(w.buttons.close);
  EXPECT_FALSE(w.view.open);
  EXPECT_EQ(w.view.hand[2].number, 8) << "closing keeps the game";
}

// The question remembers the card it asked about: yes throws it away only
// while the slot still holds it, else the chat says why nothing happened.
TEST_F(Okey, DiscardThrowsOnlyTheCardItAskedAbout) {
  Word("open 1");
  Word("info 1 2 2 5 3 8 1 1 2 1 10 30");
  r6app::DiscardOkeyCard(w, question, Context(), 1);
  Word("info 1 2 3 3 3 8 1 1 2 1 9 30");
  Yes();
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  ASSERT_FALSE(chatLog.lines.empty());
  r6app::DiscardOkeyCard(w, question, Context(), 2);
  Word("info 1 2 3 3 3 8 1 1 2 1 8 40");
  Yes();
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cards d 2"});
  for (int slot : {-1, 5}) r6app::DiscardOkeyCard(w, question, Context(), slot);
  w.view.hand[3] = {};
  r6app::DiscardOkeyCard(w, question, Context(), 3);
  EXPECT_FALSE(question.view.open);
}

// The right button discards a hand card of the game page, and only there.
TEST_F(Okey, RightButtonDiscardsAHandCard) {
  Word("open 0");
  Word("info 1 2 2 5 0 0 1 1 2 1 10 30");
  Draw();
  const r6m::Box card = w.buttons.hand[1];
  ASSERT_GT(card.w, 0);
  EXPECT_TRUE(r6app::RightPressOkey(w, question, Context(), card.x + 1, card.y + 1));
  EXPECT_EQ(Sent(), std::vector<std::string>{"/cards d 1"});
  EXPECT_FALSE(r6app::RightPressOkey(w, question, Context(), card.x - 2, card.y + 1));
  w.view.askDiscard = true;
  EXPECT_TRUE(r6app::RightPressOkey(w, question, Context(), card.x + 1, card.y + 1));
  EXPECT_TRUE(question.view.open);
  EXPECT_FALSE(r6app::RightPressOkey(w, question, Context(), card.x + 1, card.y + 1))
      << "not while a question is shown";
  question.view.open = false;
  w.view.playing = false;
  EXPECT_FALSE(r6app::RightPressOkey(w, question, Context(), card.x + 1, card.y + 1));
  EXPECT_EQ(Sent(), std::vector<std::string>{});
}

TEST_F(Okey, PanelLookBoxesAndShownPoints) {
  w.view.open = true;
  Draw(1280, 804);
  EXPECT_FLOAT_EQ(w.buttons.panel.w, 2 * 440);
  EXPECT_FLOAT_EQ(w.buttons.panel.h, 2 * 318);
  EXPECT_GT(w.buttons.start.w, 0);
  EXPECT_EQ(w.buttons.deck.w, 0) << "the game page's";
  w.view.playing = true;
  Draw(1280, 804);
  const r6m::Box& p = w.buttons.panel;
  EXPECT_FLOAT_EQ(p.w, 700);
  EXPECT_FLOAT_EQ(w.buttons.hand[0].x, p.x + 2 * (12 + 26));
  EXPECT_FLOAT_EQ(w.buttons.table[2].y, p.y + 2 * (40 + 114));
  EXPECT_EQ(w.buttons.start.w, 0);
  for (const auto& [t, shown] : std::vector<std::pair<double, int>>{
           {0.8, 70}, {1.0, 70}, {1.2, 70}, {1.5, 0}, {-5, 0}}) {
    w.view.lastPoints = 70;
    w.view.rewardTime = t >= 0 ? 10 : -1;
    w.view.now = 10 + t;
    EXPECT_EQ(r6app::OkeyShownPoints(w.view), shown) << t;
  }
  struct Card {
    OkeyCard card;
    std::string picture;
  };
  for (const Card& c : {Card{{1, 1}, "ui/minigame/rumi/card_blue_1"},
                        Card{{3, 8}, "ui/minigame/rumi/card_yellow_8"}, Card{{4, 2}, ""},
                        Card{{2, 0}, ""}, Card{{2, 9}, ""}, Card{{0, 3}, ""}}) {
    EXPECT_EQ(r6app::OkeyCardPicture(c.card), c.picture);
  }
  w.view.open = false;
  Draw();
  EXPECT_EQ(w.buttons.hand[0].w, 0);
  EXPECT_TRUE(r6app::OkeyPressList(w).empty());
}

// On a desktop screen both pages take their boxes from their layouts: the
// ask option grown around its check box, the start button moved down, and on
// the game page no start, option or discard button (the right button discards).
TEST_F(Okey, DesktopLookTakesItsBoxesFromTheLayouts) {
  using r6test::LayoutLine;
  std::string waiting;
  waiting += LayoutLine(0, "desc_board", "window", "10 40 332 200");
  waiting += LayoutLine(0, "confirm_check_button", "button", "20 250 16 16");
  waiting += LayoutLine(0, "game_start_button", "button", "120 300 100 25");
  files["ui/pc/layouts/minigamerumiwaitingpage.txt"] = r6test::Text(waiting);
  std::string game;
  game += LayoutLine(0, "DeckCardSlot", "window", "30 200 42 56");
  game += LayoutLine(0, "game_exit_button", "button", "240 340 90 25");
  files["ui/pc/layouts/minigamerumigamepage.txt"] = r6test::Text(game);
  r6m::gDesktopPoint = 1;
  const float s = hud.uiScale;
  w.view.open = true;
  Draw(1280, 804);
  const r6m::Box& p = w.buttons.panel;
  EXPECT_FLOAT_EQ(p.w, 352 * s);
  EXPECT_FLOAT_EQ(p.x, std::round((1280 - 352 * s) / 2));
  EXPECT_FLOAT_EQ(w.buttons.askDiscard.x, p.x + 16 * s);
  EXPECT_FLOAT_EQ(w.buttons.askDiscard.w, 24 * s);
  EXPECT_FLOAT_EQ(w.buttons.start.y, p.y + (300 + 23) * s);
  Word("open 1");
  Draw(1280, 804);
  EXPECT_FLOAT_EQ(w.buttons.deck.x, w.buttons.panel.x + 30 * s);
  EXPECT_FLOAT_EQ(w.buttons.end.y, w.buttons.panel.y + 340 * s);
  EXPECT_EQ(w.buttons.start.w, 0);
  EXPECT_EQ(w.buttons.askDiscard.w, 0);
  EXPECT_EQ(w.buttons.discard.w, 0);
}

}  // namespace okey_test
