#include "ui/layouts/layout_element_draw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/kit/text_codec.h"
#include "ui/layouts/layout_file.h"
#include "ui/layouts/layout_numbers.h"
#include "ui/layouts/thin_board.h"

namespace r6m {

namespace {

struct Ctx {
  Hud& hud;
  uint16_t view;
  const HudShaders& shaders;
  const UiElement& e;
  const ElementFrame& f;
  const LayoutState& state;
  LayoutBoxes& boxes;

  const std::string& Value(std::string_view key) const { return LayoutValue(e, key); }
  float s() const { return hud.uiScale; }
};

bool AllAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; });
}

bool HasLowerCase(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A label written in the file: "@key" is an interface string; otherwise only
// plain text with a lower-case letter is shown, which keeps placeholder
// captions in capitals off the screen. Written into `out`, whose room is
// reused from element to element.
void FileLabel(const Hud& hud, const std::string& text, std::u32string& out) {
  if (text.size() >= 2 && text[0] == '@') {
    out = hud.Say(text.substr(1));
  } else if (AllAscii(text) && HasLowerCase(text)) {
    // ASCII decodes to itself; widened in place, as assign from char
    // iterators would build a temporary string.
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) out[i] = char32_t(uint8_t(text[i]));
  } else {
    out.clear();
  }
}

Paint PaintOf(uint32_t colour) { return Paint{colour & 0xFFFFFF, float(colour >> 24) / 255.0f}; }

void Rectangle(const Ctx& c, const Box& box, uint32_t colour) {
  c.hud.shapes.RoundRect(box, 0, PaintOf(colour), 0, Paint{0, 0});
  c.hud.shapes.Flush(c.view, c.shaders.shapesProgram);
}

void DrawButton(const Ctx& c) {
  const Box& b = c.f.box;
  const bool down = c.f.down;
  const std::string* picture = &c.Value(down ? "down_image" : "default_image");
  if (!down && c.state.hover && c.hud.IsHot(b)) {
    const std::string& hot = c.Value(c.hud.pointerDown ? "down_image" : "over_image");
    if (!hot.empty()) picture = &hot;
  }
  if (!picture->empty()) c.hud.DrawSprite(c.view, c.shaders, *picture, b.x, b.y, 1, 1);

  // The caller's text is drawn in place; only a file label is made.
  const std::u32string* shown = c.f.callerText;
  if (!shown || shown->empty()) {
    FileLabel(c.hud, c.Value("text"), *c.f.scratch);
    shown = c.f.scratch;
  }
  const std::u32string& label = *shown;
  if (label.empty()) return;
  const std::string& textX = c.Value("text_x");
  if (!textX.empty()) {
    c.hud.ClientText(label, b.x + LayoutFloat(textX) * c.s(), b.y + b.h / 2, false, 0xFFFFFF);
  } else {
    c.hud.ClientText(label, b.x + b.w / 2, b.y + b.h / 2, true,
                     c.f.callerText ? 0xFFE3AD : 0xFFFFFF);
  }
}

void DrawGrid(const Ctx& c) {
  const int64_t cx = std::max<int64_t>(LayoutInt(c.Value("x_count")), 1);
  const int64_t cy = std::max<int64_t>(LayoutInt(c.Value("y_count")), 1);
  const float stepX = LayoutFloat(c.Value("x_step")), stepY = LayoutFloat(c.Value("y_step"));
  const float blankX = LayoutFloat(c.Value("x_blank")), blankY = LayoutFloat(c.Value("y_blank"));
  const std::string& image = c.Value("image");
  const float s = c.s();
  const int64_t cells = std::min(cx * cy, kMaxGridCells);
  for (int64_t i = 0; i < cells; ++i) {
    const float col = float(i % cx), row = float(i / cx);
    const Box cell{c.f.box.x + (stepX + blankX) * col * s, c.f.box.y + (stepY + blankY) * row * s,
                   stepX * s, stepY * s};
    if (!image.empty()) c.hud.DrawSpriteIn(c.view, c.shaders, image, cell, 1);
    c.boxes.Set(c.e.name + "#" + std::to_string(i), cell);
  }
}

// "%d,%f,%f,%f,%f": an index and a box; false unless all five are read.
bool ReadSlotEntry(std::string_view entry, int32_t& index, float (&n)[4]) {
  size_t at = 0;
  while (at < entry.size() && (entry[at] == ' ' || (entry[at] >= '\t' && entry[at] <= '\r'))) ++at;
  size_t digits = at;
  if (digits < entry.size() && (entry[digits] == '+' || entry[digits] == '-')) ++digits;
  if (digits >= entry.size() || entry[digits] < '0' || entry[digits] > '9') return false;
  index = LayoutInt(entry);
  while (digits < entry.size() && entry[digits] >= '0' && entry[digits] <= '9') ++digits;
  if (digits >= entry.size() || entry[digits] != ',') return false;
  return ReadLayoutFloats(entry.substr(digits + 1), ',', n, 4) == 4;
}

void DrawSlots(const Ctx& c) {
  const std::string& image = c.Value("image");
  const std::string_view list = c.Value("slot");
  const float s = c.s();
  size_t start = 0;
  while (start <= list.size()) {
    const size_t semicolon = std::min(list.find(';', start), list.size());
    int32_t index = 0;
    float n[4];
    if (ReadSlotEntry(list.substr(start, semicolon - start), index, n)) {
      const Box slot{c.f.box.x + n[0] * s, c.f.box.y + n[1] * s, n[2] * s, n[3] * s};
      if (!image.empty()) c.hud.DrawSpriteIn(c.view, c.shaders, image, slot, 1);
      c.boxes.Set(c.e.name + "#" + std::to_string(index), slot);
    }
    start = semicolon + 1;
  }
}

void DrawText(const Ctx& c) {
  std::u32string& fileLabel = *c.f.scratch;
  if (!c.f.callerText) {
    const std::string& text = c.Value("text");
    if (!(text.size() >= 2 && text[0] == '@') && !text.empty() && text.size() <= 2 &&
        uint8_t(text[0]) < 0x80) {
      fileLabel = DecodeUtf8(text);  // short marks such as a digit or "x"
    } else {
      FileLabel(c.hud, text, fileLabel);
    }
  }
  const std::u32string& label = c.f.callerText ? *c.f.callerText : fileLabel;
  if (label.empty()) return;
  const std::string& align = c.Value("text_horizontal_align");
  const bool centred = align == "center" || c.Value("halign") == "center";
  const Box& b = c.f.box;
  const float y = c.Value("valign") == "center" ? b.y : b.y + 6 * c.s();
  const std::string& colour = c.Value("color");
  const uint32_t rgb = colour.empty() ? 0xFFFFFF : LayoutColour(colour) & 0xFFFFFF;
  float x = b.x;
  if (align == "right") x -= c.hud.Width(c.hud.clientFont, label);
  c.hud.ClientText(label, x, y, centred, rgb);
}

void DrawAnimation(const Ctx& c) {
  int frames = 0;
  while (c.e.values.count("frame" + std::to_string(frames))) ++frames;
  if (frames == 0) return;
  const double at = std::fmod(c.f.seconds * 10, double(frames));
  const int k = std::isfinite(at) ? std::clamp(int(at < 0 ? at + frames : at), 0, frames - 1) : 0;
  const Box& b = c.f.box;
  c.hud.DrawSprite(c.view, c.shaders, c.Value("frame" + std::to_string(k)), b.x, b.y, 1, 1);
}

enum class Kind {
  kBoard,
  kThinBoard,
  kTitledBoard,
  kGoldBoard,
  kCircleBoard,
  kSlotBar,
  kLine,
  kTitleBar,
  kHorizontalBar,
  kBar,
  kExpandedImage,
  kImage,
  kAnimation,
  kButton,
  kGrid,
  kSlot,
  kText,
  kNone
};

// One hash lookup per element instead of a chain of comparisons every frame.
Kind KindOf(std::string_view type) {
  static const std::unordered_map<std::string_view, Kind> kKinds = {
      {"board", Kind::kBoard},
      {"thinboard", Kind::kThinBoard},
      {"board_with_titlebar", Kind::kTitledBoard},
      {"thinboard_gold", Kind::kGoldBoard},
      {"thinboard_circle", Kind::kCircleBoard},
      {"slotbar", Kind::kSlotBar},
      {"line", Kind::kLine},
      {"titlebar", Kind::kTitleBar},
      {"horizontalbar", Kind::kHorizontalBar},
      {"bar", Kind::kBar},
      {"expanded_image", Kind::kExpandedImage},
      {"image", Kind::kImage},
      {"ani_image", Kind::kAnimation},
      {"button", Kind::kButton},
      {"radio_button", Kind::kButton},
      {"toggle_button", Kind::kButton},
      {"grid_table", Kind::kGrid},
      {"slot", Kind::kSlot},
      {"text", Kind::kText},
  };
  const auto it = kKinds.find(type);
  return it == kKinds.end() ? Kind::kNone : it->second;
}

void DrawPicture(const Ctx& c, Kind kind) {
  const Box& b = c.f.box;
  const std::string& image = c.Value("image");
  if (kind == Kind::kExpandedImage && c.state.tileExpanded) {
    if (const std::string& rect = c.Value("rect"); !rect.empty()) {
      float n[4];
      if (ReadLayoutFloats(rect, ',', n, 4) < 4) return;
      const float l = n[0], t = n[1], r = n[2], bottom = n[3];
      c.hud.DrawSpriteTiled(
          c.view, c.shaders, image,
          Box{b.x - b.w * l, b.y - b.h * t, b.w * (l + 1 + r), b.h * (t + 1 + bottom)}, 1);
      return;
    }
  }
  if (kind == Kind::kExpandedImage && (c.e.anchor.w != 0 || !c.Value("scaled").empty())) {
    c.hud.DrawSpriteIn(c.view, c.shaders, image, b, 1);
  } else {
    c.hud.DrawSprite(c.view, c.shaders, image, b.x, b.y, 1, 1);
  }
}

}  // namespace

void DrawElement(Hud& hud, uint16_t view, const HudShaders& shaders, const UiElement& e,
                 const ElementFrame& f, const LayoutState& state, LayoutBoxes& boxes) {
  const Ctx c{hud, view, shaders, e, f, state, boxes};
  const Box& b = f.box;
  const float s = hud.uiScale;
  switch (const Kind kind = KindOf(e.type)) {
    case Kind::kBoard:
    case Kind::kThinBoard:
      hud.ClientBoard(view, shaders, b, kind == Kind::kThinBoard, true);
      break;
    case Kind::kTitledBoard: {
      hud.ClientBoard(view, shaders, b, false, true);
      const std::u32string title = f.callerText ? *f.callerText : std::u32string();
      // The title bar's width is the file's, in design units, not anchored.
      boxes.Set(
          e.name + ".close",
          hud.ClientTitleBar(view, shaders, b.x + 8 * s, b.y + 7 * s, e.box.w - 15, title));
      break;
    }
    case Kind::kGoldBoard:
    case Kind::kCircleBoard:
      PcThinBoard(hud, view, shaders, b, kind == Kind::kGoldBoard);
      break;
    case Kind::kSlotBar:
      hud.shapes.RoundRect(b, 0, Paint{0x000000, 0.8f}, std::max(s, 1.0f), Paint{0x5A5A5A, 1});
      hud.shapes.Flush(view, shaders.shapesProgram);
      break;
    case Kind::kLine:
      Rectangle(c, Box{b.x, b.y, std::max(b.w, s), std::max(b.h, s)},
                LayoutColour(c.Value("color")));
      break;
    case Kind::kTitleBar:
      boxes.Set(e.name + ".close",
                             hud.ClientTitleBar(view, shaders, b.x, b.y, e.box.w, U""));
      break;
    case Kind::kHorizontalBar:
      hud.ClientHorizontalBar(view, shaders, b.x, b.y, e.box.w);
      break;
    case Kind::kBar: {
      const std::string& colour = c.Value("color");
      Rectangle(c, b, colour.empty() && state.solidBars ? 0xFF000000 : LayoutColour(colour));
      break;
    }
    case Kind::kExpandedImage:
    case Kind::kImage:
      DrawPicture(c, kind);
      break;
    case Kind::kAnimation:
      DrawAnimation(c);
      break;
    case Kind::kButton:
      DrawButton(c);
      break;
    case Kind::kGrid:
      DrawGrid(c);
      break;
    case Kind::kSlot:
      DrawSlots(c);
      break;
    case Kind::kText:
      DrawText(c);
      break;
    case Kind::kNone:
      break;
  }
}

}  // namespace r6m
