// The chat log's two looks: the classic window with its title bar sprites,
// tab buttons and scroll bar, and the kit panel.
#include <algorithm>
#include <cmath>

#include "features/social/chat_log_window.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace {


// Signed, so that subtracting rows or scroll from a short list goes below zero instead of wrapping
// round.
int32_t Lines(const ChatLogView& v) { return int32_t(v.lines.size()); }

// The tabs in order (all first) with their selected state and labels.
struct Tabs {
  // Boxes point into the buttons and labels into the view, so a Tabs must not outlive either.
  std::array<r6m::Box*, 7> boxes;
  std::array<bool, 7> selected;
  std::array<const std::u32string*, 7> labels;
};
Tabs TabsOf(const ChatLogView& v, ChatLogButtons& b) {
  const bool channel[6] = {v.showTalk,  v.showParty, v.showGuild,
                           v.showShout, v.showInfo,  v.showNotice};
  Tabs t{{&b.allTab, &b.talkTab, &b.partyTab, &b.guildTab, &b.shoutTab, &b.infoTab, &b.noticeTab},
         {},
         {}};
  t.selected[0] = v.showAll;
  t.labels[0] = &v.allLabel;
  for (size_t i = 0; i < 6; ++i) {
    // Channel flags can stay set while All is on, so a channel tab is shown as selected only when
    // All is off.
    t.selected[i + 1] = channel[i] && !v.showAll;
    t.labels[i + 1] = &v.tabLabels[i];
  }
  return t;
}

void DrawClassicChatLog(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W,
                        float H, const ChatLogView& v, ChatLogButtons& b) {
  const float u = hud.uiScale;
  // Heights are in unscaled units. Docked, the log takes the room above the panel within 121 to
  // 200; free, it takes the screen height less 120 within 200 to 280. At scale 1 a panel top of
  // 180 gives 174, and the window then starts at y 2, four units clear of the panel.
  const float h = v.panelTop > 0 ? std::clamp(v.panelTop / u - 6, 121.0f, 200.0f)
                                 : std::clamp(H / u - 120, 200.0f, 280.0f);
  float x = v.x >= 0 ? v.x : (W - 450 * u) / 2;
  // The inner max keeps the upper bound from falling below 0 on a narrow screen, since std::clamp
  // needs its bounds in order.
  x = std::clamp(x, 0.0f, std::max(W - 450 * u, 0.0f));
  float y;
  if (v.panelTop > 0) {
    y = std::max(v.panelTop - (h + 4) * u, 0.0f);
  } else {
    y = std::clamp(v.y >= 0 ? v.y : 20 * u, 0.0f, std::max(H - h * u, 0.0f));
  }
  b.window = {x, y, 450 * u, h * u};
  hud.shapes.RoundRect(r6m::Box{x, y + 20 * u, 450 * u, (h - 20) * u}, 0, r6m::Paint{0, 0.5f}, 0,
                       r6m::Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.DrawSprite(view, shaders, "pattern/chatlogwindow_titlebar_left", x, y, 1, 1);
  // The middle piece runs from 32 to 418, where the right piece starts.
  hud.DrawSpriteIn(view, shaders, "pattern/chatlogwindow_titlebar_middle",
                   r6m::Box{x + 32 * u, y, 386 * u, 64 * u}, 1);
  hud.DrawSprite(view, shaders, "pattern/chatlogwindow_titlebar_right", x + 418 * u, y, 1, 1);
  hud.Text(hud.clientFont, v.title, x + 20 * u, y + 13 * u, r6m::kWhite, false);
  b.close = hud.DrawSprite(view, shaders, "public/close_button_01", x + 429 * u, y + 5 * u, 1, 1);
  b.titleBar = {x, y, 420 * u, 22 * u};
  const Tabs tabs = TabsOf(v, b);
  for (size_t i = 0; i < 7; ++i) {
    const char* sprite = tabs.selected[i] ? "public/xsmall_button_03" : "public/xsmall_button_01";
    *tabs.boxes[i] =
        hud.DrawSprite(view, shaders, sprite, x + (13 + 48 * float(i)) * u, y + 24 * u, 1, 1);
    hud.BoxLabel(hud.clientFont, *tabs.boxes[i], *tabs.labels[i], r6m::kWhite, false);
  }
  // 57 units go to the title, tabs and margins. The smallest height, 121, leaves 64, exactly four
  // rows; 200 leaves room for eight.
  const int32_t shown = std::max(1, int32_t(std::floor((h - 57) / 16)));
  b.lineCount = shown;
  b.lineHeight = 16 * u;
  b.lineArea = {x, y + 45 * u, 430 * u, (h - 45) * u};
  for (int32_t k = 0; k < shown; ++k) {
    const int32_t line = Lines(v) - 1 - v.scroll - k;
    if (line < 0 || line >= Lines(v)) break;
    const float centre = y + (h - 20 - 16 * float(k)) * u;
    hud.Text(hud.clientFont, v.lines[size_t(line)].text, x + 10 * u, centre,
             v.lines[size_t(line)].colour, true);
    b.lineBoxes.push_back({r6m::Box{x, centre - 8 * u, 450 * u, 16 * u}, line});
  }
  // At least 1, so that the division below holds when everything fits. With 20 lines, 8 rows and a
  // scroll of 3, 12 are hidden and the position is 0.75; 1 is the newest end.
  const int32_t hidden = Lines(v) - shown > 0 ? Lines(v) - shown : 1;
  const float position = 1 - float(std::min(hidden, v.scroll)) / float(hidden);
  const float thumb = Lines(v) > 0 ? std::min(float(shown) / float(Lines(v)), 1.0f) : 1;
  hud.ClientScrollBar(view, shaders, x + 433 * u, y + 45 * u, (h - 49) * u, position, thumb,
                      b.pageOlder, b.pageNewer);
  hud.FlushText(view, shaders);
}

}  // namespace

void DrawKitChatLog(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W, float H,
                    const ChatLogView& v, ChatLogButtons& b) {
  const float scale = hud.uiScale;
  // The layout is 402 units high on any screen, so the undocked height below comes to 292 units.
  const float u = H / 402;
  const int font = 13;
  // Changed for this look only. The end of the function puts the scale back and sets the client
  // font to 11, so an early return in between would leak both into later drawing.
  hud.uiScale = scale * 1.25f;
  hud.clientFont = font;
  const float m = std::min(W / u - 32, 640.0f);
  const float h = v.panelTop > 0 ? std::clamp(v.panelTop / u - 10, 162.0f, 230.0f)
                                 : std::clamp(H / u - 110, 230.0f, 300.0f);
  float x = v.x >= 0 ? v.x : std::round((W - m * u) / 2);
  x = std::clamp(x, 0.0f, std::max(W - m * u, 0.0f));
  float y;
  if (v.panelTop > 0) {
    y = std::max(v.panelTop - (h + 4) * u, 0.0f);
  } else {
    y = std::clamp(v.y >= 0 ? v.y : 16 * u, 0.0f, std::max(H - h * u, 0.0f));
  }
  b.window = {x, y, m * u, h * u};
  hud.Nine(view, shaders, hud.Icon("ui/hud/chat_panel"), b.window, 1.0f / 35, 0.075f, 12 * u,
           12 * u, 1);
  hud.Text(font, v.title, x + 16 * u, y + 18 * u, 0xF3E6C4, false);
  b.close = {x + (m - 38) * u, y + 4 * u, 32 * u, 32 * u};
  hud.DrawIcon(view, shaders, "ui/hud/chat_close_normal", b.close);
  b.titleBar = {x, y, (m - 44) * u, 36 * u};
  const Tabs tabs = TabsOf(v, b);
  float tx = x + 12 * u;
  for (size_t i = 0; i < 7; ++i) {
    const float w = hud.Width(font, *tabs.labels[i]) + 24 * u;
    *tabs.boxes[i] = {tx, y + 36 * u, w, 28 * u};
    hud.Nine(view, shaders,
             hud.Icon(tabs.selected[i] ? "ui/hud/chat_tab_active" : "ui/hud/chat_tab_normal"),
             *tabs.boxes[i], 0.1875f, 0.1875f, 12 * u, 12 * u, 1);
    hud.TextCentred(font, *tabs.labels[i], tx + w / 2, y + 50 * u,
                    tabs.selected[i] ? 0xFFFFFF : 0xD8C7A0, false);
    tx += w + 5 * u;
  }
  const float listTop = y + 70 * u, listBottom = y + (h - 10) * u;
  const float listH = std::max(listBottom - listTop, 0.0f);
  const float rowH = 18 * u;
  // At the undocked height of 292 the list is 212 units high, which gives 11 rows of 18.
  const int32_t shown = std::max(1, int32_t(std::floor(listH / rowH)));
  // Counts rows, not messages: a wrapped message uses several, so fewer messages than this may be
  // visible.
  b.lineCount = shown;
  b.lineHeight = rowH;
  b.lineArea = {x, listTop, m * u, listH};
  // The view is const here, so an out-of-range scroll is limited for this drawing only and the
  // stored value stays.
  const int32_t s = std::clamp(v.scroll, 0, std::max(Lines(v) - shown, 0));
  int32_t j = 0;
  for (int32_t line = Lines(v) - 1 - s; line >= 0 && j < shown; --line) {
    const ChatViewLine& l = v.lines[size_t(line)];
    const std::vector<std::u32string> wrapped = hud.WrapText(font, l.text, (m - 36) * u);
    // Pieces are placed last first because rows fill upwards, which keeps the message reading
    // downwards. j runs on across messages, and a message that reaches the top loses its first
    // pieces.
    for (auto it = wrapped.rbegin(); it != wrapped.rend() && j < shown; ++it, ++j) {
      const float centre = listBottom - rowH * (float(j) + 0.5f);
      hud.Text(font, *it, x + 16 * u, centre, l.colour, true);
      // Each piece carries its message's line index, so a tap on any piece finds the same record.
      b.lineBoxes.push_back({r6m::Box{x, centre - 9 * u, m * u, rowH}, line});
    }
  }
  // The condition also keeps the divisor below above zero. With 11 rows, 44 lines and a 212 unit
  // list the thumb is 53 units, at the bottom for scroll 0 and at the top for 33. This bar has no
  // paging boxes, so pageOlder and pageNewer stay empty.
  if (shown < Lines(v)) {
    hud.shapes.RoundRect(r6m::Box{x + (m - 11) * u, listTop, 4 * u, listH}, 2 * u,
                         r6m::Paint{0, 0.35f}, 0, r6m::Paint{0, 0});
    const float thumb = std::max(12 * u, listH * float(shown) / float(Lines(v)));
    const float at = listTop + (listH - thumb) * (1 - float(s) / float(Lines(v) - shown));
    hud.shapes.RoundRect(r6m::Box{x + (m - 11) * u, at, 4 * u, thumb}, 2 * u,
                         r6m::Paint{0xD9B97A, 0.9f}, 0, r6m::Paint{0, 0});
    hud.shapes.Flush(view, shaders.shapesProgram);
  }
  hud.FlushText(view, shaders);
  hud.uiScale = scale;
  hud.clientFont = 11;
}

void DrawChatLog(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                 float height, const ChatLogView& v, ChatLogButtons& b) {
  // Resets the boxes before either look fills them. Both looks append to lineBoxes, so rows would
  // pile up without this, and a closed log keeps no box from its last drawing.
  b = ChatLogButtons{};
  if (!v.open) return;
  if (r6m::ChooseLook(hud, r6m::TouchKitArt("ui/hud/chat_panel")) == r6m::Look::Kit) {
    return DrawKitChatLog(hud, view, shaders, width, height, v, b);
  }
  DrawClassicChatLog(hud, view, shaders, width, height, v, b);
}

void DrawChatWindows(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                     float height, ChatWindow& chat, ChatLogWindow& log, int32_t panelStyle) {
  DrawChat(hud, view, shaders, width, height, chat.view, chat.buttons, panelStyle);
  // Must stay between the two draws: it reads the panel's box and sets the panelTop from which the
  // log takes its height and position.
  DockChatLog(log, chat);
  DrawChatLog(hud, view, shaders, width, height, log.view, log.buttons);
}

}  // namespace r6app
