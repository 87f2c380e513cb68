// The character window's details toggle and panel, drawn in every look.
#include "ui/hud/character.h"
#include "ui/kit/hud.h"

namespace r6m {

void DrawCharacterDetails(Hud&, uint16_t, const HudShaders&, float, float, const CharacterView&,
                          CharacterButtons&) {}

}  // namespace r6m
