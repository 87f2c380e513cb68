// The events page: running events as large cards, the rest of today as a
// two-column grid, and a strip of day tabs over the chosen day's rows. Every
// event opens in place; the section anchors come from the full layout.
#include <algorithm>
#include <cmath>

#include "features/wiki/wiki_widgets.h"
#include "ui/kit/c_numbers.h"
#include "ui/kit/hud.h"

namespace r6app {

namespace {

using EventCard = WikiView::EventCard;

// A cursor that walks down the page. Each block draws and records its boxes only if it is in view,
// but moves y on by its full height either way. Skipping that advance for a hidden block would
// shift the blocks below it and spoil the anchors and the scroll limit.
struct EventsLayout {
  const r6m::DesignPen& p;
  const WikiArea& a;
  const WikiView& v;
  WikiButtons& b;
  // The top of the next block in screen pixels, already moved by the scroll.
  float y = 0;

  r6m::Hud& hud() { return p.hud; }

  // Turns y into a scroll position in rows of 20u, adding v.scroll back because y is already
  // shifted by it. With u 2 and scroll 3, a y 400 pixels below a.top is row 10 + 3 = 13. The 0.001
  // stops a rounding error from dropping a whole row, and the clamp comes before the cast because
  // an out of range one is undefined.
  int32_t Anchor() const {
    const double row = std::floor(double(y - a.top) / (20.0 * a.u) + double(v.scroll) + 0.001);
    return int32_t(std::clamp(row, 0.0, double(INT32_MAX)));
  }

  // Takes the untranslated text and looks it up itself. The 23u step is the 18u plate and a 5u
  // gap.
  void Header(const std::u32string& text) {
    const float u = a.u;
    if (a.Shows(y, 18 * u)) {
      p.Nine("ui/hud/char_section_header", {a.left, y, a.width, 18 * u}, 0.05f, 0, 12 * a.s, 0);
      hud().Text(3, hud().Tr(text), a.left + 12 * u, y + 9 * u, 0xFFE7B0, false);
    }
    y += 23 * u;
  }

  // The pill's width; 0 when it would pass `limit` and is not drawn.
  float Pill(const std::u32string& text, bool green, float x, float top, float limit) {
    // 6u of padding stands on either side of the text.
    const float u = a.u, w = hud().Width(hud().clientFont, text) + 12 * u;
    if (x + w > limit) return 0;
    WikiFramedRect(p, {x, top, w, 15 * u}, green ? 0x3F8F55 : 0x4A3422, green ? 0x12241A : 0x1A110C,
                   7.5f * u);
    hud().Text(hud().clientFont, text, x + 6 * u, top + 7.5f * u, green ? 0x8EE29E : 0xEDE3CF, true);
    return w;
  }

  // Centred on `mid`, unlike Pill, which takes its top. The 18u are 12u for the dot's side and 6u
  // after the text. It checks no limit, so the caller must leave room.
  void LiveBadge(const std::u32string& text, float x, float mid) {
    const float u = a.u, w = hud().Width(9, text) + 18 * u;
    WikiFramedRect(p, {x, mid - 6.5f * u, w, 13 * u}, 0x3F8F55, 0x183A22, 6.5f * u);
    p.Fill({x + 5 * u, mid - 2 * u, 4 * u, 4 * u}, 2 * u, r6m::Paint{0x7BDC7B, 1});
    hud().Text(9, text, x + 12 * u, mid, 0x8EE29E, false);
  }

  // Four stacked bars make a small triangle: widening downwards it points up for an opened event,
  // and in reverse order it points down for a closed one. Bars 0.8u tall at steps of 0.75u
  // overlap, so no seams show.
  void Mark(bool opened, float cx, float cy) {
    static constexpr float kHalf[4] = {0.75f, 1.5f, 2.25f, 3};
    const float u = a.u;
    for (int i = 0; i < 4; ++i) {
      const float half = (opened ? kHalf[i] : kHalf[3 - i]) * u;
      hud().shapes.RoundRect({cx - half, cy - 1.5f * u + 0.75f * u * float(i), 2 * half, 0.8f * u}, 0,
                             r6m::Paint{0xF2C66A, 1}, 0, r6m::Paint{});
    }
    hud().shapes.Flush(p.view, p.shaders.shapesProgram);
  }

  // The label sits 9u in and 11u down, which suits a box 22u tall and 18u wider than its text.
  void Button(const r6m::Box& box, const std::u32string& label) {
    const float u = a.u;
    p.Nine("ui/hud/win_button", box, 0.14583333f, 0, std::min(0.3f * box.w, 22 * u * 14 / 36), 0);
    hud().Text(7, label, box.x + 9 * u, box.y + 11 * u, 0xEDE3CF, false);
  }

  // `out` is written only when the card is in view and has a button; otherwise it keeps the empty
  // box from DrawWiki's reset.
  void EmptyCard(const std::u32string& title, const std::u32string& text, const std::string& picture,
                 const std::u32string& button, r6m::Box& out) {
    const float u = a.u;
    if (a.Shows(y, 48 * u)) {
      WikiFramedRect(p, {a.left, y, a.width, 48 * u}, 0x6A4A2A, 0x1B120D, 3 * u);
      p.Nine("ui/hud/item_frame", {a.left + 10 * u, y + 9 * u, 30 * u, 30 * u}, 0.20833333f,
             0.20833333f, 3.5f * u, 3.5f * u);
      p.Icon("ui/wiki/icons/c_event_gold", {a.left + 17.5f * u, y + 16.5f * u, 15 * u, 15 * u});
      const float t = button.empty() ? 0 : hud().Width(7, button) + 18 * u;
      // Laid from the right: margin, button with its gap, then 32u for the picture, kept free even
      // when there is none. In a 300u card with a 60u button, A is 190u from the left and the text
      // gets 190 - 8 - 48 = 134u.
      const float A = a.left + a.width - 10 * u - t - (t > 0 ? 8 * u : 0) - 32 * u;
      const float T = a.left + 48 * u, tw = A - 8 * u - T;
      hud().Text(7, WikiFitted(hud(), 7, title, tw), T, y + 18 * u, 0xFFE7B0, false);
      hud().Text(hud().clientFont, WikiFitted(hud(), hud().clientFont, text, tw), T, y + 31 * u,
                 0xC2B49A, true);
      if (!picture.empty()) p.Icon(picture, {A, y + 8 * u, 32 * u, 32 * u});
      if (t > 0) {
        out = {a.left + a.width - 10 * u - t, y + 13 * u, t, 22 * u};
        Button(out, button);
      }
    }
    y += 53 * u;
  }

  // An opened event's description lines; none while it is closed.
  std::vector<std::u32string> Opened(const EventCard& e, float width) {
    if (!e.expanded) return {};
    return hud().WrapText(hud().clientFont, e.about, width);
  }

  // The height has to be known before anything is drawn, so the description is wrapped first, to
  // the same width it is later drawn in.
  void NowCard(const EventCard& e) {
    const float u = a.u, T = a.left + 52 * u, tw = a.right - 20 * u - T;
    const int font = hud().clientFont;
    const std::vector<std::u32string> lines = Opened(e, tw);
    // An opened card with three lines is 59 + 6 + 34.5 = 99.5u tall.
    const float h = e.expanded ? 59 * u + 6 * u + 11.5f * u * float(lines.size()) : 59 * u;
    if (a.Shows(y, h)) {
      const r6m::Box box{a.left, y, a.width, h};
      p.Nine("ui/hud/win_panel_thin", box, 0.14583333f, 0.14583333f, 3.5f * u, 3.5f * u);
      if (e.live) {
        // The green edge is four thin strips set 1.5u inside the panel.
        const float i = 1.5f * u, s = a.s;
        p.Fill({box.x + i, box.y + i, box.w - 2 * i, s}, 0, r6m::Paint{0x3F8F55, 1});
        p.Fill({box.x + i, box.y + box.h - i - s, box.w - 2 * i, s}, 0, r6m::Paint{0x3F8F55, 1});
        p.Fill({box.x + i, box.y + i, s, box.h - 2 * i}, 0, r6m::Paint{0x3F8F55, 1});
        p.Fill({box.x + box.w - i - s, box.y + i, s, box.h - 2 * i}, 0, r6m::Paint{0x3F8F55, 1});
      }
      if (!e.picture.empty()) p.Icon(e.picture, {a.left + 8 * u, y + 7 * u, 36 * u, 36 * u});
      // 65u are held back for the badge beside the title. The extra a.s in the fitting width keeps
      // a title that fits exactly from being shortened by rounding.
      const float rt = std::min(tw - 65 * u, hud().Width(3, e.title));
      hud().Text(3, WikiFitted(hud(), 3, e.title, rt + a.s), T, y + 14 * u, 0xFFE7B0, false);
      if (e.live) LiveBadge(hud().Tr(U"EN CURSO"), T + rt + 5 * u, y + 14 * u);
      hud().Text(font, WikiFitted(hud(), font, e.about, tw), T, y + 28 * u, 0xEDE3CF, true);
      float x = T;
      const float limit = a.right - 15 * u;
      bool going = true;
      // Empty texts are skipped, but the first pill that does not fit ends the row, so a shorter
      // one after it cannot slip into its place. The countdown comes first and is the last to be
      // lost.
      auto pill = [&](const std::u32string& text, bool green) {
        if (!going || text.empty()) return;
        const float w = Pill(text, green, x, y + 37 * u, limit);
        if (w <= 0) going = false;
        x += w + 4 * u;
      };
      pill(e.highlight, true);
      pill(e.infoA, false);
      pill(e.infoB, false);
      Mark(e.expanded, a.right - 7 * u, y + 12 * u);
      if (e.expanded) {
        p.Fill({T, y + 57 * u, tw, a.s}, 0, r6m::Paint{0x33241A, 1});
        for (size_t i = 0; i < lines.size(); ++i) {
          hud().Text(font, lines[i], T, y + 65 * u + 11.5f * u * float(i), 0xEDE3CF, true);
        }
      }
      // Box and id are pushed together and only for cards in view, so the two lists match by index
      // but not with the page's own card lists.
      b.eventCards.push_back(box);
      b.eventCardIds.push_back(e.id);
    }
    y += h + 5 * u;
  }

  // Draws one or two cards side by side; `lines` has room for two, so n must not pass that.
  void LaterRow(const EventCard* const* row, size_t n) {
    const float u = a.u, cw = (a.width - 5 * u) / 2;
    const int font = hud().clientFont;
    std::vector<std::u32string> lines[2];
    float h = 44 * u;
    for (size_t k = 0; k < n; ++k) {
      lines[k] = Opened(*row[k], cw - 14 * u);
      // The row takes the height of its tallest card. If one is opened with two lines, 49 + 23 =
      // 72u, its closed neighbour's panel is 72u tall too.
      if (row[k]->expanded) h = std::max(h, 49 * u + 11.5f * u * float(lines[k].size()));
    }
    if (a.Shows(y, h)) {
      for (size_t k = 0; k < n; ++k) {
        const EventCard& e = *row[k];
        const float cx = a.left + float(k) * (cw + 5 * u);
        const r6m::Box box{cx, y, cw, h};
        p.Nine("ui/hud/win_panel_thin", box, 0.14583333f, 0.14583333f, 3.5f * u, 3.5f * u);
        // The time and its note are centred in a 42u column that starts 7u in, left of the upright
        // line at 52u.
        hud().TextCentred(1, e.time, cx + 7 * u + 21 * u, y + 17 * u, 0xF2C66A, true);
        hud().TextCentred(font, e.timeNote, cx + 7 * u + 21 * u, y + 30 * u, 0xC2B49A, true);
        p.Fill({cx + 52 * u, y + 7 * u, a.s, 30 * u}, 0, r6m::Paint{0x4A3422, 1});
        if (!e.picture.empty()) p.Icon(e.picture, {cx + 58 * u, y + 7 * u, 30 * u, 30 * u});
        const float T = cx + 94 * u, tw = cx + cw - 17 * u - T;
        hud().Text(7, WikiFitted(hud(), 7, e.title, tw), T, y + 12 * u, 0xFFE7B0, false);
        hud().Text(font, WikiFitted(hud(), font, e.infoB, tw), T, y + 23 * u, 0xC2B49A, true);
        if (!e.highlight.empty()) {
          hud().Text(font, WikiFitted(hud(), font, e.highlight, tw), T, y + 34 * u, 0xF2C66A, true);
        }
        Mark(e.expanded, cx + cw - 9 * u, y + 22 * u);
        for (size_t i = 0; i < lines[k].size(); ++i) {
          hud().Text(font, lines[k][i], cx + 7 * u, y + 49 * u + 11.5f * u * float(i), 0xEDE3CF, true);
        }
        b.eventCards.push_back(box);
        b.eventCardIds.push_back(e.id);
      }
    }
    y += h + 5 * u;
  }

  void Days() {
    const WikiView::EventsPage& e = v.events;
    const float u = a.u;
    if (!e.days.empty() && a.Shows(y, 30 * u)) {
      // Seven tabs and six 3u gaps fill the width: 718u gives tabs of 100u.
      const float dw = (a.width - 6 * 3 * u) / 7;
      for (size_t i = 0; i < e.days.size(); ++i) {
        const WikiView::EventDay& d = e.days[i];
        const bool chosen = int64_t(i) == int64_t(e.day);
        const r6m::Box box{a.left + float(i) * (dw + 3 * u), y, dw, 30 * u};
        p.Nine(chosen ? "ui/hud/win_tab_active" : "ui/hud/win_tab", box, 0.1f, 0.22222222f, 6 * u,
               6 * u);
        // The chosen day's colour wins over today's, and today's over an empty day's.
        const uint32_t label = chosen ? 0xFFF4DA : d.today ? 0xF2C66A : d.empty ? 0xA89A80 : 0xEDE3CF;
        const uint32_t count = chosen ? 0xF3DCC0 : d.empty ? 0x8C7E68 : 0xC2B49A;
        const float cx = box.x + dw / 2;
        hud().TextCentred(7, d.label, cx, y + 11 * u, label, false);
        hud().TextCentred(hud().clientFont, WikiFitted(hud(), hud().clientFont, d.count, dw - 4 * u),
                          cx, y + 21 * u, count, true);
        // The whole strip is shown or hidden together, so a box's index here is the day's index.
        b.eventDays.push_back(box);
      }
    }
    // The strip's room is kept even when there are no days to draw.
    y += 34 * u;
  }

  // Rows follow each other without a gap; the thin line along the foot of each one parts them.
  void DayRow(const EventCard& e) {
    const float u = a.u, T = a.left + 37 * u, tw = a.right - 20 * u - T;
    const int font = hud().clientFont;
    const std::vector<std::u32string> lines = Opened(e, tw);
    const float h = e.expanded ? 31 * u + 4 * u + 11.5f * u * float(lines.size()) : 31 * u;
    if (a.Shows(y, h)) {
      const r6m::Box box{a.left, y, a.width, h};
      if (e.expanded) p.Fill(box, 0, r6m::Paint{0x1F140E, 1});
      p.Fill({a.left, y + h - a.s, a.width, a.s}, 0, r6m::Paint{0x33241A, 1});
      if (!e.picture.empty()) p.Icon(e.picture, {a.left + 6 * u, y + 3.5f * u, 24 * u, 24 * u});
      hud().Text(7, WikiFitted(hud(), 7, e.title, tw - 55 * u), T, y + 10 * u, 0xFFE7B0, false);
      if (e.live) {
        // The badge follows the end of the title, or the 55u mark held back from the right when
        // the title was cut.
        LiveBadge(hud().Tr(U"EN CURSO"), T + std::min(tw - 55 * u, hud().Width(7, e.title)) + 5 * u,
                  y + 10 * u);
      }
      hud().Text(font, WikiFitted(hud(), font, e.infoA + U" · " + e.infoB, tw), T, y + 21.5f * u,
                 0xC2B49A, true);
      Mark(e.expanded, a.right - 7 * u, y + 15.5f * u);
      for (size_t i = 0; i < lines.size(); ++i) {
        hud().Text(font, lines[i], T, y + 35 * u + 11.5f * u * float(i), 0xEDE3CF, true);
      }
      b.eventCards.push_back(box);
      b.eventCardIds.push_back(e.id);
    }
    y += h;
  }
};

}  // namespace

// Lays the three sections from top to bottom. Each anchor is taken just before its header, so
// moving a block or changing a step also moves the anchors after it.
void DrawWikiEvents(const r6m::DesignPen& p, const WikiArea& a, const WikiView& v, WikiButtons& b) {
  r6m::Hud& hud = p.hud;
  const WikiView::EventsPage& e = v.events;
  const float u = a.u;
  const int font = hud.clientFont;
  EventsLayout l{p, a, v, b, a.scrollStart};
  if (a.Shows(l.y, 20 * u)) {
    const std::u32string title = hud.Tr(U"Eventos");
    hud.Text(1, title, a.left, l.y + 9 * u, 0xF2C66A, true);
    const float x1 = a.left + hud.Width(1, title) + 7 * u;
    hud.Text(font, e.note, x1, l.y + 10 * u, 0xC2B49A, true);
    const float x2 = x1 + hud.Width(font, e.note) + 8 * u;
    // The quiet pill is left out if it would pass the right edge; the badge for running events has
    // no such check.
    if (e.liveCount < 1) {
      l.Pill(e.liveText, false, x2, l.y + 2.5f * u, a.right);
    } else {
      l.LiveBadge(e.liveText, x2, l.y + 10 * u);
    }
  }
  l.y += 24 * u;
  if (a.Shows(l.y, 22 * u)) {
    const char32_t* labels[3] = {U"Ahora", U"Más tarde hoy", U"Próximos días"};
    // The last figure is the fixed length of the day strip, not a number of events.
    const int64_t counts[3] = {int64_t(e.now.size()), int64_t(e.later.size()), 7};
    float x = a.left;
    for (int i = 0; i < 3; ++i) {
      const std::u32string label = hud.Tr(labels[i]), number = r6m::NumberText(counts[i]);
      const float lw = hud.Width(7, label);
      // The 22u are 9u before the label, 4u between label and number, and 9u after.
      const r6m::Box box{x, l.y, lw + hud.Width(7, number) + 22 * u, 22 * u};
      l.Button(box, label);
      hud.Text(7, number, x + 13 * u + lw, l.y + 11 * u, 0xF2C66A, false);
      // Pushed in section order, so box i belongs to eventAnchors[i].
      b.eventJumps.push_back(box);
      x += box.w + 4 * u;
    }
  }
  l.y += 29 * u;
  b.eventAnchors[0] = l.Anchor();

  l.Header(U"Ahora");
  if (e.now.empty()) {
    const std::u32string text =
        e.nextName.empty() ? hud.Tr(U"No hay más eventos este mes.")
                           : hud.Tr(U"El próximo: ") + e.nextName + hud.Tr(U" a las ") + e.nextTime +
                                 U" · " + e.nextDay;
    // The button is offered only while there are later events to go to.
    l.EmptyCard(hud.Tr(U"No hay eventos en marcha."), text, e.nowPicture,
                e.later.empty() ? std::u32string() : hud.Tr(U"Ver más tarde hoy"), b.laterButton);
  } else {
    for (const EventCard& card : e.now) l.NowCard(card);
  }
  l.y += 2 * u;
  b.eventAnchors[1] = l.Anchor();

  l.Header(U"Más tarde hoy");
  if (e.later.empty()) {
    if (a.Shows(l.y, 15 * u)) {
      hud.Text(font, hud.Tr(U"Nada más hoy."), a.left + 4 * u, l.y + 6 * u, 0xC2B49A, true);
    }
    l.y += 17 * u;
  } else {
    // Five events make rows of two, two and one; the odd one keeps to the left column at its usual
    // width.
    for (size_t i = 0; i < e.later.size(); i += 2) {
      const EventCard* row[2] = {&e.later[i], i + 1 < e.later.size() ? &e.later[i + 1] : nullptr};
      l.LaterRow(row, row[1] ? 2 : 1);
    }
  }
  l.y += 2 * u;
  b.eventAnchors[2] = l.Anchor();

  l.Header(U"Próximos días");
  l.Days();
  if (e.coming.empty()) {
    // Only a day the strip holds gives a button.
    const bool day = e.suggestedDay >= 0 && size_t(e.suggestedDay) < e.days.size();
    // A missing text means that no later day in the strip has events, so the week's closing words
    // stand in.
    l.EmptyCard(e.comingTitle,
                e.comingText.empty() ? hud.Tr(U"No hay más eventos esta semana.") : e.comingText,
                e.comingPicture,
                day ? hud.Tr(U"Ver ") + e.days[size_t(e.suggestedDay)].label : std::u32string(),
                b.dayButton);
  } else {
    for (const EventCard& card : e.coming) l.DayRow(card);
  }
  // Needs the final y, so it comes after every section has been laid.
  b.eventsMaxScroll = a.MaxScroll(l.y, v.scroll);
  // A short last section cannot be scrolled to the top, so its anchor stops at the limit: with a
  // limit of 12, anchors 1, 8 and 15 become 1, 8 and 12.
  for (int32_t& anchor : b.eventAnchors) anchor = std::min(anchor, b.eventsMaxScroll);
}

}  // namespace r6app
