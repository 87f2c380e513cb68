// The daily reward's one look: the kit's board, the banner with the claim,
// the day cells with prizes and marks, today's shine and arrow, and the two
// countdown panels.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "features/progression/daily_reward.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/scale_guard.h"
#include "ui/kit/shapes.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

namespace {

r6m::Paint Plain(uint32_t colour, float alpha = 1) { return r6m::Paint{colour, alpha}; }
const r6m::Paint kNoBorder{0, 0};

// A rectangle in pixels, kept inside [left, right).
void ClippedBand(r6m::Shapes& shapes, float left, float right, float x, float w, float y, float h,
                 r6m::Paint paint) {
  // Draws just the overlap with the limits: x 5 and w 9 within 10..50 become 10..14. A band wholly
  // outside gives b <= a and nothing is drawn.
  const float a = std::max(x, left), b = std::min(x + w, right);
  if (b > a) shapes.RoundRect(r6m::Box{a, y, b - a, h}, 0, paint, 0, kNoBorder);
}

// A triangle pointing down, as one line per pixel of its height.
void Triangle(r6m::Shapes& shapes, float cx, float tip, float height, float half, r6m::Paint p) {
  const int lines = std::max(1, int(std::ceil(height)));
  for (int k = 0; k < lines; ++k) {
    const float w = half * float(k) / float(lines);
    shapes.RoundRect(r6m::Box{cx - w, tip - float(k) - 0.75f, 2 * w, 1.5f}, 0, p, 0, kNoBorder);
  }
}

void Cell(const r6m::DesignPen& pen, const DailyRewardView& v, size_t i, float top, float f,
          DailyRewardButtons& b) {
  // Seven cells to a row, 44 wide at a step of 46. With f at 1, index 9 falls in column 2 of row
  // 1, at x 102 and y top + 46.
  const float cx = 10 + float(i % 7) * 46 * f, cy = top + float(i / 7) * 46 * f;
  const int32_t s = v.days[i].state;
  const r6m::Box box = pen.At(cx, cy, 44 * f, 44 * f);
  // Kept at the day's own index, because the hover test and the presses read the day from the
  // position in this array.
  b.days[i] = box;
  // Today keeps its highlight after the claim, when its state has become 2.
  const bool todayCell = s == 1 || int32_t(i) + 1 == v.today;
  pen.Icon(todayCell ? "ui/hud/win_cell_selected" : "ui/hud/win_cell", box, s == 3 ? 0.6f : 1);
  if (int32_t(i) == v.hovered) {
    pen.Fill(pen.At(cx + 2 * f, cy + 2 * f, 40 * f, 40 * f), 4 * pen.s, Plain(0xFFF3A0, 0.22f));
  }
  const std::vector<DailyRewardView::Prize>& prizes = v.days[i].prizes;
  // At most two prizes are drawn, while the size follows the full count: one alone gets 30 units,
  // otherwise 21 each. The pair starts at 1.5 and 23, half a unit apart, and ends at the cell's
  // edge.
  const size_t shown = std::min<size_t>(prizes.size(), 2);
  for (size_t j = 0; j < shown; ++j) {
    const DailyRewardView::Prize& prize = prizes[j];
    const float size = prizes.size() == 1 ? 30 * f : 21 * f;
    const float px = prizes.size() == 1 ? cx + 7 * f : cx + (1.5f + 21.5f * float(j)) * f;
    const float py = prizes.size() == 1 ? cy + 9 * f : cy + 14 * f;
    if (!prize.icon.empty()) {
      const float uv[4] = {0, 0, 1, 1 / float(std::max(prize.cells, 1))};
      pen.Icon(prize.icon, pen.At(px, py, size, size), uv, s == 3 ? 0.35f : s == 0 ? 0.85f : 1);
    }
    if (prize.bound) {
      pen.Icon("ui/hud/daily_bound", pen.At(px - f, py + size - 11 * f, 12 * f, 12 * f),
               s == 3 ? 0.5f : 1);
    }
  }
  pen.Left(r6m::DecimalText(int64_t(i) + 1), cx + 4 * f, cy + 8 * f, s == 3 ? 0x8A7A62 : 0xF6E4B4);
  std::u32string count;
  for (size_t j = 0; j < shown; ++j) {
    // A single prize of one piece gets no number. With two prizes both counts are written, so 5
    // and 1 read "x5+1".
    if (prizes.size() < 2 && prizes[j].count < 2) continue;
    count += (count.empty() ? U"x" : U"+") + r6m::DecimalText(prizes[j].count);
  }
  if (!count.empty()) pen.Right(count, cx + 41 * f, cy + 37 * f, s == 3 ? 0x9A9A9A : 0xFFFFFF);
  // Today unclaimed gets no mark, since TodayCell puts its arrow there.
  const char* mark = s == 2   ? "ui/hud/win_check_on"
                     : s == 3 ? "ui/hud/daily_missed"
                     : s == 0 ? "ui/hud/joy_lock_closed"
                              : nullptr;
  if (mark) pen.Icon(mark, pen.At(cx + 29 * f, cy + 2 * f, 13 * f, 13 * f));
}

void TodayCell(const r6m::DesignPen& pen, float cx, float cy, float f, double t) {
  r6m::Shapes& shapes = pen.hud.shapes;
  const float S = pen.s;
  // The shine runs for the first 0.8 seconds of each 2.2: t = 0.4 gives 0.5, while t = 1 gives
  // 1.25 and draws no shine.
  const float phase = float(std::fmod(t, 2.2) / 0.8);
  if (phase < 1) {
    const float left = pen.X(cx + 2 * f), right = pen.X(cx + 42 * f);
    // Twenty strips of 2 units cover the cell's inner 40; the extra 0.05 closes the seams between
    // them.
    for (int k = 0; k < 20; ++k) {
      const float y = pen.Y(cy + 2 * f + 2 * f * float(k));
      const float h = (2 * f + 0.05f) * S;
      // The slant comes from the last term: the top strip trails by 14 units, the bottom one by
      // 0.7. The 72 units of travel begin and end with the band outside the cell, so it does not
      // pop in or out.
      const float band = phase * 72 * f - 9 * f - 14 * f * (1 - float(k) / 20);
      // A wide faint band with a narrow, stronger one on the same centre; each is moved left by
      // half its width.
      ClippedBand(shapes, left, right, left + (band - 4.5f * f) * S, 9 * f * S, y, h,
                  Plain(0xFFF4D2, 0.2f));
      ClippedBand(shapes, left, right, left + (band - 1.575f * f) * S, 3.15f * f * S, y, h,
                  Plain(0xFFF4D2, 0.34f));
    }
  }
  const float ax = pen.X(cx + 22 * f);
  // The tip swings 3 units either way around 7, so it stays 4 to 10 units below the cell's top.
  const float ay = pen.Y(cy + 7 * f + 3 * f * float(std::sin(5 * t)));
  const float height = 10 * f * S, half = 9 * f * S, shaft = 3.5f * f * S, o = 1.5f * S;
  const float top = ay - height;  // the triangle's top line, the shaft's foot
  // The dark shape is larger by o and drawn first, so the gold one on top leaves it showing as an
  // outline.
  Triangle(shapes, ax, ay + o, height + o, half + o, Plain(0x1A0D06, 0.95f));
  shapes.RoundRect(r6m::Box{ax - shaft - o, ay - 20 * f * S, 2 * (shaft + o), 10 * f * S + o + 1},
                   0, Plain(0x1A0D06, 0.95f), 0, kNoBorder);
  Triangle(shapes, ax, ay, height, half, Plain(0xFFDC82));
  // The shaft fills the upper half of the 20-unit arrow and runs one pixel into the triangle, so
  // no gap shows at the joint.
  shapes.RoundRect(r6m::Box{ax - shaft, ay - 20 * f * S, 2 * shaft, top - (ay - 20 * f * S) + 1}, 0,
                   Plain(0xFFDC82), 0, kNoBorder);
  shapes.Flush(pen.view, pen.shaders.shapesProgram);
}

void Emblem(const r6m::DesignPen& pen, int k, float x, float y) {
  r6m::Shapes& shapes = pen.hud.shapes;
  const float S = pen.s;
  // A radius of 8 on a 16-unit square makes the round clock face. Any other k draws the calendar
  // page, with a red strip and two rows of three squares.
  if (k == 0) {
    shapes.RoundRect(pen.At(x - 8, y - 8, 16, 16), 8 * S, Plain(0xD8CFB4), 1.6f * S,
                     Plain(0x6B5433));
    // Four o'clock: the long hand up, the short one down to the right.
    for (const auto& [hx, hy] : {std::pair{0.0f, -5.0f}, std::pair{3.5f, 2.0f}}) {
      shapes.Line(pen.X(x), pen.Y(y), pen.X(x + hx), pen.Y(y + hy), 1.3f * S, Plain(0x2A1A10));
    }
    return;
  }
  shapes.RoundRect(pen.At(x - 8, y - 8, 16, 16), 2 * S, Plain(0xD8CFB4), S, Plain(0x6B5433));
  shapes.RoundRect(pen.At(x - 7, y - 7, 14, 4), S, Plain(0x8C2A22), 0, kNoBorder);
  for (float dy : {-1.0f, 3.0f}) {
    for (float dx : {-5.5f, -1.0f, 3.5f}) {
      shapes.RoundRect(pen.At(x + dx, y + dy, 2.5f, 2.5f), 0, Plain(0x6B5433), 0, kNoBorder);
    }
  }
}

void Countdown(const r6m::DesignPen& pen, int k, float W, float bt, const std::u32string& label,
               const std::u32string& text, float progress) {
  // Two panels with 10 units outside and 4 between: W = 340 gives a width of 158 and left edges at
  // 10 and 172, so the second ends at 330.
  const float hw = (W - 24) / 2, px = 10 + float(k) * (hw + 4);
  r6m::Shapes& shapes = pen.hud.shapes;
  shapes.RoundRect(pen.At(px, bt, hw, 28), 2 * pen.s, Plain(0x1C120C, 0.92f), pen.s,
                   Plain(0x5A4630));
  Emblem(pen, k, px + 14, bt + 14);
  shapes.RoundRect(pen.At(px + 27, bt + 19, hw - 33, 5), pen.s, Plain(0x0C0806), pen.s,
                   Plain(0x3A2C1C));
  const float p = std::clamp(progress, 0.0f, 1.0f);
  if (p > 0) {
    // The bar lies one unit inside its frame on all sides, hence hw - 35 against the frame's hw -
    // 33.
    shapes.RoundRect(pen.At(px + 28, bt + 20, (hw - 35) * p, 3), 0, Plain(0xB7A04C), 0, kNoBorder);
  }
  pen.Right(text, px + hw - 6, bt + 10, 0xFFC24A);
  const std::u32string shown = r6m::AppText(label);
  // The time comes first, and the label is left out when both do not fit with 6 units between. For
  // hw = 158 there are 125 units, so widths of 70 and 60 drop the label.
  if (pen.Width(text) + pen.Width(shown) + 6 <= hw - 33) pen.Left(shown, px + 27, bt + 10, 0xD9CDB4);
}

}  // namespace

void DrawDailyReward(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, const DailyRewardView& v, DailyRewardButtons& b, double now) {
  // Emptied before the returns, so a closed window leaves no day box for the hover test to find.
  b = DailyRewardButtons{};
  if (!v.open) return;
  // One look on every screen: the kit's widgets pick their own art.
  if (r6m::ChooseLook(hud, r6m::OnlyLook(r6m::Look::Kit)) != r6m::Look::Kit) return;
  const float f = r6m::DesktopScreen() ? 1.45f : 1;
  // Without data daysInMonth is 0 and 28 cells are drawn. The upper bound keeps the loops inside
  // the 31 days of the arrays.
  const int n = std::clamp(v.daysInMonth, 28, 31);
  // Rounds up: 28 days take 4 rows, 29 take 5.
  const int rows = (n + 6) / 7;
  const r6m::ScreenImage& banner = hud.Icon("ui/hud/daily_banner");
  const bool hasBanner = banner.texture != r6m::kNoPicture;
  const float W = 20 + 320 * f;
  // The height follows the width in a fixed ratio: 320 units wide gives about 52 high. Without the
  // banner it is 0 and the cells start at 36.
  const float bh = hasBanner ? (W - 20) * 250 / 1536 : 0;
  const float top = bh > 0 ? bh + 40 : 36;
  const float gb = top + float(rows) * 46 * f;
  // The claim button normally sits on the banner; without one the window grows by 28 units to hold
  // it at the bottom.
  const float H = gb + 41 + (hasBanner ? 0 : 28);
  const r6m::ScaleGuard guard(hud);
  // H has to be final here, because the scale makes the whole window fit the screen's height with
  // 8 units to spare, up to 1.75.
  const float S = r6m::WindowScale(hud.uiScale, std::min((height / hud.uiScale - 8) / H, 1.75f));
  hud.uiScale = S;
  hud.clientFont = 11;
  const float x0 = std::max(std::round((width - W * S) / 2), 0.0f);
  const float y0 = std::max(std::round((height - H * S) / 2), 0.0f);
  const r6m::DesignPen pen{hud, view, shaders, x0, y0, S};
  b.panel = pen.At(0, 0, W, H);
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.close = hud.ClientTitleBar(view, shaders, pen.X(8), pen.Y(8), W - 15, U"Recompensas diarias");
  if (hasBanner) {
    hud.Image(view, shaders, banner, pen.At(10, 34, W - 20, bh), r6m::kWholePicture, 1, false);
    hud.shapes.RoundRect(pen.At(10, 34, W - 20, bh), 0, r6m::Paint{0, 0}, S,
                         Plain(0x6B5433, 0.9f));
    // Flushed here so that the banner's border is drawn before the claim button.
    hud.shapes.Flush(view, shaders.shapesProgram);
    b.claim = hud.ClientButton(view, shaders, "public/large_button", pen.X(W - 104),
                               pen.Y(34 + (bh - 21) / 2), U"Reclamar", v.canClaim, false);
  }
  for (size_t i = 0; i < size_t(n); ++i) Cell(pen, v, i, top, f, b);
  // A separate pass after all the cells: the arrow rises above its own cell into the row before
  // it, and a cell drawn later could cover it.
  for (int i = n - 1; i >= 0; --i) {
    if (v.days[size_t(i)].state != 1) continue;
    TodayCell(pen, 10 + float(i % 7) * 46 * f, top + float(i / 7) * 46 * f, f, now);
    break;
  }
  const float bt = gb + 3;
  Countdown(pen, 0, W, bt, U"Pr\u00f3ximo d\u00eda", v.nextDayText, v.dayProgress);
  Countdown(pen, 1, W, bt, U"Fin de mes", v.monthEndText, v.monthProgress);
  hud.shapes.Flush(view, shaders.shapesProgram);
  // The same button in the extra strip at the bottom, so b.claim is set with or without the
  // banner.
  if (!hasBanner) {
    b.claim = hud.ClientButton(view, shaders, "public/large_button", pen.X((W - 88) / 2),
                               pen.Y(H - 33), U"Reclamar", v.canClaim, false);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
