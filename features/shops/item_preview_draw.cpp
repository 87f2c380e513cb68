// The look preview's window: on the desktop a board with the picture, the
// race faces and the sex signs; on touch screens a panel with segment
// buttons. The model itself is drawn afterwards into the picture box.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/hud/window_context.h"
#include "features/shops/item_preview.h"
#include "features/shops/shop_search_look.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"
#include "ui/tables/game_tables.h"
#include "world/dressed_model_draw.h"

namespace r6app {

namespace {

// Both fonts belong to the touch layout: kTitleFont for its title and button labels, kHintFont for
// the turning hint. The desktop layout writes its hint in hud.clientFont and hands its title to
// ClientTitleBar.
constexpr r6m::Hud::FontId kTitleFont = 2, kHintFont = 8;

// A picture stretched over the box; a missing picture draws nothing.
void Picture(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const std::string& name,
             const r6m::Box& box) {
  const r6m::ScreenImage& picture = hud.Icon(name);
  if (picture.texture == r6m::kNoPicture) return;
  hud.Image(view, shaders, picture, box, r6m::kWholePicture, 1, false);
}

// The last digit of a choice's picture: 2 not available, 1 chosen, 0 otherwise.
char State(bool available, bool chosen) { return !available ? '2' : chosen ? '1' : '0'; }

// The text starts half its own width left of the box's middle: a 40 wide text in a box at x 20,
// 100 wide, starts at 70 - 20 = 50. A text wider than the box sticks out equally on both sides.
void TextCentredIn(r6m::Hud& hud, r6m::Hud::FontId font, const std::u32string& text,
                   const r6m::Box& box, uint32_t colour) {
  hud.Text(font, text, box.x + box.w / 2 - hud.Width(font, text) / 2, box.y + box.h / 2, colour,
           true);
}

void Desktop(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
             float height, const ItemPreviewView& v, ItemPreviewButtons& b) {
  const float s = hud.uiScale;
  const float x = std::round((width - 514 * s) / 2);
  // Rounding puts the board on whole pixels, and the lower bound of 0 keeps the title bar and its
  // close button on a screen shorter than the board. At scale 1 and height 500, (500 - 535) / 2 =
  // -17.5 becomes 0.
  const float y = std::round(std::max((height - 535 * s) / 2, 0.0f));
  b.panel = {x, y, 514 * s, 535 * s};
  hud.ClientBoard(view, shaders, b.panel, false, true);
  // The position is already scaled, but 499 goes in without s.
  b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 7 * s, 499, v.title);
  b.picture = {x + 7 * s, y + 30 * s, 500 * s, 500 * s};
  Picture(hud, view, shaders, "ui/render/preview_back", b.picture);
  const float px = b.picture.x, py = b.picture.y;
  // An item shown as its own model has no race or sex to choose. Its six choice boxes stay at the
  // zero that DrawItemPreview gave them.
  if (v.dressed) {
    r6m::Box* races[] = {&b.race0, &b.race1, &b.race2, &b.race3};
    // The faces are 42 wide and 47 apart, so they start at 150, 197, 244 and 291 and leave gaps of
    // 5.
    for (int i = 0; i < 4; ++i) {
      *races[i] = {px + float(150 + 47 * i) * s, py + 452 * s, 42 * s, 43 * s};
      const char state = State(v.raceAvailable[size_t(i)], v.race == i);
      Picture(hud, view, shaders,
              "ui/render/face/race_" + std::to_string(i) + "_" + std::string(1, state), *races[i]);
    }
    // The signs stand 5 units outside the row of faces: male from 120 to 145, the faces from 150
    // to 333, female from 338.
    b.male = {px + 120 * s, py + 445 * s, 25 * s, 25 * s};
    b.female = {px + 338 * s, py + 445 * s, 25 * s, 25 * s};
    Picture(hud, view, shaders,
            std::string("ui/render/gender/0_") + State(v.maleAvailable, !v.female), b.male);
    Picture(hud, view, shaders,
            std::string("ui/render/gender/1_") + State(v.femaleAvailable, v.female), b.female);
  }
  // The glyph is joined on after the lookup, so the translation key is the plain words alone.
  const std::u32string hint = r6m::AppText(U"Girar - ") + U"\uE733";
  // Right-aligned: whatever the translation's length, the hint ends 10 units before the right edge
  // of the 500 wide picture.
  hud.Text(hud.clientFont, hint, px + 490 * s - hud.Width(hud.clientFont, hint), py + 425 * s,
           0xFFFFFF, true);
}

// A touch segment button: its nine-slice, dimmed when not available, and
// its label.
void Segment(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float e,
             const r6m::Box& box, const char32_t* label, bool active, bool available) {
  const float alpha = available ? 1 : 0.45f;
  if (active) {
    hud.Nine(view, shaders, hud.Icon("ui/hud/opt_segment_active"), box, 0.125f, 0.3125f, 12 * e,
             -1, alpha);
  } else {
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_button"), box, 0.14583333f, 0.3888889f, 12 * e,
             -1, alpha);
  }
  // Availability is tested first, so a chosen segment that is not available keeps the active
  // picture but gets the dull label.
  const uint32_t colour = !available ? 0x8A7A5A : active ? 0xFFF1D6 : 0xF3E6C4;
  TextCentredIn(hud, kTitleFont, r6m::AppText(label), box, colour);
}

void Touch(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
           float height, const ItemPreviewView& v, ItemPreviewButtons& b) {
  // The touch layout is measured in 402nds of the screen height, so a height of 804 gives e = 2.
  // The width takes no part in the scale.
  const float e = height / 402;
  // The 70 extra units hold the two button rows of a dressed model, at 300 to 332 and 340 to 372.
  // The picture above them ends at 292 in both cases.
  const float panelH = (v.dressed ? 386 : 316) * e;
  const float x = std::round((width - 300 * e) / 2);
  const float y = std::round(std::max((height - panelH) / 2, 0.0f));
  b.panel = {x, y, 300 * e, panelH};
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_panel"), b.panel, 0.25f, 0.25f, 16 * e, -1, 1);
  const r6m::Box bar{x + 4 * e, y + 4 * e, 292 * e, 32 * e};
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_title_bar"), bar, 0.16666667f, 0, 16 * e, 0, 1);
  TextCentredIn(hud, kTitleFont, v.title, bar, 0xFFF1D6);
  // The press box is 40 units square while its picture is 28, inset by 6 on each side, which gives
  // a finger more room than the sign shows.
  b.close = {x + 258 * e, y, 40 * e, 40 * e};
  Picture(hud, view, shaders, "ui/hud/win_close",
          {b.close.x + 6 * e, b.close.y + 6 * e, 28 * e, 28 * e});
  b.picture = {x + 12 * e, y + 42 * e, 276 * e, 250 * e};
  hud.shapes.RoundRect(b.picture, 6 * e, {0x0B0A08, 0.75f}, 0, {});
  hud.shapes.Flush(view, shaders.shapesProgram);
  const std::u32string hint = r6m::AppText(U"Arrastra para girar");
  hud.Text(kHintFont, hint, b.picture.x + b.picture.w / 2 - hud.Width(kHintFont, hint) / 2,
           b.picture.y + b.picture.h - 10 * e, 0x9A8A6A, true);
  if (!v.dressed) return;
  static constexpr const char32_t* kRaces[] = {U"Guerrero", U"Ninja", U"Vael", U"Chamán"};
  // Each button is 64.5 wide with a gap of 6 after it. The last one ends at 223.5 + 64.5 = 288,
  // level with the right edge of the picture and of the sex buttons below.
  static constexpr float kRaceX[] = {12, 82.5f, 153, 223.5f};
  r6m::Box* races[] = {&b.race0, &b.race1, &b.race2, &b.race3};
  for (int i = 0; i < 4; ++i) {
    *races[i] = {x + kRaceX[i] * e, y + 300 * e, 64.5f * e, 32 * e};
    Segment(hud, view, shaders, e, *races[i], kRaces[i], v.race == i, v.raceAvailable[size_t(i)]);
  }
  b.male = {x + 12 * e, y + 340 * e, 135 * e, 32 * e};
  b.female = {x + 153 * e, y + 340 * e, 135 * e, 32 * e};
  Segment(hud, view, shaders, e, b.male, U"Hombre", !v.female, v.maleAvailable);
  Segment(hud, view, shaders, e, b.female, U"Mujer", v.female, v.femaleAvailable);
}

}  // namespace

void DrawItemPreview(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const ItemPreviewView& v, ItemPreviewButtons& b) {
  // The reset comes before the open test, so a closed preview does not keep boxes from its last
  // drawing that a press could still hit.
  b = ItemPreviewButtons{};
  if (!v.open) return;
  if (r6m::ChooseLook(hud, r6m::DesktopOrTouch()) == r6m::Look::Desktop) {
    Desktop(hud, view, shaders, width, height, v, b);
  } else {
    Touch(hud, view, shaders, width, height, v, b);
  }
  hud.FlushText(view, shaders);
}

void DrawItemPreviewFrame(ItemPreview& p, const r6m::WindowContext& c, bool mallOpen,
                          const WindowModelDraw& draw) {
  // Runs before the drawing, so a preview that closes with the mall is already gone in this frame,
  // and before the HUD test, so the rule holds without a HUD too.
  KeepItemPreview(p, mallOpen);
  if (!c.hud || !c.shaders) return;
  DrawItemPreview(*c.hud, c.view, *c.shaders, c.width, c.height, p.view, p.buttons);
  if (!p.view.open || !c.tables) return;
  // The model comes after the window because the window's drawing has just set p.buttons.picture,
  // the box the model goes into.
  DrawItemLook(p, r6m::FindItemInfo(*c.tables, p.item), c.now, draw);
}

}  // namespace r6app
