// The character window's details toggle and panel, drawn beside every look:
// the kit look's place when the kit draws the window, else the classic one
// (also beside the desktop look).
#include <algorithm>
#include <string>

#include "base/look.h"
#include "ui/hud/character.h"
#include "ui/kit/hud.h"
#include "ui/layouts/look_chooser.h"
#include "ui/layouts/thin_board.h"

namespace r6m {

namespace {

// In units of the interface scale, for the kit look too.
constexpr float kPanelWidth = 200, kPanelHeight = 364;
// Must match the 13 that FillCharacterDetails uses to limit the scroll.
constexpr int32_t kRows = 13;
constexpr uint32_t kHeaderColour = 0xFFE3AD;

// The edge a panel of `size` starts at so that it ends on the screen, and
// never before the screen's start.
float OnScreen(float edge, float size, float screen) {
  // A panel of 200 at edge 900 on a screen of 1000 moves to 800. On a screen of 150 the inner
  // maximum gives 0, so the panel starts at the edge and runs over the far side.
  return std::max(0.0f, std::min(edge, std::max(0.0f, screen - size)));
}

// Draws the toggle from its sprite, or as a plain rounded box with an arrow when the sheets lack
// the sprite.
void DrawToggle(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& box, bool open) {
  const float s = hud.uiScale;
  const std::string sprite = open ? "game/belt_inventory/btn_expand_normal"
                                  : "game/belt_inventory/btn_minimize_normal";
  if (hud.FindSprite(sprite)) {
    hud.DrawSpriteIn(view, shaders, sprite, box, 1);
    return;
  }
  hud.shapes.RoundRect(box, 3 * s, Paint{0x1A1410, 0.92f}, std::max(s, 1.0f),
                       Paint{0x8A6A3A, 1});
  // The box goes out before the arrow is written over it.
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.ClientText(open ? U"<" : U">", box.x + box.w / 2, box.y + box.h / 2, true, kHeaderColour);
}

// Draws the rows that fit and records the label rows' boxes for the tips.
void DrawRows(Hud& hud, uint16_t view, const HudShaders& shaders, const Box& panel,
              const CharacterView& v, CharacterButtons& b) {
  const float s = hud.uiScale;
  const bool desktop = DesktopScreen();
  const int32_t n = int32_t(v.details.size());
  // The view is read-only here, so the scroll is clamped again for the drawing alone; a stale
  // value cannot index past the list.
  const int32_t first = std::clamp(v.detailsScroll, 0, std::max(n - kRows, 0));
  for (int32_t i = 0; i < kRows && first + i < n; ++i) {
    const CharacterView::DetailRow& row = v.details[size_t(first + i)];
    // Rows are 24 units apart from 39 down: the third starts at 87.
    const float y = panel.y + (39 + 24 * float(i)) * s;
    if (row.kind == 0) {
      hud.ClientHorizontalBar(view, shaders, panel.x + 10 * s, y, 163);
      hud.ClientText(row.text, panel.x + 91.5f * s, y + 8 * s, true, kHeaderColour);
    } else if (row.kind == 1) {
      hud.ClientText(row.text, panel.x + 90 * s, y + 8.5f * s, true, kWhite);
      b.detailRows.push_back(Box{panel.x + 52.5f * s, y, 75 * s, 17 * s});
      // The row's place in the whole list, not on the panel, parallel to detailRows; the reader
      // can find the tip without knowing the scroll.
      b.detailRowIndex.push_back(first + i);
    } else {
      const Box box{panel.x + 65 * s, y, 50 * s, 17 * s};
      if (desktop) {
        PcThinBoard(hud, view, shaders, box, false);
      } else {
        hud.shapes.RoundRect(box, 2 * s, Paint{0x000000, 0.6f}, std::max(s, 1.0f),
                             Paint{0x5A5A5A, 1});
        hud.shapes.Flush(view, shaders.shapesProgram);
      }
      hud.ClientText(row.text, box.x + box.w / 2, box.y + box.h / 2, true, kWhite);
    }
  }
  // Only with more rows than fit, which also keeps n - kRows above zero. For 162 rows the thumb
  // covers 13/162 of the bar.
  if (n > kRows) {
    hud.ClientScrollBar(view, shaders, panel.x + 176 * s, panel.y + 31 * s, 324,
                        float(first) / float(n - kRows), float(kRows) / float(n), b.detailsUp,
                        b.detailsDown);
  }
}

}  // namespace

void DrawCharacterDetails(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                          float screenHeight, const CharacterView& v, CharacterButtons& b) {
  // The window must have been drawn first, since its box places everything below.
  if (!v.open || b.window.w <= 0) return;
  const float s = hud.uiScale;
  // The kit window's own unit, so that the toggle stays on it on a desktop screen too.
  const float u = KitUnit(screenHeight);
  // The same question that DrawCharacterWindow asks, so the toggle follows the look that was
  // drawn.
  const bool kit = ChooseLook(hud, {"characterwindow"}, "ui/hud/char_tab") == Look::Kit;
  const Box& w = b.window;
  const Box toggle = kit ? Box{w.x + 298 * u, w.y + 216 * u, 16 * u, 96 * u}
                         : Box{w.x + w.w - 13 * s, w.y + 120 * s, 10 * s, 108 * s};
  DrawToggle(hud, view, shaders, toggle, v.detailsOpen);
  // The press area reaches 8 units past the toggle on both sides: a classic toggle 10 wide can be
  // pressed over 26.
  b.detailsToggle = Box{toggle.x - 8 * s, toggle.y, toggle.w + 16 * s, toggle.h};
  if (v.detailsOpen) {
    // Beside the window if there is room; otherwise OnScreen pushes the panel back over it.
    const float x = OnScreen(kit ? w.x + w.w + 2 * u : w.x + 250 * s, kPanelWidth * s, screenWidth);
    const float y = OnScreen(w.y, kPanelHeight * s, screenHeight);
    b.detailsBoard = Box{x, y, kPanelWidth * s, kPanelHeight * s};
    // Must equal the 24 units between rows in DrawRows.
    b.detailRowStep = 24 * s;
    hud.ClientBoard(view, shaders, b.detailsBoard, false, true);
    b.detailsClose = hud.ClientTitleBar(view, shaders, x + 6 * s, y + 7 * s, 187, U"Detalles");
    DrawRows(hud, view, shaders, b.detailsBoard, v, b);
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.FlushText(view, shaders);
}

}  // namespace r6m
