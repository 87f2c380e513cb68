// The game's input handlers: each event goes to the screen that shows, else
// to the HUD in the world (app/hud/input.h follows the pointer and touches).
#include <cmath>

#include "app/application/application.h"
#include "app/screens/create_screen.h"
#include "app/screens/delete_code.h"
#include "app/screens/select_screen.h"
#include "base/input_events.h"

namespace r6app {

bool Application::OnTouch(const r6m::TouchEvent& event) {
  if (clientMode) {
    TrackTouch(hudState.pointer, hudState.touchControls, event, clock());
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
  if (IsEscape(event) && event.down && clientMode && !screens.patchScreen &&
      !screens.serverScreen && !screens.loginScreen && !screens.selectScreen && snapshot.inGame &&
      screens.loadingSince < 0) {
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

void Application::OnWheel(float x, float y, float delta) {
  // The open news sheet scrolls by 46 design units a notch.
  if (screens.patchScreen && screens.launcherView.openItem >= 0)
    screens.launcherView.sheetScroll -= 46 * delta;
  // In the world, over open ground, the wheel zooms the camera.
  r6m::TouchControls& touch = hudState.touchControls;
  if (InWorld() && !touch.OnWindow(x, y)) {
    touch.zoom *= std::pow(0.88f, delta);
  }
}

void Application::OnPointer(const r6m::PointerEvent& event) {
  r6m::TouchControls& touch = hudState.touchControls;
  const Pointer before = hudState.pointer;
  TrackPointer(hudState.pointer, event);
  // The right-button drag turns the camera.
  if (event.kind == r6m::PointerEvent::kSecondaryDown) {
    touch.rightDrag = InWorld();
  } else if (event.kind == r6m::PointerEvent::kSecondaryUp) {
    touch.rightDrag = false;
  } else if (touch.rightDrag && before.x >= 0) {
    touch.dragDelta.x += event.x - before.x;
    touch.dragDelta.y += event.y - before.y;
  }
}

bool Application::InWorld() const {
  return clientMode && !screens.studioMode && !screens.patchScreen && !screens.serverScreen &&
         !screens.loginScreen && !screens.selectScreen && snapshot.inGame &&
         screens.loadingSince < 0;
}

}  // namespace r6app
