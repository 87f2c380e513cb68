// The tracker's one look: the kit's board and title bar over the tracker's
// pictures, four cards, the scroll bar, the tabs, two buttons and the switches.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/progression/tracker.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_codec.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Folder the pen puts in front of the picture names below, so "avatar/" plus a name ends up under
// ui/hud/track/avatar/.
constexpr std::string_view kTrackPictures = "ui/hud/track/";

// Splits a label at each '#', which is itself dropped: "a#b" gives two lines. The list starts with
// one line, so even an empty label returns one empty line and size() - 1 in Tab cannot wrap below
// zero.
std::vector<std::u32string> LabelLines(const std::u32string& label) {
  std::vector<std::u32string> lines(1);
  for (char32_t ch : label) {
    if (ch == U'#') {
      lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  return lines;
}

// Draws one card with its top at t and appends its button to b.rows. DrawTrack calls this in item
// order starting from the first, so rows[i] belongs to items[i].
void Card(const r6m::FolderPen& pen, const TrackView& v, const TrackView::Item& item, float t,
          TrackButtons& b) {
  pen.Picture(item.background, pen.At(18, t, 405, 114));
  pen.Picture("avatar/" + item.avatar, pen.At(23, t + 5, 104, 104));
  pen.Left(item.name, 141, t + 25, 0xFFAF00);
  pen.Left(item.levelLine, 141, t + 43, 0xFFFFFF);
  pen.Left(item.partyLine, 141, t + 61, 0xFFFFFF);
  pen.Left(item.cooldownLine, 141, t + 79, 0xFFFFFF);
  pen.Left(item.statusLine, 141, t + 97, uint32_t(item.statusColor));
  if (!item.keys.empty()) {
    pen.Centred(v.keyLabel, 358, t + 25, 0xFFFFFF);
    const size_t n = item.keys.size();
    // Picks the first key's left edge so the group stays roughly centred under the label at 358:
    // one key spans 344 to 376, two 324 to 388, three 309 to 405. The positions are laid out for
    // up to three keys.
    const float xn = n == 1 ? 344 : n == 2 ? 324 : 309;
    for (size_t j = 0; j < n; ++j) {
      const PassCell& key = item.keys[j];
      const float x = xn + 32 * float(j), y = t + 40;
      const r6m::Box square = pen.At(x, y, 32, 32);
      pen.Picture("item_slot", square);
      if (!key.icon.empty()) {
        // Shows just the top cell of an icon that is several cells tall: with 2 cells the last
        // coordinate is 0.5. The floor of 1 keeps a count of zero from dividing by zero.
        const float uv[4] = {0, 0, 1, 1 / float(std::max(key.cells, 1))};
        pen.Icon(key.icon, square, uv);
      }
      if (key.count > 1) pen.Left(r6m::DecimalText(key.count), x + 26, y + 25, 0xFFFFFF);
    }
  }
  const r6m::Box button = pen.At(309, t + 79, 98, 23);
  b.rows.push_back(button);
  pen.Picture(item.pressed ? "button_2" : "button_0", button);
  pen.Centred(v.teleportLabel, 358, t + 90.5f, 0xFFFFFF);
}

// When nothing can scroll, this returns before setting the two areas, which then keep the empty
// boxes DrawTrack gave them. Otherwise they halve the track at 276 (50 + 226) and end at 502, the
// same range TrackThumbOf works in.
void ScrollBar(const r6m::FolderPen& pen, const TrackView& v, TrackButtons& b) {
  if (!v.canScrollUp && !v.canScrollDown) return;
  b.scrollUp = pen.At(414, 50, 36, 226);
  b.scrollDown = pen.At(414, 276, 36, 226);
  r6m::Shapes& shapes = pen.hud.shapes;
  shapes.RoundRect(pen.At(429, 50, 8, 452), 4 * pen.s, r6m::Paint{0x000000, 0.5f}, 0,
                   r6m::Paint{0, 0});
  const TrackThumb thumb = TrackThumbOf(v.visible, v.total, v.scroll);
  shapes.RoundRect(pen.At(429, thumb.top, 8, thumb.length), 4 * pen.s,
                   r6m::Paint{0xC8A060, 0.9f}, 0, r6m::Paint{0, 0});
  shapes.Flush(pen.view, pen.shaders.shapesProgram);
}

// Draws one tab and hands its box back through `box`. The picture name is the base plus "2" when
// selected, else "0".
void Tab(const r6m::FolderPen& pen, const char* base, const std::u32string& label, bool selected,
         float top, r6m::Box& box) {
  box = pen.At(465, top, 150, 77);
  pen.Picture(std::string(base) + (selected ? "2" : "0"), box);
  const std::vector<std::u32string> lines = LabelLines(label);
  const float first = top + 38 - 7 * float(lines.size() - 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    pen.Centred(lines[i], 558, first + 14 * float(i), selected ? 0xFFFFFF : 0xC8B48C);
  }
}

// The press box covers the label as well as the small tick picture, so pressing the text also
// counts.
void Notice(const r6m::FolderPen& pen, bool on, const std::u32string& label, float top,
            r6m::Box& box) {
  box = pen.At(465, top, 165, 26);
  pen.Picture(on ? "checked" : "checkbox", pen.At(465, top + 4, 13, 15));
  const std::vector<std::u32string> lines = LabelLines(label);
  for (size_t i = 0; i < lines.size(); ++i) {
    pen.Left(lines[i], 487, top + 4 + 2 + 12 * float(i), 0xDDDDDD);
  }
}

}  // namespace

// Draws the open window and records in b where each control landed, for later presses to be
// matched against.
void DrawTrack(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
               float height, const TrackView& v, TrackButtons& b) {
  // Cleared before the early returns, so a closed window leaves no boxes from an earlier frame
  // behind.
  b = TrackButtons{};
  if (!v.open) return;
  // One look on every screen: the kit's widgets pick their own art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const r6m::ScaleGuard guard(hud);
  // The window only shrinks.
  const float S = hud.uiScale * std::min((height / hud.uiScale - 8) / 518, 1.0f);
  hud.uiScale = S;
  hud.clientFont = 11;
  const float x0 = hud.Moved(kWindowTracker, 0, std::max(std::round((width - 636 * S) / 2), 0.0f));
  const float y0 = hud.Moved(kWindowTracker, 1, std::max(std::round((height - 518 * S) / 2), 0.0f));
  const r6m::FolderPen pen{{hud, view, shaders, x0, y0, S}, kTrackPictures};
  b.panel = pen.At(0, 0, 636, 518);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), 621, v.title);
  pen.Picture("bg", pen.At(10, 36, 617, 474));
  b.rowHeight = 114 * S;
  for (size_t i = 0; i < v.items.size(); ++i) {
    const float t = 50 + 114 * float(i);
    // Stops at the first card that would pass 508. The fourth starts at 392 and ends at 506, a
    // fifth would end at 620, so at most four cards are drawn however many items there are.
    if (t + 114 > 508) break;
    Card(pen, v, v.items[i], t, b);
  }
  ScrollBar(pen, v, b);
  Tab(pen, "dungeon_", v.dungeonsLabel, v.tab == 0, 55, b.dungeonsTab);
  Tab(pen, "boss_", v.bossesLabel, v.tab == 1, 148, b.bossesTab);
  b.details = pen.At(465, 240, 150, 40);
  pen.Picture("open_shop_0", b.details);
  pen.Centred(U"Detalles", 540, 260, 0xFFFFFF);
  b.shop = pen.At(465, 374, 150, 40);
  pen.Picture("open_shop_0", b.shop);
  pen.Centred(v.shopLabel, 540, 394, 0xFFFFFF);
  Notice(pen, v.dungeonNotices, v.dungeonNoticeLabel, 442, b.dungeonNotice);
  Notice(pen, v.bossNotices, v.bossNoticeLabel, 472, b.bossNotice);
  hud.FlushText(view, shaders);
}

}  // namespace r6app
