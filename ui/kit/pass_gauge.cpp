/*
 * Works out a progress gauge as a list of nested rounded rectangles, then replays the list into
 * the HUD's shape batch in the same order, so that each later shape covers the earlier ones. The
 * flush also submits whatever the batch already held.
 */
#include "ui/kit/pass_gauge.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/shapes.h"

namespace r6m {

std::vector<GaugeShape> PassGaugeShapes(const Box& box, float fraction) {
  const float h = box.h;
  std::vector<GaugeShape> shapes;
  shapes.push_back({box, h / 2, Paint{0x8A8070, 0.9f}});
  const Box track{box.x + 1.5f, box.y + 1.5f, box.w - 3, box.h - 3};
  shapes.push_back({track, h / 2 - 1.5f, Paint{0x050505, 1}});
  // NaN counts as empty.
  const float f = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0f, 1.0f);
  const float fillWidth = f * (track.w - 2);
  if (!(fillWidth > 1)) return shapes;
  const float fillHeight = track.h - 2;
  // A short fill is widened to its own height so that its round ends stay whole: in a 100 x 12 box
  // a fraction of 0.05 gives 4.75 pixels, drawn 7 wide.
  const Box fill{track.x + 1, track.y + 1, std::max(fillWidth, fillHeight), fillHeight};
  shapes.push_back({fill, fillHeight / 2, Paint{0x3F6F95, 1}});
  const Box shine{fill.x + 1, fill.y + 0.5f, fillWidth - 2, 0.45f * fillHeight};
  shapes.push_back({shine, 0.25f * fillHeight, Paint{0x9FD0F0, 0.55f}});
  return shapes;
}

void DrawPassGauge(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box,
                   float fraction) {
  for (const GaugeShape& s : PassGaugeShapes(box, fraction)) {
    hud.shapes.RoundRect(s.box, s.radius, s.paint, 0, Paint{0, 0});
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
}

}  // namespace r6m
