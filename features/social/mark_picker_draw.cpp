// The guild mark picker's look: a centred kit panel with 48 cells a page.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/window_context.h"
#include "base/look.h"
#include "features/social/mark_picker.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

void DrawMarkPicker(MarkPicker& m, const r6m::WindowContext& c) {
  MarkPickButtons& b = m.buttons;
  // Emptied first, so a closed picker, or a cell past the last mark, keeps no box from an earlier
  // frame.
  b = {};
  const MarkPickView& v = m.view;
  if (!v.open || !c.hud || !c.shaders) return;
  r6m::Hud& hud = *c.hud;
  // One look on every screen: the kit's pictures.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const r6m::HudShaders& sh = *c.shaders;
  const float s = hud.uiScale;
  // Picks the largest factor at which the 420 x 370 panel fits with a small margin, up to 1.3. At
  // scale 1, a 1280 x 720 screen would allow 1.93 by height and so gets 1.3; a height of 400 gives
  // about 1.06.
  const float f = std::min({(c.height / s - 6) / 370, (c.width / s - 8) / 420, 1.3f});
  const float a = r6m::WindowScale(s, f);
  // If the panel is still larger than the screen, its top left corner stays on screen instead of
  // going negative.
  const float x0 = std::max(0.0f, std::round((c.width - 420 * a) / 2));
  const float y0 = std::max(0.0f, std::round((c.height - 370 * a) / 2));
  // The HUD is shared, so its font and scale are kept and put back at the end. A return added
  // between here and there would leave both changed for whatever is drawn next.
  const int32_t font = hud.clientFont;
  hud.uiScale = a;
  hud.clientFont = 11;
  const r6m::FolderPen p = r6m::KitPen(hud, c.view, sh, x0, y0, a);
  const auto button = [&](const char* picture, const std::u32string& label, uint32_t colour,
                          const r6m::Box& box) {
    p.Nine(picture, box, 10);
    hud.TextCentred(hud.clientFont, label, box.x + box.w / 2, box.y + box.h / 2, colour, true);
  };
  b.window = p.At(0, 0, 420, 370);
  p.Nine("win_panel", b.window, 16);
  const r6m::Box close = hud.ClientTitleBar(c.view, sh, x0 + 10 * a, y0 + 9 * a, 400, hud.Say("GUILD_MARK"));
  // The press area reaches 10 units past the drawn cross on every side. With no width returned,
  // the box stays empty.
  if (close.w > 0) b.close = r6m::Box{close.x - 10 * a, close.y - 10 * a, close.w + 20 * a, close.h + 20 * a};
  b.titleBar = p.At(10, 9, 350, 26);
  const r6m::ScreenImage& marks = hud.Icon("ui/marks_default");
  // The picture sheet holds 32 marks in a row, so 100 marks need 4 rows. This count scales the
  // vertical texture coordinates below and must match the sheet's real height.
  const int32_t rows = std::max(1, (v.count + 31) / 32);
  for (int32_t i = 0; i < kMarksPerPage; ++i) {
    const int32_t k = v.page * kMarksPerPage + i;
    if (k >= v.count) break;
    // Cells fill 8 columns from left to right: cell 10 is column 2 of row 1, at 114, 88.
    const float x = 18 + 48 * float(i % 8), y = 46 + 42 * float(i / 8);
    b.cells[size_t(i)] = p.At(x, y, 44, 38);
    p.Nine(k == v.selected ? "win_cell_selected" : "win_cell", b.cells[size_t(i)], 7);
    // Without the sheet the cells are still framed and can still be chosen.
    if (marks.texture == r6m::kNoPicture) continue;
    // Cuts mark k out of the sheet: mark 50 is column 18 of row 1, so it runs from 18/32 to 19/32
    // across and from 1/rows to 2/rows down. It is drawn 32 x 24 units, twice its 16 x 12 pixels.
    const float uv[4] = {float(k % 32) / 32, float(k / 32) / float(rows), float(k % 32 + 1) / 32,
                         float(k / 32 + 1) / float(rows)};
    hud.Image(c.view, sh, marks, p.At(x + 6, y + 7, 32, 24), uv, 1, true);
  }
  const int32_t pages = std::max(1, (v.count + kMarksPerPage - 1) / kMarksPerPage);
  // These change the look alone: a greyed arrow keeps its box, and PressMarkPicker holds the page
  // within range.
  const bool back = v.page > 0, on = v.page + 1 < pages;
  b.previous = p.At(18, 318, 40, 24);
  button(back ? "win_button" : "win_button_disabled", U"<", back ? 0xFFFFFF : 0xA0A0A0, b.previous);
  b.next = p.At(110, 318, 40, 24);
  button(on ? "win_button" : "win_button_disabled", U">", on ? 0xFFFFFF : 0xA0A0A0, b.next);
  hud.TextCentred(hud.clientFont,
                  r6m::DecodeUtf8(std::to_string(v.page + 1) + "/" + std::to_string(pages)),
                  x0 + 84 * a, y0 + 334 * a, 0xFFFFFF, true);
  b.ownPicture = p.At(160, 318, 120, 24);
  button("win_button", U"Foto propia", 0xFFFFFF, b.ownPicture);
  // A greyed upload button also keeps its box; the press checks the choice itself.
  const bool chosen = v.selected >= 0;
  b.upload = p.At(290, 318, 112, 24);
  button(chosen ? "win_button_main" : "win_button_disabled", hud.Say("GUILD_INFO_UPLOAD_MARK"),
         chosen ? 0xFFFFFF : 0xA0A0A0, b.upload);
  // Queued text is flushed while the panel's scale and font are still set; the HUD gets its own
  // back afterwards.
  hud.FlushText(c.view, sh);
  hud.uiScale = s;
  hud.clientFont = font;
}

}  // namespace r6app
