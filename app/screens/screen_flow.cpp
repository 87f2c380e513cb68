/*
 * Turns drawn boxes into pressable controls and reads the client's status line by its beginning. A
 * screen adds its controls in order, hands their boxes to the touch controls, and uses the index
 * of a press to find the action, so both lists must keep the same order.
 */
#include "app/screens/screen_flow.h"

namespace r6m {

void AddScreenAction(std::vector<ScreenAction>& actions, const r6m::Box& drawn, float scaleX,
                     float scaleY, std::function<void()> action) {
  // Written as a negation so that a width that is not a number is refused too.
  if (!(drawn.w > 0)) return;
  actions.push_back(
      {{drawn.x * scaleX, drawn.y * scaleY, drawn.w * scaleX, drawn.h * scaleY}, std::move(action)});
}

std::vector<r6m::TouchControls::Area> ActionBoxes(const std::vector<ScreenAction>& actions) {
  std::vector<r6m::TouchControls::Area> boxes;
  boxes.reserve(actions.size());
  for (const ScreenAction& a : actions) boxes.push_back({a.box.x, a.box.y, a.box.w, a.box.h});
  return boxes;
}

bool StatusStartsWith(const std::string& status, const std::string& word) {
  return status.size() >= word.size() && status.compare(0, word.size(), word) == 0;
}

bool LoginEnded(const std::string& status) {
  // The colon and space matter: "profile: " means the end, while "profile has no" does not match.
  return StatusStartsWith(status, "login failed") || StatusStartsWith(status, "disconnected") ||
         StatusStartsWith(status, "profile: ");  // not the session's "profile has no ..." notes
}

}  // namespace r6m
