// The Okey window: the look choice, the desktop layout look and the panel
// look, each with its game page (hand, table, deck piles, points, the
// reward's effects) and waiting page.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/hud/game_menu.h"
#include "base/look.h"
#include "features/pets_games/okey.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/layout_draw.h"
#include "ui/layouts/layout_file.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

// Draws the Okey window in one of two looks and records where its buttons landed. DrawOkey empties
// the button boxes, picks the desktop or the panel look, then draws the game page or the waiting
// page. The panel look places everything by numbers in design units through OkeyPen, while the
// desktop look draws a named layout and takes the boxes from it. Both share the card pictures, the
// points shown and the reward's timing, which is worked out from the view's `now` and rewardTime.
// The pages change nothing in the view; the button boxes are their only result besides the
// picture.
const std::array<const char32_t*, 9> kOkeyRules = {
    U"Junta 24 Cartas okey coleccionables matando monstruos:",
    U"se convierten solas en un Set de cartas okey.",
    U"Cada partida cuesta 1 set y 100.000 Quol.",
    U"Saca cartas del mazo y pon 3 en la mesa:",
    U"  escalera del mismo color (6 7 8 rojos): 100 puntos",
    U"  tres del mismo número (7 7 7): número x 10 + 10",
    U"  escalera de colores mezclados: número menor x 10",
    U"Al terminar: 290 puntos cofre de oro, 230 de plata,",
    U"si no, de bronce. Cambiar de mapa pierde la partida.",
};

// Indexed by colour minus one, since colour 0 is the empty card.
const std::array<const char*, 3> kColours = {"blue", "red", "yellow"};

std::string OkeyCardPicture(const OkeyCard& card) {
  // The range check guards the kColours index as well as the file name. Colour 2 with number 7
  // gives "ui/minigame/rumi/card_red_7"; an empty card gives an empty name, which Picture skips.
  if (card.colour < 1 || card.colour > 3 || card.number < 1 || card.number > 8) return {};
  return std::string("ui/minigame/rumi/card_") + kColours[size_t(card.colour - 1)] + "_" +
         std::to_string(card.number);
}

int32_t OkeyShownPoints(const OkeyView& v) {
  // Without a reward the time is -1, and 99 stands in as an age longer than any effect lasts. The
  // same rule is used in both game pages.
  const double t = v.rewardTime >= 0 ? v.now - v.rewardTime : 99;
  return t < 1.5 ? v.lastPoints : 0;
}

namespace {

constexpr float kOkeyUv[4] = {0, 0, 1, 1};
constexpr uint32_t kOkeyCream = 0xF3E6C4, kOkeyPale = 0xFFF1D6, kOkeyTan = 0xC9B48A;

std::u32string OkeyNumber(int64_t n) { return r6m::DecodeUtf8(std::to_string(n)); }

// Draws in units of the window's scale u (the pen's `s`) from its corner.
struct OkeyPen : r6m::DesignPen {
  void Picture(const std::string& name, const r6m::Box& box) const {
    // An empty name draws nothing, so callers pass empty card slots without a check of their own.
    if (!name.empty()) hud.Image(view, shaders, hud.Icon(name), box, kOkeyUv, 1, false);
  }
  void Segment(bool active, const r6m::Box& box, float border, float alpha) const {
    // Corner sizes on the screen are scaled by `s`, so `border` is in design units like the boxes'
    // sources.
    hud.Nine(view, shaders, hud.Icon(active ? "ui/hud/opt_segment_active" : "ui/hud/opt_segment"), box,
             0.125f, 0.3125f, border * s, border * s, alpha);
  }
  void Centred(int font, const std::u32string& text, const r6m::Box& box, uint32_t colour) const {
    hud.TextCentred(font, text, box.x + box.w / 2, box.y + box.h / 2, colour, true);
  }
  void Button(const r6m::Box& box, const std::u32string& label, bool active) const {
    if (active) {
      Segment(true, box, 12, 1);
    } else {
      hud.Nine(view, shaders, hud.Icon("ui/hud/win_button"), box, 7.0f / 48, 7.0f / 18, 12 * s, 12 * s, 1);
    }
    Centred(2, label, box, active ? kOkeyPale : kOkeyCream);
  }
};

OkeyPen OkeyFrame(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, float width, float height,
                  float u, float bw, float bh, OkeyButtons& b) {
  // Moved gets the centred place as its default. For a screen 1280 wide, a 350 unit window and u =
  // 2 that is (1280 - 700) / 2 = 290.
  const float x = hud.Moved(r6m::kMenuOkey, 0, (width - bw * u) / 2);
  const float y = hud.Moved(r6m::kMenuOkey, 1, (height - bh * u) / 2);
  const OkeyPen p{{hud, view, sh, x, y, u}};
  b.panel = p.At(0, 0, bw, bh);
  hud.Nine(view, sh, hud.Icon("ui/hud/win_panel"), b.panel, 0.25f, 0.25f, 16 * u, 16 * u, 1);
  const r6m::Box bar = p.At(4, 4, bw - 8, 32);
  hud.Nine(view, sh, hud.Icon("ui/hud/win_title_bar"), bar, 1.0f / 6, 0, 16 * u, 0, 1);
  p.Centred(2, r6m::AppText(U"Cartas Okey"), bar, kOkeyPale);
  // The press box is 40 units wide around a 28 unit picture, leaving 6 units to spare on each side
  // for a finger.
  b.close = p.At(bw - 42, 0, 40, 40);
  p.Picture("ui/hud/win_close", p.At(bw - 36, 6, 28, 28));
  return p;
}

void OkeyGamePage(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, float width, float height,
                  float u, const OkeyView& v, OkeyButtons& b) {
  const OkeyPen frame = OkeyFrame(hud, view, sh, width, height, u, 350, 380, b);
  // A second pen whose origin lies 12 units right and 40 down, inside the panel and below the
  // title bar. The board's positions count from there; the hint and the two buttons further down
  // use `frame` and count from the panel's corner.
  const OkeyPen p{{hud, view, sh, frame.x + 12 * u, frame.y + 40 * u, u}};
  p.Picture("ui/minigame/rumi/rumi_bg", p.At(0, 0, 326, 277));
  for (size_t i = 0; i < v.hand.size(); ++i) {
    // Five cards 59 units apart, from 26 to 262. The box is kept for empty slots too; the press
    // code checks the colour.
    b.hand[i] = p.At(26 + 59 * float(i), 25, 38, 52);
    p.Picture(OkeyCardPicture(v.hand[i]), b.hand[i]);
    // In discard mode a see-through frame marks the cards that a press would throw away; empty
    // slots stay plain.
    if (v.discardMode && v.hand[i].colour != 0) p.Segment(true, b.hand[i], 6, 0.45f);
  }
  for (size_t j = 0; j < v.table.size(); ++j) {
    b.table[j] = p.At(101 + 43 * float(j), 114, 38, 52);
    p.Picture(OkeyCardPicture(v.table[j]), b.table[j]);
  }
  // Covers all three pile pictures, each shifted by 2 units: together they reach from 33 to 75
  // across and from 199 to 255 down. It is set for an empty deck too, where PressOkey sends
  // nothing.
  b.deck = p.At(33, 199, 42, 56);
  // One picture for each eight cards begun: 5 cards show one, 12 show two and 20 show three. The
  // later ones are drawn over the earlier.
  if (v.deckCount > 0) p.Picture("ui/minigame/rumi/deck1", p.At(37, 203, 38, 52));
  if (v.deckCount > 8) p.Picture("ui/minigame/rumi/deck2", p.At(35, 201, 38, 52));
  if (v.deckCount > 16) p.Picture("ui/minigame/rumi/deck3", p.At(33, 199, 38, 52));
  const double t = v.rewardTime >= 0 ? v.now - v.rewardTime : 99;
  if (t < 1) {
    // Eight pictures of 0.1 s, numbered from 1: at 0.35 s floor gives 3 and picture 4 is shown.
    // From 0.7 s on the eighth stays until the effect ends at 1 s. The lower bound also covers a
    // `now` slightly before the reward.
    const int frameNumber = int(std::clamp(std::floor(t / 0.1), 0.0, 7.0)) + 1;
    for (float ex : {44.0f, 87.0f, 130.0f}) {
      p.Picture("ui/minigame/rumi/eff" + std::to_string(frameNumber), p.At(ex, 65, 128, 128));
    }
    // Steps of 0.09 s through the eleven entries of kText: 0.5 s gives index 5. From 0.99 s the
    // division would reach 11, past the end, so the upper bound is needed.
    const size_t text = size_t(std::clamp(std::floor(t / 0.09), 0.0, 10.0));
    p.Picture("ui/minigame/rumi/text_eff" + std::to_string(kText[text]), p.At(78, 98, 170, 84));
  }
  p.Centred(2, OkeyNumber(OkeyShownPoints(v)), p.At(230, 133, 29, 18), kOkeyPale);
  p.Centred(2, U"X", p.At(79, 238, 20, 18), kOkeyCream);
  p.Centred(2, OkeyNumber(v.deckCount), p.At(99, 238, 24, 18), kOkeyPale);
  p.Centred(4, r6m::AppText(U"Puntos"), p.At(125, 238, 60, 18), kOkeyCream);
  p.Centred(2, OkeyNumber(v.totalScore), p.At(205, 238, 90, 18), kOkeyPale);
  const r6m::Box hint = frame.At(16, 330, 0, 0);
  if (v.discardMode) {
    hud.Text(4, r6m::AppText(U"Toca una carta de tu mano para descartarla."), hint.x, hint.y,
             0xFF9A7A, true);
  } else {
    hud.Text(4, r6m::AppText(U"Toca el mazo para sacar, una carta para jugarla."), hint.x, hint.y,
             kOkeyTan, true);
  }
  // Two buttons of 150 units with 16 units left at each side of the 350 unit panel.
  b.discard = frame.At(16, 342, 150, 32);
  frame.Button(b.discard, r6m::AppText(U"Descartar"), v.discardMode);
  b.end = frame.At(184, 342, 150, 32);
  frame.Button(b.end, r6m::AppText(U"Terminar"), false);
}

void OkeyWaitingPage(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, float width,
                     float height, float u, const OkeyView& v, OkeyButtons& b) {
  // At most 440 units, less on a narrow screen so that 8 units stay free on both sides: a width of
  // 400 at u = 1 gives 384. Everything below is placed from bw for that reason.
  const float bw = std::min(width / u - 16, 440.0f);
  const OkeyPen p = OkeyFrame(hud, view, sh, width, height, u, bw, 318, b);
  for (size_t k = 0; k < kOkeyRules.size(); ++k) {
    const r6m::Box at = p.At(18, 52 + 21 * float(k), 0, 0);
    // A leading space in the rule marks an example line and selects the paler colour, so the
    // spaces in kOkeyRules carry meaning.
    hud.Text(4, r6m::AppText(kOkeyRules[k]), at.x, at.y, kOkeyRules[k][0] == U' ' ? kOkeyTan : kOkeyCream,
             true);
  }
  // The whole row can be pressed, not just the small square drawn at its left.
  b.askDiscard = p.At(16, 226, bw - 32, 32);
  const r6m::Box square = p.At(16, 230, 24, 24);
  p.Segment(v.askDiscard, square, 6, 1);
  hud.Text(4, r6m::AppText(U"Preguntar antes de descartar una carta"), square.x + 32 * u,
           square.y + 12 * u, kOkeyCream, true);
  // Half of the 220 unit width is taken from the middle, which keeps the button centred at any bw.
  b.start = p.At(bw / 2 - 110, 268, 220, 38);
  p.Button(b.start, r6m::AppText(U"Empezar partida"), false);
}

// The desktop look's frame: the layout at the window's place, the title bar
// drawn over it by the kit.
r6m::LayoutBoxes OkeyDeskLayout(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, float width,
                                float height, const char* layout, r6m::LayoutState& state, OkeyButtons& b) {
  // The desktop look scales by the hud's uiScale, not by the panel look's unit u.
  const float s = hud.uiScale;
  const float x = hud.Moved(r6m::kMenuOkey, 0, std::round((width - 352 * s) / 2));
  // Kept at 0 or below the top edge, so on a low screen the title bar stays reachable: height 300
  // at scale 1 would give -42 and becomes 0. Rounding puts the layout on whole pixels.
  const float y = hud.Moved(r6m::kMenuOkey, 1, std::round(std::max((height - 384 * s) / 2, 0.0f)));
  b.panel = {x, y, 352 * s, 384 * s};
  // The layout's own title bar is left out because ClientTitleBar draws one afterwards and returns
  // the close box. The caller's state must already hold its texts and skipped parts, since the
  // layout is drawn right here.
  state.skipped.insert("titlebar");
  r6m::LayoutBoxes boxes = r6m::DrawLayout(hud, view, sh, layout, x, y, state);
  b.close = hud.ClientTitleBar(view, sh, x + 8 * s, y + 7 * s, 337, hud.Say("MINI_GAME_RUMI_TITLE"));
  return boxes;
}

// The sprite `name`, when it exists, at (x, y) in its own size.
void OkeyDeskSprite(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, const std::string& name,
                    const r6m::Box& at) {
  // A sprite that is not found is passed over. Only the corner of `at` is used; the size is the
  // sprite's own times the scale.
  if (const r6m::Hud::Sprite* sprite = hud.FindSprite(name)) {
    const float s = hud.uiScale;
    hud.DrawSpriteIn(view, sh, name, {at.x, at.y, sprite->w * s, sprite->h * s}, 1);
  }
}

void OkeyDeskGamePage(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, float width, float height,
                      const OkeyView& v, OkeyButtons& b) {
  r6m::LayoutState state;
  // These parts are left out of the layout's drawing but their boxes are looked up again below, to
  // place the effects and the two hint texts drawn by hand.
  state.skipped.insert({"score_completion_effect1", "score_completion_effect2", "score_completion_effect3",
                        "score_completion_text_effect", "deck_flush_effect", "mouse_lbutton_desc_text",
                        "mouse_rbutton_desc_text"});
  state.texts["score_number_text"] = OkeyNumber(OkeyShownPoints(v));
  state.texts["card_cnt_text"] = OkeyNumber(v.deckCount);
  state.texts["total_score"] = OkeyNumber(v.totalScore);
  const r6m::LayoutBoxes boxes = OkeyDeskLayout(hud, view, sh, width, height, "minigamerumigamepage", state, b);
  // Origin 0 and scale 1, because the boxes named by the layout are already screen positions;
  // moving or scaling them again would shift the cards.
  const OkeyPen p{{hud, view, sh, 0, 0, 1}};
  for (size_t i = 0; i < v.hand.size(); ++i) {
    // The layout numbers its repeated slots from 0 after a '#', the same order as the hand, so box
    // i and card i belong together.
    b.hand[i] = r6m::BoxNamed(boxes, "HandCardSlot#" + std::to_string(i));
    p.Picture(OkeyCardPicture(v.hand[i]), b.hand[i]);
  }
  for (size_t j = 0; j < v.table.size(); ++j) {
    b.table[j] = r6m::BoxNamed(boxes, "FieldCardSlot#" + std::to_string(j));
    p.Picture(OkeyCardPicture(v.table[j]), b.table[j]);
  }
  b.deck = r6m::BoxNamed(boxes, "DeckCardSlot");
  if (v.deckCount >= 17) p.Picture("ui/minigame/rumi/deck3", r6m::BoxNamed(boxes, "DeckCardSlot#2"));
  if (v.deckCount >= 9) {
    p.Picture("ui/minigame/rumi/deck2", r6m::BoxNamed(boxes, "DeckCardSlot#1"));
  } else if (v.deckCount >= 1) {
    p.Picture("ui/minigame/rumi/deck1", r6m::BoxNamed(boxes, "DeckCardSlot#0"));
  }
  const double t = v.rewardTime >= 0 ? v.now - v.rewardTime : 99;
  const std::string effects = "minigame/rumi/card_completion_effect/";
  // Ends at 0.8 s, exactly after the eight pictures of 0.1 s, while the text effect below runs on
  // to 1 s.
  if (t < 0.8) {
    const int frameNumber = int(std::clamp(std::floor(t / 0.1), 0.0, 7.0)) + 1;
    for (const char* element : {"score_completion_effect1", "score_completion_effect2", "score_completion_effect3"}) {
      OkeyDeskSprite(hud, view, sh, effects + "card_completion_eff" + std::to_string(frameNumber),
                     r6m::BoxNamed(boxes, element));
    }
  }
  if (t < 1) {
    const size_t text = size_t(std::clamp(std::floor(t / 0.09), 0.0, 10.0));
    OkeyDeskSprite(hud, view, sh, effects + "card_completion_text_effect" + std::to_string(kText[text]),
                   r6m::BoxNamed(boxes, "score_completion_text_effect"));
  }
  const r6m::Box left = r6m::BoxNamed(boxes, "mouse_lbutton_desc_text");
  const r6m::Box right = r6m::BoxNamed(boxes, "mouse_rbutton_desc_text");
  hud.Text(hud.clientFont, hud.Say("MINI_GAME_RUMI_LBUTTON_DESC"), left.x, left.y, 0x91867A, true);
  hud.Text(hud.clientFont, hud.Say("MINI_GAME_RUMI_RBUTTON_DESC"), right.x, right.y, 0x91867A, true);
  // Of the buttons under the cards this look sets only the end button. The discard box stays
  // empty, and a card is discarded with the right button through RightPressOkey.
  b.end = r6m::BoxNamed(boxes, "game_exit_button");
}

void OkeyDeskWaitingPage(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, float width, float height,
                         const OkeyView& v, OkeyButtons& b) {
  const float s = hud.uiScale;
  r6m::LayoutState state;
  state.skipped.insert("scrollbar");
  // The tick is part of the layout, so an option that is off is shown by leaving that part out.
  if (!v.askDiscard) state.skipped.insert("check_image");
  state.offsets["game_start_button"] = {0, 23};
  const r6m::LayoutBoxes boxes = OkeyDeskLayout(hud, view, sh, width, height, "minigamerumiwaitingpage", state, b);
  const r6m::Box board = r6m::BoxNamed(boxes, "desc_board");
  float y = board.y + 13 * s;
  for (const char32_t* rule : kOkeyRules) {
    const bool indented = rule[0] == U' ';
    // The wrap width is the board less the left inset and 7 units at the right: 7 + 7 = 14 for a
    // plain rule, 19 + 7 = 26 for an indented one. The insets here and in the text call below have
    // to change together.
    for (const std::u32string& line :
         hud.WrapText(hud.clientFont, r6m::AppText(rule), board.w - (indented ? 26 : 14) * s)) {
      // Leaves only the loop over one rule's lines, but y never goes back, so the rules after it
      // stop at their first line as well and nothing is written below the board.
      if (y > board.y + board.h - 8 * s) break;
      hud.Text(hud.clientFont, line, board.x + (indented ? 19 : 7) * s, y, indented ? 0xC8C0B4 : 0xFFFFFF, true);
      y += 16 * s;
    }
  }
  const r6m::Box check = r6m::BoxNamed(boxes, "confirm_check_button");
  // Widens the press area by 4 units at the left and right and 2 above and below; x and y move
  // back by half of what the size gains.
  b.askDiscard = {check.x - 4 * s, check.y - 2 * s, check.w + 8 * s, check.h + 4 * s};
  b.start = r6m::BoxNamed(boxes, "game_start_button");
}

}  // namespace

void DrawOkey(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
              float height, const OkeyView& v, OkeyButtons& b) {
  // Emptied before the closed check, so a closed window, or the page not shown, leaves no box to
  // press. The assignment keeps the boxes at their addresses, which OkeyPressList's pointers
  // depend on.
  b = OkeyButtons{};
  if (!v.open) return;
  // The page's desktop layout on a desktop screen, else the panel look.
  const char* layout = v.playing ? "minigamerumigamepage" : "minigamerumiwaitingpage";
  // The choice is made for the layout of the page about to be drawn, so it is asked again each
  // frame and for each page.
  if (r6m::ChooseLook(hud, {layout}, "") == r6m::Look::Desktop) {
    if (v.playing) {
      OkeyDeskGamePage(hud, view, shaders, width, height, v, b);
    } else {
      OkeyDeskWaitingPage(hud, view, shaders, width, height, v, b);
    }
    // Both looks end with this call; another early return added here needs it as well.
    hud.FlushText(view, shaders);
    return;
  }
  const float u = r6m::KitUnit(height);
  if (v.playing) {
    OkeyGamePage(hud, view, shaders, width, height, u, v, b);
  } else {
    OkeyWaitingPage(hud, view, shaders, width, height, u, v, b);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
