// The zodiac window's refill and presses. What the board's boxes hold, when
// a reward is ready and what completing or claiming sends is not known to
// the client: every box stays empty, no reward is ready, nothing is sent.
#include "features/progression/zodiac.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/hud/window_context.h"
#include "features/progression/biologist.h"
#include "ui/hud/minimap.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

std::u32string ZodiacFloorLine(const r6m::TempleState& t, double now) {
  if (t.floor <= 0) return {};
  const double left = std::clamp(t.endTime - now, 0.0, 99.0 * 60 + 59);
  const int seconds = int(std::ceil(left));
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
  const std::u32string dot = U"  \u00b7  ";
  std::u32string line = r6m::AppText(U"Piso ") + r6m::DecimalText(t.floor) + dot;
  if (t.nextFloor > 0) {
    line += r6m::AppText(U"siguiente ") + r6m::DecimalText(t.nextFloor) + dot;
  }
  return line + r6m::DecodeUtf8(clock);
}

void UpdateZodiac(ZodiacWindow& w, const r6m::WindowContext& c, const r6m::TempleState& temple) {
  ZodiacView& v = w.view;
  if (!v.open) return;
  v.spheres = temple.beads < 0 ? U"-" : r6m::DecimalText(temple.beads);
  v.floor = ZodiacFloorLine(temple, c.now);
  if (!v.board) return;
  for (size_t i = 0; i < v.counts.size(); ++i) {
    v.counts[i] = BioOwned(c, kZodiacFirstItem + uint32_t(i));
  }
  v.cells.fill(ZodiacView::Cell{});
  v.yellowReady = v.greenReady = v.goldReady = false;
  v.yellowCount = v.greenCount = 0;
}

std::vector<const r6m::Box*> ZodiacPressList(const ZodiacWindow& w) {
  if (!w.view.open) return {};
  const ZodiacButtons& b = w.buttons;
  std::vector<const r6m::Box*> boxes = {&b.close, &b.yellow, &b.green, &b.gold};
  for (const r6m::Box& cell : b.cells) boxes.push_back(&cell);
  boxes.push_back(&b.panel);
  return boxes;
}

void PressZodiac(ZodiacWindow& w, const r6m::WindowContext& c, const r6m::Box& pressed) {
  const ZodiacButtons& b = w.buttons;
  if (r6m::SameBox(pressed, b.panel)) return;
  r6m::UiSound(c, "click");
  if (r6m::SameBox(pressed, b.close)) {
    w.view.open = false;
    w.view.board = false;
  }
  // The rewards refuse while not ready, and none ever is.
}

}  // namespace r6app
