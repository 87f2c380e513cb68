// The skill-group choice's drawing: the dimmed screen and two cards, each
// with its group's title, description, choose button and picture.
#include <algorithm>
#include <string>

#include "base/look.h"
#include "features/pets_games/skill_group.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace {

// A card's place in layout units from the window's origin.
struct GroupCard {
  // The picture's top left corner, then the card's edges, then the middle of its text.
  float pictureX, pictureY;
  float left, right, top, bottom;
  float textCentre;
};
constexpr GroupCard kGroupCards[2] = {{0, 0, 70, 310, 27, 112, 227},
                                      {278, 94, 105, 348, 121, 206, 189.5f}};

}  // namespace

void DrawAutoSkill(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const AutoSkillView& v, AutoSkillButtons& b) {
  // One look on every screen: the cards are drawn in code.
  r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit));
  // Emptied before the early return, so a closed window keeps no boxes from its last drawing.
  b = AutoSkillButtons{};
  if (!v.open) return;
  const float d = 1.5f * r6m::KitUnit(height);
  const float unit = 1.1f * d;
  hud.shapes.RoundRect({0, 0, width, height}, 0, r6m::Paint{0x0A0604, 0.5f}, 0, r6m::Paint{0, 0});
  // The dimming is flushed before the cards are drawn, so that it stays beneath them.
  hud.shapes.Flush(view, shaders.shapesProgram);
  const float ox = (width - 459.8f * d) / 2, oy = (height - 257.4f * d) / 2;
  // The panel spans both cards with their pictures: 278 + 140 = 418 units across and 94 + 140 =
  // 234 down, each times 1.1.
  b.panel = {ox, oy, 459.8f * d, 257.4f * d};
  for (size_t k = 0; k < 2; ++k) {
    const GroupCard& g = kGroupCards[k];
    // Card edges are scaled by `unit`, while the offsets and sizes inside a card use the smaller
    // `d`.
    const r6m::Box card{ox + g.left * unit, oy + g.top * unit, (g.right - g.left) * unit,
                        (g.bottom - g.top) * unit};
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_panel_thin"), card, 0.25f, 0.25f, 8 * d, -1, 1);
    const float cx = ox + g.textCentre * unit, cy = card.y + card.h / 2;
    hud.TextCentred(2, v.titles[k], cx, cy - 25 * d, 0xFFD25A, true);
    hud.TextCentred(hud.clientFont, v.descriptions[k], cx, cy - 5 * d, 0xF3E6C4, true);
    // Half of the width, 56, is taken from the text's middle, so the button is centred under the
    // description.
    const r6m::Box choose{cx - 56 * d, cy + 8 * d, 112 * d, 30 * d};
    b.choose[k] = choose;
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_button"), choose, 7.0f / 48, 7.0f / 18, 12 * d, -1,
             1);
    hud.TextCentred(2, U"Elegir", choose.x + choose.w / 2, choose.y + choose.h / 2, 0xFFF1D6, true);
    const r6m::ScreenImage& picture = hud.Icon(v.pictures[k] + "_d");
    // A card whose picture is not available keeps its text and its button, so the choice still
    // works.
    if (picture.texture != r6m::kNoPicture) {
      hud.Image(view, shaders, picture,
                {ox + g.pictureX * unit, oy + g.pictureY * unit, 154 * d, 154 * d},
                r6m::kWholePicture, 1, false);
    }
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
