#pragma once
// The on-screen keyboard between the press dispatch and the key entry: its
// keys join the frame's presses, the held key is updated once a frame and
// a finished press is typed through the application's OnKey.
#include <cstddef>

#include "ui/hud/keyboard.h"

namespace r6m {
struct PressFrame;
}

namespace r6app {

class Application;

// Key events to OnKey, the globe to the platform keyboard, the click sound.
r6m::KeyboardEntry KeyboardEntryOf(Application& a, double now, float fingerX);
// Once a frame after the gathering, with the key the held finger is on.
void HoldKeyboard(Application& a, const r6m::PressFrame& frame, double now);
// A finished press: true when it belongs to the keyboard (typed or ignored).
bool PressKeyboard(Application& a, const r6m::PressFrame& frame, size_t index, double now);

}  // namespace r6app
