/*
 * Draws the target board from its view and records the boxes that can be pressed. DrawTargetBoard
 * clears the boxes, picks a look, draws the kit or classic board, and then, with the details open,
 * one of two panels placed under the box the board has just stored. Sizes are mostly worked out in
 * interface units and multiplied by the scale when a box is built. The boxes, the column count and
 * the row pitch are read back by the press, drag and update code, so the order of actions and
 * cells must match the view's labels and drops.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "ui/hud/target_board.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

constexpr uint32_t kNoItemColour = 0xE57976;

// Shapes go out before text, so labels are not covered by the shapes of the same batch.
void Flush(Hud& hud, uint16_t view, const HudShaders& shaders) {
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.FlushText(view, shaders);
}

// A cell's icon: a tall item keeps its proportions inside one 32-unit slot.
void DrawDropIcon(Hud& hud, uint16_t view, const HudShaders& shaders,
                  const TargetBoardView::Drop& drop, const Box& cell, float s) {
  if (drop.icon.empty()) return;
  // Size 2 gives a width of 16 units, moved in by 8 to stay centred, and size 3 about 10.7. An
  // unknown size 0 is drawn at the full 32, and sizes above 3 count as 3.
  const float w = drop.size < 1 ? 32.0f : 32.0f / float(std::min(drop.size, 3));
  const Box box{cell.x + (32 - w) / 2 * s, cell.y, w * s, 32 * s};
  hud.Image(view, shaders, hud.Icon(drop.icon), box, kWholePicture, 1, false);
}

void DrawDropCount(Hud& hud, const TargetBoardView::Drop& drop, const Box& cell, float s) {
  // A single item, or an unknown count of 0, shows no number.
  if (drop.count < 2) return;
  const std::u32string text = AsciiToUtf32(std::to_string(drop.count));
  // Subtracting the measured width aligns the number's right edge 31 units into the cell, whatever
  // its digits.
  hud.ClientText(text, cell.x + 31 * s - hud.Width(hud.clientFont, text), cell.y + 26 * s, false,
                 kWhite);
}

void DrawClassicBoard(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                      const TargetBoardView& v, TargetBoardButtons& b) {
  const float s = hud.uiScale;
  const bool desktop = DesktopScreen();
  // A first estimate of 7 units per character; the measured title can still widen it below.
  float width = v.showHp ? 200 + 7 * float(v.title.size()) : 250;
  float height = 40;
  const Hud::Sprite* thin = hud.FindSprite("public/small_thin_button_01");
  const float minimum = thin ? thin->w : 60;
  std::vector<float> widths;
  float sum = 0;
  for (const std::u32string& label : v.labels) {
    // Width measures in pixels, so it is divided by the scale before the 16 units of padding are
    // added.
    widths.push_back(std::max(minimum, std::ceil(hud.Width(hud.clientFont, label) / s) + 16));
    sum += widths.back();
  }
  if (!widths.empty()) {
    sum += 8 * float(widths.size() - 1);
    // Three buttons of 60 units with two gaps of 8 give a sum of 196, and the board becomes
    // max(225, 150, 232) = 232 units wide.
    width = std::max({75 * float(widths.size()), 150.0f, sum + 36});
    height = 65;
  }
  const float r = v.canDetail && desktop ? 200 : 175;
  // The title starts 23 units in and the gauge r units from the right edge, so this leaves at
  // least 14 units between them.
  if (v.showHp) width = std::max(width, std::ceil(hud.Width(hud.clientFont, v.title) / s) + 37 + r);
  // Rounded in interface units before scaling, so the board sits on a whole unit.
  const float x = std::round((screenWidth / s - width) / 2) * s, y = 10 * s;
  b.board = Box{x, y, width * s, height * s};
  hud.ClientBoard(view, shaders, b.board, true, true);
  if (v.showHp) {
    hud.ClientText(v.title, x + 23 * s, y + 19 * s, false, kWhite);
    hud.ClientGauge(view, shaders, x + (width - r) * s, y + 17 * s, 130, v.hp, "red");
    if (desktop) {
      const std::u32string percent = AsciiToUtf32(std::to_string(int(std::lround(v.hp * 100)))) + U"%";
      hud.ClientText(percent, x + (width - r + 65) * s, y + 21 * s, true, kWhite);
    }
  } else {
    hud.ClientText(v.title, x + width / 2 * s, y + 19 * s, true, kWhite);
  }
  // The box the sprite was drawn in doubles as the press area.
  b.close = hud.DrawSprite(view, shaders, "public/close_button_01", x + (width - 30) * s,
                           y + 13 * s, 1, 1);
  if (v.canDetail) {
    if (desktop && hud.FindSprite("flag/info1")) {
      b.details = hud.DrawSprite(view, shaders, v.detailsOpen ? "flag/info3" : "flag/info1",
                                 x + (width - 50) * s, y + 13 * s, 1, 1);
    } else {
      // Without the flag sprite, or on a touch screen, a small tab with a question mark takes its
      // place.
      b.details = Box{x + (width - 56) * s, y, 22 * s, 16 * s};
      hud.ClientBoard(view, shaders, b.details, true, true);
      hud.ClientText(U"?", b.details.x + 11 * s, b.details.y + 8 * s, true, kWhite);
    }
  }
  // The sum already holds the gaps, so half the rest centres the whole row.
  float left = (width - sum) / 2;
  for (size_t i = 0; i < widths.size(); ++i) {
    // Pushed in label order, because a press finds its key by this index.
    b.actions.push_back(hud.ClientButtonWide(view, shaders, "public/small_thin_button",
                                             x + left * s, y + 33 * s, widths[i], v.labels[i],
                                             true, false));
    left += widths[i] + 8;
  }
  Flush(hud, view, shaders);
}

// Draws the details panel with a scrolling grid of nine columns. It enlarges hud.uiScale for its
// own drawing and puts it back at the end, so an early return added in between would leave the
// whole interface scaled.
void DrawClassicDetails(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                        float screenHeight, const TargetBoardView& v, TargetBoardButtons& b) {
  const float s0 = hud.uiScale;
  // On a touch screen 458 units high the factor is (458 - 8) / 360 = 1.25. The limits keep it from
  // shrinking the panel or enlarging it beyond 1.35.
  const float k = DesktopScreen() ? 1.0f : std::clamp((screenHeight / s0 - 8) / 360, 1.0f, 1.35f);
  hud.uiScale = s0 * k;
  hud.clientFont = 11;
  const float s = hud.uiScale;
  float column = 150;
  float linesHeight = 0;
  for (const std::u32string& line : v.infoLines) {
    column = std::max(column, hud.Width(11, line) / s + 4);
    linesHeight += line.empty() ? 5 : 16;
  }
  // The text column grows with its longest line from 150 to 260 units; longer lines do not widen
  // it further.
  const float left = std::min(column, 260.0f) + 20;
  const float width = left + 324;
  const int32_t count = int32_t(v.drops.size());
  const int32_t total = (count + 8) / 9;
  const float top = b.board.w > 0 ? b.board.y + b.board.h + 2 * s : 60 * s;
  // Rows of 34 units that fit below the board after 45 units for the frame: 200 free units give 4.
  // At least one row is kept even when there is no space.
  const int32_t fit = std::max(1, int32_t(((screenHeight - top) / s - 45) / 34));
  const int32_t shown = total > fit ? fit : std::max(1, total);
  const float gridHeight = float(shown) * 34;
  const float height = std::max(linesHeight, gridHeight) + 40;
  const float centre = b.board.w > 0 ? b.board.x + b.board.w / 2 : screenWidth / 2;
  // The inner maximum keeps the upper limit from going below the lower one when the panel is wider
  // than the screen, which std::clamp does not allow.
  const float px = std::clamp(std::round(centre - width * s / 2), 0.0f,
                              std::max(0.0f, screenWidth - width * s));
  const float py = std::clamp(top, 0.0f, std::max(0.0f, screenHeight - height * s));
  b.panel = Box{px, py, width * s, height * s};
  hud.ClientBoard(view, shaders, b.panel, false, true);
  b.panelClose = hud.ClientTitleBar(view, shaders, px + 6 * s, py + 5 * s, width - 12, v.name);
  float pen = 30;
  for (const std::u32string& line : v.infoLines) {
    if (line.empty()) {
      pen += 5;
      continue;
    }
    hud.ClientText(line, px + 10 * s, py + (pen + 8) * s, false, kWhite);
    pen += 16;
  }
  hud.shapes.RoundRect(Box{px + (left - 5) * s, py + 30 * s, 1 * s, (height - 40) * s}, 0,
                       Paint{0xC8A060, 0.4f}, 0, Paint{});
  // One empty box per drop, so that a cell keeps its drop's index while rows outside the view have
  // nothing to press.
  b.cells.assign(v.drops.size(), Box{});
  if (count > 0) {
    int32_t firstRow = v.firstDrop < -8 ? 0 : v.firstDrop / 9;
    // With 50 drops in 6 rows, 4 of them shown, a first drop of 27 means row 3, which is pulled
    // back to row 2; drops 18 to 49 are drawn.
    firstRow = std::max(0, std::min(firstRow, std::max(0, std::max(total, 1) - shown)));
    b.grid = Box{px + left * s, py + 30 * s, 306 * s, gridHeight * s};
    // The next update reads this count and the columns to bound the scroll, and the drag uses the
    // pitch as its row height.
    b.visibleCells = shown * 9;
    b.columns = 9;
    b.cellPitch = 34 * s;
    const int32_t end = std::min((firstRow + shown) * 9, count);
    for (int32_t i = firstRow * 9; i < end; ++i) {
      const int32_t p = i - firstRow * 9;
      const Box cell{px + (left + float(p % 9) * 34) * s, py + (30 + float(p / 9) * 34) * s,
                     32 * s, 32 * s};
      const TargetBoardView::Drop& drop = v.drops[size_t(i)];
      hud.DrawSpriteIn(view, shaders, "public/slot_base", cell, 1);
      DrawDropIcon(hud, view, shaders, drop, cell, s);
      if (i == v.selectedDrop) hud.shapes.RoundRect(cell, 0, Paint{0xFFF3A0, 0.3f}, 0, Paint{});
      DrawDropCount(hud, drop, cell, s);
      b.cells[size_t(i)] = cell;
    }
    if (total > fit) {
      // With 4 of 6 rows shown the thumb takes two thirds of the track; the lower limit of a tenth
      // keeps it visible in long lists.
      const float share = float(shown) / float(std::max(total, 1));
      const float thumb = gridHeight * std::clamp(share, 0.1f, 1.0f);
      // Runs from 0 at the first row to 1 at the last full page, where the thumb touches the
      // bottom of the track.
      const float along =
          std::min(1.0f, float(firstRow) / float(std::max(1, std::max(total, 1) - shown)));
      const float tx = px + (width - 13) * s;
      hud.shapes.RoundRect(Box{tx, b.grid.y, 6 * s, gridHeight * s}, 3 * s, Paint{0x000000, 0.5f},
                           0, Paint{});
      hud.shapes.RoundRect(Box{tx, b.grid.y + (gridHeight - thumb) * along * s, 6 * s, thumb * s},
                           3 * s, Paint{0xC8A060, 0.9f}, 0, Paint{});
    }
  } else {
    hud.ClientText(v.infoText, px + left * s, py + 40 * s, false, kNoItemColour);
  }
  Flush(hud, view, shaders);
  hud.uiScale = s0;
  hud.clientFont = 11;  // the windows draw in the Tahoma face
}

const char* MenuPicture(const std::string& key) {
  if (key == "TARGET_BUTTON_WHISPER") return "ui/hud/target_btn_whisper";
  if (key == "TARGET_BUTTON_EXCHANGE") return "ui/hud/target_btn_trade";
  if (key == "TARGET_BUTTON_INVITE_PARTY") return "ui/hud/target_btn_party";
  // Null tells DrawKitMenu to draw the text label.
  return nullptr;
}

// Works in two passes: the widths are measured first, since the row can be centred only once its
// total is known.
void DrawKitMenu(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth, float rowY,
                 float k, const TargetBoardView& v, TargetBoardButtons& b) {
  std::vector<float> widths;
  std::vector<const char*> pictures;
  float total = 0;
  for (size_t i = 0; i < v.labels.size(); ++i) {
    const char* picture = i < v.keys.size() ? MenuPicture(v.keys[i]) : nullptr;
    // A picture button whose art is missing shows its label instead.
    if (picture && !HasPicture(hud, picture)) picture = nullptr;
    pictures.push_back(picture);
    widths.push_back(picture ? 40 * k : hud.Width(hud.clientFont, v.labels[i]) + 24 * k);
    // The gap is counted before every button but the first, so the total has no trailing gap.
    total += widths.back() + (i ? 6 * k : 0);
  }
  float x = screenWidth / 2 - total / 2;
  for (size_t i = 0; i < widths.size(); ++i) {
    const Box button{x, rowY, widths[i], 40 * k};
    if (pictures[i]) {
      hud.Image(view, shaders, hud.Icon(pictures[i]),
                Box{x + 4 * k, rowY + 4 * k, 32 * k, 32 * k}, kWholePicture, 1, false);
    } else {
      hud.Nine(view, shaders, hud.Icon("ui/hud/win_button"),
               Box{x, rowY + 6 * k, widths[i], 28 * k}, 0.14583333f, 0.3888889f, 10 * k, -1, 1);
      hud.TextCentred(hud.clientFont, v.labels[i], x + widths[i] / 2, rowY + 20 * k, 0xFFF1D6,
                      true);
    }
    // The press box keeps the full height of 40 units even where the label's plate is just 28
    // high.
    b.actions.push_back(button);
    x += widths[i] + 6 * k;
  }
}

}  // namespace

void DrawKitTargetBoard(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                        const TargetBoardView& v, TargetBoardButtons& b, TargetTrail& trail,
                        double clockSeconds) {
  if (!v.open) return;
  // The scale is a float and is multiplied first, so the division is not an integer one.
  const float k = hud.uiScale * 420 / 402;
  // A new target or a rise in health puts the trail level with the health at once; only a loss is
  // animated.
  if (int32_t(v.vid) != trail.vid || v.hp > trail.hp) {
    trail.vid = int32_t(v.vid);
    trail.hp = v.hp;
  }
  // The limit of a tenth of a second stops a long pause between drawings from draining the trail
  // in one step, and a clock reading behind the last one counts as zero.
  const double elapsed = std::clamp(clockSeconds - trail.time, 0.0, 0.1);
  // Drains 0.6 of the full bar per second, so a fall from 1.0 to 0.4 takes one second, and stops
  // at the current health.
  trail.hp = std::max(v.hp, trail.hp - float(0.6 * elapsed));
  trail.time = clockSeconds;

  // Grades 4 and 5, the last two of kGrades, get the larger board; an unknown grade of -1 gets the
  // normal one.
  const bool boss = v.grade > 3;
  const float W = boss ? 360 : 260, H = boss ? 56 : 44, top = (boss ? 10 : 12) * k;
  const float x = screenWidth / 2 - W * k / 2;
  b.board = Box{x, top, W * k, H * k};
  if (boss) {
    hud.Image(view, shaders, hud.Icon("ui/hud/target_board_boss"), b.board, kWholePicture, 1,
              false);
  } else {
    hud.Nine(view, shaders, hud.Icon("ui/hud/target_board"), b.board, 0.06153846f, 0, 16 * k, 0,
             1);
  }
  const float inset = boss ? 72 : 26;
  if (!boss && v.level >= 1) {
    const Box badge{x - 8 * k, top + 10 * k, 24 * k, 24 * k};
    hud.Image(view, shaders, hud.Icon("ui/hud/target_level"), badge, kWholePicture, 1, false);
    hud.TextCentred(8, AsciiToUtf32(std::to_string(v.level)), badge.x + badge.w / 2,
                    badge.y + badge.h / 2, 0xFFF1D6, true);
  }
  const std::u32string& name = v.tag.empty() ? v.title : v.tag;
  // The large board has no level badge, so its level follows the name.
  const std::u32string suffix =
      boss && v.level >= 1 ? AppText(U"  Nv. ") + AsciiToUtf32(std::to_string(v.level)) : std::u32string();
  const Hud::FontId nameFont = boss ? 2 : 4;
  const uint32_t colour = boss ? 0xFFB09A : v.showHp ? 0xFFF1D6 : 0x9FD6FF;
  const float textY = top + (v.showHp ? (boss ? 22 : 16) : H / 2) * k;
  // With health shown, the name is centred between the inset and the controls: (26 + 260 - 56) / 2
  // = 115 units on a normal board with the information button.
  const float centre = v.showHp ? (inset + W - (v.canDetail ? 56 : 30)) / 2 : W / 2;
  const float nameWidth = hud.Width(nameFont, name);
  // Name and suffix are centred as one piece although they are drawn in different fonts.
  const float start = x + centre * k - (nameWidth + hud.Width(4, suffix)) / 2;
  hud.Text(nameFont, name, start, textY, colour, true);
  if (!suffix.empty()) hud.Text(4, suffix, start + nameWidth, textY, 0xFFD25A, true);
  if (v.showHp) {
    const Box frame{x + inset * k, top + (boss ? 36 : 27) * k, (boss ? 220 : 172) * k, 12 * k};
    hud.Nine(view, shaders, hud.Icon("ui/hud/target_hp_frame"), frame, 0.03f, 0, 6 * k, 0, 1);
    const float inner = frame.w - 4 * k;
    // Drawn before the fill, so only the part beyond the current health remains visible. The small
    // margin skips the trail when the two are practically equal.
    if (trail.hp > v.hp + 0.001f) {
      hud.Nine(view, shaders, hud.Icon("ui/hud/target_hp_trail"),
               Box{frame.x + 2 * k, frame.y + 2 * k, inner * trail.hp, 8 * k}, 0.020408163f, 0,
               4 * k, 0, 1);
    }
    // At zero health no fill is drawn, as the piece would have no width.
    if (v.hp > 0) {
      hud.Nine(view, shaders, hud.Icon("ui/hud/target_hp_fill"),
               Box{frame.x + 2 * k, frame.y + 2 * k, inner * v.hp, 8 * k}, 0.020408163f, 0,
               4 * k, 0, 1);
    }
    hud.Text(8, AsciiToUtf32(std::to_string(int(std::lround(v.hp * 100)))) + U"%",
             frame.x + frame.w + 6 * k, frame.y + 6 * k, 0xF3E6C4, true);
  }
  // The close control is only a picture: without it there is nothing to press.
  if (HasPicture(hud, "ui/hud/win_close")) {
    b.close = Box{x + (W - 30) * k, top + (H / 2 - 15) * k, 30 * k, 30 * k};
    hud.Image(view, shaders, hud.Icon("ui/hud/win_close"),
              Box{b.close.x + 5 * k, b.close.y + 5 * k, 20 * k, 20 * k}, kWholePicture, 1, false);
  }
  if (v.canDetail) {
    // The press box is 24 units wide and high, 3 more on each side than the disc drawn inside it.
    b.details = Box{x + (W - 58) * k, top, 24 * k, 24 * k};
    hud.shapes.RoundRect(Box{b.details.x + 3 * k, b.details.y + 3 * k, 18 * k, 18 * k}, 9 * k,
                         Paint{v.detailsOpen ? 0xE0463Cu : 0xB3201Bu, 1}, 1.2f * k,
                         Paint{0xF2C9A0, 1});
    hud.TextCentred(8, U"i", b.details.x + 12 * k, b.details.y + 12 * k, kWhite, true);
  }
  // Uses the board's height, so the menu sits 4 units below either size of board.
  DrawKitMenu(hud, view, shaders, screenWidth, top + (H + 4) * k, k, v, b);
  Flush(hud, view, shaders);
}

// The desktop panel stacks the info lines above the grid and shows the drops from the first one
// on, as many rows as fit; firstDrop and the selection are not read.
void DrawPcTargetDrops(Hud& hud, uint16_t view, const HudShaders& shaders, float width,
                       float height, const TargetBoardView& v, TargetBoardButtons& b) {
  const float s = hud.uiScale;
  float info = 0;
  for (const std::u32string& line : v.infoLines) info += line.empty() ? 5 : 16;
  const Box& board = b.board;
  const float top = board.w > 0 ? board.y + board.h + 2 * s : 60 * s;
  const int32_t n = int32_t(v.drops.size());
  // The info text shares the height with the grid: 300 free units with 64 of text leave (300 - 64
  // - 30) / 34, so 6 rows.
  const int32_t fit = std::max(1, int32_t(((height - top) / s - info - 30) / 34));
  const int32_t rows = std::min(fit, std::max(1, (n + 8) / 9));
  const float centre = board.w > 0 ? board.x + board.w / 2 : width / 2;
  float left = std::round(centre - 162 * s);
  // Centred on the board, then moved onto the screen; on a screen narrower than the panel it
  // starts at the left edge.
  left = std::max(0.0f, std::min(left, std::max(width - 324 * s, 0.0f)));
  b.panel = Box{left, top, 324 * s, (info + 34 * float(rows) + 25) * s};
  hud.ClientBoard(view, shaders, b.panel, true, true);
  float pen = top + 10 * s;
  for (const std::u32string& line : v.infoLines) {
    if (line.empty()) {
      pen += 5 * s;
      continue;
    }
    hud.ClientText(line, left + 10 * s, pen + 8 * s, false, kWhite);
    pen += 16 * s;
  }
  const float grid = pen + 5 * s;
  b.cells.clear();
  if (n == 0) {
    hud.ClientText(v.infoText, left + 10 * s, grid + 10 * s, false, kNoItemColour);
    hud.FlushText(view, shaders);
    return;
  }
  const int32_t shown = std::min(9 * rows, n);
  for (int32_t i = 0; i < shown; ++i) {
    // Drop 10 lands in column 1 of row 1, 44 units from the panel's left and 34 below the grid's
    // top.
    const Box slot{left + (10 + 34 * float(i % 9)) * s, grid + 34 * float(i / 9) * s, 32 * s,
                   32 * s};
    const TargetBoardView::Drop& drop = v.drops[size_t(i)];
    hud.DrawSpriteIn(view, shaders, "public/slot_base", slot, 1);
    DrawDropIcon(hud, view, shaders, drop, slot, s);
    DrawDropCount(hud, drop, slot, s);
    // Cells start at drop 0 and none is skipped, so the index in the list is the drop's index here
    // too.
    b.cells.push_back(slot);
  }
  hud.FlushText(view, shaders);
}

void ResetTargetBoardButtons(TargetBoardButtons& b) { b = TargetBoardButtons(); }

void DrawTargetBoard(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                     float screenHeight, const TargetBoardView& v, TargetBoardButtons& b,
                     TargetTrail& trail, double clockSeconds) {
  // Must come before the test for a closed board, or the boxes of the last drawing would still
  // take presses.
  ResetTargetBoardButtons(b);
  if (!v.open) return;
  // The kit board is drawn for touch screens only: a desktop screen, which
  // has no layout for the board, keeps the classic board with the drop list
  // drawn in code.
  LookArt art;
  art.desktopCode = true;
  art.touchKit = "ui/hud/target_board";
  const Look look = ChooseLook(hud, art);
  if (look == Look::Kit) {
    DrawKitTargetBoard(hud, view, shaders, screenWidth, v, b, trail, clockSeconds);
  } else {
    DrawClassicBoard(hud, view, shaders, screenWidth, v, b);
  }
  // The panels come after the board because they read b.board for their position.
  if (!v.detailsOpen) return;
  if (look == Look::Desktop) {
    DrawPcTargetDrops(hud, view, shaders, screenWidth, screenHeight, v, b);
  } else {
    // Serves the kit look as well, which has no details panel of its own here.
    DrawClassicDetails(hud, view, shaders, screenWidth, screenHeight, v, b);
  }
}

}  // namespace r6m
