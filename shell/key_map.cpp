/*
 * Translates an SDL scancode into the one-byte physical key number that the input events use.
 * Named keys go through a switch, while the digits and function keys are computed as an offset
 * from the first of their run. Whatever matches neither way keeps the starting value None. The
 * function holds no state, so the result depends on the scancode alone.
 */
#include "shell/key_map.h"

#include <SDL_scancode.h>

#include "base/input_events.h"

namespace r6shell {

uint8_t PhysicalOf(int scancode) {
  using P = r6m::KeyEvent::Physical;
  P key = P::None;
  switch (scancode) {
    case SDL_SCANCODE_W: key = P::W; break;
    case SDL_SCANCODE_A: key = P::A; break;
    case SDL_SCANCODE_S: key = P::S; break;
    case SDL_SCANCODE_D: key = P::D; break;
    case SDL_SCANCODE_UP: key = P::Up; break;
    case SDL_SCANCODE_DOWN: key = P::Down; break;
    case SDL_SCANCODE_LEFT: key = P::Left; break;
    case SDL_SCANCODE_RIGHT: key = P::Right; break;
    case SDL_SCANCODE_SPACE: key = P::Space; break;
    case SDL_SCANCODE_Z: key = P::Z; break;
    case SDL_SCANCODE_GRAVE: key = P::Grave; break;
    case SDL_SCANCODE_Q: key = P::Q; break;
    case SDL_SCANCODE_E: key = P::E; break;
    case SDL_SCANCODE_R: key = P::R; break;
    case SDL_SCANCODE_F: key = P::F; break;
    case SDL_SCANCODE_T: key = P::T; break;
    case SDL_SCANCODE_G: key = P::G; break;
    case SDL_SCANCODE_I: key = P::I; break;
    case SDL_SCANCODE_C: key = P::C; break;
    case SDL_SCANCODE_V: key = P::V; break;
    case SDL_SCANCODE_N: key = P::N; break;
    case SDL_SCANCODE_O: key = P::O; break;
    case SDL_SCANCODE_M: key = P::M; break;
    case SDL_SCANCODE_L: key = P::L; break;
    case SDL_SCANCODE_U: key = P::U; break;
    case SDL_SCANCODE_P: key = P::P; break;
    case SDL_SCANCODE_K: key = P::K; break;
    case SDL_SCANCODE_B: key = P::B; break;
    case SDL_SCANCODE_H: key = P::H; break;
    case SDL_SCANCODE_J: key = P::J; break;
    case SDL_SCANCODE_X: key = P::X; break;
    case SDL_SCANCODE_ESCAPE: key = P::Escape; break;
    // Both Enter keys give the same value, so the receiver cannot tell the keypad one apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: key = P::Return; break;
    case SDL_SCANCODE_TAB: key = P::Tab; break;
    // Left and right modifiers are merged: a press or release of either side yields the same
    // Physical value.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: key = P::Shift; break;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: key = P::Control; break;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: key = P::Option; break;
    case SDL_SCANCODE_KP_PLUS: key = P::KeypadPlus; break;
    case SDL_SCANCODE_KP_MINUS: key = P::KeypadMinus; break;
    case SDL_SCANCODE_PAGEUP: key = P::PageUp; break;
    case SDL_SCANCODE_PAGEDOWN: key = P::PageDown; break;
    default:
      // SDL numbers 1..9 and F1..F12 in a row.
      if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        // SDL_SCANCODE_4 lies 3 after SDL_SCANCODE_1 and becomes Digit1 + 3. This needs the nine
        // digit values in Physical to stay consecutive and ascending; SDL places 0 after 9,
        // outside this range.
        key = P(uint8_t(P::Digit1) + (scancode - SDL_SCANCODE_1));
      } else if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        // The same offset rule: F5 becomes F1 + 4, so F1 to F12 must stay consecutive in Physical
        // too.
        key = P(uint8_t(P::F1) + (scancode - SDL_SCANCODE_F1));
      }
      break;
  }
  return uint8_t(key);
}

}  // namespace r6shell
