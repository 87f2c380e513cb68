// The drawing of the windows studio mode stages, in their least form: they
// leave their boxes empty and draw nothing until the windows arrive.
#include "ui/kit/hud.h"
#include "app/screens/studio_screen.h"

namespace r6m {

void Hud::DrawShopSearch(uint16_t, const HudShaders&, float, float, const ShopSearchView&,
                         ShopSearchButtons& b) {
  b = {};
}

void Hud::DrawSwitchbot(uint16_t, const HudShaders&, const SwitchbotView&, SwitchbotButtons& b,
                        float, float) {
  b = {};
}

void Hud::DrawWiki(uint16_t, const HudShaders&, float, float, const WikiView&, WikiButtons& b) {
  b = {};
}

void Hud::DrawAutoSkill(uint16_t, const HudShaders&, const AutoSkillView&, AutoSkillButtons& b,
                        float, float) {
  b = {};
}

void Hud::DrawMinimap(uint16_t, const HudShaders&, float, float, const MinimapView&,
                      MinimapButtons& b) {
  b = {};
}

}  // namespace r6m
