// The guide's chips: how wide each kind wants to be, how it is drawn in a
// given width, and the boxes of the ones that lead somewhere.
#include "ui/layouts/look_chooser.h"

#include "features/wiki/wiki_widgets.h"
#include "ui/kit/hud.h"

namespace r6app {

// Measures the guide's chips and draws them in a width the caller gives. Both functions switch on
// the same kinds and their paddings correspond, so a change to one needs the same change in the
// other. Chips are centred on y, and the framed ones reach 11u above and below it. Of all kinds,
// just those that leave the drawing switch by its default can record a link.
float WikiChipWidth(r6m::Hud& hud, const WikiView::GuideChip& chip, float u) {
  const int font = hud.clientFont;
  switch (chip.kind) {
    case 2:
      // The 15u is 7.5u of padding at each end, and 4u parts the label from the value, matching
      // the offsets in WikiDrawChip.
      return hud.Width(7, chip.label) + (chip.value.empty() ? 0 : hud.Width(7, chip.value) + 4 * u) +
             15 * u;
    case 3: return 10 * u;
    case 4: return 15 * u;
    case 5: return hud.Width(font, chip.label) + 4 * u;
    default:
      // The label starts 25u in, after the picture. At this width the fitting in WikiDrawChip
      // leaves it 3u more than it needs.
      return hud.Width(font, chip.label) +
             (chip.value.empty() ? 0 : hud.Width(font, chip.value) + 5 * u) + 32 * u;
  }
}

void WikiDrawChip(const r6m::DesignPen& p, const WikiView::GuideChip& chip, float x, float y,
                  float w, float u, WikiButtons& b) {
  r6m::Hud& hud = p.hud;
  const int font = hud.clientFont;
  switch (chip.kind) {
    case 2:
      WikiFramedRect(p, {x, y - 11 * u, w, 22 * u}, 0x6A4A2A, 0x1F140E, 11 * u);
      hud.Text(7, chip.label, x + 7.5f * u, y, 0xEDE3CF, false);
      if (!chip.value.empty()) {
        hud.Text(7, chip.value, x + 11.5f * u + hud.Width(7, chip.label), y, 0xF2C66A, false);
      }
      return;
    case 3: hud.Text(7, U"+", x + 2 * u, y, 0xD9A441, false); return;
    case 4:
      hud.shapes.RoundRect({x + 2 * u, y - 0.75f * u, 8 * u, 1.5f * u}, 0, r6m::Paint{0xF2C66A, 1}, 0,
                           r6m::Paint{});
      // The arrow's head is five upright bars, each 0.8u further right and 1.6u shorter than the
      // last, from 7u down to 0.6u.
      for (int k = 0; k < 5; ++k) {
        const float kf = float(k);
        hud.shapes.RoundRect({x + 9 * u + 0.8f * kf * u, y - 3.5f * u + 0.8f * kf * u, 0.9f * u,
                              7 * u - 1.6f * kf * u},
                             0, r6m::Paint{0xF2C66A, 1}, 0, r6m::Paint{});
      }
      hud.shapes.Flush(p.view, p.shaders.shapesProgram);
      return;
    case 5: hud.Text(font, chip.label, x, y, 0xEDE3CF, true); return;
    default: break;
  }
  WikiFramedRect(p, {x, y - 11 * u, w, 22 * u}, 0x4A3422, 0x1F140E, 3 * u);
  const r6m::Box frame{x + u, y - 10 * u, 20 * u, 20 * u};
  if (chip.kind == 1) {
    WikiFramedRect(p, frame, 0xD9A441, 0x1E120C, 10 * u);
    if (!chip.picture.empty()) {
      // An 11u picture with 4.5u on each side sits centred in the 20u frame.
      p.Icon(chip.picture, {frame.x + 4.5f * u, frame.y + 4.5f * u, 11 * u, 11 * u});
    }
  } else {
    WikiItemIcon(p, chip.picture, frame, u);
  }
  // The room the value takes with its gap; 0 also serves below as the mark of a chip without a
  // value.
  const float t = chip.value.empty() ? 0 : hud.Width(font, chip.value) + 5 * u;
  hud.Text(font, WikiFitted(hud, font, chip.label, w - 29 * u - t), x + 25 * u, y, chip.colour, true);
  if (t > 0) {
    hud.Text(font, chip.value, x + w - 6 * u - hud.Width(font, chip.value), y, 0xC2B49A, true);
  }
  // Box and link are pushed together, so the same index finds both.
  if (chip.linkKind != 0) {
    b.chips.push_back({x, y - 11 * u, w, 22 * u});
    b.chipLinks.push_back({chip.linkKind, chip.linkValue});
  }
}

}  // namespace r6app
