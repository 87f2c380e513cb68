#pragma once
// The desktop look's full-screen empire picture behind the character select
// and create screens.
#include <cstdint>

#include "ui/kit/hud.h"

namespace r6m {

// On a desktop-scaled screen with the layouts "selectcharacterwindow" and
// "createcharacterwindow", covers (0, 0, w, h) with the empire's picture
// (empire clamped to 1..3) and returns true; otherwise, or without the
// picture, draws nothing and returns false.
bool DrawPcBackdrop(Hud& hud, uint16_t view, const HudShaders& shaders, int empire, float w,
                    float h);

}  // namespace r6m
