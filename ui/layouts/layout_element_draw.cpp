/*
 * Draws one element that already has its screen box by switching on its kind; the longer cases go
 * to helpers that share one Ctx. Attributes come from the parsed element, and the design-unit
 * offsets and sizes the helpers read from it are multiplied by the Hud scale. Grids, slots and
 * title bars also record extra boxes under names built from the element's, which the caller gets
 * back with the layout's boxes.
 */
#include "ui/layouts/layout_element_draw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "ui/layouts/layout_file.h"
#include "ui/layouts/layout_numbers.h"
#include "ui/layouts/thin_board.h"

namespace r6m {

namespace {

// Holds references and owns nothing, so it must not outlive the DrawElement call that builds it.
struct Ctx {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  const UiElement& e;
  const ElementFrame& f;
  const LayoutState& state;
  LayoutBoxes& boxes;

  const std::string& Value(LayoutKey key) const { return LayoutValue(e, key); }
  const std::string& Value(std::string_view key) const { return LayoutValue(e, key); }
  float s() const { return hud.uiScale; }
};

// The label the file gives the element: fixed when parsed, or an interface
// string looked up now, written into the frame's reused room.
const std::u32string& FileLabel(const Ctx& c) {
  // A fixed label is returned from the element itself. A looked-up one overwrites the scratch
  // string, so its reference holds only until the next such label is made.
  if (!c.e.labelIsKey) return c.e.fileLabel;
  *c.f.scratch = c.hud.Say(c.Value(LayoutKey::kText).substr(1));
  return *c.f.scratch;
}

// The top byte is alpha: 0x80FF0000 gives colour 0xFF0000 at 128/255, about half opaque.
Paint PaintOf(uint32_t colour) { return Paint{colour & 0xFFFFFF, float(colour >> 24) / 255.0f}; }

void Rectangle(const Ctx& c, const Box& box, uint32_t colour) {
  c.hud.shapes.RoundRect(box, 0, PaintOf(colour), 0, Paint{0, 0});
  c.hud.shapes.Flush(c.view, c.shaders.shapesProgram);
}

void DrawButton(const Ctx& c) {
  const Box& b = c.f.box;
  const bool down = c.f.down;
  const std::string* picture = &c.Value(down ? LayoutKey::kDownImage : LayoutKey::kDefaultImage);
  // The element has a single hint, used here for the default picture alone; a pressed or hot
  // picture passes null instead of sharing it.
  SpriteHint* hint = down ? nullptr : &c.e.pictureHint;
  if (!down && c.state.hover && c.hud.IsHot(b)) {
    const std::string& hot =
        c.Value(c.hud.pointerDown ? LayoutKey::kDownImage : LayoutKey::kOverImage);
    // A button without a picture for this state keeps its default one under the pointer.
    if (!hot.empty()) picture = &hot, hint = nullptr;
  }
  if (!picture->empty()) c.hud.DrawSprite(c.view, c.shaders, *picture, b.x, b.y, 1, 1, hint);

  // The caller's text is drawn in place; only an interface string is made.
  const std::u32string* shown = c.f.callerText;
  // An empty caller text falls back to the file's label here, whereas in DrawText it blanks the
  // label.
  if (!shown || shown->empty()) shown = &FileLabel(c);
  const std::u32string& label = *shown;
  if (label.empty()) return;
  const std::string& textX = c.Value(LayoutKey::kTextX);
  if (!textX.empty()) {
    c.hud.ClientText(label, b.x + LayoutFloat(textX) * c.s(), b.y + b.h / 2, false, 0xFFFFFF);
  } else {
    c.hud.ClientText(label, b.x + b.w / 2, b.y + b.h / 2, true,
                     c.f.callerText ? 0xFFE3AD : 0xFFFFFF);
  }
}

void DrawGrid(const Ctx& c) {
  // Counts below 1 become 1, so the division by cx below is defined and a grid has at least one
  // cell. The product of two 32-bit counts fits in 64 bits.
  const int64_t cx = std::max<int64_t>(LayoutInt(c.Value(LayoutKey::kXCount)), 1);
  const int64_t cy = std::max<int64_t>(LayoutInt(c.Value(LayoutKey::kYCount)), 1);
  const float stepX = LayoutFloat(c.Value(LayoutKey::kXStep));
  const float stepY = LayoutFloat(c.Value(LayoutKey::kYStep));
  const float blankX = LayoutFloat(c.Value(LayoutKey::kXBlank));
  const float blankY = LayoutFloat(c.Value(LayoutKey::kYBlank));
  const std::string& image = c.Value(LayoutKey::kImage);
  const float s = c.s();
  const int64_t cells = std::min(cx * cy, kMaxGridCells);
  for (int64_t i = 0; i < cells; ++i) {
    // With cx = 5, cell 7 is column 2, row 1; a step of 32 and a blank of 4 put it 72 right and 36
    // down at scale 1.
    const float col = float(i % cx), row = float(i / cx);
    const Box cell{c.f.box.x + (stepX + blankX) * col * s, c.f.box.y + (stepY + blankY) * row * s,
                   stepX * s, stepY * s};
    // The picture is optional, but the cell's box is recorded either way, so a window can fill an
    // undecorated grid.
    if (!image.empty()) c.hud.DrawSpriteIn(c.view, c.shaders, image, cell, 1, &c.e.pictureHint);
    c.boxes.Set(c.e.name + "#" + std::to_string(i), cell);
  }
}

// "%d,%f,%f,%f,%f": an index and a box; false unless all five are read.
bool ReadSlotEntry(std::string_view entry, int32_t& index, float (&n)[4]) {
  size_t at = 0;
  while (at < entry.size() && (entry[at] == ' ' || (entry[at] >= '\t' && entry[at] <= '\r'))) ++at;
  // LayoutInt gives back only a number, so the digits and the comma after them are checked here:
  // "3,0,0,32,32" passes, while "3" and ",0,0,32,32" are refused.
  size_t digits = at;
  if (digits < entry.size() && (entry[digits] == '+' || entry[digits] == '-')) ++digits;
  if (digits >= entry.size() || entry[digits] < '0' || entry[digits] > '9') return false;
  index = LayoutInt(entry);
  while (digits < entry.size() && entry[digits] >= '0' && entry[digits] <= '9') ++digits;
  if (digits >= entry.size() || entry[digits] != ',') return false;
  return ReadLayoutFloats(entry.substr(digits + 1), ',', n, 4) == 4;
}

void DrawSlots(const Ctx& c) {
  const std::string& image = c.Value(LayoutKey::kImage);
  const std::string_view list = c.Value(LayoutKey::kSlot);
  const float s = c.s();
  size_t start = 0;
  // The <= lets a list ending in ';' yield one last empty piece, which ReadSlotEntry refuses.
  // After the last piece start is size + 1, which ends the loop.
  while (start <= list.size()) {
    const size_t semicolon = std::min(list.find(';', start), list.size());
    int32_t index = 0;
    float n[4];
    if (ReadSlotEntry(list.substr(start, semicolon - start), index, n)) {
      const Box slot{c.f.box.x + n[0] * s, c.f.box.y + n[1] * s, n[2] * s, n[3] * s};
      if (!image.empty()) c.hud.DrawSpriteIn(c.view, c.shaders, image, slot, 1, &c.e.pictureHint);
      // The name carries the index written in the file, not the position in the list; when an
      // index repeats, the later box replaces the earlier.
      c.boxes.Set(c.e.name + "#" + std::to_string(index), slot);
    }
    start = semicolon + 1;
  }
}

void DrawText(const Ctx& c) {
  const std::u32string& label = c.f.callerText ? *c.f.callerText : FileLabel(c);
  if (label.empty()) return;
  const std::string& align = c.Value(LayoutKey::kTextHorizontalAlign);
  const bool centred = align == "center" || c.Value(LayoutKey::kHalign) == "center";
  const Box& b = c.f.box;
  const float y = c.Value(LayoutKey::kValign) == "center" ? b.y : b.y + 6 * c.s();
  const std::string& colour = c.Value(LayoutKey::kColor);
  // The mask drops any alpha the file's colour has.
  const uint32_t rgb = colour.empty() ? 0xFFFFFF : LayoutColour(colour) & 0xFFFFFF;
  float x = b.x;
  // Right-aligned text ends at the box's left edge, not its right one: x 200 and a text 50 wide
  // start it at 150.
  if (align == "right") x -= c.hud.Width(c.hud.clientFont, label);
  c.hud.ClientText(label, x, y, centred, rgb);
}

void DrawAnimation(const Ctx& c) {
  // Counting stops at the first gap: frame0, frame1 and frame3 make two frames.
  int frames = 0;
  while (c.e.values.count("frame" + std::to_string(frames))) ++frames;
  if (frames == 0) return;
  // Ten frames a second: with 4 frames, 0.65 s gives 6.5 mod 4 = 2.5, so frame2 shows.
  const double at = std::fmod(c.f.seconds * 10, double(frames));
  // fmod keeps the sign of a negative clock, hence the added frame count; the clamp catches a sum
  // that rounds up to it. A reading that is not finite shows frame 0, as converting it to int is
  // undefined.
  const int k = std::isfinite(at) ? std::clamp(int(at < 0 ? at + frames : at), 0, frames - 1) : 0;
  const Box& b = c.f.box;
  c.hud.DrawSprite(c.view, c.shaders, c.Value("frame" + std::to_string(k)), b.x, b.y, 1, 1);
}

void DrawPicture(const Ctx& c, UiKind kind) {
  const Box& b = c.f.box;
  const std::string& image = c.Value(LayoutKey::kImage);
  if (kind == UiKind::kExpandedImage && c.state.tileExpanded) {
    if (const std::string& rect = c.Value(LayoutKey::kRect); !rect.empty()) {
      float n[4];
      if (ReadLayoutFloats(rect, ',', n, 4) < 4) return;
      // Each number adds that many box sizes on its side: a box 10 wide with l = 0 and r = 2 is
      // tiled 30 wide from the same x.
      const float l = n[0], t = n[1], r = n[2], bottom = n[3];
      c.hud.DrawSpriteTiled(
          c.view, c.shaders, image,
          Box{b.x - b.w * l, b.y - b.h * t, b.w * (l + 1 + r), b.h * (t + 1 + bottom)}, 1);
      return;
    }
  }
  // Only here does the picture fill the box; otherwise the box gives just its top left corner.
  if (kind == UiKind::kExpandedImage &&
      (c.e.anchor.w != 0 || !c.Value(LayoutKey::kScaled).empty())) {
    c.hud.DrawSpriteIn(c.view, c.shaders, image, b, 1, &c.e.pictureHint);
  } else {
    c.hud.DrawSprite(c.view, c.shaders, image, b.x, b.y, 1, 1, &c.e.pictureHint);
  }
}

}  // namespace

void DrawElement(Hud& hud, uint16_t view, const HudShaders& shaders, const UiElement& e,
                 const ElementFrame& f, const LayoutState& state, LayoutBoxes& boxes) {
  const Ctx c{hud, view, shaders, e, f, state, boxes};
  const Box& b = f.box;
  const float s = hud.uiScale;
  switch (const UiKind kind = e.kind) {
    case UiKind::kBoard:
    case UiKind::kThinBoard:
      hud.ClientBoard(view, shaders, b, kind == UiKind::kThinBoard, true);
      break;
    case UiKind::kTitledBoard: {
      hud.ClientBoard(view, shaders, b, false, true);
      const std::u32string title = f.callerText ? *f.callerText : std::u32string();
      // The title bar's width is the file's, in design units, not anchored.
      boxes.Set(
          e.name + ".close",
          hud.ClientTitleBar(view, shaders, b.x + 8 * s, b.y + 7 * s, e.box.w - 15, title));
      break;
    }
    case UiKind::kGoldBoard:
    case UiKind::kCircleBoard:
      PcThinBoard(hud, view, shaders, b, kind == UiKind::kGoldBoard);
      break;
    case UiKind::kSlotBar:
      // The border is never thinner than 1, even when the scale is below that.
      hud.shapes.RoundRect(b, 0, Paint{0x000000, 0.8f}, std::max(s, 1.0f), Paint{0x5A5A5A, 1});
      hud.shapes.Flush(view, shaders.shapesProgram);
      break;
    case UiKind::kLine:
      // A side given as 0 still gets one design unit: 100 by 0 at scale 2 is drawn 200 by 2.
      Rectangle(c, Box{b.x, b.y, std::max(b.w, s), std::max(b.h, s)},
                LayoutColour(c.Value(LayoutKey::kColor)));
      break;
    case UiKind::kTitleBar:
      boxes.Set(e.name + ".close",
                             hud.ClientTitleBar(view, shaders, b.x, b.y, e.box.w, U""));
      break;
    case UiKind::kHorizontalBar:
      // As for the title bars, the width passed is the file's, without scale or anchor.
      hud.ClientHorizontalBar(view, shaders, b.x, b.y, e.box.w);
      break;
    case UiKind::kBar: {
      const std::string& colour = c.Value(LayoutKey::kColor);
      Rectangle(c, b, colour.empty() && state.solidBars ? 0xFF000000 : LayoutColour(colour));
      break;
    }
    case UiKind::kExpandedImage:
    case UiKind::kImage:
      DrawPicture(c, kind);
      break;
    case UiKind::kAnimation:
      DrawAnimation(c);
      break;
    case UiKind::kButton:
      DrawButton(c);
      break;
    case UiKind::kGrid:
      DrawGrid(c);
      break;
    case UiKind::kSlot:
      DrawSlots(c);
      break;
    case UiKind::kText:
      DrawText(c);
      break;
    // An element of unknown type draws nothing, but the layout walk has already recorded its box,
    // so it can still mark a place by name.
    case UiKind::kNone:
      break;
  }
}

}  // namespace r6m
