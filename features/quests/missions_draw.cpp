// The mission book's look choice and its mission-art look: a board with
// three rows of the mission pictures, their gauges and buttons, and the
// art's own scroll bar, on the HUD's interface scale.
#include <algorithm>
#include <cmath>
#include <string>

#include "features/quests/missions.h"
#include "app/hud/game_menu.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

// Redraws the mission window from MissionsView each frame and rebuilds MissionsButtons as it goes,
// so the boxes a press is matched against are the ones just drawn. DrawMissions empties that
// record first and stops there for a closed window, which leaves nothing to press. It then hands
// over to the art or the kit look and flushes the text. Each look adds one reward and one abandon
// box per row drawn, so the k-th of either belongs to mission b.firstRow + k.
constexpr int32_t kArtRows = 3;
// In design units; DrawArtMissions multiplies it by the interface scale for b.rowHeight, which is
// in pixels.
constexpr float kArtRowHeight = 85;

// The picture kept to its aspect in the middle of the cell.
r6m::Box Fitted(const r6m::ScreenImage& p, const r6m::Box& cell) {
  // A missing aspect (0 or below) counts as square, which also avoids a division by zero. The cell
  // must be square itself, because only one side is ever reduced: aspect 2 in a 32 by 32 cell
  // gives 32 by 16, set 8 lower.
  const float aspect = p.aspect > 0 ? p.aspect : 1;
  float w = cell.w, h = cell.h;
  if (aspect >= 1) {
    h = w / aspect;
  } else {
    w = h * aspect;
  }
  return r6m::Box{cell.x + (cell.w - w) / 2, cell.y + (cell.h - h) / 2, w, h};
}

// Draws one mission with its top at design height t. Both button boxes are added whatever the
// state, since skipping one would shift the pairing of boxes and missions for the rows below.
void ArtRow(r6m::Hud& hud, const r6m::DesignPen& pen, const MissionsView::Mission& row, float t,
            MissionsButtons& b) {
  const int font = hud.clientFont;
  const auto text = [&](const std::u32string& s, float u, float v, uint32_t colour) {
    hud.Text(font, s, pen.X(u), pen.Y(v), colour, true);
  };
  // Limits are given in design units and scaled here, because FitMissionText measures in pixels.
  const auto fit = [&](const std::u32string& s, float limit) {
    return FitMissionText(hud, font, s, limit * pen.s);
  };
  const char* picture = row.state == 1 || row.state == 2 ? "ui/mission/item_green"
                        : row.state == 3                 ? "ui/mission/item_red"
                                                         : "ui/mission/item";
  pen.Icon(picture, pen.At(9, t, 475, 85));
  if (!row.icon.empty()) pen.Icon(row.icon, pen.At(14, t + 5, 25.6f, 25.6f));
  text(fit(row.title, 128), 44, t + 18, 0xF6A800);
  // A place line needs room: the gauge moves up from 32 to 30 and the goal from 53 to 49 below t,
  // the place goes in at 62 and the state text drops from 68 to 75.
  const bool placed = !row.place.empty();
  const float g = placed ? 30 : 32;
  hud.ClientGauge(pen.view, pen.shaders, pen.X(17), pen.Y(t + g + 2), 92, row.fraction, "red");
  text(row.progress, 113, t + g + 6, 0xFFFFFF);
  text(fit(row.goal, 156), 17, t + (placed ? 43 : 47) + 6, 0xFFFFFF);
  if (placed) text(fit(row.place, 156), 17, t + 62, 0x9FD0FF);
  const uint32_t stateColour = row.state == 3 ? 0xFF8A7A : row.state == 0 ? 0xFFFFFF : 0x9CFF8A;
  text(fit(row.stateText, 156), 17, t + (placed ? 75 : 68), stateColour);

  const r6m::Box reward = pen.At(179, t + 15, 94, 25);
  const r6m::Box abandon = pen.At(179, t + 45, 94, 25);
  // The pointer changes the picture only in state 1; in the others the button keeps its third
  // picture even under the pointer.
  const char* rewardPicture = row.state != 1 ? "ui/mission/reward_btn_2"
                              : pen.Over(reward) ? "ui/mission/reward_btn_1"
                                                 : "ui/mission/reward_btn_0";
  pen.Icon(rewardPicture, reward);
  pen.Icon(pen.Over(abandon) ? "ui/mission/delete_btn_1" : "ui/mission/delete_btn_0", abandon);
  b.rewardButtons.push_back(reward);
  b.abandonButtons.push_back(abandon);

  const auto centred = [&](const std::u32string& s, float v) {
    hud.TextCentred(font, s, pen.X(324), pen.Y(v), 0xFFFFFF, true);
  };
  centred(r6m::AppText(U"Recompensa:"), t + 21);
  if (!row.experience.empty()) centred(fit(row.experience, 100), t + 36);
  if (!row.quol.empty()) centred(fit(row.quol, 100), t + 51);
  // Six rewards at most, three to a line: j = 4 lands in the second column of the second line, at
  // x 412 and t + 43. Further rewards are not drawn and get no box.
  for (size_t j = 0; j < row.rewards.size() && j < 6; ++j) {
    const MissionsView::Reward& r = row.rewards[j];
    const r6m::Box cell = pen.At(380 + 32 * float(j % 3), t + 11 + 32 * float(j / 3), 32, 32);
    const r6m::ScreenImage& p = hud.Icon(r.icon);
    if (p.texture != r6m::kNoPicture) {
      hud.Image(pen.view, pen.shaders, p, Fitted(p, cell), r6m::kWholePicture, 1, false);
    }
    if (r.count > 1) {
      const std::u32string n = r6m::DecimalText(r.count);
      hud.Text(font, n, cell.x + cell.w - 2 * pen.s - hud.Width(font, n), cell.y + 26 * pen.s,
               0xFFFFFF, true);
    }
    // Recorded even when the picture is missing, and always as a pair, so that rewardItems[i]
    // stays the item of rewardIcons[i].
    b.rewardIcons.push_back(cell);
    b.rewardItems.emplace_back(r.vnum, r.count);
  }
}

void ArtScrollBar(const r6m::DesignPen& pen, int32_t count, int32_t first) {
  pen.Icon("ui/mission/scrollbar_ex/scroll_top", pen.At(486, 35, 10, 2));
  pen.Icon("ui/mission/scrollbar_ex/scroll_mid", pen.At(486, 37, 10, 314));
  pen.Icon("ui/mission/scrollbar_ex/scroll_bottom", pen.At(486, 351, 10, 2));
  float length = 314, top = 37;
  // The thumb takes the visible share, 3 of count rows, of the 314 track (942 / count), but at
  // least 82. Four missions give 236, and first = 1 puts its top at 115, so it ends at 351 where
  // the track does. From four missions on, count - 3 is also never 0; with fewer the thumb fills
  // the track.
  if (count >= 4) {
    length = std::max(std::round(942.0f / float(count)), 82.0f);
    top = 35 + (314 - length) * float(first) / float(count - 3) + 2;
  }
  // The three fixed pieces take 27 + 28 + 27 = 82; what is left is split evenly above and below
  // the middle one. A length of 236 gives two stretches of 77, and a length of 82 none.
  const float stretch = (length - 82) / 2;
  float y = top;
  const auto piece = [&](const char* name, float h) {
    pen.Icon(std::string("ui/mission/scrollbar_ex/") + name, pen.At(488, y, 6, h));
    y += h;
  };
  piece("scrollbar_top", 27);
  if (stretch > 0) piece("scrollbar_scale", stretch);
  piece("scrollbar_mid", 28);
  if (stretch > 0) piece("scrollbar_scale", stretch);
  piece("scrollbar_bottom", 27);
}

void DrawArtMissions(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const MissionsView& v, MissionsButtons& b) {
  const float s = hud.uiScale;
  b.visibleRows = kArtRows;
  b.rowHeight = kArtRowHeight * s;
  const float x = hud.Moved(r6m::kMenuMissions, 0, std::round((width - 504 * s) / 2));
  // The default position centres the board with 37 units to spare, and is held at 0 so a low
  // screen does not push the title bar off its top edge.
  const float y =
      hud.Moved(r6m::kMenuMissions, 1, std::round(std::max((height - 364 * s - 37 * s) / 2, 0.0f)));
  const r6m::DesignPen pen{hud, view, shaders, x, y, s};
  b.window = pen.At(0, 0, 504, 364);
  hud.ClientBoard(view, shaders, b.window, false, true);
  const std::u32string title = r6m::AppText(U"Libros de Misión") + U" (" +
                               r6m::DecimalText(v.count) + U"/" + r6m::DecimalText(v.capacity) +
                               U")";
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(7), 489, title);
  pen.Icon("ui/mission/bg", pen.At(6, 32, 492, 324));
  b.list = pen.At(9, 35, 487, 318);
  const int32_t count = int32_t(v.missions.size());
  if (count == 0) {
    hud.TextCentred(hud.clientFont,
                    r6m::AppText(U"No tienes misiones. Lee un Libro de Misión para recibir una."),
                    pen.X(247.5f), pen.Y(155), 0xC9B48A, true);
    hud.TextCentred(hud.clientFont, r6m::AppText(U"Los libros salen de los Cofres de Libros de Misiones."),
                    pen.X(247.5f), pen.Y(173), 0xC9B48A, true);
  }
  // The view's first row may lie past the end once missions are gone, so it is limited here: five
  // missions allow 0 to 2. The limited value is what b.firstRow must carry, or the boxes would
  // point at other missions.
  const int32_t first = std::clamp(v.firstRow, 0, std::max(count - kArtRows, 0));
  b.firstRow = first;
  for (int32_t k = 0; k < kArtRows && first + k < count; ++k) {
    ArtRow(hud, pen, v.missions[size_t(first + k)], 35 + kArtRowHeight * float(k), b);
  }
  ArtScrollBar(pen, count, first);
}

}  // namespace

std::u32string FitMissionText(r6m::Hud& hud, int font, const std::u32string& text, float limit) {
  // Text that fits comes back untouched. Otherwise whole characters are dropped until the rest and
  // the dots fit; a limit too small even for the dots still returns "...".
  if (!(hud.Width(font, text) > limit)) return text;
  std::u32string cut = text;
  while (!cut.empty() && hud.Width(font, cut + U"...") > limit) cut.pop_back();
  return cut + U"...";
}

void DrawMissions(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                  float height, const MissionsView& v, MissionsButtons& b, double /*now*/) {
  b = {};
  if (!v.open) return;
  if (r6m::ChooseLook(hud, r6m::ArtPages("ui/mission/item", r6m::Look::Kit)) == r6m::Look::Art) {
    DrawArtMissions(hud, view, shaders, width, height, v, b);
  } else {
    DrawKitMissions(hud, view, shaders, width, height, v, b);
  }
  // Neither look flushes its own text, so this one call serves both.
  hud.FlushText(view, shaders);
}

}  // namespace r6app
