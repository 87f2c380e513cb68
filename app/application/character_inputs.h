#pragma once
// What the HUD frame hands the character window's update beyond its context.
#include "ui/hud/character.h"

namespace r6app {

class Application;

// The player, the profile, the hover tips' want flag, the desktop pointer and
// the combat's cool times, stays-on skills and combo setting of this frame.
r6m::CharacterInputs CharacterInputsOf(const Application& a, const r6net::Entity& player);

}  // namespace r6app
