// The question box: a board centred on whole unscaled units, the question on
// one line and one, two or three buttons under it.
#include <algorithm>
#include <cmath>

#include "app/hud/question_box.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

void DrawQuestion(Hud& hud, uint16_t view, const HudShaders& shaders, float width, float height,
                  const QuestionView& v, QuestionButtons& b) {
  b = {};
  if (!v.open) return;
  // One look on every screen: the classic art.
  if (ChooseLook(hud, OnlyLook(Look::Classic)) != Look::Classic) return;
  const float s = hud.uiScale;
  const float W = std::max(hud.Width(hud.clientFont, v.text) / s + 40, 340.0f);
  const float H = 105;
  b.window = Box{std::round((width / s - W) * 0.5f) * s, std::round((height / s - H) * 0.5f) * s,
                 W * s, H * s};
  hud.ClientBoard(view, shaders, b.window, false, true);
  const float cx = b.window.x + W * 0.5f * s;
  hud.TextCentred(hud.clientFont, v.text, cx, b.window.y + 44 * s, 0xFFFFFF, false);
  const float y = b.window.y + 63 * s, hw = 30.5f * s;
  const auto button = [&](const std::u32string& label, float at) {
    return hud.ClientButton(view, shaders, "public/middle_button", at - hw, y, label, true, false);
  };
  if (v.noLabel.empty()) {
    b.yes = button(v.yesLabel, cx);
  } else if (v.thirdLabel.empty()) {
    b.yes = button(v.yesLabel, cx - 40 * s);
    b.no = button(v.noLabel, cx + 40 * s);
  } else {
    b.yes = button(v.yesLabel, cx - 70 * s);
    b.third = button(v.thirdLabel, cx);
    b.no = button(v.noLabel, cx + 70 * s);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
