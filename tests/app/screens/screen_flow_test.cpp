// What the pre-game screens share: the status prefixes, the ends of a login and the
// controls' boxes from drawing pixels to input pixels.
#include <gtest/gtest.h>

#include "app/screens/screen_flow.h"

namespace {

TEST(ScreenFlow, StatusIsTestedByItsStartOnly) {
  struct Case {
    const char* status;
    const char* word;
    bool starts;
  };
  const Case cases[] = {
      {"login failed: wrong password", "login failed", true},
      {"login failed", "login failed", true},
      {"login fail", "login failed", false},
      {"phase 2: login failed", "login failed", false},
      {"disconnected: timeout", "disconnected", true},
      {"Disconnected", "disconnected", false},
      {"", "phase", false},
      {"phase", "phase", true},
  };
  for (const Case& c : cases) EXPECT_EQ(r6m::StatusStartsWith(c.status, c.word), c.starts) << c.status;
}

// The thread's ends that send a screen back to the login; the session's progress notes,
// one of which also starts with "profile", are not among them.
TEST(ScreenFlow, LoginEndsOnARefusalALossOrAProfileThatDidNotLoad) {
  const std::pair<const char*, bool> cases[] = {
      {"login failed: WRONGPWD", true},
      {"disconnected: closed", true},
      {"profile: cannot read /d/profile/protocol.txt", true},
      {"profile: protocol.txt line 3 is malformed", true},
      {"profile has no client version; the server may disconnect after entering the game", false},
      {"phase 2", false},
      {"select", false},
      {"", false},
  };
  for (const auto& [status, ends] : cases) EXPECT_EQ(r6m::LoginEnded(status), ends) << status;
}

TEST(ScreenFlow, ControlsAreScaledToInputPixelsAndEmptyBoxesSkipped) {
  std::vector<r6m::ScreenAction> actions;
  int ran = 0;
  r6m::AddScreenAction(actions, {10, 20, 30, 40}, 0.5f, 2, [&] { ++ran; });
  r6m::AddScreenAction(actions, {10, 20, 0, 40}, 1, 1, [&] { ran += 10; });
  r6m::AddScreenAction(actions, {10, 20, -5, 40}, 1, 1, [&] { ran += 10; });
  ASSERT_EQ(actions.size(), 1u);
  const auto boxes = r6m::ActionBoxes(actions);
  EXPECT_FLOAT_EQ(boxes[0].x, 5);
  EXPECT_FLOAT_EQ(boxes[0].y, 40);
  EXPECT_FLOAT_EQ(boxes[0].w, 15);
  EXPECT_FLOAT_EQ(boxes[0].h, 80);
  actions[0].action();
  EXPECT_EQ(ran, 1);
}

}  // namespace
