// SDL events to game input, fed as the event queue would hand them over.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "shell/game_view.h"
#include "shell/key_map.h"
#include "tests/shell/recording_game.h"

namespace {

using Calls = std::vector<std::string>;

// The event starts zeroed, so fields not set here, such as the window id and timestamp, reach the
// view as 0. The pressed state is derived from `type`, so the two cannot disagree.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}
SDL_Event Down(SDL_Scancode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
  return Key(SDL_KEYDOWN, code, mod, repeat);
}
SDL_Event Up(SDL_Scancode code, Uint16 mod = KMOD_NONE) { return Key(SDL_KEYUP, code, mod); }
// Copies at most one byte less than the buffer holds; the zeroed event supplies the terminating
// null. Longer text would be cut, possibly inside a UTF-8 character, so keep test strings short.
SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}
// The state field stays 0, so press and release differ by `type` alone.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// `buttons` is a mask of the buttons held during the move (SDL_BUTTON_LMASK), not a button number
// as in Button().
SDL_Event Motion(int x, int y, Uint32 buttons) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = buttons;
  return e;
}
// The whole-number field loses the fraction: 3.5 is stored as 3 there and stays 3.5 only in
// `preciseY`.
SDL_Event Wheel(float y, int x, int atY, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  e.wheel.y = int(y);
  e.wheel.mouseX = x;
  e.wheel.mouseY = atY;
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}
SDL_Event FocusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

// GoogleTest builds a new fixture for each test, so held keys and buttons carry over from one Feed
// to the next within a test, but never into another test.
class GameViewTest : public ::testing::Test {
 protected:
  void SetUp() override { view_.SetGame(&game_); }

  // One batch of queued events, then the end of the batch.
  Calls Feed(std::initializer_list<SDL_Event> events) {
    // Remembers where the record stood, so the result holds this batch's calls alone and not those
    // of earlier ones.
    size_t from = game_.calls.size();
    for (const SDL_Event& e : events) view_.Handle(e);
    // A key press still waiting for its text goes out here; without it a lone press at the end of
    // a batch would not show in the result.
    view_.Flush();
    return game_.Since(from);
  }

  // Declared before the view, which keeps a pointer to it, so the game is destroyed after the
  // view.
  r6test::RecordingGame game_;
  r6shell::GameView view_;
};

TEST_F(GameViewTest, ALetterArrivesAsTextThenAsPhysicalKey) {
  // SDL queues the press before its text, yet the game gets the character first: the press is held
  // until the text is known. 97 is the code of "a", 2 the physical number of the A key.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_A), Text("a")}), (Calls{"char 97", "down 2"}));
  EXPECT_EQ(Feed({Up(SDL_SCANCODE_A)}), (Calls{"up 2"}));
  // A key with no physical value only types.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_APOSTROPHE), Text("\xC3\xA9"), Up(SDL_SCANCODE_APOSTROPHE)}),
            (Calls{"char 233"}));
  // Text with no key before it (an input method) is text alone.
  EXPECT_EQ(Feed({Text("\xE2\x82\xAC")}), (Calls{"char 8364"}));
}

TEST_F(GameViewTest, ConsumedTextHoldsBackThePhysicalPress) {
  game_.consumeKey = [](const r6m::KeyEvent& e) { return e.ch == U'w'; };
  // The game consumes the character, so "down 1" for the W key never follows. S in the next batch
  // is not consumed and gives both calls.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_W), Text("w")}), (Calls{"char 119"}));
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_S), Text("s")}), (Calls{"char 115", "down 3"}));
}

TEST_F(GameViewTest, APressWithoutTextGoesOutAtTheNextEventOrTheEndOfTheBatch) {
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_UP)}), (Calls{"down 5"}));
  // The waiting press is sent before the motion is handled, which keeps the order of the queue.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_F1), Motion(3, 4, 0)}), (Calls{"down 40", "pointer 0 (3,4)"}));
}

TEST_F(GameViewTest, SpecialKeys) {
  // Return: the special key, then the physical press once; repeats only the special.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_RETURN), Text("\r")}), (Calls{"special 1", "down 53"}));
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_RETURN, KMOD_NONE, true)}), (Calls{"special 1"}));
  EXPECT_EQ(Feed({Up(SDL_SCANCODE_RETURN)}), (Calls{"up 53"}));
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_KP_ENTER)}), (Calls{"special 1", "down 53"}));
  // Backspace gives its special key only; no physical press follows, unlike Return, Escape and
  // Tab.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_BACKSPACE)}), (Calls{"special 2"}));
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_ESCAPE)}), (Calls{"special 3", "down 52"}));
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_TAB), Text("\t")}), (Calls{"special 4", "down 54"}));
  // A consumed special key stops there.
  game_.consumeKey = [](const r6m::KeyEvent& e) { return e.special != 0; };
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_ESCAPE)}), (Calls{"special 3"}));
}

TEST_F(GameViewTest, ControlCharactersAndFunctionKeyCharactersAreNotText) {
  // One text event can carry several characters, each judged by itself: U+0001, U+007F and U+F700
  // (the bytes EF 9C 80) are dropped, and "x" (120) still arrives.
  EXPECT_EQ(Feed({Text("\x01\x7F\xEF\x9C\x80x")}), (Calls{"char 120"}));
}

TEST_F(GameViewTest, TheCommandKeyBelongsToTheDesktop) {
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_W), Text("w")}), (Calls{"char 119", "down 1"}));
  // Pressing it releases what was held; keys pressed with it deliver nothing
  // but their release.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_LGUI, KMOD_LGUI)}), (Calls{"up 1"}));
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_Q, KMOD_LGUI), Text("q")}), Calls{});
  // The release is delivered although no "down 12" was, so a game must accept a release without
  // its press.
  EXPECT_EQ(Feed({Up(SDL_SCANCODE_Q, KMOD_LGUI)}), (Calls{"up 12"}));
  EXPECT_EQ(Feed({Up(SDL_SCANCODE_LGUI)}), Calls{});
}

TEST_F(GameViewTest, ModifiersReportTheirCombinedState) {
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT)}), (Calls{"down 55"}));
  // Both Shift keys share number 55, and only a change of the combined state is reported. The
  // right one adds nothing while the left is down, and releasing the left changes nothing while
  // the right still holds.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_RSHIFT, KMOD_LSHIFT | KMOD_RSHIFT)}), Calls{});
  EXPECT_EQ(Feed({Up(SDL_SCANCODE_LSHIFT, KMOD_RSHIFT)}), Calls{});
  EXPECT_EQ(Feed({Up(SDL_SCANCODE_RSHIFT)}), (Calls{"up 55"}));
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_RCTRL, KMOD_RCTRL), Down(SDL_SCANCODE_LALT, KMOD_RCTRL | KMOD_LALT)}),
            (Calls{"down 56", "down 57"}));
  // The command key keeps the modifiers held.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_RGUI, KMOD_RCTRL | KMOD_LALT | KMOD_RGUI)}), Calls{});
  EXPECT_EQ(view_.Held(), (std::set<uint8_t>{56, 57}));
}

TEST_F(GameViewTest, LosingFocusReleasesEverything) {
  Feed({Down(SDL_SCANCODE_D), Down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), Down(SDL_SCANCODE_W),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)});
  // Keys are released in ascending number, not in the order pressed (D, Shift, W). The touch ends
  // with code 5 at (0,0), not with the 3 and the position that a button release gives.
  EXPECT_EQ(Feed({FocusLost()}), (Calls{"up 1", "up 4", "up 55", "touch 5 (0,0)"}));
  EXPECT_TRUE(view_.Held().empty());
  EXPECT_FALSE(view_.Pressed());
  // Shift counts as up again: the next press is reported.
  EXPECT_EQ(Feed({Down(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT)}), (Calls{"down 55"}));
  // No touch call this time: the first loss of focus already ended the press.
  EXPECT_EQ(Feed({FocusLost()}), (Calls{"up 55"}));
}

TEST_F(GameViewTest, ThePrimaryButtonIsAFinger) {
  EXPECT_EQ(Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50)}), (Calls{"touch 0 (100,50)"}));
  EXPECT_EQ(Feed({Motion(110, 55, SDL_BUTTON_LMASK)}),
            (Calls{"pointer 0 (110,55)", "touch 2 (110,55)"}));
  EXPECT_EQ(Feed({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 60)}), (Calls{"touch 3 (120,60)"}));
  // A release without a press here, and a drag that started elsewhere.
  EXPECT_EQ(Feed({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)}), Calls{});
  // The motion says the left button is held, but the view saw no press, so it goes by its own
  // record and sends no touch.
  EXPECT_EQ(Feed({Motion(5, 6, SDL_BUTTON_LMASK)}), (Calls{"pointer 0 (5,6)"}));
}

TEST_F(GameViewTest, TheSecondaryButtonAndMovesGoToThePointer) {
  // A drag with the right button moves the pointer only; the touch calls belong to the left
  // button.
  EXPECT_EQ(Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 7, 8), Motion(9, 10, SDL_BUTTON_RMASK),
                  Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 9, 10)}),
            (Calls{"pointer 1 (7,8)", "pointer 0 (9,10)", "pointer 2 (9,10)"}));
  EXPECT_EQ(Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 7, 8)}), Calls{});
}

TEST_F(GameViewTest, TheWheelInLines) {
  EXPECT_EQ(Feed({Wheel(1.0f, 30, 40)}), (Calls{"wheel (30,40) 1"}));
  EXPECT_EQ(Feed({Wheel(3.5f, 30, 40)}), (Calls{"wheel (30,40) 3.5"}));
  // A flipped wheel reports the opposite sign, so -1 is turned back into 1 line.
  EXPECT_EQ(Feed({Wheel(-1.0f, 0, 0, true)}), (Calls{"wheel (0,0) 1"}));
  EXPECT_EQ(Feed({Wheel(0.0f, 30, 40)}), Calls{});
}

TEST_F(GameViewTest, WithoutAGameEventsAreDroppedButTheButtonIsTracked) {
  view_.SetGame(nullptr);
  view_.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2));
  view_.Handle(Down(SDL_SCANCODE_A));
  view_.Handle(Text("a"));
  view_.Flush();
  EXPECT_TRUE(game_.calls.empty());
  EXPECT_TRUE(view_.Pressed());
  view_.SetGame(&game_);
  // The press was recorded while no game was set, so its release reaches the new game without a
  // "touch 0" before it. The A key pressed in that time is not delivered late.
  EXPECT_EQ(Feed({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 4)}), (Calls{"touch 3 (3,4)"}));
}

TEST(KeyMap, PhysicalKeysByUsLayoutPosition) {
  const struct {
    SDL_Scancode code;
    // 0 means the key has no physical number. The digits 1 to 9 run from 31 to 39 and F1 to F12
    // from 40 to 51, so the table checks the ends of each run; the digit 0 lies outside and gives
    // 0.
    int physical;
  } cases[] = {{SDL_SCANCODE_W, 1},      {SDL_SCANCODE_RIGHT, 8},    {SDL_SCANCODE_GRAVE, 11},
               {SDL_SCANCODE_J, 30},     {SDL_SCANCODE_1, 31},       {SDL_SCANCODE_9, 39},
               {SDL_SCANCODE_0, 0},      {SDL_SCANCODE_F1, 40},      {SDL_SCANCODE_F12, 51},
               {SDL_SCANCODE_ESCAPE, 52}, {SDL_SCANCODE_KP_ENTER, 53}, {SDL_SCANCODE_RALT, 57},
               {SDL_SCANCODE_KP_PLUS, 58}, {SDL_SCANCODE_PAGEDOWN, 61}, {SDL_SCANCODE_X, 62},
               {SDL_SCANCODE_F13, 0},    {SDL_SCANCODE_LGUI, 0},     {SDL_SCANCODE_KP_1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(r6shell::PhysicalOf(c.code), c.physical) << SDL_GetScancodeName(c.code);
  }
}

}  // namespace
