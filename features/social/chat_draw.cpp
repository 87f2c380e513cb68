// The chat panel's two looks: the classic bar with its sprites, and the kit
// panel drawn with the HUD kit's art.
#include <algorithm>
#include <cmath>

#include "features/social/chat.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/scale_guard.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace {

using r6m::ScaleGuard;

// Signed, so that lines minus rows can fall below zero and be clamped by the callers.
int32_t Lines(const ChatView& v) { return int32_t(v.lines.size()); }

void Outline(r6m::Hud& hud, const r6m::Box& box, float u) {
  // The fill is fully transparent, and the border never gets thinner than one pixel on small
  // scales.
  hud.shapes.RoundRect(box, 2 * u, r6m::Paint{0, 0}, std::max(0.75f * u, 1.0f),
                       r6m::Paint{r6m::kWhite, 1});
}

void DrawClassicChat(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W,
                     float H, const ChatView& v, ChatButtons& b, int32_t panelStyle) {
  ScaleGuard guard(hud);
  const bool desktop = r6m::DesktopScreen();
  const float u = hud.uiScale * (desktop ? 7.0f / 6 : 1.25f);
  const int font = desktop ? 17 : 13;
  hud.uiScale = u;
  hud.clientFont = font;
  // Widths are kept in layout units and `u` turns them into pixels. With W at 1000 and u at 1.25,
  // 784 units would fit, the cap makes it 600, and the 750 pixel panel starts at x 125.
  const float m = std::min(W / u - 16, desktop ? 630.0f : 600.0f);
  const float x0 = std::round((W - m * u) / 2);
  float bottom = v.keyboardTop > 0 ? v.keyboardTop : H - 4 * u;
  if (panelStyle != 0) bottom -= 37 * u;
  // The bar is 25 units high; the lower limit keeps it on the screen when a tall keyboard leaves
  // little room.
  const float yBar = std::max(bottom - 25 * u, 25 * u);

  // Completion chips, dropped from the right where the panel ends.
  float chipX = x0 + 7 * u;
  for (const std::u32string& text : v.completions) {
    const float w = (std::ceil(hud.Width(font, text) / u) + 14) * u;
    // Stopping at the first chip that doesn't fit, rather than skipping it, keeps box i paired
    // with completion i, which PressChat relies on.
    if (chipX + w > x0 + m * u) break;
    const r6m::Box chip{chipX, yBar - 20 * u, w, 18 * u};
    hud.shapes.RoundRect(chip, 2 * u, r6m::Paint{0, 0.55f}, std::max(0.75f * u, 1.0f),
                         r6m::Paint{r6m::kWhite, 1});
    hud.TextCentred(font, text, chip.x + chip.w / 2, chip.y + chip.h / 2, 0xFFF3A0, false);
    b.completionBoxes.push_back(chip);
    chipX += w + 6 * u;
  }

  const float rowH = 15 * u;
  // The rows may use the space from 70 units below the top down to the bar. On a very low screen
  // this is negative, and the later clamp to 0 takes care of it.
  const int32_t fit = int32_t(std::floor((yBar - 70 * u) / rowH));
  int32_t n = 0;
  if (!v.chatLogOpen) {
    // Desktop keeps the dragged height even when there are fewer records, while the other form
    // shrinks to the records it has and stops at 12.
    n = desktop ? std::min(fit, v.desktopLineCount) : std::min({Lines(v), fit, 12});
  }
  n = std::max(n, 0);
  // The scroll stops where the oldest line reaches the top row: 20 lines in 12 rows allow at most
  // 8, even if the typing line holds more.
  const int32_t s = std::clamp(v.scroll, 0, std::max(Lines(v) - n, 0));
  const float yLines = yBar - float(n) * rowH - 20 * u;
  // The drag bar stays, 12 units higher, when no rows are shown, so that a panel dragged down to
  // nothing can be opened again.
  if (desktop && !v.chatLogOpen) b.dragBar = {x0, yLines - (n == 0 ? 12 * u : 0), m * u, 14 * u};
  if (n > 0) {
    b.lineArea = {x0, yLines, m * u, yBar - yLines};
    b.lineHeight = rowH;
    b.rowsShown = n;
    // The background fades in downwards through strips about 3 pixels high, at least 12 of them.
    // Each takes the opacity at its middle, so 12 strips run from about 0.03 to 0.77.
    const int slices = std::max(12, int(std::floor(b.lineArea.h / 3)));
    for (int i = 0; i < slices; ++i) {
      const float top = yLines + b.lineArea.h * float(i) / float(slices);
      const float h = b.lineArea.h / float(slices);
      hud.shapes.RoundRect(r6m::Box{x0, top, m * u, h}, 0,
                           r6m::Paint{0, (float(i) + 0.5f) * 0.8f / float(slices)}, 0,
                           r6m::Paint{0, 0});
    }
  }
  if (n > 0 || (desktop && !v.chatLogOpen)) {
    hud.DrawSprite(view, shaders, "pattern/chat_bar_left", x0, yLines, 1, 1);
    hud.DrawSpriteIn(view, shaders, "pattern/chat_bar_middle",
                     r6m::Box{x0 + 64 * u, yLines, (m - 128) * u, 32 * u}, 1);
    hud.DrawSprite(view, shaders, "pattern/chat_bar_right", x0 + (m - 64) * u, yLines, 1, 1);
  }
  hud.shapes.RoundRect(r6m::Box{x0, yBar, m * u, 25 * u}, 0, r6m::Paint{0, 0.8f}, 0,
                       r6m::Paint{0, 0});
  for (int32_t k = 0; k < n; ++k) {
    const int32_t line = Lines(v) - 1 - s - k;
    if (line < 0) break;
    const float centre = yBar - 5 * u - rowH * (float(k) + 0.5f);
    const ChatViewLine& l = v.lines[size_t(line)];
    hud.Text(font, l.text, x0 + 10 * u, centre, l.colour, true);
    b.lineBoxes.push_back({r6m::Box{x0, centre - 7.5f * u, m * u, rowH}, line});
  }
  const float top = n > 0 ? yLines : yBar;
  b.panel = {x0, top, m * u, yBar + 25 * u - top};

  b.mode = {x0 + 7 * u, yBar + 2 * u, 40 * u, 17 * u};
  b.input = {x0 + 53 * u, yBar + 2 * u, (m - 158) * u, 17 * u};
  Outline(hud, b.mode, u);
  Outline(hud, b.input, u);
  // The shapes are flushed before the text, so that the words land over the bars and boxes behind
  // them.
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.TextCentred(font, v.modeLabel, b.mode.x + b.mode.w / 2, b.mode.y + b.mode.h / 2, r6m::kWhite,
                  false);
  hud.EditLine(view, shaders, v.input, v.cursor, v.focused, b.input.x + 4 * u,
               b.input.x + b.input.w - 4 * u, b.input.y + b.input.h / 2, r6m::kWhite, b.inputFirst,
               b.caretX);
  const float q = m - 50, y = yBar + 2 * u;
  // The press boxes are the ones the sprite draws return, so they follow the art's size. This look
  // sets no close box, which stays as DrawChat cleared it.
  b.history = hud.DrawSprite(view, shaders, "public/scrollbar_up_button_01", x0 + (q - 47) * u, y,
                             1.1f, 1);
  b.send = hud.DrawSprite(view, shaders, "game/taskbar/send_chat_button_01", x0 + (q - 25) * u, y,
                          1, 1);
  b.whisper = hud.DrawSprite(view, shaders, "game/taskbar/send_whisper_button_01", x0 + q * u, y,
                             1, 1);
  b.chatLog = hud.DrawSprite(view, shaders, "game/taskbar/open_chat_log_button_01",
                             x0 + (m - 25) * u, y, 1, 1);
  hud.FlushText(view, shaders);
}

}  // namespace

void DrawKitChat(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W, float H,
                 const ChatView& v, ChatButtons& b) {
  ScaleGuard guard(hud);
  // The kit layout is 402 units high whatever the screen, so a height of 804 gives 2 pixels a
  // unit.
  const float u = H / 402;
  const int font = 13;
  hud.uiScale = guard.saved * 1.25f;
  hud.clientFont = font;
  const float m = std::min(W / u - 32, 640.0f);
  const float x0 = std::round((W - m * u) / 2);
  const float bottom = v.keyboardTop > 0 ? v.keyboardTop - 4 * u : H - 8 * u;
  const float yBar = std::max(bottom - 40 * u, 40 * u);
  const float c = yBar + 20 * u;
  // The bottom edge of whatever comes next above the bar. A row of chips moves it up by 34 units,
  // and the history is then stacked from there.
  float t = yBar - 4 * u;

  if (!v.completions.empty()) {
    const float rowTop = t - 30 * u;
    float x = x0;
    for (const std::u32string& text : v.completions) {
      const float w = hud.Width(font, text) + 28 * u;
      if (x + w > x0 + m * u) break;
      const r6m::Box chip{x, rowTop, w, 28 * u};
      hud.Nine(view, shaders, hud.Icon("ui/hud/chat_tab_normal"), chip, 0.1875f, 0.1875f, 12 * u,
               12 * u, 1);
      hud.TextCentred(font, text, chip.x + w / 2, chip.y + chip.h / 2, 0xFFF1D6, false);
      b.completionBoxes.push_back(chip);
      x += w + 6 * u;
    }
    t = rowTop - 4 * u;
  }

  const float rowH = 18 * u;
  int32_t capacity = 0;
  // This limit counts wrapped rows, not records, so one long record can use up several of the 12.
  if (!v.chatLogOpen) capacity = std::min({Lines(v), int32_t(std::floor((t - 40 * u) / rowH)), 12});
  capacity = std::max(capacity, 0);
  const int32_t s = std::clamp(v.scroll, 0, std::max(Lines(v) - capacity, 0));
  // Wrapped rows from the newest line not scrolled away, bottom up.
  struct Row {
    std::u32string text;
    uint32_t colour;
    int32_t line;
  };
  std::vector<Row> rows;
  for (int32_t line = Lines(v) - 1 - s; line >= 0 && int32_t(rows.size()) < capacity; --line) {
    const ChatViewLine& l = v.lines[size_t(line)];
    const std::vector<std::u32string> wrapped = hud.WrapText(font, l.text, (m - 30) * u);
    // The pieces of a record are taken last first because rows are stored bottom up. With 3 rows
    // free, a newest line of one row and an older one of four, only the last two pieces of the
    // older line show. Each piece keeps its record's index, so a tap on any of them finds the same
    // record.
    for (auto it = wrapped.rbegin(); it != wrapped.rend() && int32_t(rows.size()) < capacity; ++it)
      rows.push_back({*it, l.colour, line});
  }
  const int32_t n = int32_t(rows.size());
  // The 16 units are 8 of padding above the rows and 8 below.
  const float panelTop = t - float(n) * rowH - 16 * u;
  if (n > 0) {
    b.lineArea = {x0, panelTop, m * u, float(n) * rowH + 16 * u};
    b.lineHeight = rowH;
    b.rowsShown = n;
    hud.Nine(view, shaders, hud.Icon("ui/hud/chat_panel"), b.lineArea, 1.0f / 35, 0.075f, 12 * u,
             12 * u, 1);
    if (n < Lines(v)) {
      const float trackTop = panelTop + 10 * u, track = b.lineArea.h - 20 * u;
      hud.shapes.RoundRect(r6m::Box{x0 + (m - 9) * u, trackTop, 4 * u, track}, 2 * u,
                           r6m::Paint{0, 0.35f}, 0, r6m::Paint{0, 0});
      const float thumb = std::max(12 * u, track * float(n) / float(Lines(v)));
      // At least 1, so the division below can't be by zero.
      const float hidden = float(std::max(Lines(v) - n, 1));
      // A scroll of 0 puts the thumb at the bottom of the track and the furthest scroll puts it at
      // the top. Even a single row leaves a track of 14 units, longer than the smallest thumb of
      // 12.
      const float at = trackTop + (track - thumb) * (1 - float(s) / hidden);
      hud.shapes.RoundRect(r6m::Box{x0 + (m - 9) * u, at, 4 * u, thumb}, 2 * u,
                           r6m::Paint{0xD9B97A, 0.9f}, 0, r6m::Paint{0, 0});
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    const float centre = t - 8 * u - rowH * (float(j) + 0.5f);
    hud.Text(font, rows[size_t(j)].text, x0 + 14 * u, centre, rows[size_t(j)].colour, true);
    b.lineBoxes.push_back({r6m::Box{x0, centre - 9 * u, m * u, rowH}, rows[size_t(j)].line});
  }
  const float top = n > 0 ? panelTop : yBar;
  b.panel = {x0, top, m * u, bottom - top};

  b.mode = {x0, c - 16 * u, 56 * u, 32 * u};
  hud.DrawIcon(view, shaders, "ui/hud/chat_mode_normal", b.mode);
  // The 278 units leave room for the mode button and five buttons. At the full 640, the input is
  // 362 wide and ends at 424, and the buttons run from 430 to 638.
  b.input = {x0 + 62 * u, c - 18 * u, (m - 278) * u, 36 * u};
  hud.Nine(view, shaders, hud.Icon("ui/hud/chat_input_focus"), b.input, 7.0f / 150, 7.0f / 150,
           14 * u, 14 * u, 1);
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.TextCentred(font, v.modeLabel, b.mode.x + b.mode.w / 2, c, 0xFFF1D6, false);
  hud.EditLine(view, shaders, v.input, v.cursor, v.focused, b.input.x + 14 * u,
               b.input.x + b.input.w - 14 * u, c, 0xF3E6C4, b.inputFirst, b.caretX);
  // Boxes and icon names are paired by position, so both arrays must be reordered together.
  r6m::Box* const buttons[5] = {&b.send, &b.history, &b.whisper, &b.chatLog, &b.close};
  const char* const names[5] = {"send", "up", "whisper", "log", "close"};
  for (int i = 0; i < 5; ++i) {
    *buttons[i] = {b.input.x + b.input.w + 6 * u + float(i) * 42 * u, c - 20 * u, 40 * u, 40 * u};
    hud.DrawIcon(view, shaders, std::string("ui/hud/chat_") + names[i] + "_normal", *buttons[i]);
  }
  hud.FlushText(view, shaders);
}

void DrawChat(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
              float height, const ChatView& v, ChatButtons& b, int32_t panelStyle) {
  // Cleared even when closed, so old boxes can't take presses. The looks append chips and rows to
  // these lists and would otherwise pile them up frame after frame.
  b = ChatButtons{};
  if (!v.open) return;
  if (r6m::ChooseLook(hud, r6m::TouchKitArt("ui/hud/chat_panel")) == r6m::Look::Kit) {
    return DrawKitChat(hud, view, shaders, width, height, v, b);
  }
  DrawClassicChat(hud, view, shaders, width, height, v, b, panelStyle);
}

}  // namespace r6app

namespace r6app {

void DrawChatItemTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                         float height, const ChatItemPopup& p, r6m::Box& card) {
  card = {};
  if (!p.shown || p.lines.empty()) return;
  if (p.anchor.w > 0) {
    // A chat row spans the panel: the card stands over its left half at most.
    r6m::Box at = p.anchor;
    // On a screen 1000 wide, a row of 750 counts as 500 here, which leaves the other half for the
    // card.
    at.w = std::min(at.w, width * 0.5f);
    card = hud.DrawItemTooltipAt(view, shaders, width, height, p.lines, p.width, at, 0);
    return;
  }
  card = hud.DrawItemTooltip(view, shaders, height, p.lines, p.width, 0, width * 0.3f,
                             height * 30 / 420, 0);
}

}  // namespace r6app
