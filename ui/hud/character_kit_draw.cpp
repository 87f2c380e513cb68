// The character window's kit look.
#include "ui/hud/character.h"
#include "ui/kit/hud.h"

namespace r6m {

void DrawKitCharacter(Hud&, uint16_t, const HudShaders&, float, float, const CharacterView&,
                      CharacterButtons&) {}

}  // namespace r6m
