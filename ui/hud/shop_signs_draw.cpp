#include "ui/hud/shop_signs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/layouts/look_chooser.h"

namespace r6m {
namespace {

std::string SignPrefix(int32_t style) { return "shopsign/" + std::to_string(style); }

// Only "_left" is asked for: a set with that piece is taken as whole.
bool HasSpriteBoard(const Hud& hud, int32_t style) {
  return style >= 1 && hud.FindSprite(SignPrefix(style) + "_left") != nullptr;
}

// The board once the caller knows whether the style's sprites exist.
void DrawBoard(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box,
               int32_t style, bool sprites) {
  if (!sprites) {
    hud.ClientBoard(view, shaders, box, true, true);
    return;
  }
  const std::string p = SignPrefix(style);
  // The caps keep their 48:64 shape at any height; a box too narrow for both
  // lets them overlap over an empty middle.
  const float c = box.h * 48 / 64;
  hud.DrawSpriteIn(view, shaders, p + "_left", Box{box.x, box.y, c, box.h}, 1);
  hud.DrawSpriteIn(view, shaders, p + "_mid",
                   Box{box.x + c, box.y, std::max(box.w - 2 * c, 0.0f), box.h}, 1);
  hud.DrawSpriteIn(view, shaders, p + "_right", Box{box.x + box.w - c, box.y, c, box.h}, 1);
}

}  // namespace

void DrawSignBoard(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box,
                   int32_t style) {
  DrawBoard(hud, view, shaders, box, style, HasSpriteBoard(hud, style));
}

void DrawShopSigns(Hud& hud, uint16_t view, const HudShaders& shaders,
                   const std::vector<ShopSign>& signs, std::vector<Box>& boxes) {
  boxes.clear();
  if (signs.empty()) return;
  // One look on every screen: the classic art, its boards drawn where their
  // sprites are missing.
  if (ChooseLook(hud, OnlyLook(Look::Classic)) != Look::Classic) return;
  const float s = hud.uiScale;
  const Hud::FontId font = hud.clientFont;
  for (const ShopSign& sign : signs) {
    float width = 0, height = 0;
    const bool sprites = HasSpriteBoard(hud, sign.style);
    if (sprites) {
      width = 120 + 6 * float(sign.text.size());
      height = 40;
    } else {
      width = std::max(hud.Width(font, sign.text) / s + 56, 60.0f);
      height = 34;
    }
    // Only the corner is rounded, so every board of a title keeps its size.
    const Box box{std::round(sign.x - width * s / 2), std::round(sign.y - height * s / 2),
                  width * s, height * s};
    DrawBoard(hud, view, shaders, box, sign.style, sprites);
    hud.TextCentred(font, sign.text, sign.x, sign.y, 0xFFFFFF, true);
    boxes.push_back(box);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
