// The phone's full-screen news list and the news sheet that both layouts
// open over the page.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/launcher/launcher.h"
#include "data/launcher/launcher_palette.h"
#include "ui/kit/translation.h"
#include "ui/kit/c_numbers.h"

namespace r6m {

namespace {

using namespace launcher_palette;

constexpr uint32_t kNewsBodyText = 0xD8CBB0;

// The two looks of the sheet.
struct SheetMetrics {
  // Lengths are in design units, like the boxes; DrawModal adds titleGap, gap, buttonHeight and
  // top into the sheet's fixed height, so a change to one of them moves the body area too.
  float pad, titleGap, gap, buttonHeight, top, bodySize, lineHeight, frameSize;
};
// Used for title sizes below 28; the phone passes 24.
constexpr SheetMetrics kCompact = {22, 14, 9, 40, 14, 15, 22, 48};
constexpr SheetMetrics kFull = {30, 20, 12, 42, 24, 14.5f, 23, 64};

}  // namespace

// Draws in layers: panel and header, card backgrounds, card contents, then the open item's sheet
// on top. Coordinates are design units, and ToPixels turns the hit boxes into pixels for the
// caller.
void Launcher::DrawPhoneNews(const LauncherView& v, const std::vector<NewsItem>& items,
                             LauncherButtons& buttons) {
  const float w = screenWidth / scale;
  CoverView(Pic("bg_news"), {0, 0, screenWidth, screenHeight});
  Sheet({44, 17, w - 88, 385}, 14);
  InnerFrame({52, 25, w - 104, 369}, 56);

  Text(kDisplay, 26, U"Novedades", 71, 36, 48, 0xF0CF86, kLeft, 2.08f, false, kNoShadow);
  float x1 = 85;
  // Width counts tracking after the last letter as well, so one 2.08 is taken off; 85 is the text
  // start at 71 plus a gap of 14. With no font loaded the width is 0 and x1 keeps 85.
  if (FontAt(kDisplay, 26)->Loaded()) x1 = Width(kDisplay, 26, U"Novedades", 2.08f, false) - 2.08f + 85;
  int unread = 0;
  // Adds 1 for an item dated after the read mark and 0 otherwise; the dot on a card uses the same
  // test.
  for (const NewsItem& item : items) unread += item.date > v.readDate;
  if (unread > 0) {
    const float count = Text(kBody, 14, NumberText(unread) + AppText(U" sin leer"), x1, 36, 48, 0xC9BBA0,
                             kLeft, 0, false, kNoShadow);
    x1 += count + 14;
  }
  const Box close{w - 119, 36, 48, 48};
  // The rule fills the room between the header text and the close button, 14 units clear of it.
  // The maximum with 0 stops a long header from giving a negative width; 1 / scale is one pixel
  // high.
  Rect({x1, 60, std::max(close.x - 14 - x1, 0.0f), 1 / scale}, 0x6B4A1A, 1, 0);
  Orb(close, Hovered(close));
  Image("icon_close", {close.x + 14, 50, 20, 20}, 1);
  buttons.closeList = ToPixels(close);

  // While the news is still loading an empty list shows no message, since it may yet fill.
  if (items.empty() && !v.newsLoading) {
    Text(kBody, 16, U"Sin noticias", w / 2, 222.5f, 26, 0xCFC2A8, kCentre, 0, false, kNoShadow);
  }
  const size_t shown = std::min<size_t>(items.size(), 4);
  // Item 0 gets the large left card, the next three share the right column. Three heights of 87.67
  // with two gaps of 10 make 283, the large card's height, and w - 488 ends the column 71 units
  // from the right edge, matching the left margin.
  auto cardBox = [&](size_t k) {
    if (k == 0) return Box{71, 94, 330, 283};
    return Box{417, 94 + float(k - 1) * 97.666664f, w - 488, 87.666664f};
  };
  for (size_t k = 0; k < shown; ++k) {
    const Box card = cardBox(k);
    // Cards do not light up while a sheet is open over them.
    const bool hot = v.openItem < 0 && Hovered(card);
    Rect(card, 0x1B1014, 1, 2);
    Frame(card, hot ? 0xF0CF86 : 0xC9A05A, hot ? 1 : 0.45f, 2, 1);
  }
  // Card backgrounds and frames go out before the pictures and text that lie on them.
  if (shown > 0) Flush();

  for (size_t k = 0; k < shown; ++k) {
    const NewsItem& item = items[k];
    const Box c = cardBox(k);
    const Run kind{KindLabel(item.kind), kBold, KindColor(item.kind), true, k == 0 ? 0.78f : 0.75f};
    const Run date{U" · " + item.dateText, kBody, kLabel, true, 0};
    if (k == 0) {
      NewsPicture(item, {c.x + 1, c.y + 1, c.w - 2, 118}, 64);
      Runs({kind, date}, 13, c.x + 15, c.y + 131, 18, kLeft);
      // Taking [0] needs no check: Wrap returns at least one line, even for an empty title.
      Text(kDisplay, 21, Wrap(kDisplay, 21, item.title, c.w - 30, 1)[0], c.x + 15, c.y + 154, 26,
           kTitle, kLeft, 0, true, kNoShadow);
      const auto lines = Wrap(kBody, 14.5f, FirstBody(item), c.w - 30, 2);
      for (size_t j = 0; j < lines.size(); ++j) {
        Text(kBody, 14.5f, lines[j], c.x + 15, c.y + 185 + 20 * float(j), 20, kNewsBodyText, kLeft, 0,
             true, kNoShadow);
      }
    } else {
      NewsPicture(item, {c.x + 1, c.y + 1, 84, c.h - 2}, 34);
      // The three rows span 64 units, from ty to ty + 46 + 18, and are centred in the card: (87.67
      // - 64) / 2 leaves about 11.8 above and below.
      const float tx = c.x + 99, tw = c.w - 113, ty = c.y + (c.h - 64) / 2;
      std::vector<Run> row = {kind, date};
      // If kind and date together are too wide for the narrow card, the date is dropped and the
      // kind stays.
      if (RunsWidth(row, 12) > tw) row.pop_back();
      Runs(row, 12, tx, ty, 17, kLeft);
      Text(kDisplay, 18, Wrap(kDisplay, 18, item.title, tw, 1)[0], tx, ty + 20, 23, kTitle, kLeft,
           0, true, kNoShadow);
      Text(kBody, 13.5f, Wrap(kBody, 13.5f, FirstBody(item), tw, 1)[0], tx, ty + 46, 18,
           kNewsBodyText, kLeft, 0, true, kNoShadow);
    }
    if (item.date > v.readDate) Image("dot", {c.x + c.w - 14.5f, c.y - 11.5f, 26, 26}, 1);
    // Boxes are added in item order, so a box's index is its item's index; this relies on the
    // vector being empty when drawing starts.
    buttons.news.push_back(ToPixels(c));
  }

  // A negative index means no open item, so it is tested before the cast to size_t, which would
  // turn it into a huge number.
  if (v.openItem >= 0 && size_t(v.openItem) < items.size()) {
    DrawModal({44, 17, w - 88, 385}, 84, 0, 24, items[size_t(v.openItem)], v, buttons);
  }
}

// Sizes the sheet in one of two ways: a positive bodyHeight fixes the body area and the sheet
// grows around it, while 0 keeps the sheet at box.h and gives the body what is left. The body is
// drawn last, so it can be clipped on its own, and its sizes go back through buttons for
// scrolling.
void Launcher::DrawModal(Box box, float pictureHeight, float bodyHeight, float titleSize,
                         const NewsItem& item, const LauncherView& v, LauncherButtons& buttons) {
  const SheetMetrics& m = titleSize < 28 ? kCompact : kFull;
  const float x = box.x, y = box.y, w = box.w;

  // The page's queued drawing must go out before the dimming rectangle, and that before the sheet,
  // or the layers would mix.
  Flush();
  shapes.RoundRect({0, 0, screenWidth, screenHeight}, 0, Paint{0x060305, 0.72f}, 0, Paint{});
  Flush();

  const float tb = std::round(titleSize * 1.3f);
  // Everything in the sheet's height except the body. For the phone, with a title row of 31 and a
  // picture of 84, it comes to 275, so a box of 385 leaves 110 for the body. These terms must
  // match the offsets used below for ty, td, ys, yb and yr.
  const float fixed = m.top + m.buttonHeight + 2 * m.gap + tb + pictureHeight + 11 + 1 +
                      m.titleGap + 6 + 18 + 9 + 18 + 11;
  float visible = 0, height = 0;
  if (bodyHeight > 0) {
    visible = bodyHeight;
    height = bodyHeight + fixed;
  } else {
    // The body keeps at least 40 units even when the box is too low for the fixed parts.
    visible = std::max(box.h - fixed, 40.0f);
    height = box.h;
  }

  Image("tear_top", {x, y - 15, w, 16}, 1);
  Image("sheet", {x, y, w, height}, 1);
  NewsPicture(item, {x + 11, y + 11, w - 22, pictureHeight}, std::min(pictureHeight * 0.6f, 96.0f));
  Rect({x + 11, y + 11 + pictureHeight, w - 22, 1 / scale}, 0xB8893F, 1, 0);
  Flush();
  InnerFrame({x + 10, y + 10, w - 20, height - 20}, m.frameSize);

  const Box close{x + w - 63, y + 23, 40, 40};
  Orb(close, Hovered(close));
  Image("icon_close", {close.x + 11, close.y + 11, 18, 18}, 1);
  buttons.sheetClose = ToPixels(close);

  const float u = x + 11 + m.pad, p = w - 22 - 2 * m.pad;
  const float ty = y + 11 + pictureHeight + 1 + m.titleGap;
  const float tr = titleSize * 0.02f;
  const std::u32string label = KindLabel(item.kind) + U" ";
  const float lw = Width(kDisplay, titleSize, label, tr, true);
  // The title gets what the kind label leaves of the row, at least 40 units, and is cut to one
  // line. Subtracting tr matches how Runs advances past a run, without its trailing tracking.
  const std::u32string title = Wrap(kDisplay, titleSize, item.title, std::max(p - (lw - tr), 40.0f), 1)[0];
  Runs({{label, kDisplay, KindColor(item.kind), true, tr}, {title, kDisplay, kTitle, true, tr}},
       titleSize, u, ty, tb, kLeft);
  const float td = ty + tb + 6;
  Runs({{U"Publicado el", kBody, kLabel, false, 0}, {U" " + item.dateText, kBody, 0xF2E8D5, true, 0}},
       13, u, td, 18, kLeft);
  const float ys = td + 18 + m.gap;
  Rect({u, ys + 4.5f, p, 1 / scale}, 0x6B4A1A, 1, 0);
  Image("diamond", {u + 5.5f, ys, 9, 9}, 1);

  // The body: paragraphs wrapped without a line limit, an empty one a small gap.
  const float yb = ys + m.gap + 9;
  // Each line is kept with its offset from the top of the unscrolled body, so the total height is
  // known before the scroll bar and the lines are drawn.
  std::vector<std::pair<float, std::u32string>> lines;
  float offset = 0;
  for (const std::u32string& paragraph : item.body) {
    if (paragraph.empty()) {
      offset += 8;
      continue;
    }
    // Wrapping at p - 22 leaves room for the 8 unit scroll bar at the right. Wrap returns a copy,
    // so moving its lines out does not touch the cache.
    for (std::u32string& line : Wrap(kBody, m.bodySize, paragraph, p - 22, 0)) {
      lines.emplace_back(offset, std::move(line));
      offset += m.lineHeight;
    }
    offset += 12;
  }
  // Takes back the gap added after the last paragraph. In the compact look, paragraphs of two and
  // one lines give 44 + 12 + 22 = 78; an empty body gives -12, which becomes 0.
  offset -= 12;
  const float content = std::max(offset, 0.0f);
  buttons.sheetContent = content;
  buttons.sheetVisible = visible;
  buttons.sheetBody = ToPixels({u, yb, p, visible});
  // The requested scroll is limited for drawing only; v is not changed, and the caller gets the
  // content and visible heights to limit its own value.
  const float scrolled = v.sheetScroll < 0 ? 0 : std::min(v.sheetScroll, std::max(content - visible, 0.0f));
  if (content > visible) {
    Rect({u + p - 8, yb, 8, visible}, 0x24180F, 1, 0);
    // The thumb's share of the track equals the visible share of the content, but at least 24
    // units. With 110 visible of 330 it is about 36.7 high, and a scroll of 110 out of 220 puts it
    // halfway down its travel.
    const float thumb = std::max(visible * visible / content, 24.0f);
    Rect({u + p - 8, yb + (visible - thumb) * scrolled / (content - visible), 8, thumb}, 0xC9A05A,
         1, 0);
  }

  const float yr = yb + visible + 18, bh = m.buttonHeight;
  // Buttons are placed from the right edge leftwards: the link button first if the item has a
  // link, then the close button 14 units beside it, or at the edge itself.
  float edge = u + p;
  if (!item.link.empty()) {
    const std::u32string more = Upper(AppText(U"Más información"));
    const float mw = Width(kBold, 12.5f, more, 1, true) - 1;
    const float bw = mw + 24 + 10 + 15 + 24;
    const Box link{edge - bw, yr, bw, bh};
    Flat(link, true, Hovered(link));
    Text(kBold, 12.5f, more, link.x + 24, yr, bh, 0xFFF3D6, kLeft, 1, true, kNoShadow);
    Image("icon_link", {link.x + 24 + mw + 10, yr + (bh - 15) / 2, 15, 15}, 1);
    buttons.sheetLink = ToPixels(link);
    edge = link.x - 14;
  }
  const std::u32string closeLabel = Upper(AppText(U"Cerrar"));
  const float cw = Width(kBold, 12.5f, closeLabel, 1, true) - 1 + 24 + 24;
  const Box closeButton{edge - cw, yr, cw, bh};
  Flat(closeButton, false, Hovered(closeButton));
  Text(kBold, 12.5f, closeLabel, closeButton.x + 24, yr, bh, 0xF2E8D5, kLeft, 1, true, kNoShadow);
  buttons.sheetClose2 = ToPixels(closeButton);
  // Sends out what is queued so far, so that the scissored flush at the end does not clip text
  // belonging to the rest of the sheet.
  Flush();

  // Lines wholly outside the body area are not queued; the rest are clipped
  // to it by one scissored flush of the body font.
  Font* body = FontAt(kBody, m.bodySize);
  for (const auto& [at, line] : lines) {
    const float top = yb + at - scrolled;
    if (yb > top + m.lineHeight || top > yb + visible) continue;
    Text(kBody, m.bodySize, line, u, top, m.lineHeight, 0xE4D8BF, kLeft, 0, true, kNoShadow);
  }
  if (!body->vertices.empty() && shaders) {
    // The scissor takes whole pixels in 16 bits, so the body box is converted from design units
    // and limited first; a float outside that range has no defined conversion.
    const float sx = std::max(u * scale + originX, 0.0f), sy = std::max(yb * scale + originY, 0.0f);
    r6gfx::setScissor(uint16_t(std::min(sx, 65535.0f)), uint16_t(std::min(sy, 65535.0f)),
                      uint16_t(std::clamp(p * scale, 1.0f, 65535.0f)),
                      uint16_t(std::clamp(visible * scale, 1.0f, 65535.0f)));
    body->Flush(view, shaders->textProgram, shaders->glyphSampler);
  }
}

}  // namespace r6m
