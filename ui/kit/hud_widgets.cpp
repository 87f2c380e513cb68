// The widget kit: window boards, title bars, buttons, labels, gauges,
// sliders, scroll bars and separators in the kit look or the classic look,
// and two shape-drawn bars. Widgets keep no state of their own.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/look.h"
#include "ui/kit/hud.h"

namespace r6m {

namespace {

// Draws each widget in one of two looks, chosen anew on each call by KitLook: kit pictures cut
// into slices, or classic sprites placed and tiled by name. Positions and boxes are in screen
// pixels, while width and height arguments are in units and get multiplied by uiScale. Widgets
// that can be clicked hand their hit boxes back to the caller, which does the hit testing. Shape
// fills go through a shared batch, so where sprites must cover them the batch is flushed first.
constexpr uint32_t kKitLabel = 0xFFF1D6, kKitLabelOff = 0x8A7A66;
constexpr uint32_t kClassicLabel = 0xFFFFFF, kClassicLabelOff = 0x9A9A9A;

bool OnDesktop() { return gDesktopPoint > 0; }

// A touch screen gets the kit look whatever gNewLook says, while a desktop needs that flag. Either
// way the window panel picture must be available, and without it the widgets fall back to the
// classic look.
bool KitLook(Hud& hud) {
  return (!OnDesktop() || gNewLook) && hud.Icon("ui/hud/win_panel").texture != kNoPicture;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void Picture(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name,
             const Box& box) {
  hud.Image(view, shaders, hud.Icon(name), box, kWholePicture, 1, false);
}

// A sprite repeated over a box along the tiled axes. A cell of a shared
// sheet cannot repeat and is stretched instead; a whole picture repeats, half
// a texel inside its edges across an axis that does not.
void Tile(Hud& hud, uint16_t view, const HudShaders& shaders, const std::string& name,
          const Box& box, bool alongX, bool alongY) {
  const Hud::Sprite* sprite = hud.FindSprite(name);
  // The size test also covers small boards, whose edge strips come out with a negative length.
  if (!sprite || box.w <= 0 || box.h <= 0) return;
  // Any bound other than 0 or 1 means the sprite is a cell of a larger sheet, where repeating
  // would run into its neighbours.
  if (sprite->uMin != 0 || sprite->vMin != 0 || sprite->uMax != 1 || sprite->vMax != 1) {
    hud.DrawSpriteIn(view, shaders, name, box, 1);
    return;
  }
  const float s = hud.uiScale;
  // Along a tiled axis the coordinate counts repeats: a 96-pixel box with a 32-unit sprite at
  // scale 1.5 gives 96 / 48 = 2. Across the other axis, the half-texel inset keeps filtering from
  // blending in the opposite edge.
  const float uv[4] = {alongX ? 0 : 0.5f / sprite->w, alongY ? 0 : 0.5f / sprite->h,
                       alongX ? box.w / (sprite->w * s) : 1 - 0.5f / sprite->w,
                       alongY ? box.h / (sprite->h * s) : 1 - 0.5f / sprite->h};
  hud.Image(view, shaders, hud.PictureOf(*sprite), box, uv, 1, false);
}

const char* KitButtonPicture(bool enabled, bool pressed) {
  // Disabled wins over pressed, so a disabled button does not react to being held.
  if (!enabled) return "ui/hud/win_button_disabled";
  return pressed ? "ui/hud/win_button_pressed" : "ui/hud/win_button";
}

// The kit button: a three-slice of fixed height.
void KitButton(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box,
               const std::u32string& label, bool enabled, bool pressed) {
  // The end slices follow the button height, but take at most 30% of the width each, which leaves
  // a middle part on narrow buttons. A 61 by 21 box gets ends of about 8.2; a 20 by 21 box is
  // limited to 6.
  hud.Nine(view, shaders, hud.Icon(KitButtonPicture(enabled, pressed)), box, 7.0f / 48, 0,
           std::min(0.3f * box.w, box.h * 14 / 36), 0, 1);
  hud.BoxLabel(hud.clientFont, box, label, enabled ? kKitLabel : kKitLabelOff, true);
}

std::string ClassicButtonSprite(const std::string& base, bool enabled, bool pressed) {
  // Disabled and pressed share one sprite; the label colour tells them apart.
  return base + (enabled && !pressed ? "_01" : "_03");
}

}  // namespace

// Draws a window background with its border. The kit look is one nine-slice picture, where filled
// has no effect. The classic look builds the board from a fill, four tiled edges and four corners,
// and there filled decides whether the inside is painted.
void Hud::ClientBoard(uint16_t view, const HudShaders& shaders, const Box& box, bool thin,
                      bool filled) {
  const float s = uiScale;
  if (KitLook(*this)) {
    const float border = (thin ? 8 : 16) * s;
    Nine(view, shaders, Icon(thin ? "ui/hud/win_panel_thin" : "ui/hud/win_panel"), box, 0.25f,
         0.25f, border, border, OnDesktop() ? 0.84f : 1);
    return;
  }
  const std::string p = thin ? "pattern/thinboard_" : "pattern/board_";
  const float c = (thin ? 16 : 32) * s;
  const float x = box.x, y = box.y, w = box.w, h = box.h;
  // Negative when the box is smaller than two corners; both ways of filling skip it then.
  const Box inner{x + c, y + c, w - 2 * c, h - 2 * c};
  if (filled && thin) {
    if (inner.w > 0 && inner.h > 0) {
      shapes.RoundRect(inner, 0, Paint{0x000000, 0.51f}, 0, Paint{0, 0});
      // Flushed at once so that the fill is drawn before the border sprites that follow.
      shapes.Flush(view, shaders.shapesProgram);
    }
  } else if (filled) {
    Tile(*this, view, shaders, "pattern/board_base", inner, true, true);
  }
  Tile(*this, view, shaders, p + "line_top", Box{x + c, y, w - 2 * c, c}, true, false);
  Tile(*this, view, shaders, p + "line_bottom", Box{x + c, y + h - c, w - 2 * c, c}, true, false);
  Tile(*this, view, shaders, p + "line_left", Box{x, y + c, c, h - 2 * c}, false, true);
  Tile(*this, view, shaders, p + "line_right", Box{x + w - c, y + c, c, h - 2 * c}, false, true);
  DrawSpriteIn(view, shaders, p + "corner_lefttop", Box{x, y, c, c}, 1);
  DrawSpriteIn(view, shaders, p + "corner_righttop", Box{x + w - c, y, c, c}, 1);
  DrawSpriteIn(view, shaders, p + "corner_leftbottom", Box{x, y + h - c, c, c}, 1);
  DrawSpriteIn(view, shaders, p + "corner_rightbottom", Box{x + w - c, y + h - c, c, c}, 1);
}

// Draws the bar across width units and returns the box for the close button in pixels.
Box Hud::ClientTitleBar(uint16_t view, const HudShaders& shaders, float x, float y, float width,
                        const std::u32string& title) {
  const float s = uiScale;
  const float centre = x + width / 2 * s;
  if (KitLook(*this)) {
    Nine(view, shaders, Icon("ui/hud/win_title_bar"), Box{x, y, width * s, 24 * s}, 1.0f / 6, 0,
         12 * s, 0, 1);
    Picture(*this, view, shaders, "ui/hud/win_title_ornament",
            Box{x + (width / 2 - 13) * s, y - 5 * s, 26 * s, 9 * s});
    TextCentred(clientFont, title, centre, y + 12 * s, kKitLabel, true);
    Picture(*this, view, shaders, "ui/hud/win_close", Box{x + (width - 25) * s, y, 24 * s, 24 * s});
    // Larger than the 24-unit close picture, to be easier to hit: it reaches 10 units further left
    // and 8 further right, up and down, so part of it lies outside the bar.
    return Box{x + (width - 35) * s, y - 8 * s, 42 * s, 40 * s};
  }
  DrawSprite(view, shaders, "pattern/titlebar_left", x, y, 1, 1);
  DrawSpriteTiled(view, shaders, "pattern/titlebar_center",
                  Box{x + 32 * s, y, (width - 64) * s, 32 * s}, 1);
  DrawSprite(view, shaders, "pattern/titlebar_right", x + (width - 32) * s, y, 1, 1);
  TextCentred(clientFont, title, centre, y + 10 * s, kClassicLabel, true);
  return DrawSprite(view, shaders, "public/close_button_01", x + (width - 18) * s, y + 3 * s, 1, 1);
}

// The sprite argument is a base name without its state suffix. The returned box is where the
// button was drawn, for hit testing.
Box Hud::ClientButton(uint16_t view, const HudShaders& shaders, const std::string& sprite, float x,
                      float y, const std::u32string& label, bool enabled, bool pressed) {
  const float s = uiScale;
  if (KitLook(*this)) {
    // The kit look reads the classic sprite just for its size, so a button takes the same room in
    // both looks; 61 by 21 stands in when the sprite is not found.
    const Sprite* natural = FindSprite(sprite + "_01");
    const Box box{x, y, (natural ? natural->w : 61) * s, (natural ? natural->h : 21) * s};
    KitButton(*this, view, shaders, box, label, enabled, pressed);
    return box;
  }
  const std::string name = ClassicButtonSprite(sprite, enabled, pressed);
  const Sprite* found = FindSprite(name);
  // Without its sprite the button has no place, and neither has its label.
  if (!found) return Box{0, 0, 0, 0};
  const Box box{x, y, found->w * s, found->h * s};
  DrawSpriteIn(view, shaders, name, box, 1);
  BoxLabel(clientFont, box, label, enabled ? kClassicLabel : kClassicLabelOff, true);
  return box;
}

Box Hud::ClientButtonWide(uint16_t view, const HudShaders& shaders, const std::string& sprite,
                          float x, float y, float width, const std::u32string& label, bool enabled,
                          bool pressed) {
  const float s = uiScale;
  const Sprite* natural = FindSprite(sprite + "_01");
  // The half unit is a tolerance, so a width that equals the natural one apart from rounding takes
  // the plain button path.
  const float w0 = natural ? natural->w + 0.5f : 60.5f;
  const float h0 = natural ? natural->h : 21;
  const bool kit = KitLook(*this);
  // After this test a classic button is sure to have its natural sprite, which the code below
  // relies on when it falls back to it.
  if (width <= w0 || (!kit && !natural)) {
    return ClientButton(view, shaders, sprite, x, y, label, enabled, pressed);
  }
  const Box box{x, y, width * s, h0 * s};
  if (kit) {
    KitButton(*this, view, shaders, box, label, enabled, pressed);
    return box;
  }
  std::string name = ClassicButtonSprite(sprite, enabled, pressed);
  // The hover sprite replaces the normal one while the pointer is over an enabled button on a
  // desktop, and hoverDrawn records that it was used. If no such sprite exists, the normal one
  // stays.
  if (OnDesktop() && enabled && !pressed && IsHot(box)) {
    const std::string& hover = HoverKey(name, pointerDown);
    if (!hover.empty() && FindSprite(hover)) {
      name = hover;
      hoverDrawn = true;
    }
  }
  const Sprite* chosen = FindSprite(name);
  if (!chosen) chosen = natural;
  const ScreenImage& picture = PictureOf(*chosen);
  // The ends keep their own width and the middle is stretched. A 61-unit sprite has ends of 10, a
  // 21-unit one ends of 7. An end is at most a third of the sprite and the button is wider than
  // the sprite, so the middle stays positive.
  const float cap = std::min(chosen->w / 3, 10.0f);
  // The end's share of the sprite's own texture range, so the cut is also right for a cell in a
  // shared sheet.
  const float du = chosen->w > 0 ? (chosen->uMax - chosen->uMin) * cap / chosen->w : 0;
  const float u1 = chosen->uMin + du, u2 = chosen->uMax - du;
  const float left[4] = {chosen->uMin, chosen->vMin, u1, chosen->vMax};
  const float middle[4] = {u1, chosen->vMin, u2, chosen->vMax};
  const float right[4] = {u2, chosen->vMin, chosen->uMax, chosen->vMax};
  Image(view, shaders, picture, Box{x, y, cap * s, box.h}, left, 1, false);
  Image(view, shaders, picture, Box{x + cap * s, y, box.w - 2 * cap * s, box.h}, middle, 1, false);
  Image(view, shaders, picture, Box{x + box.w - cap * s, y, cap * s, box.h}, right, 1, false);
  BoxLabel(clientFont, box, label, enabled ? kClassicLabel : kClassicLabelOff, true);
  return box;
}

void Hud::BoxLabel(FontId id, const Box& box, const std::u32string& label, uint32_t colour,
                   bool shadow) {
  // Written as negated comparisons so that a NaN size is rejected along with zero and negative
  // ones.
  if (label.empty() || !(box.w > 0) || !(box.h > 0)) return;
  TextCentred(id, label, box.x + box.w / 2, box.y + box.h / 2, colour, shadow);
}

void Hud::ClientText(const std::u32string& text, float x, float y, bool centred, uint32_t colour) {
  if (centred) {
    TextCentred(clientFont, text, x, y, colour, true);
  } else {
    Text(clientFont, text, x, y, colour, true);
  }
}

// Draws the slot and then the fill over it, with the same sprites in both looks. The colour
// argument completes the name of the fill sprite.
void Hud::ClientGauge(uint16_t view, const HudShaders& shaders, float x, float y, float width,
                      float fraction, const std::string& colour) {
  const float s = uiScale;
  DrawSpriteIn(view, shaders, "pattern/gauge_slot_left", Box{x, y, 16 * s, 8 * s}, 1);
  DrawSpriteIn(view, shaders, "pattern/gauge_slot_center",
               Box{x + 16 * s, y, width * s - 32 * s, 8 * s}, 1);
  DrawSpriteIn(view, shaders, "pattern/gauge_slot_right",
               Box{x + width * s - 16 * s, y, 16 * s, 8 * s}, 1);
  // The fill runs between insets of 12 units at each end: a width of 124 at fraction 0.5 gives 50
  // units. A gauge narrower than 24 units gets no fill.
  const float fill = Clamp01(fraction) * (width - 24) * s;
  if (fill > 0) {
    DrawSpriteIn(view, shaders, "pattern/gauge_" + colour, Box{x + 12 * s, y, fill, 8 * s}, 1);
  }
}

// Returns the bar's box, not the thumb's. A value outside 0..1 is clamped before drawing.
Box Hud::ClientSlider(uint16_t view, const HudShaders& shaders, float x, float y, float value) {
  const float s = uiScale;
  value = Clamp01(value);
  if (KitLook(*this)) {
    const Sprite* bar = FindSprite("game/windows/sliderbar");
    // Size taken from the classic bar sprite, so the returned box matches in both looks.
    const float w = bar ? bar->w : 120, h = bar ? bar->h : 11;
    const float centre = y + h * s / 2;
    const Box track{x, centre - 2.5f * s, w * s, 5 * s};
    Nine(view, shaders, Icon("ui/hud/win_slider_track"), track, 1.0f / 32, 0, 3 * s, 0, 1);
    if (value > 0) {
      Nine(view, shaders, Icon("ui/hud/win_slider_fill"), Box{x, track.y, value * w * s, track.h},
           1.0f / 32, 0, 3 * s, 0, 1);
    }
    // The thumb is centred on the end of the fill, so at 0 and 1 half of it, 7 units, sticks out
    // past the bar and the returned box.
    Picture(*this, view, shaders, "ui/hud/win_slider_thumb",
            Box{x + value * w * s - 7 * s, centre - 7 * s, 14 * s, 14 * s});
    return Box{x, y, w * s, h * s};
  }
  const Box bar = DrawSprite(view, shaders, "game/windows/sliderbar", x, y, 1, 1);
  if (const Sprite* cursor = FindSprite("game/windows/sliderbar_cursor")) {
    // The cursor travels the bar's width less its own, which keeps it inside the bar at both ends.
    DrawSprite(view, shaders, "game/windows/sliderbar_cursor", x + (bar.w - cursor->w * s) * value,
               y, 1, 1);
  }
  return bar;
}

// Draws the track and thumb and sets up and down to the areas for scrolling either way. Position
// is where the thumb stands along its travel, and thumb is its share of the length; both are
// clamped to 0..1.
void Hud::ClientScrollBar(uint16_t view, const HudShaders& shaders, float x, float y, float height,
                          float position, float thumb, Box& up, Box& down) {
  const float s = uiScale;
  position = Clamp01(position);
  thumb = Clamp01(thumb);
  if (KitLook(*this)) {
    Nine(view, shaders, Icon("ui/hud/win_scroll_track"), Box{x + 4 * s, y, 8 * s, height * s}, 0,
         1.0f / 8, 0, 4 * s, 1);
    // At least 16 units, so the thumb stays visible in long lists. At height 200 and share 0.05,
    // the 10 units become 16, and position 0.5 puts the thumb at (200 - 16) / 2 = 92.
    const float length = std::max(std::round(height * thumb), 16.0f);
    Nine(view, shaders, Icon("ui/hud/win_scroll_thumb"),
         Box{x + 4 * s, y + position * (height - length) * s, 8 * s, length * s}, 0, 3.0f / 16, 0,
         6 * s, 1);
    // The kit bar has no arrow buttons, so its top and bottom quarters serve as up and down, twice
    // as wide as the drawn track.
    up = Box{x, y, 16 * s, height * 0.25f * s};
    down = Box{x, y + height * 0.75f * s, 16 * s, height * 0.25f * s};
    return;
  }
  if (height > 36) {
    shapes.RoundRect(Box{x, y + 17 * s, 15 * s, (height - 36) * s}, 0, Paint{0x000000, 0.5f}, 0,
                     Paint{0, 0});
    shapes.Flush(view, shaders.shapesProgram);
  }
  up = DrawSprite(view, shaders, "public/scrollbar_up_button_01", x, y, 1, 1);
  down =
      DrawSprite(view, shaders, "public/scrollbar_down_button_01", x, y + (height - 17) * s, 1, 1);
  const float inner = height - 34;
  // At least 12 units, which leaves 4 for the middle between the two 4-unit end pieces.
  const float length = std::max(std::round(inner * thumb), 12.0f);
  // The travel leaves 3 units free below the up button and 4 above the down button. At height 134
  // and share 0.3, inner is 100 and the thumb 30. Position 1 then gives 63 + 20 = 83, so the thumb
  // ends at 113 and the down button starts at 117. Rounding moves it in whole units.
  const float top = y + (std::round(position * (inner - length - 7)) + 20) * s;
  DrawSprite(view, shaders, "pattern/scrollbar_top", x, top, 1, 1);
  DrawSpriteIn(view, shaders, "pattern/scrollbar_middle",
               Box{x, top + 4 * s, 16 * s, (length - 8) * s}, 1);
  DrawSprite(view, shaders, "pattern/scrollbar_bottom", x, top + (length - 4) * s, 1, 1);
}

void Hud::ClientHorizontalBar(uint16_t view, const HudShaders& shaders, float x, float y,
                              float width) {
  const float s = uiScale;
  if (KitLook(*this)) {
    Nine(view, shaders, Icon("ui/hud/win_panel_thin"), Box{x, y, width * s, 20 * s}, 0.25f, 0.25f,
         6 * s, -1, 0.7f);
    Nine(view, shaders, Icon("ui/hud/win_separator"), Box{x, y + 19 * s, width * s, 3 * s},
         1.0f / 8, 0, 12 * s, 0, 1);
    return;
  }
  // Only the top 17 of every 32 rows of these sprites is the bar.
  constexpr float kTop = 0.53125f;
  auto cap = [&](const char* name, float left) {
    const Sprite* sprite = FindSprite(name);
    if (!sprite) return;
    // Cuts within the sprite's own vertical range, since it may be a cell of a shared sheet.
    const float uv[4] = {sprite->uMin, sprite->vMin, sprite->uMax,
                         sprite->vMin + (sprite->vMax - sprite->vMin) * kTop};
    Image(view, shaders, PictureOf(*sprite), Box{left, y, 32 * s, 17 * s}, uv, 1, false);
  };
  cap("pattern/horizontalbar_left", x);
  cap("pattern/horizontalbar_right", x + (width - 32) * s);
  if (const Sprite* centre = FindSprite("pattern/horizontalbar_center")) {
    // Repeats every 32 units: a width of 256 gives (256 - 64) / 32 = 6. The coordinates start at 0
    // and ignore the sprite's bounds, so this sprite has to be a whole picture.
    const float uv[4] = {0, 0, (width - 64) / 32, kTop};
    Image(view, shaders, PictureOf(*centre), Box{x + 32 * s, y, (width - 64) * s, 17 * s}, uv, 1,
          false);
  }
}

// Queues the shapes without flushing them; that is left to the caller. The fraction is not clamped
// here and is expected to be at most 1.
void Hud::Bar(const Box& box, float fraction, bool fromRight, uint32_t fill, uint32_t border) {
  const float s = uiScale;
  shapes.RoundRect(box, 3 * s, Paint{0x000000, 0.6f}, s, Paint{border, 1});
  const float length = fraction * (box.w - 2 * s);
  // Zero, negative and NaN fractions leave just the empty bar with its border.
  if (!(length > 0)) return;
  // The fill starts inside the border on either side. With a 104-pixel box at scale 2 and fraction
  // 0.5 it is 50 pixels long, starting 2 pixels from the left edge, or 52 when it fills from the
  // right.
  const float left = fromRight ? box.x + box.w - s - length : box.x + s;
  shapes.RoundRect(Box{left, box.y + s, length, box.h - 2 * s}, 0, Paint{fill, 1}, 0, Paint{0, 0});
}

// Queues a pulsing red glow that reaches 2 units beyond the box on each side. It is a filled
// shape, not an outline, so a bar meant to show over it has to be queued afterwards.
void Hud::HpHalo(const Box& box, double seconds) {
  const float s = uiScale;
  // One pulse lasts 1.6 seconds, and alpha swings from 0.3 at its start to 0.75 at 0.8 seconds and
  // back. The time is reduced while still a double, so a long-running clock does not make the
  // pulse jerky.
  const double a = std::cos(2 * std::numbers::pi * std::fmod(seconds, 1.6) / 1.6);
  const float alpha = float(0.3 + 0.45 * (0.5 - 0.5 * a));
  shapes.RoundRect(Box{box.x - 2 * s, box.y - 2 * s, box.w + 4 * s, box.h + 4 * s}, 5 * s,
                   Paint{0xE0483C, alpha}, 0, Paint{0, 0});
}

}  // namespace r6m
