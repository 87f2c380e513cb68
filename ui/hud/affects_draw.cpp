// The affect row: icons in one row beside the player panel, the highlighted
// one's tooltip under it, never closer than 2 s to the screen's left edge.
#include <algorithm>

#include "base/look.h"
#include "ui/hud/affects.h"
#include "ui/hud/main_hud.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

// Draws the icon list as a row and records where each icon landed, so that the next frame can tell
// which one the pointer is over. DrawAffectRow picks the highlighted icon first and then calls
// DrawAffects, which replaces the boxes that choice was read from.
void DrawAffects(Hud& hud, uint16_t view, const HudShaders& shaders, float screenHeight,
                 int32_t panelStyle, const std::vector<AffectIcon>& icons, int32_t highlighted,
                 std::vector<Box>& boxes) {
  boxes.clear();
  const float s = hud.uiScale;
  const float H = screenHeight;
  float x0 = 19 * H / 1080, y0 = 171 * H / 1080;
  // Three anchors: the gauge panel's scales with screen height (19, 171 at 1080), its kit look
  // uses kit units, and other panels use the UI scale.
  if (panelStyle != kPanelGauge) {
    x0 = 10 * s;
    y0 = 10 * s;
  } else if (ChooseLook(hud, {}, "ui/hud/hp_frame") == Look::Kit) {
    const float u = KitUnit(H);
    x0 = 296 * u;
    y0 = 30 * u;
  }
  const float whole[4] = {0, 0, 1, 1};
  for (size_t i = 0; i < icons.size(); ++i) {
    // A step of 25 s with boxes 22.4 s wide leaves a gap of 2.6 s.
    const Box box{x0 + 25 * s * float(i), y0, 22.4f * s, 22.4f * s};
    const std::string& picture = icons[i].picture;
    const size_t colon = picture.find(':');
    if (picture.rfind("item:", 0) == 0 || picture.rfind("picture:", 0) == 0) {
      hud.Image(view, shaders, hud.Icon(picture.substr(colon + 1)), box, whole, 1, false);
    } else {
      hud.DrawSpriteIn(view, shaders, picture, box, 1);
    }
    boxes.push_back(box);
  }
  if (highlighted >= 0 && size_t(highlighted) < icons.size()) {
    const Box& box = boxes[size_t(highlighted)];
    const std::u32string& text = icons[size_t(highlighted)].text;
    const float w = hud.Width(hud.clientFont, text);
    // Centred under the icon unless that runs off the left: at s = 1, a box at 10 and text 100
    // wide, the centre moves from 21.2 to 52 and the text starts at 2.
    const float left = std::max(box.x + box.w / 2, 2 * s + w / 2) - w / 2;
    hud.Text(hud.clientFont, text, left, y0 + 47 * s, 0xFFFFFF, true);
  }
  hud.FlushText(view, shaders);
}

void DrawAffectRow(Hud& hud, uint16_t view, const HudShaders& shaders, float screenHeight,
                   int32_t panelStyle, AffectState& state, bool shown, bool desktop, float px,
                   float py) {
  if (!shown) {
    // With no boxes left, AffectUnderPointer finds nothing while the row is hidden.
    state.boxes.clear();
    return;
  }
  const int32_t highlighted =
      desktop ? AffectUnderPointer(state.icons, state.boxes, px, py) : state.selected;
  DrawAffects(hud, view, shaders, screenHeight, panelStyle, state.icons, highlighted,
              state.boxes);
}

}  // namespace r6m
