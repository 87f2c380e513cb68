/*
 * Connects the on-screen keyboard's shared state to the application. One builder gathers the
 * callbacks, and both the per-frame hold step and the finished press hand them to that same state.
 * UpdateSkillButtons runs the hold step before it routes the frame's finished presses.
 */
#include "app/application/keyboard_input.h"

#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/hud/press.h"
#include "app/hud/window_context.h"
#include "ui/hud/main_hud_state.h"

namespace r6app {

r6m::KeyboardEntry KeyboardEntryOf(Application& a, double now, float fingerX) {
  r6m::KeyboardEntry e;
  e.key = [&a](const r6m::KeyEvent& event) { a.OnKey(event); };
  e.systemKeyboard = [&a] {
    r6m::TypingLine& line = a.hudState.typing;
    r6m::SoftKeyboard(line, &a.platform, a.hudState.touchControls.desktop, true);
  };
  e.click = [&a, now] { r6m::UiSound(a.Context(kViewHud, now), "click"); };
  e.goldTarget = r6m::HasPurpose(a.hudState.typing, "gold");
  e.fingerX = fingerX;
  return e;
}

void HoldKeyboard(Application& a, const r6m::PressFrame& frame, double now) {
  const r6m::TouchControls& t = a.hudState.touchControls;
  const r6m::PressGroup& keys = frame.groups[size_t(r6m::PressRow::kKeyboard)];
  // Press indices run over the whole frame, so the row's start is taken off. With start 40 and
  // count 30, index 42 is key 2 and index 70 lies outside; -1 means no key is held.
  int32_t held = -1;
  if (t.pressFinger >= 0 && t.pressIndex >= int32_t(keys.start) &&
      t.pressIndex < int32_t(keys.start + keys.count)) {
    held = t.pressIndex - int32_t(keys.start);
  }
  // The popup's cells are in HUD pixels, the finger in window pixels.
  const r6m::KeyboardEntry entry = KeyboardEntryOf(a, now, t.pressPoint.x * frame.sx);
  r6m::UpdateKeyboard(a.hudState.typing.keyboard, a.mainHud.keyboard, entry, held, now);
}

bool PressKeyboard(Application& a, const r6m::PressFrame& frame, size_t index, double now) {
  size_t offset = 0;
  if (!r6m::PressIn(frame, r6m::PressRow::kKeyboard, index, nullptr, &offset)) return false;
  // The finger position is passed as 0; only HoldKeyboard supplies a real one.
  r6m::PressKey(a.hudState.typing.keyboard, a.mainHud.keyboard, KeyboardEntryOf(a, now, 0),
                int32_t(offset), now);
  return true;
}

}  // namespace r6app
