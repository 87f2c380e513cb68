// The server and channel list's two looks and the social bar that the login
// screen shares.
#include <algorithm>

#include "app/screens/login_screen.h"
#include "app/screens/server_screen.h"
#include "base/look.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6m {

namespace {

// How one channel state looks: the classic list uses the first word and colour, the kit list the
// second pair with the load icon and the row picture.
struct StateLook {
  const char32_t* classicWord;
  uint32_t classicColour;
  const char32_t* kitWord;
  uint32_t kitColour;
  const char* icon;  // empty: none
  const char* row;
};

// The table begins with the unknown state, so the index is the state plus one: -1 takes entry 0, 2
// takes entry 3, and 9 is clamped to 3 and takes entry 4. The entries must stay in that order. The
// reference points into static storage and stays valid.
const StateLook& LookOf(int state) {
  static const StateLook kLooks[5] = {
      {U"...", 0x9A9A9A, U"...", 0xC9BC9C, "", "ui/hud/server_row"},
      {U"Apagado", 0x9A9A9A, U"Apagado", 0x9A6A60, "", "ui/hud/server_row_disabled"},
      {U"Recomendado", 0x40E040, U"Normal", 0xC9BC9C, "ui/hud/server_load_low",
       "ui/hud/server_row"},
      {U"Muy frecuentado", 0xF0E040, U"Ocupado", 0xC9BC9C, "ui/hud/server_load_high",
       "ui/hud/server_row"},
      {U"Lleno", 0xFF5050, U"Lleno", 0x9A6A60, "ui/hud/server_load_full",
       "ui/hud/server_row_disabled"},
  };
  return kLooks[std::clamp(state, -1, 3) + 1];
}

// Pads to two digits and keeps just the last two: 7 gives "07", 12 gives "12", 123 gives "23".
std::u32string TwoDigits(size_t n) {
  std::u32string t;
  t += char32_t(U'0' + (n / 10) % 10);
  t += char32_t(U'0' + n % 10);
  return t;
}

}  // namespace

// The desktop and kit looks are handed on and return early; the rest of the body is the classic
// look. It queues the shapes, flushes them, then adds icons and text, with the text flushed last.
void DrawServers(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                 const ScreenImage& background, const ServerView& v, ServerButtons& b) {
  const Look look = ChooseLook(hud, {"loginwindow"}, "ui/hud/login_panel");
  if (look == Look::Desktop) {
    DrawPcLogin(hud, view, shaders, w, h, nullptr, &v, 0, nullptr, &b);
    return;
  }
  if (look == Look::Kit) {
    DrawKitServers(hud, view, shaders, w, h, background, v, b);
    return;
  }
  const TouchEnlargement enlarged(hud);
  const float s = hud.uiScale;
  hud.Background(view, shaders, background, w, h);
  // Centred across the window, with its lower edge 44 scaled units above the bottom (240 - 196).
  // At a width of 1280 and a scale of 2 the board is 680 wide and starts at x 300.
  const Box board{(w - 340 * s) / 2, h - 240 * s, 340 * s, 196 * s};
  hud.ClientBoard(view, shaders, board, false, true);
  hud.ClientText(U"Elegir Servidor", board.x + board.w / 2, board.y + 18 * s, true, 0xF0C050);
  // Servers on the left, channels on the right: 14 + 166 ends at 180, a gap of 6 follows, and 186
  // + 140 ends at 326, leaving the same margin of 14 on the right.
  const Box areas[2] = {{board.x + 14 * s, board.y + 32 * s, 166 * s, 124 * s},
                        {board.x + 186 * s, board.y + 32 * s, 140 * s, 124 * s}};
  for (const Box& area : areas) {
    hud.shapes.RoundRect(area, 0, Paint{0x000000, 0.45f}, s, Paint{0x4A4A4A, 1});
  }
  // Rows are 21 units high at a pitch of 23, which leaves 2 between them. The fifth starts at 3 +
  // 92 = 95 and ends at 116, within the area's 124.
  auto rowBox = [&](const Box& area, size_t i) {
    return Box{area.x + 3 * s, area.y + (3 + 23 * float(i)) * s, area.w - 6 * s, 21 * s};
  };
  b.servers.clear();
  for (size_t i = 0; i < v.servers.size(); ++i) {
    const Box row = rowBox(areas[0], i);
    if (int(i) == v.selectedServer)
      hud.shapes.RoundRect(row, 0, Paint{0x9A9A9A, 0.35f}, 0, Paint{0, 0});
    // Each server gets a box, in list order. The text pass below reads the boxes by the same
    // index, and the screen takes a pressed box's index as the new selection.
    b.servers.push_back(row);
  }
  b.channels.clear();
  for (size_t i = 0; i < v.channels.size(); ++i) {
    const Box row = rowBox(areas[1], i);
    if (int(i) == v.selectedChannel)
      hud.shapes.RoundRect(row, 0, Paint{0x9A9A9A, 0.35f}, 0, Paint{0, 0});
    b.channels.push_back(row);
  }
  // The areas and row highlights must be drawn before the arrow and the text, which lie on top of
  // them.
  hud.shapes.Flush(view, shaders.shapesProgram);
  for (size_t i = 0; i < v.servers.size(); ++i) {
    const Box& row = b.servers[i];
    const std::u32string text = TwoDigits(i + 1) + U". " + v.servers[i];
    hud.ClientText(text, row.x + 8 * s, row.y + 10.5f * s, false, 0xDDDDDD);
    if (int(i) == v.selectedServer) {
      // The arrow follows the measured end of the text, so it moves with the length of the
      // server's name.
      const float end = row.x + 8 * s + hud.Width(hud.clientFont, text);
      hud.DrawIcon(view, shaders, "arrow", Box{end + 14 * s, row.y + 4 * s, 21 * s, 13 * s});
    }
  }
  for (size_t i = 0; i < v.channels.size(); ++i) {
    const Box& row = b.channels[i];
    // The state list may be shorter than the channel list; a channel without an entry counts as
    // unknown.
    const StateLook& state = LookOf(i < v.channelStates.size() ? v.channelStates[i] : -1);
    // The trailing space is part of the measured width and so forms the gap before the state word.
    const std::u32string name = v.channels[i] + U" ";
    hud.ClientText(name, row.x + 8 * s, row.y + 10.5f * s, false, 0xFFFFFF);
    hud.ClientText(state.classicWord, row.x + 8 * s + hud.Width(hud.clientFont, name),
                   row.y + 10.5f * s, false, state.classicColour);
  }
  b.accept = hud.ClientButton(view, shaders, "public/large_button", board.x + board.w / 2 - 44 * s,
                              board.y + 162 * s, U"OK", true, false);
  // This look has no exit button; the empty box marks it as absent.
  b.back = {};
  DrawSocialBar(hud, view, shaders, h, v.social, b.social);
  hud.FlushText(view, shaders);
}

// Boxes are placed in design units through `design.At`, while offsets inside a box are multiplied
// by `k`. Both have to be used together, or contents drift out of their boxes when the window size
// changes.
void DrawKitServers(Hud& hud, uint16_t view, const HudShaders& shaders, float w, float h,
                    const ScreenImage& background, const ServerView& v, ServerButtons& b) {
  const KitFrame f = KitFrameOf(w, h);
  const UnitPlace design = FramePlace(f);
  hud.Background(view, shaders, background, w, h);
  // A dark veil over the background picture, flushed at once so that it lies beneath the panels
  // drawn next.
  hud.shapes.RoundRect(Box{0, 0, w, h}, 0, Paint{0x0A0604, 0.55f}, 0, Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
  const float k = f.k;
  const ScreenImage& panel = hud.Icon("ui/hud/server_list_panel");
  // Left edges of two panels 300 wide: the first ends at 429, 16 short of the second, which ends
  // at 745.
  const float columns[2] = {129, 445};
  std::u32string channelTitle = U"Canales";
  // An index outside the list leaves the plain title instead of reading past the servers.
  if (v.selectedServer >= 0 && size_t(v.selectedServer) < v.servers.size()) {
    channelTitle = v.servers[size_t(v.selectedServer)] + AppText(U" \u00B7 Canales");
  }
  const std::u32string titles[2] = {U"Servidores", channelTitle};
  for (int c = 0; c < 2; ++c) {
    const Box box = design.At(columns[c], 34, 300, 260);
    hud.Nine(view, shaders, panel, box, 0.0533f, 0.0615f, 16 * k, 16 * k, 1);
    hud.TextCentred(2, hud.Tr(titles[c]), box.x + box.w / 2, box.y + 24 * k, 0xFFF1D6, false);
  }
  auto row = [&](int column, size_t i) {
    // Rows are inset by 16 on both sides (300 - 32 = 268). The first starts at 78 and the pitch is
    // 42, so the fifth spans 246 to 286 inside a panel that ends at 294. A sixth would end at 328,
    // hence the limit of five in both loops.
    return design.At(columns[column] + 16, 34 + 44 + 42 * float(i), 268, 40);
  };
  b.servers.clear();
  for (size_t i = 0; i < v.servers.size() && i < 5; ++i) {
    const Box box = row(0, i);
    const bool selected = int(i) == v.selectedServer;
    hud.Nine(view, shaders, hud.Icon(selected ? "ui/hud/server_row_selected" : "ui/hud/server_row"),
             box, 0.0373f, 0.0373f, 10 * k, 10 * k, 1);
    hud.DrawPicture(view, shaders, "ui/hud/server_dot_green",
                    Box{box.x + 14 * k, box.y + 15 * k, 10 * k, 10 * k}, 1);
    hud.Text(4, v.servers[i], box.x + 32 * k, box.y + 20 * k, selected ? 0xFFF1D6 : 0xF3E6C4,
             false);
    b.servers.push_back(box);
  }
  b.channels.clear();
  for (size_t i = 0; i < v.channels.size() && i < 5; ++i) {
    const Box box = row(1, i);
    const int state = i < v.channelStates.size() ? v.channelStates[i] : -1;
    const StateLook& look = LookOf(state);
    const bool selected = int(i) == v.selectedChannel;
    // The selected picture takes precedence over the state's own row, so a selected full channel
    // loses the disabled background but keeps its grey name.
    hud.Nine(view, shaders, hud.Icon(selected ? "ui/hud/server_row_selected" : look.row), box,
             0.0373f, 0.0373f, 10 * k, 10 * k, 1);
    // States 0 and 3 grey the name even on the selected row; the selection colour applies only to
    // the others.
    const uint32_t colour = state == 0 || state == 3 ? 0x8A8A8A : selected ? 0xFFF1D6 : 0xF3E6C4;
    hud.Text(4, v.channels[i], box.x + 16 * k, box.y + 20 * k, colour, false);
    // The row's right side is laid out from the edge inwards: the load picture first, if the state
    // has one, then the word.
    float right = box.x + box.w - 12 * k;
    if (*look.icon) {
      hud.DrawPicture(view, shaders, look.icon, Box{right - 56 * k, box.y + 15 * k, 56 * k, 10 * k},
                      1);
      // The picture's 56 units plus a gap of 8. Without a picture the word moves up to the edge.
      right -= 64 * k;
    }
    // Translated before it is measured, since the right alignment depends on the width of the word
    // actually drawn.
    const std::u32string word = hud.Tr(look.kitWord);
    hud.Text(hud.clientFont, word, right - hud.Width(hud.clientFont, word), box.y + 20 * k,
             look.kitColour, false);
    b.channels.push_back(box);
  }
  b.back = design.At(16, 312, 112, 40);
  hud.Nine(view, shaders, hud.Icon("ui/hud/btn_back"), b.back, 0.1f, 0.1f, 10 * k, 10 * k, 1);
  hud.TextCentred(2, hud.Tr(U"Salir"), b.back.x + 56 * k, b.back.y + 20 * k, 0xF3E6C4, false);
  // Centred under the two panels: 327 + 110 = 437, midway between 129 and 745.
  b.accept = design.At(327, 308, 220, 52);
  hud.Nine(view, shaders, hud.Icon("ui/hud/btn_choose"), b.accept, 0.1f, 0.1f, 12 * k, 12 * k, 1);
  hud.TextCentred(1, hud.Tr(U"Aceptar"), b.accept.x + b.accept.w / 2, b.accept.y + 26 * k,
                  0xFFF1D6, false);
  DrawSocialBar(hud, view, shaders, h, v.social, b.social);
  hud.FlushText(view, shaders);
}

// The first four entries are icons and the fifth is a text button. Text is not flushed here, so
// the caller must flush it after this call, as both lists do.
void DrawSocialBar(Hud& hud, uint16_t view, const HudShaders& shaders, float h,
                   const std::array<bool, 5>& social, std::array<Box, 5>& out) {
  // Cleared before the early return, so links that are not shown have boxes of width 0.
  out = {};
  int count = 0;
  for (int i = 0; i < 4; ++i) count += social[size_t(i)] ? 1 : 0;
  if (count == 0 && !social[4]) return;
  const float s = hud.uiScale;
  // The width fits what is shown: three icons and the button give 16 + 84 + 64 = 164 units, three
  // icons alone 100.
  const Box board{8 * s, h - 40 * s, (16 + 28 * float(count) + (social[4] ? 64 : 0)) * s, 32 * s};
  hud.ClientBoard(view, shaders, board, true, true);
  static const char* const kIcons[4] = {"instagram", "facebook", "discord", "whatsapp"};
  float x = board.x + 8 * s;
  // `x` advances only past icons that are shown, so the bar has no holes, while each box keeps the
  // index of its link.
  for (int i = 0; i < 4; ++i) {
    if (!social[size_t(i)]) continue;
    out[size_t(i)] = Box{x, board.y + 5 * s, 22 * s, 22 * s};
    hud.DrawIcon(view, shaders, kIcons[i], out[size_t(i)]);
    x += 28 * s;
  }
  if (social[4]) {
    out[4] = hud.ClientButton(view, shaders, "public/middle_button", x + 2 * s, board.y + 6 * s,
                              hud.Tr(U"Reportar"), true, false);
  }
}

}  // namespace r6m
