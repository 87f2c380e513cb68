// Character creation on the recording renderer: name keys, the arrows of
// both looks, the keyboard band, and what a submit queues.
#include <gtest/gtest.h>

#include "app/hud/hud_state.h"
#include "app/screens/screens.h"
#include "base/input_events.h"
#include "tests/app/screens/select_screen_fixture.h"

namespace {

using r6m::KeyEvent;

using r6test::Char;
using r6test::Special;

class CreateScreen : public r6test::SelectFlow {
 protected:
  void OpenCreation(bool kit = true, float desktop = 1) {
    if (!kit) ClassicSprites(true);
    OpenSelection({Character(0, "Alda", 0)}, 2, kit, desktop);
    PressSelect(r6m::SelectPress::kCreate);
    ASSERT_TRUE(app->screens.createScreen);
    app->Frame();
  }
  // A key while creation shows, outside a frame.
  bool CreateKey(const KeyEvent& event) {
    return r6m::OnCreateKey(app->screens, ScreenContext(), event);
  }
  std::vector<r6m::NetworkClient::Choice> Choices() {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    return app->network.choices;
  }
};

TEST_F(CreateScreen, NameTakesCodes33To127AndSixteenCharacters) {
  OpenCreation(true, 0);
  r6app::Application& a = *app;
  EXPECT_FALSE(CreateKey(Char(U'a')));  // not typing: not taken
  EXPECT_TRUE(a.screens.createView.name.empty());
  Press(6);  // the name field
  ASSERT_TRUE(a.screens.createView.typing);
  struct Case {
    const char* what;
    KeyEvent key;
    std::u32string name;
  } cases[] = {
      {"backspace on empty", Special(KeyEvent::kBackspace), U""},
      {"code 33", Char(U'!'), U"!"},
      {"blank", Char(U' '), U"!"},
      {"code 127", Char(U'\x7F'), U"!\x7F"},
      {"code 128", Char(U'\x80'), U"!\x7F"},
      {"a letter with an accent", Char(U'é'), U"!\x7F"},
      {"key up", Char(U'z', false), U"!\x7F"},
      {"backspace", Special(KeyEvent::kBackspace), U"!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(CreateKey(c.key));
    EXPECT_EQ(a.screens.createView.name, c.name);
  }
  for (int i = 0; i < 20; ++i) CreateKey(Char(U'x'));
  EXPECT_EQ(a.screens.createView.name.size(), 16u);  // the seventeenth is not taken
  // On a touch screen Enter only ends typing.
  EXPECT_TRUE(CreateKey(Special(KeyEvent::kEnter)));
  EXPECT_FALSE(a.screens.createView.typing);
  EXPECT_TRUE(a.screens.createScreen);
  EXPECT_TRUE(Choices().empty());
}

TEST_F(CreateScreen, DesktopKeepsTheFieldFocusedEnterSubmitsEscapeLeaves) {
  OpenCreation();
  r6app::Application& a = *app;
  EXPECT_TRUE(a.screens.createView.typing);
  // No on-screen keyboard on the desktop: the field stays in its place.
  EXPECT_EQ(a.screens.createView.keyboardTop, 0);
  const float k = std::min(1280.0f / 874, 720.0f / 402);
  EXPECT_NEAR(a.screens.createButtons.name.y, ((720 / k - 402) / 2 + 300) * k, 0.01);
  CreateKey(Special(KeyEvent::kEnter));
  EXPECT_EQ(a.screens.createView.status, U"Introducir el nombre.");
  EXPECT_TRUE(Choices().empty());
  app->Frame();
  EXPECT_TRUE(a.screens.createView.typing);
  CreateKey(Special(KeyEvent::kEscape));
  EXPECT_FALSE(a.screens.createScreen);
  EXPECT_TRUE(a.screens.selectScreen);
}

TEST_F(CreateScreen, ShownKeyboardWithoutAHeightLiftsTheKitFieldOverABand) {
  OpenCreation(true, 0);
  Press(6);
  app->Frame();
  EXPECT_NEAR(app->screens.createView.keyboardTop, 0.42f * 720, 0.01);
  const float k = 720.0f / 402;
  EXPECT_NEAR(app->screens.createButtons.name.y, 0.42f * 720 - 44 * k, 0.01);
  Press(8);  // cancel: typing ends with the screen
  EXPECT_FALSE(app->screens.createScreen);
  EXPECT_FALSE(app->screens.keyboardShown);
}

TEST_F(CreateScreen, ArrowsCycleTheClassInTheClassicLookAndTurnTheKitFigure) {
  OpenCreation(false, 0);
  r6m::CreateView& v = app->screens.createView;
  Press(0);
  EXPECT_EQ(v.classIndex, 3);  // from warrior back to shaman
  Press(1);
  EXPECT_EQ(v.classIndex, 0);  // and on to warrior
  EXPECT_EQ(app->screens.createTurn, 0);
  TearDown();
  app.reset();

  OpenCreation(true, 0);
  for (int i = 0; i < 8; ++i) {
    Press(1);
    EXPECT_FLOAT_EQ(app->screens.createTurn, float((45 * (i + 1)) % 360));
  }
  Press(0);
  EXPECT_FLOAT_EQ(app->screens.createTurn, 315);
  EXPECT_EQ(app->screens.createView.classIndex, 0);
  // A class card resets the description page.
  app->screens.createView.descriptionPage = 2;
  Press(9 + 2);
  EXPECT_EQ(app->screens.createView.classIndex, 2);
  EXPECT_EQ(app->screens.createView.descriptionPage, 0);
  app->Frame();
  EXPECT_EQ(app->screens.createView.className, U"Vael");
}

TEST_F(CreateScreen, SubmitQueuesOneRequestForTheSlotNameAndRace) {
  OpenCreation();
  r6m::CreateView& v = app->screens.createView;
  Press(3);   // female
  Press(5);   // second shape
  Press(10);  // assassin
  for (char32_t c : std::u32string(U"Zoë")) CreateKey(Char(c));
  EXPECT_EQ(v.name, U"Zo");  // ë is above 127
  CreateKey(Char(U'e'));
  // Two presses of create in one frame, then another while waiting: one request.
  app->hudState.touchControls.presses = {7, 7};
  app->hudState.touchControls.pressRects = {app->hudState.touchControls.buttons[7], app->hudState.touchControls.buttons[7]};
  app->Frame();
  Press(7);
  EXPECT_TRUE(v.waiting);
  const auto choices = Choices();
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].kind, r6m::NetworkClient::Choice::kCreate);
  EXPECT_EQ(choices[0].slot, 1);
  EXPECT_EQ(choices[0].text, "Zoe");
  EXPECT_EQ(choices[0].job, 1);  // female assassin
  EXPECT_EQ(choices[0].shape, 1);
  EXPECT_EQ(v.empire, 2);  // the account's
}

}  // namespace
