// The whisper window's two looks, its input wrapping and the letters.
#include <algorithm>
#include <cmath>

#include "features/social/whisper.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace {

constexpr uint32_t kCream = 0xFFF1D6;
constexpr uint32_t kMuted = 0xA89F8C;
constexpr uint32_t kTranslateOn = 0x9FD8FF;

// One picture speaks for a whole set. The window asks with its panel and the letters with their
// own picture, so the two can end up in different looks.
bool KitLook(r6m::Hud& hud, const char* picture) {
  return r6m::ChooseLook(hud, r6m::TouchKitArt(picture)) == r6m::Look::Kit;
}

std::u32string TranslateLabel(int32_t state) {
  return r6m::AppText(state == 1 ? U"Traducir: sí" : U"Traducir: no");
}

void KitButton(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const r6m::Box& box,
               const std::u32string& label, uint32_t colour) {
  hud.Nine(view, shaders, hud.Icon("ui/hud/win_square"), box, 0.3f, 0.3f, 7 * hud.uiScale,
           7 * hud.uiScale, 1);
  hud.TextCentred(hud.clientFont, label, box.x + box.w / 2, box.y + box.h / 2, colour, false);
}

// Two overlapping squares for a large window, one for a default one.
void SizeMark(r6m::Hud& hud, const r6m::Box& box, bool large) {
  const float s = hud.uiScale;
  const float cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  const r6m::Paint fill{0x2A2118, 1}, line{kCream, 1};
  if (large) {
    hud.shapes.RoundRect(r6m::Box{cx - 3 * s, cy - 7 * s, 10 * s, 10 * s}, 0, fill, s, line);
    hud.shapes.RoundRect(r6m::Box{cx - 7 * s, cy - 3 * s, 10 * s, 10 * s}, 0, fill, s, line);
  } else {
    hud.shapes.RoundRect(r6m::Box{cx - 6 * s, cy - 6 * s, 12 * s, 12 * s}, 0, fill, s, line);
  }
}

// A title-bar sprite, or its glyph in a 16-unit box when the sprite is
// missing: the window must still close and minimise without its art.
r6m::Box SpriteOrGlyph(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                       const char* sprite, const std::u32string& glyph, float x, float y) {
  if (hud.FindSprite(sprite)) return hud.DrawSprite(view, shaders, sprite, x, y, 1, 1);
  const float s = hud.uiScale;
  const r6m::Box box{x, y, 16 * s, 16 * s};
  hud.TextCentred(hud.clientFont, glyph, box.x + box.w / 2, box.y + box.h / 2, r6m::kWhite, true);
  return box;
}

}  // namespace

std::vector<size_t> WhisperLines(r6m::Hud& hud, const WhisperWindow& w,
                                 const std::u32string& text) {
  std::vector<size_t> starts = {0};
  // Uses the width and scale of the last drawing: 280 units at scale 1 leave 178 pixels for a row.
  const float limit = (w.drawnWidth - 102) * w.drawnScale;
  for (size_t c = 0; c < text.size(); ++c) {
    const size_t e = starts.back();
    // Rows break between characters, not words, and the character that overflows starts the next
    // row. Requiring c > e gives each row at least one character, even one wider than the limit.
    if (c > e && hud.Width(hud.clientFont, text.substr(e, c - e + 1)) > limit) starts.push_back(c);
  }
  return starts;
}

bool WhisperFits(r6m::Hud& hud, const WhisperWindow& w, const std::u32string& text) {
  // The count is capped before anything is measured: at 280 units, 31 times 3 less 6 gives 87
  // characters; at 340 it is 117.
  const long most = long(std::floor((w.drawnWidth - 90) / 6)) * 3 - 6;
  if (long(text.size()) > most) return false;
  // The added underscore reserves room for the caret; three rows are what DrawWhisper shows.
  return WhisperLines(hud, w, text + U"_").size() <= 3;
}

void DrawWhisper(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W, float H,
                 WhisperWindow& w) {
  WhisperButtons& b = w.buttons;
  // Cleared before the open test, so a closed window leaves nothing from its last drawing to
  // press.
  b = WhisperButtons{};
  const WhisperView& v = w.view;
  if (!v.open) return;
  const bool kit = KitLook(hud, "ui/hud/win_panel");
  const float s = hud.uiScale;
  const float N = kit ? 340 : 280;
  // The wanted width is held to the screen less 4 units but never goes below the default. Asking
  // for 560 on a screen 500 units wide gives 496; on one 300 wide the kit look still takes 340.
  const float P = std::max(N, std::min(v.windowSize[0] > 0 ? v.windowSize[0] : N,
                                       std::max(N, W / s - 4)));
  // WhisperLines reads these, also further down in this drawing, so they must be set before the
  // input is wrapped.
  w.drawnWidth = P;
  w.drawnScale = s;
  const float Q = v.keyboardLimit > 0 && v.keyboardLimit < H ? v.keyboardLimit : H;
  const float h = std::max(
      150.0f, std::min(v.windowSize[1] > 0 ? v.windowSize[1] : (kit ? 240.0f : 200.0f), Q / s - 2));
  float x = v.x < 0 ? 30 * s : v.x;
  float y = v.y < 0 ? 30 * s : v.y;
  // Only this drawing's position is clamped; the view keeps its own, so the window returns to its
  // place when the keyboard closes. The inner max matters for a window wider than the screen,
  // since std::clamp needs an upper bound no lower than the lower one.
  x = std::clamp(x, 0.0f, std::max(W - P * s, 0.0f));
  y = std::clamp(y, 0.0f, std::max(Q - h * s, 0.0f));
  b.window = {x, y, P * s, h * s};
  hud.ClientBoard(view, shaders, b.window, !kit, true);
  // In units: K is the width the text gives up, half on each side, and J the upper limit of the
  // conversation, below the header.
  float K, J;
  if (kit) {
    b.close = hud.ClientTitleBar(view, shaders, x + 8 * s, y + 8 * s, P - 16, v.partner);
    b.minimize = {x + (P - 71) * s, y + 8 * s, 26 * s, 24 * s};
    KitButton(hud, view, shaders, b.minimize, U"\u2013", kCream);
    b.enlarge = {b.minimize.x - 30 * s, b.minimize.y, 26 * s, 24 * s};
    KitButton(hud, view, shaders, b.enlarge, U"", kCream);
    // The same bound, 341, as in PressWhisper, applied here to the width after capping.
    SizeMark(hud, b.enlarge, P > N + 1);
    b.titleBar = {x, y, (P - 110) * s, 34 * s};
    b.addFriend = {x + 12 * s, y + 36 * s, 118 * s, 22 * s};
    KitButton(hud, view, shaders, b.addFriend, hud.Say("MESSENGER_ADD_FRIEND"), kCream);
    b.block = {x + 138 * s, y + 36 * s, 96 * s, 22 * s};
    KitButton(hud, view, shaders, b.block, hud.Say("WHISPER_BAN"), kCream);
    if (v.translateState != -1) {
      b.translate = {x + (P - 98) * s, y + 36 * s, 86 * s, 22 * s};
      KitButton(hud, view, shaders, b.translate, TranslateLabel(v.translateState),
                v.translateState == 1 ? kTranslateOn : kMuted);
    }
    K = 28;
    J = 62;
  } else {
    // This look has no enlarge, add-friend or block button; their boxes stay as cleared above.
    hud.DrawSprite(view, shaders, "public/parameter_slot_05", x + 10 * s, y + 10 * s, 1, 1);
    hud.Text(hud.clientFont, v.partner, x + 13 * s, y + 20 * s, r6m::kWhite, false);
    b.titleBar = {x, y, (P - 45) * s, 30 * s};
    b.minimize = SpriteOrGlyph(hud, view, shaders, "public/minimize_button_01", U"\u2013",
                               x + (P - 41) * s, y + 12 * s);
    b.close = SpriteOrGlyph(hud, view, shaders, "public/close_button_01", U"\u00D7",
                            x + (P - 24) * s, y + 12 * s);
    if (v.translateState != -1) {
      b.translate = hud.ClientButton(view, shaders, "public/large_button", x + (P - 135) * s,
                                     y + 10 * s, TranslateLabel(v.translateState), true, false);
    }
    K = 40;
    J = 28;
  }
  // The newest lines from the bottom up; a line cut at the top shows its
  // last rows.
  if (!v.lines.empty() && J <= h - 78) {
    float bottom = h - 62;
    for (size_t i = v.lines.size(); i-- > 0 && bottom - 16 >= J;) {
      const ChatViewLine& line = v.lines[i];
      const std::vector<std::u32string> rows = hud.WrapText(hud.clientFont, line.text, (P - K) * s);
      float top = bottom;
      for (size_t r = rows.size(); r-- > 0;) {
        if (bottom - 16 < J) break;
        top = bottom - 16;
        hud.Text(hud.clientFont, rows[r], x + (K / 2) * s, y + (top + 8) * s, line.colour, false);
        bottom = top;
      }
      const bool links = i < v.lineHasLinks.size() && v.lineHasLinks[i];
      const bool translatable = i < v.lineTranslatable.size() && v.lineTranslatable[i];
      if ((links || translatable) && !rows.empty()) {
        b.lineBoxes.push_back(
            {r6m::Box{x + (K / 2) * s, y + top * s, (P - K) * s, (float(rows.size()) * 16) * s},
             int32_t(i)});
        r6m::Box& last = b.lineBoxes.back().box;
        // A line cut at the top has more rows than it shows, and its box could reach into the
        // input. In a kit window 240 high, a newest line of eight rows shows seven, from 66 to
        // 178, so 128 units become 112.
        last.h = std::min(last.h, (h - 62 - top) * s);
      }
    }
  }
  hud.shapes.RoundRect(r6m::Box{x + 10 * s, y + (h - 60) * s, (P - 18) * s, 50 * s}, 0,
                       r6m::Paint{0, 0.46666667f}, 0, r6m::Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
  b.input = {x + 10 * s, y + (h - 60) * s, (P - 90) * s, 50 * s};
  const std::vector<size_t> starts = WhisperLines(hud, w, v.input);
  const size_t caret = v.typing ? std::min(v.cursor, v.input.size()) : v.input.size();
  size_t caretRow = 0;
  // The last row starting at or before the caret has it: with starts 0, 20 and 41, a caret at 20
  // sits at the front of the second row.
  for (size_t r = 0; r < starts.size(); ++r) {
    if (starts[r] <= caret) caretRow = r;
  }
  for (size_t r = 0; r < starts.size() && r < 3; ++r) {
    const size_t from = starts[r];
    const size_t to = r + 1 < starts.size() ? starts[r + 1] : v.input.size();
    const std::u32string row = v.input.substr(from, to - from);
    const bool mine = r == caretRow;
    size_t first = 0;
    std::vector<float> xs;
    hud.EditLine(view, shaders, row, mine ? caret - from : row.size(),
                 mine && v.typing && v.cursorShown, b.input.x + 5 * s,
                 b.input.x + b.input.w - 5 * s, b.input.y + (11 + 14 * float(r)) * s, r6m::kWhite,
                 first, xs);
    // Only the caret's row is reported back, for PressWhisper to place the cursor by. Adding from
    // turns a position in the row into one in the whole text.
    if (mine) {
      b.inputFirst = from + first;
      b.caretX = std::move(xs);
    }
  }
  b.send = hud.ClientButton(view, shaders, "public/xlarge_thin_button", b.input.x + (P - 80) * s,
                            b.input.y + 10 * s, hud.Say("WHISPER_SEND"), true, false);
  b.resizeGrip = {x + (P - 20) * s, y + (h - 20) * s, 20 * s, 20 * s};
  // Six dots form a corner triangle: each row has one more than the row above, growing to the
  // left.
  for (int row = 0; row < 3; ++row) {
    for (int dot = 0; dot <= row; ++dot) {
      const float dx = float(14 - 5 * dot), dy = float(4 + 5 * row);
      hud.shapes.RoundRect(r6m::Box{b.resizeGrip.x + dx * s, b.resizeGrip.y + dy * s, 2 * s, 2 * s},
                           0, r6m::Paint{kMuted, 0.9f}, 0, r6m::Paint{0, 0});
    }
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.FlushText(view, shaders);
}

void DrawWhisperLetters(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W,
                        float H, double now, const LetterAnchors& anchors, WhisperWindow& w) {
  w.letterBoxes.clear();
  const std::vector<std::string>& letters = w.whisperLetters;
  if (letters.empty()) return;
  const double phase = now - std::floor(now);
  if (KitLook(hud, "ui/hud/chat_letter_normal")) {
    const float e = H / 402;
    // This look scales by the screen height alone. At 1600 by 804 the scale is 2 and the first
    // column sits at 1040; a banner edge at 1000 moves it to 900.
    float r = W - 280 * e;
    if (anchors.bannerEdge > 0) r = std::min(r, anchors.bannerEdge - 50 * e);
    const double half = std::fmod(now, 1.2);
    for (size_t i = 0; i < letters.size(); ++i) {
      // Four letters fill a column and new columns go to the left: index 5 lands in the second
      // column, second row.
      const r6m::Box box{r - 50 * e * float(i / 4), e * (18 + 50 * float(i % 4)), 44 * e, 44 * e};
      const bool glow = w.unreadPartners.count(letters[i]) != 0 && half < 0.6;
      hud.DrawIcon(view, shaders, glow ? "ui/hud/chat_letter_glow" : "ui/hud/chat_letter_normal",
                   box);
      w.letterBoxes.push_back(box);
    }
    return;
  }
  const float s = hud.uiScale;
  const char* sprite = "game/windows/btn_mail_up";
  const r6m::Hud::Sprite* found = hud.FindSprite(sprite);
  const float spriteW = found ? found->w : 32;
  const float spriteH = found ? found->h : 32;
  // The first letter starts 140 units down or at 170/600 of the height, whichever is further down,
  // and below the minimap's anchor when that is set.
  float f = std::max(140.0f, (H / s) * 170 / 600);
  if (anchors.minimapY > 0) f = std::max(f, anchors.minimapY / s + 4);
  // With 600 units of height and f at 170 a column holds six. The minimum of one keeps the
  // division and modulo below from dividing by zero.
  const int g = std::max(1, int(std::floor((H / s - 37 - f) / 63)));
  const float column = anchors.minimapX > 0 ? anchors.minimapX / s - spriteW / 2 : W / s - 70;
  for (size_t i = 0; i < letters.size(); ++i) {
    // Without its picture a letter has no box and no name (its place in the
    // list stays, empty, so the boxes keep their letters).
    if (!found) {
      w.letterBoxes.push_back({});
      continue;
    }
    const r6m::Box box{s * (column - 50 * float(i / size_t(g))), s * (f + 63 * float(i % size_t(g))),
                       spriteW * s, spriteH * s};
    w.letterBoxes.push_back(box);
    const bool glow = w.unreadPartners.count(letters[i]) != 0;
    // An unread letter hides for the second half of each second; its box and name stay, so it can
    // still be pressed.
    if (!glow || phase < 0.5) hud.DrawSprite(view, shaders, sprite, box.x, box.y, 1, 1);
    hud.TextCentred(hud.clientFont, r6m::DecodeCp1252(letters[i]), box.x + box.w / 2,
                    box.y + 38 * s, r6m::kWhite, true);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
