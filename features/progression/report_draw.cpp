// The problem report's one look, at the top of the screen so that an
// on-screen keyboard below leaves it visible.
#include <algorithm>
#include <cmath>

#include "base/look.h"
#include "features/progression/report.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

constexpr r6m::Hud::FontId kTitleFont = 2, kTextFont = 4, kCounterFont = 8;

}  // namespace

// Lays out and draws in one pass: the boxes stored in `b` are the ones ReportPressList offers and
// PressReport compares. They are cleared first, so a closed window, or a return for another look,
// leaves none of the old places to press.
void DrawReport(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                float height, const ReportView& v, ReportButtons& b, double) {
  b = ReportButtons{};
  if (!v.open) return;
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const float e = r6m::KitUnit(height);
  // Sizes are in design units, with `e` pixels to the unit. Taking 16 off leaves a margin of 8
  // units on each side of a narrow screen.
  const float w = std::min(width / e - 16, 460.0f);
  // Without a keyboard, 386 is clamped to the full 300 units. With 400 pixels free and `e` at 2,
  // the height is 400 / 2 - 8 = 192. Below 170 the fixed rows would leave the text box less than
  // 20 units.
  const float h = std::clamp(v.freeHeight > 0 ? v.freeHeight / e - 8 : 386.0f, 170.0f, 300.0f);
  const r6m::DesignPen pen{hud, view, shaders, (width - w * e) / 2, 8 * e, e};
  auto text = [&](r6m::Hud::FontId font, const std::u32string& s, float u, float middle,
                  uint32_t colour) { hud.Text(font, s, pen.X(u), pen.Y(middle), colour, true); };
  auto centred = [&](r6m::Hud::FontId font, const std::u32string& s, const r6m::Box& box,
                     uint32_t colour) {
    hud.Text(font, s, box.x + box.w / 2 - hud.Width(font, s) / 2, box.y + box.h / 2, colour, true);
  };
  b.panel = pen.At(0, 0, w, h);
  pen.Nine("ui/hud/win_panel", b.panel, 0.25f, 0.25f, 16, 16);
  const r6m::Box title = pen.At(4, 4, w - 8, 32);
  pen.Nine("ui/hud/win_title_bar", title, 1.0f / 6, 0, 16, 16);
  centred(kTitleFont, r6m::AppText(U"Reportar un problema"), title, 0xFFF1D6);
  // The press area is 40 units wide around a 28 unit icon with the same centre, which makes it
  // easier to hit with a finger.
  b.close = pen.At(w - 42, 0, 40, 40);
  pen.Icon("ui/hud/win_close", pen.At(w - 36, 6, 28, 28));
  if (v.kind < 0) {
    text(kTextFont, r6m::AppText(U"¿Qué tipo de problema es?"), 16, 50, 0xFFD25A);
  } else {
    text(kTextFont, r6m::AppText(U"Tipo de problema"), 16, 50, 0xF3E6C4);
  }
  // The 48 is two side margins of 16 and four gaps of 4. At a width of 460 each segment is 82.4
  // units and the last ends at 444, 16 short of the edge.
  const float sw = (w - 48) / 5;
  for (size_t i = 0; i < b.kinds.size(); ++i) {
    const bool chosen = int32_t(i) == v.kind;
    b.kinds[i] = pen.At(16 + float(i) * (sw + 4), 62, sw, 30);
    pen.Nine(chosen ? "ui/hud/opt_segment_active" : "ui/hud/opt_segment", b.kinds[i], 0.125f,
             0.3125f, 10, 10);
    centred(hud.clientFont, r6m::AppText(kKindNames[i]), b.kinds[i], chosen ? 0xFFF1D6 : 0xC9B48A);
  }
  // Takes the height the fixed rows leave: 150 units in the tallest window, 20 in the lowest,
  // ending 8 above the buttons.
  b.textBox = pen.At(16, 100, w - 32, h - 150);
  pen.Nine("ui/hud/win_panel_thin", b.textBox, 0.25f, 0.25f, 8, 8);
  if (v.text.empty() && !v.editing) {
    text(kTextFont,
         r6m::AppText(U"Toca aquí y cuéntanos qué pasó: dónde estabas, qué hacías y qué viste."),
         26, 118, 0x9A8A6A);
  } else {
    // The wrap width is in pixels, as hud.Width measures, and leaves 26 units free on both sides.
    const std::vector<std::u32string> lines =
        ReportLines(v.text, v.editing, (w - 52) * e,
                    [&hud](const std::u32string& s) { return hud.Width(kTextFont, s); });
    // Lines are 17 units apart: a height of 300 gives 126 / 17, so 7 lines. At 170 the quotient is
    // negative, and the floor of one line keeps it from being cast to an unsigned number.
    const size_t shown = size_t(std::max(std::floor((h - 150 - 24) / 17), 1.0f));
    // The end of a long text is shown, so the typing mark stays in view: of 10 lines with room for
    // 7, drawing starts at index 3.
    const size_t first = lines.size() > shown ? lines.size() - shown : 0;
    for (size_t k = first; k < lines.size(); ++k) {
      text(kTextFont, lines[k], 26, 118 + 17 * float(k - first), 0xF3E6C4);
    }
  }
  // The 600 is written out here and has to change together with kReportMaxText.
  const std::u32string counter = r6m::DecimalText(int64_t(v.text.size())) + U"/600";
  hud.Text(kCounterFont, counter, pen.X(w - 24) - hud.Width(kCounterFont, counter), pen.Y(h - 59),
           0x9A8A6A, true);
  // Only dims the button. Its box is pressable either way, and PressReport then tells the player
  // what is missing.
  const bool canSend = v.kind >= 0 && v.text.size() > 9;
  b.cancel = pen.At(w / 2 - 136, h - 42, 128, 34);
  b.send = pen.At(w / 2 + 8, h - 42, 128, 34);
  pen.Nine("ui/hud/win_button", b.cancel, 0.14583333f, 0.3888889f, 12, 12);
  pen.Nine("ui/hud/win_button", b.send, 0.14583333f, 0.3888889f, 12, 12, canSend ? 1 : 0.45f);
  centred(kTitleFont, r6m::AppText(U"Cancelar"), b.cancel, 0xF3E6C4);
  centred(kTitleFont, r6m::AppText(U"Enviar"), b.send, canSend ? 0xFFF1D6 : 0x8A7A5A);
  hud.FlushText(view, shaders);
}

}  // namespace r6app
