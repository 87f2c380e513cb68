// The input handlers as far as the frame loop and the showcase need them;
// the key, wheel and touch-control handling of the HUD builds on these.
#include "app/application/application.h"
#include "base/input_events.h"

namespace r6app {

bool Application::OnTouch(const r6m::TouchEvent& event) {
  if (clientMode) {
    if (event.phase == 0 || event.phase == 1) pointerDown = true;
    if (event.phase == 3 || event.phase == 4 || event.phase == 5) pointerDown = false;
    touchControls.OnEvent(event);
    return true;
  }
  if ((event.phase == 3 || event.phase == 4) && !showcaseModel.animations.empty()) {
    showcaseAnimation = (showcaseAnimation + 1) % int(showcaseModel.animations.size());
    animationStart = clock();
  }
  return true;
}

bool Application::OnKey(const r6m::KeyEvent& event) {
  if (clientMode && !screens.patchScreen && !screens.serverScreen && screens.loginScreen) {
    return OnLoginKey(screens, Context(kViewScreen, clock()), netConfig, event);
  }
  if (clientMode && !screens.patchScreen && !screens.serverScreen && screens.selectScreen) {
    if (screens.passwordView.open) return OnDeleteCodeKey(event);
    if (screens.createScreen) return OnCreateKey(event);
    QueueSelectKey(event);
    return false;
  }
  // In the world Escape closes the topmost window, else opens or closes the options.
  const bool escape = event.physical == r6m::KeyEvent::Physical::Escape ||
                      (event.physical == r6m::KeyEvent::Physical::None &&
                       event.special == r6m::KeyEvent::kEscape);
  if (escape && event.down && clientMode && !screens.patchScreen && !screens.serverScreen && !screens.loginScreen &&
      !screens.selectScreen && snapshot.inGame && screens.loadingSince < 0) {
    CloseDesktopWindow();
    return true;
  }
  if (event.physical == r6m::KeyEvent::Physical::Escape && event.down && screens.patchScreen &&
      screens.launcherView.openItem >= 0) {
    screens.launcherView.openItem = -1;
    return true;
  }
  return false;
}

// Four desktop keys press selection's entries: previous, next, back, start;
// over the empire choice the same keys give its entries 4, 5, 3 and 2.
void Application::QueueSelectKey(const r6m::KeyEvent& event) {
  using P = r6m::KeyEvent::Physical;
  if (!event.down || event.physical == P::None) return;
  const P keys[4] = {P::Left, P::Right, P::Escape, P::Return};
  const int select[4] = {0, 1, 4, 2}, empire[4] = {4, 5, 3, 2};
  for (int i = 0; i < 4; ++i) {
    if (event.physical == keys[i]) screens.selectKeyQueue.push_back(screens.empireScreen ? empire[i] : select[i]);
  }
}

void Application::OnWheel(float, float, float delta) {
  // The open news sheet scrolls by 46 design units a notch.
  if (screens.patchScreen && screens.launcherView.openItem >= 0) screens.launcherView.sheetScroll -= 46 * delta;
}

void Application::OnPointer(const r6m::PointerEvent& event) {
  pointerX = event.x;
  pointerY = event.y;
}

}  // namespace r6app
