// Catch the King: the server's events into the mirrored game, and presses.
#include "features/pets_games/catch_king.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {

namespace {

std::u32string KingDecimal(int64_t n) { return r6m::DecodeUtf8(std::to_string(n)); }

// The server's numbers are used as array indices, so cells and cards are checked before anything
// is stored. ValidCard also refuses 0, which stands for no card.
bool ValidCell(int32_t cell) { return cell >= 0 && cell < kCatchKingCells; }

bool ValidCard(int32_t value) { return value >= 1 && value <= kCatchKingKing; }

int32_t DeckLeft(const CatchKingView& v) { return std::accumulate(v.deck.begin(), v.deck.end(), 0); }

// The link may be unset, and calling an empty std::function throws. The kinds sent are 0 to start
// with the bet, 1 for the next card, 2 to play on a cell and 3 for the reward.
void KingRequest(const CatchKingLinks& links, int kind, int value) {
  if (links.request) links.request(kind, value);
}

// The text of a play's result: c the card played, d the card under it.
std::u32string PlayText(int32_t c, int32_t d, bool besideFive, const std::u32string& gain) {
  using r6m::AppText;
  // The order of the tests matters. The King is settled first, as he would otherwise count as the
  // higher card, and the neighbouring 5 comes before the comparison: a 5 on a 2 beside another 5
  // is a spent card, not a win.
  if (c == kCatchKingKing && d == kCatchKingKing) return AppText(U"¡Atrapaste al Rey! ") + gain;
  if (c == kCatchKingKing) return AppText(U"El Rey no estaba ahí: fin de la partida.");
  if (c == 5 && besideFive) return AppText(U"Había otro 5 al lado: sin puntos y tu 5 se gastó.");
  if (c < d) return AppText(U"La de la mesa era mayor: tu carta se gastó.");
  if (c == d) return AppText(U"Iguales: ") + gain + AppText(U" y tu carta se gastó.");
  return AppText(U"Mayor: ") + gain + AppText(U", sigues con tu carta.");
}

void OnPlayResult(CatchKingWindow& w, const CatchKingLinks& links, const r6net::CatchKingEvent& e,
                  double now) {
  CatchKingView& v = w.view;
  // The hand and the old points are read before they are overwritten. The event brings the new
  // total, so a rise from 120 to 170 is shown as +50.
  const int32_t c = v.card, d = e.c, old = v.points;
  w.buttons.lockTime = -1;
  v.points = e.value;
  v.tableCard = d;
  v.pickedCell = e.b;
  v.pickTime = now;
  v.pickedOpen = e.flag1;
  // Only a card that stays open is written to the board. Otherwise the cell remains 0 and can be
  // played again, and the card is known only through tableCard and pickedCell.
  if (e.flag1) v.board[size_t(e.b)] = d;
  if (e.besideFive) {
    v.blockedCell = e.b;
    v.blockedTime = now;
  }
  // Bit 1 of e.a marks the row as complete, bit 2 the column, and 3 means both. Cell 13 is row 2,
  // column 3: cells 10 to 14 and cells 3, 8, 13, 18 and 23.
  const int row = e.b / 5, column = e.b % 5;
  for (int i = 0; i < 5; ++i) {
    if (e.a & 1) v.lineCells[size_t(row * 5 + i)] = true;
    if (e.a & 2) v.lineCells[size_t(i * 5 + column)] = true;
  }
  const std::u32string gain = U"+" + KingDecimal(int64_t(v.points) - old);
  v.status = PlayText(c, d, e.besideFive, gain);
  if (e.a != 0) v.status += r6m::AppText(U" ¡Línea completa!");
  if (e.flag2) {
    // The hand is emptied first because DrawCatchKingCard asks only for an empty hand. A spent
    // King ends the game instead of asking for another card.
    v.card = 0;
    if (c == kCatchKingKing) {
      v.finished = true;
    } else {
      DrawCatchKingCard(w, links);
    }
  }
}

void OnRewardAnswer(CatchKingWindow& w, const CatchKingLinks& links, int32_t value) {
  CatchKingView& v = w.view;
  w.buttons.lockTime = -1;
  // With `rewarded` set and `finished` cleared, the next press of the reward button resets the
  // game instead of asking again.
  v.finished = false;
  v.rewarded = true;
  if (value != 0) {
    v.status =
        r6m::AppText(U"Menos de 10 puntos: sin premio. Vuelve a entrar al juego para jugar otra vez.");
    return;
  }
  // The chest depends on the points: 450 and more, 300 to 449, or less. The bet is the number of
  // chests, so 3 sets show x3.
  const uint32_t chest = v.points >= 450 ? 50928 : v.points >= 300 ? 50929 : 50930;
  v.status = r6m::AppText(U"Recibiste: ") + (links.itemName ? links.itemName(chest) : std::u32string()) +
             U" x" + KingDecimal(v.sets);
}

}  // namespace

// Builds a fresh view and carries over just three fields, so a field added to the view is reset by
// default. lastVid stays, or the next world step would take the same character for a new one.
void ResetCatchKing(CatchKingWindow& w) {
  CatchKingView fresh;
  fresh.open = w.view.open;
  fresh.sets = w.view.sets;
  fresh.cardIcon = std::move(w.view.cardIcon);
  w.view = std::move(fresh);
  w.buttons.lockTime = -1;
}

void DrawCatchKingCard(CatchKingWindow& w, const CatchKingLinks& links) {
  const CatchKingView& v = w.view;
  if (v.card == 0 && !v.finished && DeckLeft(v) >= 1) KingRequest(links, 1, 0);
}

void OnCatchKing(CatchKingWindow& w, const r6m::WindowContext& c, const CatchKingLinks& links,
                 const r6net::CatchKingEvent& event, double now) {
  CatchKingView& v = w.view;
  switch (event.sub) {
    case 1:
      ResetCatchKing(w);
      // The deck must be filled before the first card is asked for, since an empty deck sends no
      // request.
      v.deck = kDeck;
      v.record = event.value;
      v.open = v.started = true;
      r6m::UiSound(c, "click");
      DrawCatchKingCard(w, links);
      break;
    case 2:
      if (!ValidCard(event.c)) break;
      v.card = event.c;
      // Raising the count to at least 1 before taking 1 off keeps it from going negative: 5
      // becomes 4, and 0 stays 0.
      v.deck[size_t(event.c - 1)] = std::max(v.deck[size_t(event.c - 1)], 1) - 1;
      v.status.clear();
      break;
    case 3:
      // A card found outside 1 to 6 is no result the board can show.
      if (!ValidCell(event.b) || !ValidCard(event.c)) break;
      OnPlayResult(w, links, event, now);
      r6m::UiSound(c, "click");
      break;
    case 4:
      if (!ValidCell(event.b) || !ValidCard(event.c)) break;
      v.board[size_t(event.b)] = event.c;
      v.endCards[size_t(event.b)] = true;
      v.finished = true;
      break;
    case 5:
      // Here event.c is a result code and not a card, so it skips the card check; 0 means that the
      // prize was given.
      OnRewardAnswer(w, links, event.c);
      break;
    default:
      break;
  }
}

void CatchKingWorldStep(CatchKingWindow& w, const r6m::WindowContext& c,
                        const CatchKingLinks& links, uint32_t mainVid,
                        const std::deque<r6net::CatchKingEvent>& events, double now) {
  // An id of 0 is passed over and not remembered. The reset comes before the events, so those of
  // this frame land on the fresh game.
  if (mainVid != 0 && mainVid != w.buttons.lastVid) {
    w.buttons.lastVid = mainVid;
    if (w.view.started) ResetCatchKing(w);
  }
  for (const r6net::CatchKingEvent& e : events) OnCatchKing(w, c, links, e, now);
}

void OpenCatchKing(CatchKingWindow& w) {
  w.view.open = true;
  if (!w.view.started) w.view.status.clear();
}

bool CloseCatchKing(CatchKingWindow& w) { return std::exchange(w.view.open, false); }

namespace {

std::u32string StartQuestion(const r6m::WindowContext& c, int32_t sets) {
  using r6m::AppText;
  std::u32string money;
  // The price is 30000 for each set, 90000 for 3. Without the tables the amount is left blank.
  if (c.tables) money = r6m::MoneyText(c.tables->gameStrings, int64_t(sets) * 30000);
  return AppText(U"¿Empezar una partida? Cuesta ") + KingDecimal(sets) +
         AppText(sets == 1 ? U" Set de cartas del Rey y " : U" Sets de cartas del Rey y ") + money +
         AppText(U". Cambiar de mapa la termina sin devolución.");
}

void PressSetup(CatchKingWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
                const CatchKingLinks& links, const r6m::Box* box) {
  CatchKingView& v = w.view;
  CatchKingButtons& b = w.buttons;
  r6m::UiSound(c, "click");
  // Buttons are told apart by address, so `box` must point into w.buttons; a copy with the same
  // numbers would match nothing.
  if (box == &b.prevPage) {
    if (v.page >= 1) --v.page;
  } else if (box == &b.nextPage) {
    ++v.page;
  } else if (box == &b.setsDown) {
    if (v.sets >= 2) --v.sets;
  } else if (box == &b.setsUp) {
    if (v.sets <= 4) ++v.sets;
  } else if (box == &b.start) {
    const int32_t bet = v.sets;  // the bet as asked, whatever changes meanwhile
    // The answer may come after this call has returned, so the question keeps its own copy of the
    // links rather than a reference.
    CatchKingLinks sink = links;
    r6m::Ask(question, c, StartQuestion(c, bet), [sink, bet] { KingRequest(sink, 0, bet); }, false,
             nullptr);
  }
}

void PressRunning(CatchKingWindow& w, const r6m::WindowContext& c, const CatchKingLinks& links,
                  const r6m::Box* box, double now) {
  CatchKingView& v = w.view;
  CatchKingButtons& b = w.buttons;
  // A request sent at 10.0 blocks presses until 13.0 unless its answer clears the lock sooner. A
  // negative time means unlocked.
  if (b.lockTime >= 0 && now - b.lockTime < kCatchKingLock) return;
  if (box == &b.reward) {
    r6m::UiSound(c, "click");
    if (v.rewarded) {
      ResetCatchKing(w);
    } else if (v.finished) {
      KingRequest(links, 3, 0);
      b.lockTime = now;
    }
    return;
  }
  if (box == &b.draw) {
    DrawCatchKingCard(w, links);
    return;
  }
  for (int i = 0; i < kCatchKingCells; ++i) {
    if (box != &b.cellBoxes[size_t(i)]) continue;
    // A play needs a card in hand, a running game and a cell still face down. Other presses on a
    // cell are dropped without a sound.
    if (v.card != 0 && !v.finished && v.board[size_t(i)] == 0) {
      r6m::UiSound(c, "click");
      KingRequest(links, 2, i);
      b.lockTime = now;
    }
    return;
  }
}

}  // namespace

void PressCatchKing(CatchKingWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
                    const CatchKingLinks& links, const r6m::Box& box, double now) {
  CatchKingButtons& b = w.buttons;
  const r6m::Box* pressed = &box;
  // The panel's background takes the press and does nothing with it.
  if (pressed == &b.panel) return;
  if (pressed == &b.close) {
    r6m::UiSound(c, "click");
    w.view.open = false;
    return;
  }
  if (!w.view.started) {
    PressSetup(w, question, c, links, pressed);
  } else {
    PressRunning(w, c, links, pressed, now);
  }
}

std::vector<const r6m::Box*> CatchKingPressList(const CatchKingWindow& w) {
  const CatchKingButtons& b = w.buttons;
  if (!w.view.open) return {};
  // The panel comes last because it lies behind the other boxes. The pointers lead into `w`, so
  // the list is good only while `w` stays where it is.
  std::vector<const r6m::Box*> boxes = {&b.close,   &b.start,    &b.setsDown, &b.setsUp,
                                        &b.reward, &b.prevPage, &b.nextPage};
  for (const r6m::Box& cell : b.cellBoxes) boxes.push_back(&cell);
  boxes.push_back(&b.draw);
  boxes.push_back(&b.panel);
  return boxes;
}

void FillCatchKingIcon(CatchKingWindow& w, const std::function<std::string(uint32_t)>& icon) {
  // An empty answer from `icon` leaves the field empty, so the next call asks again.
  if (w.view.open && w.view.cardIcon.empty() && icon) w.view.cardIcon = icon(kCatchKingCardItem);
}

}  // namespace r6app
