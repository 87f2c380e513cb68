// The text-input dialog: a board near the top of the screen (above where an
// on-screen keyboard opens) with a title bar, an optional prompt, the field
// and OK and cancel.
#include <algorithm>
#include <cmath>

#include "app/hud/text_input.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

std::u32string PasswordShown(const PasswordView& v) {
  std::u32string shown =
      v.showText ? v.text : std::u32string(size_t(std::clamp<int64_t>(v.count, 0, 4096)), U'*');
  if (v.typing) shown += U'|';
  return shown;
}

void DrawPassword(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float,
                  const PasswordView& v, PasswordButtons& b) {
  b = {};
  if (!v.open) return;
  // One look on every screen: the classic art.
  if (ChooseLook(hud, OnlyLook(Look::Classic)) != Look::Classic) return;
  const float s = hud.uiScale;
  const bool prompted = !v.prompt.empty();
  const float p = prompted ? 16 : 0;
  const float W =
      prompted ? std::max(std::ceil(hud.Width(hud.clientFont, v.prompt) / s) + 24, 250.0f) : 170;
  const float H = p + 90;
  b.panel = Box{std::round((w / s - W) * 0.5f) * s, 16 * s, W * s, H * s};
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.titleBar =
      hud.ClientTitleBar(view, shaders, b.panel.x + 8 * s, b.panel.y + 8 * s, W - 16, v.title);
  if (prompted) {
    hud.TextCentred(hud.clientFont, v.prompt, b.panel.x + W * 0.5f * s, b.panel.y + 39 * s,
                    0xFFFFFF, false);
  }
  const char* slot = v.showText ? "public/parameter_slot_03" : "public/parameter_slot_02";
  const float nominal = v.showText ? 90 : 61;
  const float fieldX = b.panel.x + (W - nominal) * 0.5f * s, fieldY = b.panel.y + (p + 34) * s;
  // Without its sprite the field is no control; the text keeps its place.
  if (hud.FindSprite(slot)) b.field = hud.DrawSprite(view, shaders, slot, fieldX, fieldY, 1, 1);
  const float fieldMiddle = b.field.h > 0 ? b.field.y + b.field.h / 2 : fieldY + 9 * s;
  hud.Text(hud.clientFont, PasswordShown(v), fieldX + 3 * s, fieldMiddle, 0xFFFFFF, false);
  const float buttons = b.panel.y + (p + 58) * s;
  b.ok = hud.ClientButton(view, shaders, "public/middle_button",
                          b.panel.x + (W * 0.5f - 61 - 5) * s, buttons, hud.Say("OK"), true, false);
  b.cancel = hud.ClientButton(view, shaders, "public/middle_button", b.panel.x + (W * 0.5f + 5) * s,
                              buttons, hud.Say("CANCEL"), true, false);
  hud.FlushText(view, shaders);
}

}  // namespace r6m
