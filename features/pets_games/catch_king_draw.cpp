// The Catch the King window: the look choice, and the panel look's game page
// (board, hand, points) and setup page (rules, bet, start).
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/hud/game_menu.h"
#include "base/look.h"
#include "features/pets_games/catch_king.h"
#include "ui/kit/design_pen.h"
#include "ui/kit/hud.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {

// Chooses between the desktop and panel looks, draws the panel look, and holds the rules and
// timing values both looks use. DrawCatchKing empties the button boxes, tries the desktop drawing
// if that look is chosen, and otherwise runs the game page or the setup page. Both pages start
// from KingFrame, whose pen turns design units into screen boxes, and record their tap areas as
// they paint. CatchKingTimesOf turns the view's clock and event times into ages, a fade and
// animation frames, so nothing is kept between frames for animation. In these rules a leading
// space marks a line as detail, which both looks tint differently.
const std::array<const char32_t*, 10> kRules = {
    U"Junta 25 Cartas del Rey matando monstruos durante el evento:",
    U"se convierten en 1 Set. Cada partida cuesta 30.000 Quol por set.",
    U"En la mesa hay 25 cartas boca abajo (siete 1, cuatro 2, cinco 3,",
    U"cinco 4, tres 5 y el Rey). Tu mazo: cinco 1, dos 2, dos 3, un 4,",
    U"un 5 y al final el Rey. Toca una carta de la mesa para jugar la tuya:",
    U"  mayor: ganas número x 10 y la sigues usando",
    U"  igual: ganas número x 10 y se gasta;  menor: se gasta sin puntos",
    U"  tu 5 no puntúa si toca otro 5;  fila o columna completa: +10",
    U"  el Rey sobre el Rey: 100 puntos (y la partida termina)",
    U"Premio: 10 a 299 puntos cofre pequeño, 300 mediano, 450 grande.",
};

// Works from `v` alone, so the same view gives the same picture. A negative event time means it
// hasn't happened and yields an age of 99, past every time limit the two looks test.
CatchKingTimes CatchKingTimesOf(const CatchKingView& v) {
  CatchKingTimes t;
  t.pickAge = v.pickTime >= 0 ? v.now - v.pickTime : 99;
  t.blockedAge = v.blockedTime >= 0 ? v.now - v.blockedTime : 99;
  // Full for the first half second, then down to nothing at one second: at 0.75 s it is 1 - 2 *
  // 0.25 = 0.5.
  t.fade = float(std::clamp(1 - 2 * (t.pickAge - 0.5), 0.0, 1.0));
  // Frames 1 to 6, a tenth of a second each, the last one held: an age of 0.25 s gives 2 + 1 = 3.
  // An age of 99 gives 6 as well, so callers check blockedAge before drawing.
  t.over5Frame = int32_t(std::clamp(std::floor(t.blockedAge / 0.1), 0.0, 5.0)) + 1;
  // Six steps a second through eight entries, so a round takes 8 / 6, about 1.33 s.
  t.arrow = kArrow[size_t(int64_t(v.now * 6) & 7)];
  // deck[0] counts the ones, so the first filled entry is the lowest value left. With an empty
  // deck nextValue keeps its default.
  for (int32_t i = 0; i < 6; ++i) {
    if (v.deck[size_t(i)] > 0) {
      t.nextValue = i + 1;
      break;
    }
  }
  return t;
}

// Same limits as the desktop look, with slightly different shades: 549 is still yellow, 550 turns
// red.
uint32_t CatchKingPointsColour(int32_t points) {
  return points >= 550 ? 0xFF3030 : points >= 400 ? 0xFFD963 : 0xC8C8C8;
}

// The order matters: a status text wins over everything, and a finished game is reported even if a
// card is still in hand.
std::u32string CatchKingStatusLine(const CatchKingView& v) {
  if (!v.status.empty()) return v.status;
  if (v.finished) return r6m::AppText(U"Partida terminada: toca Recompensa.");
  if (v.card != 0) return r6m::AppText(U"Toca una carta de la mesa.");
  return r6m::AppText(U"Sacando carta...");
}

namespace {

constexpr const char* kKingArt = "ui/minigame/catchking/";
constexpr float kKingUv[4] = {0, 0, 1, 1};
constexpr uint32_t kKingCream = 0xF3E6C4, kKingPale = 0xFFF1D6, kKingTan = 0xC9B48A;

std::u32string KingNumber(int64_t n) { return r6m::DecodeUtf8(std::to_string(n)); }

// Draws in units of the window's scale Z (the pen's `s`) from its corner.
struct KingPen : r6m::DesignPen {
  void Art(const std::string& name, const r6m::Box& box, float alpha = 1) const {
    hud.Image(view, shaders, hud.Icon(kKingArt + name), box, kKingUv, alpha, false);
  }
  // `box` is already in screen pixels while `border` is in design units and gets scaled here;
  // scaling it at the call too would count the scale twice.
  void Plate(const r6m::Box& box, float border) const {
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_panel"), box, 0.25f, 0.25f, border * s, border * s, 1);
  }
  void Centred(int font, const std::u32string& text, const r6m::Box& box, uint32_t colour) const {
    hud.TextCentred(font, text, box.x + box.w / 2, box.y + box.h / 2, colour, true);
  }
  // `enabled` dims the picture and label and nothing else. Callers store the box either way, so a
  // dimmed button still receives taps.
  void Button(const r6m::Box& box, const std::u32string& label, bool enabled) const {
    hud.Nine(view, shaders, hud.Icon("ui/hud/win_button"), box, 0.14583333f, 0.3888889f, 12 * s, 12 * s,
             enabled ? 1 : 0.45f);
    Centred(2, label, box, enabled ? kKingCream : 0x8A7A5A);
  }
  void Caption(float u, float v, const std::u32string& text) const {
    const r6m::Box box = At(u, v, 93, 19);
    Art("menu_text_bg", box);
    Centred(4, text, box, kKingCream);
  }
};

// The frame both pages share; the pen's origin is the panel's corner.
KingPen KingFrame(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, float width, float height,
                  float z, float w, float h, CatchKingButtons& b) {
  const float x = hud.Moved(r6m::kMenuCatchKing, 0, (width - w * z) / 2);
  const float y = hud.Moved(r6m::kMenuCatchKing, 1, (height - h * z) / 2);
  const KingPen p{{hud, view, sh, x, y, z}};
  b.panel = p.At(0, 0, w, h);
  p.Plate(b.panel, 16);
  const r6m::Box bar = p.At(4, 4, w - 8, 32);
  hud.Nine(view, sh, hud.Icon("ui/hud/win_title_bar"), bar, 1.0f / 6, 0, 16 * z, 0, 1);
  p.Centred(2, r6m::AppText(U"Atrapa al Rey"), bar, kKingPale);
  // The tap area is larger than the cross: 40 units around a 28-unit picture, 6 to spare on each
  // side.
  b.close = p.At(w - 42, 0, 40, 40);
  hud.Image(view, sh, hud.Icon("ui/hud/win_close"), p.At(w - 36, 6, 28, 28), kKingUv, 1, false);
  return p;
}

// True for a cell and itself too, so KingBoard rules that case out. Cells 4 and 5 don't touch:
// they are one row but four columns apart.
bool Touches(int32_t a, int32_t b) {
  return std::abs(a / 5 - b / 5) <= 1 && std::abs(a % 5 - b % 5) <= 1;
}

// Fills b.cellBoxes while drawing. Within a cell the order is card, then glow or fade, then line
// cover, then blocked effect, each over the last.
void KingBoard(const KingPen& p, const CatchKingView& v, const CatchKingTimes& t,
               CatchKingButtons& b) {
  p.Art("bg", p.At(8, 31, 270, 200));
  for (int32_t i = 0; i < kCatchKingCells; ++i) {
    const r6m::Box box = p.At(16 + 51 * float(i % 5), 39 + 37 * float(i / 5), 50, 36);
    b.cellBoxes[size_t(i)] = box;
    const int32_t value = v.board[size_t(i)];
    if (value >= 1 && value <= 6) {
      p.Art((v.endCards[size_t(i)] ? "end_card_number_" : "card_number_") + std::to_string(value), box);
    } else {
      p.Art("card_number_k", box);
      if (i == v.pickedCell && !v.pickedOpen && t.pickAge < 1 && v.tableCard >= 1 && v.tableCard <= 6) {
        p.Art("card_number_" + std::to_string(v.tableCard), box, t.fade);
      } else if (v.card != 0 && !v.finished) {
        // Opacity swings between 0.10 and 0.60 about every 1.57 s. It depends on the clock alone,
        // so the cells pulse together.
        p.Art("card_over_img", box, float(0.35 + 0.25 * std::sin(4 * v.now)));
      }
    }
    if (v.lineCells[size_t(i)]) p.Art("card_cover_bingo", box);
    if (v.blockedCell >= 0 && i != v.blockedCell && t.blockedAge < 0.7 && Touches(i, v.blockedCell)) {
      p.Art("over5_" + std::to_string(t.over5Frame), box);
    }
  }
}

void KingSide(const KingPen& p, const CatchKingView& v, const CatchKingTimes& t) {
  p.Plate(p.At(282, 34, 99, 194), 10);
  p.Caption(285, 37, r6m::AppText(U"Tu carta"));
  p.Art("card_bg_gold", p.At(300, 57, 66, 52));
  // Values outside 1 to 6, such as the 0 of an empty hand, leave the gold frame bare instead of
  // naming a picture.
  if (v.card >= 1 && v.card <= 6) p.Art("card_number_" + std::to_string(v.card), p.At(308, 65, 50, 36));
  p.Caption(285, 112, r6m::AppText(U"Carta jugada"));
  p.Art("card_bg_gold", p.At(300, 132, 66, 52));
  if (v.tableCard >= 1 && v.tableCard <= 6 && t.pickAge < 2.5) {
    p.Art("card_number_" + std::to_string(v.tableCard), p.At(308, 140, 50, 36));
  }
  p.Caption(285, 188, r6m::AppText(U"Puntos"));
  const r6m::Box score = p.At(285, 207, 93, 18);
  p.Art("score_bg", score);
  p.Centred(2, KingNumber(v.points), score, CatchKingPointsColour(v.points));
}

// The whole strip is one tap area, b.draw; single slots have no boxes of their own.
void KingHand(const KingPen& p, const CatchKingView& v, const CatchKingTimes& t,
              CatchKingButtons& b) {
  b.draw = p.At(11, 234, 370, 64);
  p.Plate(b.draw, 10);
  for (int32_t j = 0; j < 6; ++j) {
    const float sx = 20 + 59 * float(j);
    p.Art("card_bg_silver", p.At(sx, 246, 58, 44));
    const int32_t count = v.deck[size_t(j)];
    // Comes after the silver frame, so a used-up value still shows its empty slot.
    if (count <= 0) continue;
    p.Art("card_number_" + std::to_string(j + 1), p.At(sx + 4, 250, 50, 36));
    const r6m::Box badge = p.At(sx + 33, 244, 25, 17);
    p.Art("card_count_bg", badge);
    p.Centred(4, U"x" + KingNumber(count), badge, kKingPale);
    if (j + 1 == t.nextValue && v.card == 0 && !v.finished && !v.rewarded) {
      // 212 + 34 = 246, so the arrow's tip rests on the slot's top edge.
      p.Art("arrow" + std::to_string(t.arrow), p.At(sx + 21, 212, 17, 34));
    }
  }
}

void KingGamePage(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, float width,
                  float height, float z, const CatchKingView& v, CatchKingButtons& b) {
  const KingPen frame = KingFrame(hud, view, sh, width, height, z, 400, 366, b);
  // A second pen shifted by 4 and 10 units: the board at 8, 31 lands at 12, 41 of the panel, clear
  // of the title bar that ends at 36. The frame's own boxes keep the first pen.
  const KingPen p{{hud, view, sh, frame.x + 4 * z, frame.y + 10 * z, z}};
  const CatchKingTimes t = CatchKingTimesOf(v);
  KingBoard(p, v, t, b);
  KingSide(p, v, t);
  KingHand(p, v, t, b);
  p.Caption(11, 304, r6m::AppText(U"Récord"));
  const r6m::Box record = p.At(105, 304, 32, 18);
  p.Art("high_score_bg", record);
  p.Centred(4, KingNumber(v.record), record, kKingPale);
  // Text needs a point, not an area, so the box has no size and gives just the scaled position.
  const r6m::Box status = p.At(13, 338, 0, 0);
  hud.Text(4, CatchKingStatusLine(v), status.x, status.y, kKingTan, true);
  b.reward = p.At(284, 300, 100, 28);
  // Lit once the game is finished, and again after the reward is taken, when the label offers
  // another round.
  p.Button(b.reward, v.rewarded ? r6m::AppText(U"Otra vez") : r6m::AppText(U"Recompensa"),
           v.finished || v.rewarded);
}

void KingSetupPage(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& sh, float width,
                   float height, float z, const CatchKingView& v, CatchKingButtons& b) {
  // Leaves 16 units of screen width free up to a limit of 470: a screen 400 units wide gives 384,
  // one of 600 gives 470.
  const float u = std::min(width / z - 16, 470.0f);
  const KingPen p = KingFrame(hud, view, sh, width, height, z, u, 360, b);
  // Rules aren't wrapped here, one row each. Ten rows 21 apart put the last at 52 + 189 = 241,
  // above the bet row at 264; more rows would run into it.
  for (size_t k = 0; k < kRules.size(); ++k) {
    const r6m::Box at = p.At(18, 52 + 21 * float(k), 0, 0);
    hud.Text(4, r6m::AppText(kRules[k]), at.x, at.y, kRules[k][0] == U' ' ? kKingTan : kKingCream, true);
  }
  const r6m::Box caption = p.At(18, 280, 0, 0);
  hud.Text(4, r6m::AppText(U"Sets apostados (el premio se multiplica):"), caption.x, caption.y,
           kKingCream, true);
  // The bet row is laid out from the right edge: 36 for minus, 48 for the number, 36 for plus, 120
  // in all.
  const float rx = u - 18;
  b.setsDown = p.At(rx - 120, 264, 36, 32);
  // The two buttons light up for a bet between 1 and 5 sets; at either end the one that would
  // leave the range is dimmed.
  p.Button(b.setsDown, U"-", v.sets > 1);
  b.setsUp = p.At(rx - 36, 264, 36, 32);
  p.Button(b.setsUp, U"+", v.sets < 5);
  p.Centred(2, KingNumber(v.sets), p.At(rx - 84, 264, 48, 32), kKingPale);
  b.start = p.At(u / 2 - 110, 310, 220, 38);
  p.Button(b.start, r6m::AppText(U"Empezar partida"), true);
}

}  // namespace

void DrawCatchKing(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                   float height, const CatchKingView& v, CatchKingButtons& b) {
  // These two aren't boxes and must outlive the reset below, which happens on every draw.
  const uint32_t lastVid = b.lastVid;
  const double lockTime = b.lockTime;
  b = CatchKingButtons{};
  b.lastVid = lastVid;
  b.lockTime = lockTime;
  // Returning after the reset leaves a closed window without tap areas.
  if (!v.open) return;
  // The page's desktop layout on a desktop screen, else the panel look.
  const std::string_view layout =
      v.started ? "minigamecatchkinggamepage" : "minigamecatchkingsimplewaitingpage";
  // The desktop drawing runs only if that look is chosen, and its false lets control fall through
  // to the panel look. After a true it has flushed its own text, hence the return.
  if (r6m::ChooseLook(hud, {layout}, "") == r6m::Look::Desktop &&
      DrawCatchKingDesktop(hud, view, shaders, width, height, v, b)) {
    return;
  }
  const float z = r6m::KitUnit(height);
  if (v.started) {
    KingGamePage(hud, view, shaders, width, height, z, v, b);
  } else {
    KingSetupPage(hud, view, shaders, width, height, z, v, b);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
