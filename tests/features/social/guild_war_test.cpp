// The guild war dialog: what each box sends in both modes, the declare
// opener, and its look's boxes on the recording renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "features/social/guild_war.h"
#include "features/social/war_board.h"
#include "tests/app/hud/window_rig.h"
#include "tests/features/social/press_order.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/hud/taskbar_art.h"
#include "tests/ui/kit/recorded_quads.h"
#include "tests/ui/kit/recorded_text.h"
#include "ui/kit/hud.h"

namespace {

// Drives the guild war dialog's open, draw and press functions on a window rig and checks the
// commands sent, the state left behind and the boxes. Drawing fills w.buttons from the view, and a
// press hands one of those boxes back, so a frame has to come before a press. The war board test
// uses the same rig with its own view and reads the texts of the finished frame instead.
class GuildWarTest : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    std::vector<r6test::SpriteSize> sprites;
    for (const char* n : {"_01", "_02", "_03", "_04"}) {
      sprites.push_back({std::string("public/small_button") + n, 43, 21});
      sprites.push_back({std::string("public/middle_button") + n, 61, 21});
    }
    // Both files are in place before Create, so they are there whenever the HUD reads its art.
    files["ui/pc/sprites.txt"] = r6test::Text(r6test::SpriteSheet(sprites));
    files["ui/client/taskbar.png"] = r6test::SolidPng(8, 8);
    Create(720);
  }
  void Frame() { r6app::DrawGuildWar(w, Context()); }
  void Press(const r6m::Box& box) { r6app::PressGuildWar(w, Context(), box); }
  r6app::GuildWarWindow w;
};

TEST_F(GuildWarTest, EachBoxSendsItsCommandInBothModes) {
  enum Box { kType2, kOk, kCancel, kPanel };
  // Each row gives the mode, the typed name, the presses in order, the commands expected and
  // whether the dialog stays open. Type 2 then ok sends "/war Lobos 2" when declaring, but "/war
  // Lobos" when answering, where the type is left out. Cancel sends a command only when answering,
  // and ok without a name leaves the dialog open.
  const struct {
    bool declare;
    std::string typed;
    std::vector<Box> presses;
    std::vector<std::string> sent;
    bool open;
  } cases[] = {
      {true, "Lobos", {kType2, kOk}, {"/war Lobos 2"}, false},
      {true, "Lobos", {kOk}, {"/war Lobos 0"}, false},
      {true, "Le\xF3n", {kOk}, {"/war Le\xF3n 0"}, false},  // the server's code page kept
      {true, "Lobos", {kCancel}, {}, false},
      {true, "", {kOk}, {}, true},
      {true, "", {kCancel}, {}, false},
      {false, "Lobos", {kType2, kOk}, {"/war Lobos"}, false},
      {false, "Lobos", {kCancel}, {"/nowar Lobos"}, false},
      {false, "Lobos", {kPanel}, {}, true},
      {false, "", {kOk}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.declare << " " << c.typed << " " << c.presses.size());
    r6app::OpenGuildWarDeclare(w.view, c.typed);
    // The opener always declares, so the answering rows switch the mode by hand before the frame
    // is drawn.
    w.view.declare = c.declare;
    Frame();
    for (const Box b : c.presses) {
      Press(b == kType2 ? w.buttons.types[2] : b == kOk ? w.buttons.ok
                        : b == kCancel ? w.buttons.cancel : w.buttons.panel);
    }
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(w.view.open, c.open);
    // The window is shared by all rows: the first leaves type 2 and the second expects 0, so
    // opening must also reset the type. front() needs every row to have at least one press.
    EXPECT_EQ(w.view.type, c.declare && c.presses.front() == kType2 ? 2 : 0)
        << "the type changes only when declaring";
  }
}

TEST_F(GuildWarTest, AnOpenDialogWritesAllSevenBoxes) {
  // A leftover box from an earlier frame: drawing the closed dialog must clear it, or it could
  // still be pressed.
  w.buttons.ok = {1, 1, 1, 1};
  Frame();
  for (const r6m::Box* b : r6app::GuildWarPressList(w)) EXPECT_EQ(b->w, 0);
  r6app::OpenGuildWarDeclare(w.view, "Lobos");
  Frame();
  const float s = hud.uiScale;
  // The dialog is 230 by 130 units, centred and rounded to whole pixels; at scale 1 its corner is
  // at 525, 295.
  const float x = std::round((1280 - 230 * s) / 2), y = std::round((720 - 130 * s) / 2);
  EXPECT_TRUE(r6test::BoxNear(w.buttons.panel, {x, y, 230 * s, 130 * s}));
  EXPECT_TRUE(r6test::BoxNear(w.buttons.enemyField, {x + 80 * s, y + 37 * s, 130 * s, 18 * s}));
  for (const r6m::Box* b : r6app::GuildWarPressList(w)) EXPECT_GT(b->w, 0);
  EXPECT_EQ(r6test::ShadowedPressBox(r6app::GuildWarPressList(w)), "");
  EXPECT_LT(w.buttons.types[0].x, w.buttons.types[1].x);
  EXPECT_LT(w.buttons.ok.x, w.buttons.cancel.x);
}

TEST_F(GuildWarTest, TheWarBoardShowsBothGuildsNumbersWhileOpen) {
  r6app::WarBoardView board;
  board.firstName = U"Lobos";
  board.secondName = U"Osos";
  board.firstBracket = 3;
  board.firstScore = 120;
  board.secondBracket = 4;
  board.secondScore = 80;
  r6app::DrawWarBoard(board, Context());
  EXPECT_TRUE(r6test::TextsOf(EndFrame(), hud, shaders, 2).empty()) << "closed: nothing";
  board.open = true;
  r6app::DrawWarBoard(board, Context());
  const auto texts = r6test::TextsOf(EndFrame(), hud, shaders, 2);
  // A row is the name, the bracket in parentheses and then the score.
  const r6test::TextRun* first = r6test::FindText(texts, U"Lobos(3) 120");
  const r6test::TextRun* second = r6test::FindText(texts, U"Osos(4) 80");
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(first->colour, 0xFFFFFFu);
  EXPECT_NEAR(second->baseline - first->baseline, 18 * hud.uiScale, 1) << "one row a guild";
}

}  // namespace
