// The wiki page area and its widgets: framed rectangles, fitted texts,
// buttons, monster cards, drop cells, section headers, two-column lists,
// dropdowns and scroll bars.
#include <algorithm>
#include <cmath>

#include "features/wiki/wiki_widgets.h"
#include "ui/kit/hud.h"
#include "ui/kit/item_icon_fit.h"

namespace r6app {

namespace {

// Computes the wiki's page area and draws the widgets its pages share. WikiAreaOf turns the
// panel's design units into pixel bounds and the unit `u`, from which the widgets take their
// sizes, so everything scales together. Frames, item pictures and cut texts come from
// WikiFramedRect, WikiItemFrame and WikiFitted, which the larger widgets call. Widgets that take
// `y` by reference advance it by the full height even where nothing is drawn, so a page's end does
// not depend on what is visible. Drop cells, two-column lists, dropdowns and scroll bars hand
// their boxes to the caller.
std::u32string Decimal(int64_t n) {
  std::u32string out;
  const std::string digits = std::to_string(n);
  out.assign(digits.begin(), digits.end());
  return out;
}

}  // namespace

int32_t WikiArea::MaxScroll(float endY, int32_t scroll) const {
  // `endY` is measured at the current scroll, so the scrolled distance is added back and the
  // result does not change while scrolling. With u 1, bottom 300, endY 350 and scroll 2, 350 + 40
  // - 300 = 90 pixels stick out, which is 4.5 rows and rounds up to 5. A page that fits gives a
  // negative number, clamped to 0.
  const double rows = std::ceil((double(endY) + double(scroll) * 20 * u - bottom) / (20.0 * u));
  return int32_t(std::clamp(rows, 0.0, double(INT32_MAX)));
}

// `x` and `y` are already pixels, while `w` and `h` are multiplied by the scale. At scale 1, x 0
// and w 400, left is 14.52, right 376.24 and width 361.72.
WikiArea WikiAreaOf(float uiScale, float x, float y, float w, float h, int32_t scroll) {
  WikiArea a;
  a.s = uiScale;
  a.u = 1.32f * uiScale;
  a.left = x + 11 * a.u;
  a.right = x + w * a.s - 18 * a.u;
  a.width = a.right - a.left;
  a.top = y + 7 * a.u;
  a.bottom = y + h * a.s - 7 * a.u;
  a.fixedStart = y + 9 * a.u;
  // One scroll step moves the page up 20u, the same row MaxScroll divides by; the two must stay
  // equal.
  a.scrollStart = a.top - float(scroll) * 20 * a.u;
  return a;
}

// The rim is the full box in the rim colour with a smaller box laid over it, one scaled unit in on
// each side. The inner radius shrinks by the same amount, not below 0, to keep the rim even around
// the corners.
void WikiFramedRect(const r6m::DesignPen& p, const r6m::Box& box, uint32_t rim, uint32_t fill,
                    float radius) {
  const float s = p.hud.uiScale;
  p.hud.shapes.RoundRect(box, radius, r6m::Paint{rim, 1}, 0, r6m::Paint{});
  const r6m::Box inner{box.x + s, box.y + s, box.w - 2 * s, box.h - 2 * s};
  p.hud.shapes.RoundRect(inner, std::max(radius - s, 0.0f), r6m::Paint{fill, 1}, 0, r6m::Paint{});
  // Flushed here so that the pictures and texts drawn next lie over the frame.
  p.hud.shapes.Flush(p.view, p.shaders.shapesProgram);
}

std::u32string WikiFitted(r6m::Hud& hud, int font, const std::u32string& text, float maxWidth) {
  // A text that fits is returned whole. Otherwise characters go from the end until the rest fits
  // together with the "…": if only "AB…" fits, "ABCDE" is measured with 5, 4, 3 and 2 characters.
  // The last remaining character stays even when it is too wide, so a very narrow width can be
  // exceeded.
  if (hud.Width(font, text) <= maxWidth) return text;
  std::u32string cut = text;
  while (cut.size() >= 2 && hud.Width(font, cut + U"\u2026") > maxWidth) cut.pop_back();
  return cut + U"\u2026";
}

void WikiItemFrame(const r6m::DesignPen& p, const std::string& icon, const r6m::Box& frame,
                   float border, float side) {
  p.Nine("ui/hud/item_frame", frame, 0.20833333f, 0.20833333f, border, border);
  // Without a picture name only the empty frame is drawn.
  if (icon.empty()) return;
  const r6m::ScreenImage& picture = p.hud.Icon(icon);
  p.hud.Image(p.view, p.shaders, picture, r6m::FitItemIcon(picture, frame, side, p.hud.uiScale),
              r6m::kWholePicture, 1, false);
}

void WikiButton(const r6m::DesignPen& p, const r6m::Box& box, bool pressed) {
  // The border follows the height, 14 parts of 36, but takes at most 0.3 of the width: at a height
  // of 24u it is 9.33u, and less once the button is narrower than about 31u.
  p.Nine(pressed ? "ui/hud/win_button_pressed" : "ui/hud/win_button", box, 0.14583333f, 0,
         std::min(0.3f * box.w, box.h * 14 / 36), 0);
}

void WikiItemIcon(const r6m::DesignPen& p, const std::string& icon, const r6m::Box& frame,
                  float u) {
  WikiItemFrame(p, icon, frame, 3.5f * u, 16 * u);
}

void WikiMonsterCard(const r6m::DesignPen& p, const WikiView::Card& card, const r6m::Box& box,
                     bool large, float u) {
  r6m::Hud& hud = p.hud;
  WikiFramedRect(p, box, 0x0E0A08, 0x0E0A08, 0);
  if (!card.image.empty()) p.Icon(card.image, box);
  // A large boss card gets the text badge at the top left; all other cards get a round mark at the
  // top right, gold for a boss.
  if (large && card.boss) {
    const std::u32string jefe = hud.Tr(U"JEFE");
    const r6m::Box badge{box.x + 11 * u, box.y + 11 * u, hud.Width(7, jefe) + 12 * u, 15 * u};
    WikiFramedRect(p, badge, 0xF2C66A, 0x5A1212, 7.5f * u);
    hud.Text(7, jefe, badge.x + 6 * u, badge.y + badge.h / 2, 0xFFF4DA, false);
  } else {
    const float g = large ? 9 * u : 6.5f * u, m = large ? 5 * u : 3 * u;
    const r6m::Box circle{box.x + box.w - m - 2 * g, box.y + m, 2 * g, 2 * g};
    const bool gold = !large && card.boss;
    WikiFramedRect(p, circle, gold ? 0xF2C66A : 0x8A7A5A, gold ? 0x5A1212 : 0x26231C, g);
    // The icon is centred in the circle of width 2g: 0.35g + 1.3g + 0.35g.
    p.Icon(card.boss ? "ui/wiki/icons/boss" : "ui/wiki/icons/beast_norm",
           {circle.x + 0.35f * g, circle.y + 0.35f * g, 1.3f * g, 1.3f * g});
  }
  const std::u32string level = hud.Tr(U"Nv ") + Decimal(card.level);
  const int font = large ? 4 : 7;
  const float tw = hud.Width(font, level);
  // The pill has a smallest width and grows with its text: on a large card a 20u text gives 38u, a
  // 30u text 42u.
  const float w = large ? std::max(38 * u, tw + 12 * u) : std::max(27 * u, tw + 9 * u);
  const float h = large ? 16 * u : 12 * u;
  // The pill hangs 7.5u or 5.5u below the card's bottom edge, so what follows a card needs that
  // much room.
  const r6m::Box pill{box.x + (box.w - w) / 2, box.y + box.h - h + (large ? 7.5f : 5.5f) * u, w, h};
  WikiFramedRect(p, pill, 0xD9A441, 0x2A1208, h / 2);
  hud.TextCentred(font, level, pill.x + pill.w / 2, pill.y + pill.h / 2, 0xFFE7B0, false);
}

void WikiDropCell(const r6m::DesignPen& p, const WikiView::Drop& drop, float x, float y,
                  float width, bool row, bool withChance, float u, WikiButtons& b) {
  r6m::Hud& hud = p.hud;
  r6m::Box box{x, y, 22 * u, 22 * u};
  if (row) {
    box.w = width;
    WikiFramedRect(p, box, 0x4A3422, 0x1F140E, 3 * u);
    WikiItemIcon(p, drop.icon, {x + u, y + u, 20 * u, 20 * u}, u);
    const float c =
        withChance && !drop.chance.empty() ? hud.Width(hud.clientFont, drop.chance) + 5 * u : 0;
    // The name starts 25u in and its room ends 4u before the chance, or 4u before the edge when
    // there is none.
    hud.Text(hud.clientFont, WikiFitted(hud, hud.clientFont, drop.name, width - 29 * u - c),
             x + 25 * u, y + 11 * u, 0xF3E2B8, true);
    if (c > 0) hud.Text(hud.clientFont, drop.chance, x + width - c, y + 11 * u, 0xC2B49A, true);
  } else {
    WikiItemIcon(p, drop.icon, box, u);
  }
  // Both lists grow together, so one index names a cell's box and its item.
  b.dropCells.push_back(box);
  b.dropVnums.push_back(drop.vnum);
}

void WikiSectionHeader(const r6m::DesignPen& p, const WikiArea& a, const std::u32string& title,
                       int32_t count, float& y) {
  r6m::Hud& hud = p.hud;
  const float u = a.u;
  if (a.Shows(y, 20 * u)) {
    const r6m::Box box{a.left, y, a.width, 20 * u};
    p.Nine("ui/hud/char_section_header", box, 0.05f, 0, 12 * a.s, 0);
    const std::u32string shown = hud.Tr(title);
    hud.Text(3, shown, a.left + 12 * u, y + 10 * u, 0xFFE7B0, false);
    hud.Text(4, U"· " + Decimal(count), a.left + 17 * u + hud.Width(3, shown), y + 10 * u,
             0xC2B49A, false);
  }
  y += 25 * u;
}

// Unlike WikiSectionHeader, this draws the title untranslated and does not check whether the row
// lies in the band.
void WikiHeadingRow(const r6m::DesignPen& p, const WikiArea& a, const std::u32string& title,
                    const std::u32string& note, float top) {
  r6m::Hud& hud = p.hud;
  const float u = a.u;
  p.Nine("ui/hud/char_section_header", {a.left, top, a.width, 20 * u}, 0.05f, 0, 12 * a.s, 0);
  hud.Text(3, title, a.left + 12 * u, top + 10 * u, 0xFFE7B0, false);
  hud.Text(4, note, a.left + 17 * u + hud.Width(3, title), top + 10 * u, 0xC2B49A, false);
}

void WikiTwoColumns(const r6m::DesignPen& p, const WikiArea& a, WikiCell kind, const WikiView& v,
                    size_t n, std::vector<r6m::Box>& boxes, float& y) {
  r6m::Hud& hud = p.hud;
  const float u = a.u;
  const float c = (a.width - 4 * u) / 2, h = 22 * u;
  const int font = hud.clientFont;
  for (size_t i = 0; i < n; ++i) {
    const float x = a.left + float(i % 2) * (c + 4 * u);
    const float cy = y + float(i / 2) * (h + 3 * u);
    if (!a.Shows(cy, h)) {
      // An empty box keeps the indexes of `boxes` in step with the entries.
      boxes.push_back({});
      continue;
    }
    const r6m::Box box{x, cy, c, h};
    WikiFramedRect(p, box, 0x4A3422, 0x1F140E, 3 * u);
    if (kind == WikiCell::kItem) {
      const auto& [icon, name] = v.foundItems[i];
      WikiItemIcon(p, icon, {x + u, cy + u, 20 * u, 20 * u}, u);
      hud.Text(font, WikiFitted(hud, font, name, c - 28 * u), x + 25 * u, cy + 11 * u, 0xEDE3CF,
               true);
    } else if (kind == WikiCell::kMap) {
      p.Icon("ui/wiki/icons/map_map", {x + 6 * u, cy + 6 * u, 10 * u, 10 * u});
      hud.Text(font, WikiFitted(hud, font, v.foundMaps[i], c - 25 * u), x + 21 * u, cy + 11 * u,
               0x9FE0B0, true);
    } else {
      hud.Text(font, WikiFitted(hud, font, v.foundPages[i], c - 12 * u), x + 7 * u, cy + 11 * u,
               0x7CC8FF, true);
    }
    boxes.push_back(box);
  }
  // Rows are 22u high with 3u between them, and an odd last entry takes a whole row: 5 entries
  // advance 3 * 25u + 3u = 78u.
  y += n == 0 ? 3 * u : float((n + 1) / 2) * 25 * u + 3 * u;
}

r6m::Box WikiDropdown(const r6m::DesignPen& p, const std::u32string& label,
                      const std::u32string& value, bool open, float right, float valueWidth,
                      float y, float u) {
  r6m::Hud& hud = p.hud;
  const std::u32string fitted = WikiFitted(hud, 3, value, std::max(valueWidth, 20 * u));
  const float lw = hud.Width(4, label);
  // The width is known only after the value is fitted, so the box is laid out leftwards from
  // `right`. The 29u are 11u around the label and 18u for the arrow.
  const float w = lw + hud.Width(3, fitted) + 29 * u;
  const r6m::Box box{right - w, y, w, 24 * u};
  WikiButton(p, box, open);
  const float mid = y + 12 * u;
  hud.Text(4, label, box.x + 8 * u, mid, 0xC2B49A, false);
  hud.Text(3, fitted, box.x + 11 * u + lw, mid, 0xFFE7B0, false);
  const float cx = box.x + box.w - 11 * u;
  // The arrow is four stacked bars of shrinking width, 0.75u apart and 0.8u thick so that no gap
  // shows. Read backwards when open, they point up.
  static constexpr float kDown[4] = {3, 2.25f, 1.5f, 0.75f};
  for (int i = 0; i < 4; ++i) {
    const float half = (open ? kDown[3 - i] : kDown[i]) * u;
    const float top = mid - 1.5f * u + float(i) * 0.75f * u;
    hud.shapes.RoundRect({cx - half, top, 2 * half, 0.8f * u}, 0, r6m::Paint{0xF2C66A, 1}, 0,
                         r6m::Paint{});
  }
  hud.shapes.Flush(p.view, p.shaders.shapesProgram);
  return box;
}

r6m::Box WikiScrollBar(const r6m::DesignPen& p, float x, float y, float height, int32_t shown,
                       int32_t total, int32_t scrolled, float smallestThumb, float u) {
  r6m::Hud& hud = p.hud;
  const float s = hud.uiScale;
  p.Nine("ui/hud/win_scroll_track", {x, y, 6 * u, height}, 0, 0.125f, 0, 4 * s);
  // The thumb takes the shown share of the height, at least 8% and never less than
  // `smallestThumb`. With height 200, 10 of 40 shown and 15 scrolled, it is 50 long and starts 75
  // down, half of the 150 left.
  const float fraction = total > 0 ? std::clamp(float(shown) / float(total), 0.08f, 1.0f) : 1.0f;
  const float t = std::max(smallestThumb, height * fraction);
  // The 64-bit difference cannot overflow, and the lower limit of 1 avoids a division by zero when
  // everything fits.
  const float at =
      std::clamp(float(scrolled) / float(std::max<int64_t>(int64_t(total) - shown, 1)), 0.0f, 1.0f);
  const r6m::Box thumb{x, y + (height - t) * at, 6 * u, t};
  p.Nine("ui/hud/win_scroll_thumb", thumb, 0, 0.1875f, 0, 6 * s);
  return thumb;
}

}  // namespace r6app
