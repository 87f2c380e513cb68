// The loading screen's two looks: the picture with the upper part kept, the
// progress bar and the status line.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/screens/loading_screen.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// The picture over the screen; a tall cut keeps the upper part (30 % above, 70 % below).
void LoadingPicture(Hud& hud, uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                    float w, float h) {
  // Without a picture or a screen size only the background is left out; the callers still draw the
  // bar and the text.
  if (picture.texture == kNoPicture || w <= 0 || h <= 0) return;
  hud.Cover(view, shaders, picture, w, h, 0.3f);
}

}  // namespace

void DrawLoading(Hud& hud, uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                 const ScreenImage& emptyGauge, const ScreenImage& fullGauge,
                 const std::u32string& text, float w, float h, float fraction) {
  // The kit look has its own frame and fill pictures, so the two gauge images are used by the
  // classic look alone.
  if (ChooseLook(hud, {}, "ui/hud/login_panel") == Look::Kit) {
    DrawKitLoading(hud, view, shaders, picture, text, w, h, fraction);
    return;
  }
  const float s = hud.uiScale;
  LoadingPicture(hud, view, shaders, picture, w, h);
  // At scale 1 the bar is 470.4 wide, but never more than half the screen: 400 on a width of 800.
  // The aspect is held to at least 1, so the bar is never taller than wide.
  const float gw = std::min(336 * 1.4f * s, w / 2);
  const float gh = gw / std::max(emptyGauge.aspect, 1.0f);
  const Box gauge{(w - gw) / 2, h * 0.88f - gh, gw, gh};
  const float whole[4] = {0, 0, 1, 1};
  hud.Image(view, shaders, emptyGauge, gauge, whole, 1, false);
  const float f = std::clamp(fraction, 0.02f, 1.0f);
  // The same `f` cuts the picture and narrows its box, so the full gauge is uncovered from the
  // left instead of being squeezed. The lower limit of 0.02 keeps a sliver visible.
  const float part[4] = {0, 0, f, 1};
  hud.Image(view, shaders, fullGauge, Box{gauge.x, gauge.y, gauge.w * f, gauge.h}, part, 1, false);
  if (!text.empty()) hud.TextCentred(9, text, w / 2, gauge.y + gauge.h + 14 * s, 0xF6ECD4, false);
  hud.FlushText(view, shaders);
}

void DrawKitLoading(Hud& hud, uint16_t view, const HudShaders& shaders, const ScreenImage& picture,
                    const std::u32string& text, float w, float h, float fraction) {
  const KitFrame kf = KitFrameOf(w, h);
  const float k = kf.k;
  LoadingPicture(hud, view, shaders, picture, w, h);
  const float f = std::clamp(fraction, 0.02f, 1.0f);
  // Positions are in kit units: the frame's offset is added first, then everything is multiplied
  // by `k`.
  const Box frame{(kf.ox + 177) * k, (kf.oy + 336) * k, 520 * k, 24 * k};
  hud.Nine(view, shaders, hud.Icon("ui/hud/loading_frame"), frame, 0.0308f, 0.0308f, 16 * k, 12 * k,
           1);
  const std::u32string percent = NumberText(std::lround(f * 100)) + U" %";
  hud.Text(2, percent, frame.x + frame.w - hud.Width(2, percent), frame.y - 12 * k, 0xFFF1D6,
           false);
  // The fill sits 8 units inside the frame at both ends, leaving 504 units at full length; at 0.75
  // it is 378 long.
  const Box fill{frame.x + 8 * k, frame.y + 6 * k, (frame.w - 16 * k) * f, 12 * k};
  hud.Nine(view, shaders, hud.Icon("ui/hud/loading_fill"), fill, 0.06f, 0.06f, 6 * k, 6 * k, 1);
  // The shine is 64 units wide and starts 56 before the fill's end, so it moves with the progress
  // and reaches 8 units past it.
  hud.DrawPicture(view, shaders, "ui/hud/loading_shine",
                  Box{fill.x + fill.w - 56 * k, fill.y - 2 * k, 64 * k, 16 * k}, 1);
  if (!text.empty()) {
    // The plate leaves 24 units on each side of the text and is at least 240 wide, so short texts
    // share one plate size.
    const float pw = std::max(hud.Width(13, text) + 48 * k, 240 * k);
    const Box plate{(w - pw) / 2, frame.y + frame.h + 7 * k, pw, 28 * k};
    hud.Nine(view, shaders, hud.Icon("ui/hud/loading_tip_plate"), plate, 0.0333f, 0.0333f, 12 * k,
             12 * k, 1);
    hud.TextCentred(13, text, plate.x + pw / 2, plate.y + 14 * k, 0xF3E6C4, false);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6m
