// The character window's look choice and its classic look.
#include "ui/hud/character.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look.h"

namespace r6m {

void DrawCharacter(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                   float screenHeight, const CharacterView& v, CharacterButtons& b) {
  DrawCharacterWindow(hud, view, shaders, screenWidth, screenHeight, v, b);
  DrawCharacterDetails(hud, view, shaders, screenWidth, screenHeight, v, b);
}

void DrawCharacterWindow(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                         float screenHeight, const CharacterView& v, CharacterButtons& b) {
  ResetCharacterButtons(b);
  if (!v.open) return;
  switch (ChooseLook(hud, {"characterwindow"}, "ui/hud/char_tab")) {
    case Look::Desktop:
      return;  // the desktop look comes with the layout engine
    case Look::Kit:
      return DrawKitCharacter(hud, view, shaders, screenWidth, screenHeight, v, b);
    case Look::Classic:
      return DrawClassicCharacter(hud, view, shaders, screenWidth, screenHeight, v, b);
  }
}

void DrawClassicCharacter(Hud&, uint16_t, const HudShaders&, float, float, const CharacterView&,
                          CharacterButtons&) {}

}  // namespace r6m
