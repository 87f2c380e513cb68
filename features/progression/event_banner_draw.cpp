// The banner's one look: the picture, then up to three centred lines under it.
#include <algorithm>

#include "base/look.h"
#include "features/progression/event_banner.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

float DrawEventBanner(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float height,
                      const r6m::Box& anchor, const EventBannerView& v, r6m::Box& out) {
  out = r6m::Box{};
  if (v.icon.empty() || !(anchor.w > 0)) return 0;
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return 0;
  const float k = r6m::KitUnit(height);
  const float a = 64 * k, b = a * 80 / 99, L = 12 * k, m = 4 * k;
  const r6m::Hud::FontId font = hud.clientFont;
  float W = a;
  for (const std::u32string* line : {&v.title, &v.countdown, &v.footer}) {
    W = std::max(W, hud.Width(font, *line));
  }
  const float cx = anchor.x - 24 * k - W / 2;
  // The icon is server data: the picture loader refuses names that leave
  // the data folder.
  hud.Image(view, shaders, hud.Icon(v.icon), r6m::Box{cx - a / 2, m, a, b}, r6m::kWholePicture,
            v.alpha, false);
  float y = m + b + L / 2;
  const struct {
    const std::u32string& text;
    uint32_t colour;
  } lines[] = {{v.title, 0xFFD278}, {v.countdown, 0xFFFFFF}, {v.footer, 0xB4B4B4}};
  for (const auto& line : lines) {
    if (line.text.empty()) continue;
    hud.TextCentred(font, line.text, cx, y, line.colour, true);
    y += L;
  }
  hud.FlushText(view, shaders);
  out = r6m::Box{cx - W / 2 - m, m, W + 2 * m, y - L / 2};
  return out.x;
}

}  // namespace r6app
