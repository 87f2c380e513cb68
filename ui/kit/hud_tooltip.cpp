// Tooltip cards: measuring a list of tooltip lines, laying it out, the card
// behind it and its place on the screen, and the item tooltip calls that
// enlarge it on touch screens.
#include <algorithm>

#include "base/look.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"

namespace r6m {

namespace {

// Lays tooltip cards out in unscaled units and multiplies by uiScale when drawing, while positions
// and boxes passed between calls are in screen pixels. A card is measured by TooltipSize, placed
// and clamped to the screen, then drawn as background first and lines second. The measuring and
// drawing passes walk the same list separately, so their row heights must stay equal. The item
// calls wrap this in a TooltipLook, which changes uiScale and clientFont on the shared Hud for the
// length of one call.
constexpr uint32_t kSocketText = 0xC2C2C2, kSocketCaption = 0x8AB98E;
constexpr Hud::FontId kTooltipFont = 11, kTouchTooltipFont = 13;
constexpr float kTouchEnlargement = 1.2f;

using Line = TooltipLine;

// Tested before IsSocketRow by both the measuring and the drawing pass, so a line with both fields
// set is laid out as a picture block.
bool IsPictureBlock(const Line& line) { return !line.picture.empty(); }
bool IsSocketRow(const Line& line) { return !line.socketKind.empty(); }

// lo..hi, lo winning when the range is empty.
float ClampLow(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

// The header band that matches the first line's colour.
const char* HeaderPicture(uint32_t colour) {
  const int r = int(colour >> 16 & 0xFF), g = int(colour >> 8 & 0xFF), b = int(colour & 0xFF);
  // The order of the tests matters, because the red and gold ranges overlap. 0xFFA500 (255, 165,
  // 0) meets both and comes out red, since 255 > 165 + 60. 0xFFFF95 (255, 255, 149) fails the
  // first three tests and comes out gold. Greys and white fall through to the last line.
  if (b > r + 40 && b > g) return "ui/hud/tooltip_header_blue";
  if (g > r + 40 && g > b + 40) return "ui/hud/tooltip_header_green";
  if (r > g + 60 && r > b + 60) return "ui/hud/tooltip_header_red";
  if (r > 200 && g > 160 && b < 150) return "ui/hud/tooltip_header_gold";
  return "ui/hud/tooltip_header_white";
}

// Sets the tooltip scale and font for one drawing and puts the scale and
// font 11 back however the drawing ends.
class TooltipLook {
 public:
  explicit TooltipLook(Hud& hud) : hud_(hud), scale_(hud.uiScale) {}
  ~TooltipLook() { Set(false); }
  // A copy would reset the shared scale and font when it was destroyed, while the first object was
  // still drawing.
  TooltipLook(const TooltipLook&) = delete;
  TooltipLook& operator=(const TooltipLook&) = delete;
  void Set(bool enlarged) {
    // Multiplies the scale saved at construction, not the current one, so calling Set(true) twice
    // does not enlarge twice.
    hud_.uiScale = enlarged ? scale_ * kTouchEnlargement : scale_;
    hud_.clientFont = enlarged ? kTouchTooltipFont : kTooltipFont;
  }
  float BaseScale() const { return scale_; }
  // An item card's look: enlarged on a touch screen while the card still
  // fits above the bottom margin at that size; true when it fits.
  bool SetForItem(const TooltipLines& lines, float width, float screenHeight, float bottomMargin) {
    const bool touch = gDesktopPoint <= 0;
    // The look has to be set before measuring, because TooltipSize reads both uiScale and
    // clientFont.
    Set(touch);
    float w = 0, h = 0;
    hud_.TooltipSize(lines, width, w, h);
    // The height is in units and takes the enlarged scale; the margin takes the base scale. With a
    // base scale of 2 on touch, a 300-unit card is 720 pixels high. On an 800-pixel screen with a
    // margin of 30 the limit is 740, so it fits.
    const bool fits = h * hud_.uiScale <= screenHeight - bottomMargin * scale_;
    Set(fits && touch);
    return fits;
  }

 private:
  Hud& hud_;
  float scale_;
};

}  // namespace

// Gives the card size in unscaled units, with width never below minWidth. Height is 12 above the
// rows, the rows, and 10 below them: one plain line without a gap gives 12 + 17 + 10 = 39. Width()
// results are divided by the scale to get back to units.
float Hud::TooltipSize(const TooltipLines& lines, float minWidth, float& width, float& height) {
  const float s = uiScale;
  width = minWidth;
  height = 12;
  for (const Line& line : lines) {
    height += line.gapAbove;
    if (IsPictureBlock(line)) {
      const bool two = !line.secondPicture.empty();
      height += two ? 149 : 132;
      // Two 128-unit pictures with 8 between them take 264, and one takes 128; both get 20 units
      // of side margin. The taller two-picture block leaves 21 units under the pictures for their
      // captions.
      width = std::max(width, two ? 284.0f : 148.0f);
    } else if (IsSocketRow(line)) {
      height += 35 + 18 * float(line.extraLines.size());
      // The 60 covers the 50-unit indent at which socket text is drawn plus 10 on the right.
      width = std::max(
          width, std::max(Width(clientFont, line.text), Width(clientFont, line.caption)) / s + 60);
    } else {
      height += 17;
      width = std::max(width, Width(clientFont, line.text + line.rightText) / s + 20);
    }
    for (const std::u32string& extra : line.extraLines) {
      width = std::max(width, Width(clientFont, extra) / s + 60);
    }
  }
  height += 10;
  return height;
}

// Draws the rows from the card's top left corner and returns the height used in units, without the
// 10 below the last row. Each branch must advance r by what TooltipSize adds for the same kind of
// line, or the text drifts out of the card.
float Hud::DrawTooltipLines(uint16_t view, const HudShaders& shaders, const TooltipLines& lines,
                            float x, float y, float width) {
  const float s = uiScale;
  const DesignPlace place{x, y, s};
  auto centred = [&](const std::u32string& text, float middle, float uy, uint32_t colour) {
    TextCentred(clientFont, text, x + middle * s, y + uy * s, colour, true);
  };
  float r = 12;
  for (const Line& line : lines) {
    r += line.gapAbove;
    if (IsPictureBlock(line) && !line.secondPicture.empty()) {
      // Centres the 264-unit pair. At width 284 the pictures start at 10 and 146, and the captions
      // are centred below them at 74 and 210.
      const float left = (width - 264) / 2;
      Image(view, shaders, Icon(line.picture), place.At(left, r, 128, 128), kWholePicture, 1, false);
      Image(view, shaders, Icon(line.secondPicture), place.At(left + 136, r, 128, 128), kWholePicture, 1, false);
      centred(line.text, left + 64, r + 139, line.colour);
      centred(line.caption, left + 200, r + 139, line.colour);
      r += 149;
    } else if (IsPictureBlock(line)) {
      Image(view, shaders, Icon(line.picture), place.At((width - 128) / 2, r, 128, 128), kWholePicture, 1,
            false);
      r += 132;
    } else if (IsSocketRow(line)) {
      const ScreenImage& frame = Icon("ui/hud/tooltip_socket_empty");
      // Without the shared frame picture, the sprite named after the socket kind takes its place.
      if (frame.texture != kNoPicture) {
        Image(view, shaders, frame, place.At(8, r - 1, 34, 34), kWholePicture, 1, false);
      } else {
        DrawSprite(view, shaders, "game/windows/sarnu_slot_" + line.socketKind, x + 9 * s,
                   y + (r - 1) * s, 1, 1);
      }
      if (!line.socketIcon.empty()) {
        Image(view, shaders, Icon(line.socketIcon), place.At(10, r, 32, 32), kWholePicture, 1, false);
      }
      Text(clientFont, line.text, x + 50 * s, y + (r + 9) * s, kSocketText, true);
      if (!line.caption.empty()) {
        Text(clientFont, line.caption, x + 50 * s, y + (r + 25) * s, kSocketCaption, true);
      }
      for (size_t i = 0; i < line.extraLines.size(); ++i) {
        Text(clientFont, line.extraLines[i], x + 50 * s, y + (r + 43 + 18 * float(i)) * s,
             kSocketCaption, true);
      }
      r += 35 + 18 * float(line.extraLines.size());
    } else {
      const float left = Width(clientFont, line.text);
      const float total = left + Width(clientFont, line.rightText);
      // The text widths are already in pixels, so only the card width is scaled. The two texts are
      // centred as one: width 200 at scale 2 with 120 pixels of text starts 140 pixels from x.
      const float start = x + width * s / 2 - total / 2;
      Text(clientFont, line.text, start, y + (r + 7) * s, line.colour, true);
      if (!line.rightText.empty()) {
        Text(clientFont, line.rightText, start + left, y + (r + 7) * s, line.rightColour, true);
      }
      r += 17;
    }
  }
  return r;
}

float Hud::DrawTooltipCard(uint16_t view, const HudShaders& shaders, const TooltipLines& lines,
                           const Box& card, float width) {
  if (lines.empty()) return 0;
  const float s = uiScale;
  const ScreenImage& panel = Icon("ui/hud/tooltip_panel");
  // The panel picture is used on touch screens when it is available; otherwise the card gets the
  // thin board.
  if (gDesktopPoint <= 0 && panel.texture != kNoPicture) {
    Nine(view, shaders, panel, card, 0.06f, 0.05f, 12 * s, -1, 1);
    const Line& first = lines.front();
    if (!IsSocketRow(first)) {
      // The band moves down with the first line's gapAbove so that it stays behind that line.
      const Box band{card.x + 6 * s, card.y + (first.gapAbove + 4) * s, (width - 12) * s, 24 * s};
      Nine(view, shaders, Icon(HeaderPicture(first.colour)), band, 0.054347824f, 0, 10 * s, 0, 1);
    }
  } else {
    ClientBoard(view, shaders, card, true, true);
  }
  return DrawTooltipLines(view, shaders, lines, card.x, card.y, width) + 10;
}

Box Hud::DrawTooltip(uint16_t view, const HudShaders& shaders, float screenHeight,
                     const TooltipLines& lines, float minWidth, float rightX, float fallbackX,
                     float y, float bottomMargin) {
  if (lines.empty()) return Box{};
  const float s = uiScale;
  float w = 0, h = 0;
  TooltipSize(lines, minWidth, w, h);
  // The card ends 4 units left of rightX. If that would cross the left screen edge, it starts 4
  // units right of fallbackX instead.
  float x = rightX - (w + 4) * s;
  if (x < 0) x = fallbackX + 4 * s;
  // bottomMargin is in pixels here. A card too tall for the screen keeps its top at 0, because the
  // lower bound wins.
  const Box card{x, ClampLow(y, 0, screenHeight - h * s - bottomMargin), w * s, h * s};
  DrawTooltipCard(view, shaders, lines, card, w);
  return card;
}

Box Hud::DrawTooltipNear(uint16_t view, const HudShaders& shaders, float screenWidth,
                         float screenHeight, const TooltipLines& lines, float minWidth,
                         const Box& anchor, float gap) {
  if (lines.empty()) return Box{};
  const float s = uiScale;
  float w = 0, h = 0;
  TooltipSize(lines, minWidth, w, h);
  const float W = w * s, H = h * s, d = 4 * s, g = gap * s;
  const float top = anchor.y, bottom = anchor.y + anchor.h;
  const float left = anchor.x, right = anchor.x + anchor.w;
  // Tries above the anchor first, then below, then beside it. On a 400-pixel-high screen at scale
  // 1, take an anchor at y 150 and 100 high, a 200-high card and a gap of 10. Above gives -64,
  // below needs 464, so the card goes beside the anchor at y 100.
  float y = top - d - g - H;
  float x = ClampLow(left + anchor.w / 2 - W / 2, 0, screenWidth - W);
  if (y < 0) {
    if (screenHeight >= g + H + bottom + d) {
      y = bottom + d;
    } else {
      y = ClampLow(top + anchor.h / 2 - H / 2, 0, screenHeight - H - g);
      if (right + d + W <= screenWidth) {
        x = right + d;
      } else if (left - d - W >= 0) {
        x = left - d - W;
      } else if (screenWidth - right < left) {
        x = 0;
      } else {
        x = screenWidth - W;
      }
    }
  }
  const Box card{x, ClampLow(y, 0, screenHeight - H), W, H};
  DrawTooltipCard(view, shaders, lines, card, w);
  return card;
}

Box Hud::DrawItemTooltipAt(uint16_t view, const HudShaders& shaders, float screenWidth,
                           float screenHeight, const TooltipLines& lines, float width,
                           const Box& anchor, float bottomMargin) {
  TooltipLook look(*this);
  const bool fits = look.SetForItem(lines, width, screenHeight, bottomMargin);
  // On an enlarged card the division cancels the enlargement: a margin of 12 at base scale 2
  // becomes 10 units at 2.4, still 24 pixels.
  const Box card = DrawTooltipNear(view, shaders, screenWidth, screenHeight, lines, width, anchor,
                                   fits ? bottomMargin / kTouchEnlargement : bottomMargin);
  FlushText(view, shaders);
  return card;
}

Box Hud::DrawItemTooltip(uint16_t view, const HudShaders& shaders, float screenHeight,
                         const TooltipLines& lines, float width, float rightX, float fallbackX,
                         float y, float bottomMargin) {
  TooltipLook look(*this);
  look.SetForItem(lines, width, screenHeight, bottomMargin);
  // DrawTooltip takes this margin in pixels, so it is scaled here, by the base scale that the fit
  // test also used.
  const Box card = DrawTooltip(view, shaders, screenHeight, lines, width, rightX, fallbackX, y,
                               bottomMargin * look.BaseScale());
  FlushText(view, shaders);
  return card;
}

// Places a block of buttons under the card, or above it, or beside it, and appends one box per
// label to boxes in label order. Earlier entries in boxes are kept. With no labels it returns
// before touching the scale or font.
Box Hud::DrawTooltipButtons(uint16_t view, const HudShaders& shaders, float screenHeight,
                            const Box& card, const std::vector<std::u32string>& labels,
                            std::vector<Box>& boxes, float screenWidth) {
  if (labels.empty()) return {};
  const float s = uiScale;
  const bool touch = !(gDesktopPoint > 0);
  const float big = touch ? s * 1.3f : s;
  uiScale = big;
  clientFont = touch ? 13 : 11;
  const int n = int(labels.size());
  // Up to three buttons share one row; more are split over two, the first taking the odd one. Five
  // labels give 3 and 2.
  const int perRow = n < 4 ? std::max(n, 1) : (n + 1) / 2;
  const int rows = (n + perRow - 1) / perRow;
  const float bw = 61 * big, bh = 21 * big, gap = 4 * s, margin = 2 * s;
  const float blockW = float(perRow) * bw + float(perRow - 1) * gap;
  const float blockH = float(rows) * bh + float(rows - 1) * gap;
  float x = card.x + (card.w - blockW) / 2;
  float y = card.y + card.h + margin;
  if (y + blockH > screenHeight) {
    y = card.y - margin - blockH;
    if (y < 0) {
      // Neither below nor above has room, so the block lines up with the card's visible bottom and
      // moves left or right of it if it can; otherwise it stays over the card.
      y = std::max(std::min(card.y + card.h, screenHeight) - margin - blockH, 0.0f);
      if (card.x - margin - blockW >= 0) {
        x = card.x - margin - blockW;
      } else if (screenWidth > 0 && card.x + card.w + margin + blockW <= screenWidth) {
        x = card.x + card.w + margin;
      }
    }
  }
  // A screenWidth of 0 means no right limit is applied. The left limit comes last and so wins for
  // a block wider than the screen.
  if (screenWidth > 0) x = std::min(x, screenWidth - margin - blockW);
  x = std::max(x, 0.0f);
  for (int i = 0; i < n; ++i) {
    const Box box{x + float(i % perRow) * (bw + gap), y + float(i / perRow) * (bh + gap), bw, bh};
    ClientButtonWide(view, shaders, "public/middle_button", box.x, box.y, 61,
                     labels[size_t(i)], true, false);
    boxes.push_back(box);
  }
  FlushText(view, shaders);
  uiScale = s;
  clientFont = 11;
  return Box{x, y, blockW, blockH};
}

}  // namespace r6m
