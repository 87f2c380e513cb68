/*
 * Translates SDL events into calls on the game, holding back each ordinary key press until it is
 * known whether the game consumed its text. KeyDown parks the press in pendingPress_, Text cancels
 * or releases it, and an event of another kind or the end of the batch sends it through Flush.
 * Physical key changes all go through SendPhysical, which keeps held_ in step so that ReleaseKeys
 * can lift what the game still takes to be down. Without a game nothing is delivered.
 */
#include "shell/game_view.h"

#include <SDL.h>

#include <vector>

#include "base/game.h"
#include "base/input_events.h"
#include "shell/key_map.h"
#include "shell/window_rules.h"

namespace r6shell {
namespace {

using Physical = r6m::KeyEvent::Physical;

int SpecialOf(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return r6m::KeyEvent::kEnter;
    case SDL_SCANCODE_BACKSPACE: return r6m::KeyEvent::kBackspace;
    case SDL_SCANCODE_ESCAPE: return r6m::KeyEvent::kEscape;
    case SDL_SCANCODE_TAB: return r6m::KeyEvent::kTab;
    default: return r6m::KeyEvent::kNoSpecial;
  }
}

// These keys skip the press-and-text path: their state is read from the modifier mask, where the
// left and right key of a pair count as one.
bool IsModifier(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_LGUI: case SDL_SCANCODE_RGUI:
      return true;
    default:
      return false;
  }
}

// Control characters and the private-use block of function-key characters
// are never typed text.
bool Typed(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0xF700 && c <= 0xF8FF); }

// SDL hands text over as valid UTF-8.
std::vector<char32_t> CodePoints(const char* utf8) {
  std::vector<char32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    char32_t c = *s;
    // The lead byte tells how many continuation bytes follow. For C3 A9 one follows: 0xC3 keeps
    // its low bits 0x03, and (0x03 << 6) | 0x29 gives U+00E9. The loop below also stops at the
    // closing zero, as that is no continuation byte.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    c &= extra == 0 ? 0x7F : extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07;
    ++s;
    for (int i = 0; i < extra && (*s & 0xC0) == 0x80; ++i, ++s) c = (c << 6) | (*s & 0x3F);
    out.push_back(c);
  }
  return out;
}

}  // namespace

float GameView::Scale() const { return PixelScale(window_); }

void GameView::Handle(const SDL_Event& event) {
  // Only text may still belong to the last press. Anything else ends the wait, and the press goes
  // out before the new event is handled, so the game sees them in order.
  if (event.type != SDL_TEXTINPUT) {
    Flush();
    dropText_ = false;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
      KeyDown(event.key.keysym.scancode, event.key.repeat != 0, event.key.keysym.mod);
      break;
    case SDL_KEYUP:
      KeyUp(event.key.keysym.scancode, event.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      Text(event.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      float s = Scale();
      if (event.button.button == SDL_BUTTON_LEFT) {
        pressed_ = true;
        SendTouch(0, event.button.x * s, event.button.y * s);
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        SendPointer(r6m::PointerEvent::kSecondaryDown, event.button.x * s, event.button.y * s);
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      float s = Scale();
      if (event.button.button == SDL_BUTTON_LEFT) {
        // A release counts only while a touch is in progress; ReleaseKeys may have ended it
        // already.
        if (pressed_) {
          pressed_ = false;
          SendTouch(3, event.button.x * s, event.button.y * s);
        }
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        SendPointer(r6m::PointerEvent::kSecondaryUp, event.button.x * s, event.button.y * s);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      float s = Scale();
      SendPointer(r6m::PointerEvent::kMoved, event.motion.x * s, event.motion.y * s);
      if (pressed_ && (event.motion.state & SDL_BUTTON_LMASK)) {
        SendTouch(2, event.motion.x * s, event.motion.y * s);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      // SDL measures the wheel in lines, fractions of a line for smooth devices.
      float delta = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
      if (!game_ || delta == 0) break;
      float s = Scale();
      game_->OnWheel(float(event.wheel.mouseX) * s, float(event.wheel.mouseY) * s, delta);
      break;
    }
    case SDL_WINDOWEVENT:
      // Key releases made while another window has the focus do not arrive here, so held keys
      // would stay down for the game.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseKeys();
      break;
    default:
      break;
  }
}

void GameView::Flush() {
  // Cleared before the call, so one press cannot go out twice.
  uint8_t key = pendingPress_;
  pendingPress_ = 0;
  if (key) SendPhysical(key, true);
}

void GameView::KeyDown(int scancode, bool repeat, uint16_t modifiers) {
  if (IsModifier(scancode)) {
    ModifiersChanged(modifiers);
    return;
  }
  if (!game_) return;
  // The command key (Super) belongs to the desktop's shortcuts.
  if (modifiers & KMOD_GUI) {
    dropText_ = true;
    return;
  }
  // Special keys are offered at once, repeats included. If the game takes one, neither its text
  // nor a physical press follows; otherwise it goes on as an ordinary key.
  if (int special = SpecialOf(scancode)) {
    r6m::KeyEvent event;
    event.special = special;
    event.down = true;
    if (game_->OnKey(event)) {
      dropText_ = true;
      return;
    }
  }
  // A repeat starts no new physical press, though its text is still delivered.
  if (!repeat) pendingPress_ = PhysicalOf(scancode);
}

void GameView::KeyUp(int scancode, uint16_t modifiers) {
  if (IsModifier(scancode)) {
    ModifiersChanged(modifiers);
    return;
  }
  SendPhysical(PhysicalOf(scancode), false);
}

void GameView::Text(const char* utf8) {
  if (!game_ || dropText_) return;
  bool consumed = false;
  for (char32_t c : CodePoints(utf8)) {
    if (!Typed(c)) continue;
    r6m::KeyEvent event;
    event.down = true;
    event.ch = c;
    if (game_->OnKey(event)) consumed = true;
  }
  // One consumed character is enough to cancel the physical press; otherwise it goes out now,
  // after the text.
  if (consumed) pendingPress_ = 0;
  Flush();
}

void GameView::ModifiersChanged(uint16_t modifiers) {
  if (modifiers & KMOD_GUI) {
    // Iterates over a copy because SendPhysical erases from held_. Keys in the Shift to Option
    // range are left out, as the comparisons below settle them.
    const std::set<uint8_t> held = held_;
    for (uint8_t key : held) {
      if (key < uint8_t(Physical::Shift) || key > uint8_t(Physical::Option)) SendPhysical(key, false);
    }
  }
  bool shift = (modifiers & KMOD_SHIFT) != 0;
  bool control = (modifiers & KMOD_CTRL) != 0;
  bool alt = (modifiers & KMOD_ALT) != 0;
  // Only changes are sent: pressing right Shift while left Shift is down sends nothing, and the
  // release goes out when both are up.
  if (shift != shiftHeld_) SendPhysical(uint8_t(Physical::Shift), shift);
  if (control != controlHeld_) SendPhysical(uint8_t(Physical::Control), control);
  if (alt != altHeld_) SendPhysical(uint8_t(Physical::Option), alt);
  shiftHeld_ = shift;
  controlHeld_ = control;
  altHeld_ = alt;
}

void GameView::ReleaseKeys() {
  pendingPress_ = 0;
  const std::set<uint8_t> held = held_;
  for (uint8_t key : held) SendPhysical(key, false);
  // Cleared to match the releases just sent, so the next modifier event is compared with keys that
  // are up.
  altHeld_ = controlHeld_ = shiftHeld_ = false;
  if (pressed_) {
    pressed_ = false;
    SendTouch(5, 0, 0);
  }
}

void GameView::SendPhysical(uint8_t key, bool down) {
  // Zero stands for no key, as in pendingPress_. Without a game held_ stays unchanged too, since
  // it records only what a game was told.
  if (key == 0 || !game_) return;
  if (down) {
    held_.insert(key);
  } else {
    held_.erase(key);
  }
  r6m::KeyEvent event;
  event.down = down;
  event.physical = Physical(key);
  game_->OnKey(event);
}

void GameView::SendTouch(int phase, float x, float y) {
  if (!game_) return;
  r6m::TouchEvent event;
  event.phase = phase;
  event.changed = 0;
  event.touches.push_back({0, x, y});
  game_->OnTouch(event);
}

void GameView::SendPointer(int kind, float x, float y) {
  if (!game_) return;
  r6m::PointerEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  game_->OnPointer(event);
}

}  // namespace r6shell
