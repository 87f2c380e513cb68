// The input handlers as far as the frame loop and the showcase need them;
// the key, wheel and touch-control handling of the HUD builds on these.
#include "app/application/application.h"
#include "app/screens/create_screen.h"
#include "app/screens/delete_code.h"
#include "app/screens/select_screen.h"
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
    if (screens.passwordView.open) {
      return OnDeleteCodeKey(screens, Context(kViewScreen, clock()), event);
    }
    if (screens.createScreen) return OnCreateKey(screens, Context(kViewScreen, clock()), event);
    QueueSelectKey(screens, event);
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

void Application::OnWheel(float, float, float delta) {
  // The open news sheet scrolls by 46 design units a notch.
  if (screens.patchScreen && screens.launcherView.openItem >= 0) screens.launcherView.sheetScroll -= 46 * delta;
}

void Application::OnPointer(const r6m::PointerEvent& event) {
  pointerX = event.x;
  pointerY = event.y;
}

}  // namespace r6app
