// The Okey card game's server words, presses and commands.
#include "features/pets_games/okey.h"

#include <string>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "ui/kit/translation.h"

namespace r6app {

namespace {

// Keeps the Okey window in step with the server and turns presses into "/cards" commands. The
// server's words, read by CardsCommand, are what fill the hand, table, deck and points; a press on
// a card only sends a command and waits for the next word. Starting, ending and, if the option is
// on, discarding go through a question box whose answer runs later, so those callbacks read the
// window again when they run. OpenOkey treats a card left in the hand or deck as a game under way
// and asks the server to reopen it.
bool UnderWay(const OkeyView& v) {
  if (v.deckCount > 0) return true;
  for (const OkeyCard& card : v.hand) {
    if (card.colour != 0) return true;
  }
  return false;
}

void OkeyOpenRequest(const r6m::WindowContext& c, bool askDiscard) {
  r6m::SendCommand(c, std::string("/cards o ") + (askDiscard ? "1" : "0"));
}

// Stream extraction straight into the fields: the first missing number
// leaves it and every later one as it was.
void ReadCards(std::istream& in, std::array<OkeyCard, 3>& cards, int32_t& points) {
  // For "1 6 1 7 1 8 100" the three cards become colour 1 with 6, 7 and 8, and points becomes 100.
  // A word that is not a number stores 0 in its field, and the fields after it stay as they were.
  for (OkeyCard& card : cards) in >> card.colour >> card.number;
  in >> points;
}

bool SameCard(const OkeyCard& a, const OkeyCard& b) {
  return a.colour == b.colour && a.number == b.number;
}

}  // namespace

void OpenOkey(OkeyWindow& w, const r6m::WindowContext& c) {
  OkeyView& v = w.view;
  // The window is not opened here in this case; the server's "open" word does that.
  if (UnderWay(v)) {
    OkeyOpenRequest(c, v.askDiscard);
    return;
  }
  v.open = true;
  v.playing = v.discardMode = false;
}

void CardsCommand(OkeyWindow& w, const r6m::WindowContext& c, std::istream& in, double now) {
  OkeyView& v = w.view;
  std::string sub;
  in >> sub;
  if (sub == "open") {
    // A line without the flag keeps 1, so asking before a discard is the default.
    int32_t flag = 1;
    in >> flag;
    v.askDiscard = flag != 0;
    v.open = v.playing = true;
    v.discardMode = false;
    // Clears the time of an old reward, so reopening the window does not replay its points and
    // effects.
    v.rewardTime = -1;
  } else if (sub == "info") {
    for (OkeyCard& card : v.hand) in >> card.colour >> card.number;
    in >> v.deckCount >> v.totalScore;
  } else if (sub == "finfo") {
    ReadCards(in, v.table, v.lastPoints);
  } else if (sub == "reward") {
    // Carries the same numbers as "finfo", but also starts the effects by noting the time. That
    // time must be on the same clock as view.now, because the drawing subtracts one from the
    // other.
    ReadCards(in, v.table, v.lastPoints);
    v.rewardTime = now;
    r6m::UiSound(c, "click");
  }
}

void DiscardOkeyCard(OkeyWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
                     int slot) {
  OkeyView& v = w.view;
  // An empty or impossible slot is dropped here, so callers need not check the card first.
  if (slot < 0 || slot > 4 || v.hand[size_t(slot)].colour == 0) return;
  const std::string line = "/cards d " + std::to_string(slot);
  if (!v.askDiscard) {
    r6m::SendCommand(c, line);
    return;
  }
  // An "info" word may change the slot while the question is open: yes
  // throws away only the card that was asked about.
  const OkeyCard asked = v.hand[size_t(slot)];
  // A pointer, so that the answer sees the hand as it is then; the window must outlive the
  // question. The context is copied instead, because the callback can run after this call has
  // returned.
  OkeyWindow* window = &w;
  const r6m::WindowContext context = c;
  r6m::Ask(question, c, r6m::AppText(U"¿Descartar esta carta? No se puede recuperar."),
           [window, context, slot, asked, line] {
             if (SameCard(window->view.hand[size_t(slot)], asked)) {
               r6m::SendCommand(context, line);
             } else {
               r6m::PushNotice(context,
                               r6m::AppText(U"La carta cambió mientras preguntabas; no se descartó."),
                               r6m::kNoticeColour, context.now);
             }
           },
           false, nullptr);
}

void PressOkey(OkeyWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
               const r6m::Box& box, double /*now*/) {
  OkeyView& v = w.view;
  const OkeyButtons& b = w.buttons;
  // Buttons are told apart by address, not by place. The caller must hand back one of the boxes
  // from OkeyPressList; a copy with equal numbers would match nothing.
  const r6m::Box* pressed = &box;
  // The bare panel takes the press without a sound or an action.
  if (pressed == &b.panel) return;
  r6m::UiSound(c, "click");
  OkeyWindow* window = &w;
  const r6m::WindowContext context = c;
  if (pressed == &b.close) {
    v.open = false;
  } else if (pressed == &b.askDiscard) {
    v.askDiscard = !v.askDiscard;
  } else if (pressed == &b.start) {
    r6m::Ask(question, c,
             r6m::AppText(U"¿Empezar una partida? Cuesta 100.000 Quol y 1 Set de cartas okey. "
                          U"Cambiar de mapa la termina sin devolución."),
             [window, context] {
               // The option is read when yes is pressed, not when the question opened. The window
               // then closes and comes back with the server's "open" word.
               OkeyOpenRequest(context, window->view.askDiscard);
               window->view.open = false;
             },
             false, nullptr);
  } else if (pressed == &b.deck) {
    if (v.deckCount >= 1) r6m::SendCommand(c, "/cards p");
  } else if (pressed == &b.discard) {
    v.discardMode = !v.discardMode;
  } else if (pressed == &b.end) {
    r6m::Ask(question, c,
             r6m::AppText(U"¿Terminar la partida? Recibirás el cofre según tus puntos y las cartas "
                          U"que queden se pierden."),
             [window, context] {
               // A fresh view drops the hand, table and score and closes the window, and only the
               // discard option is carried over. With the hand and deck empty, the next OpenOkey
               // shows the waiting page.
               r6m::SendCommand(context, "/cards e");
               OkeyView fresh;
               fresh.askDiscard = window->view.askDiscard;
               window->view = fresh;
               window->view.now = 0;
             },
             false, nullptr);
  } else {
    for (size_t i = 0; i < b.hand.size(); ++i) {
      if (pressed != &b.hand[i] || v.hand[i].colour == 0) continue;
      if (v.discardMode) {
        DiscardOkeyCard(w, question, c, int(i));
      } else {
        // Slots count from 0 in the commands: the third hand card sends "/cards a 2".
        r6m::SendCommand(c, "/cards a " + std::to_string(i));
      }
    }
    for (size_t j = 0; j < b.table.size(); ++j) {
      if (pressed == &b.table[j] && v.table[j].colour != 0) {
        r6m::SendCommand(c, "/cards r " + std::to_string(j));
      }
    }
  }
}

bool RightPressOkey(OkeyWindow& w, r6m::QuestionBox& question, const r6m::WindowContext& c,
                    float x, float y) {
  const OkeyView& v = w.view;
  // While a question is open the press is left to others, so a second discard cannot replace the
  // one being asked about.
  if (!v.open || !v.playing || question.view.open) return false;
  for (size_t i = 0; i < w.buttons.hand.size(); ++i) {
    const r6m::Box& box = w.buttons.hand[i];
    // Left and top edges belong to the box, right and bottom do not, so boxes that touch never
    // both match. Boxes that were not drawn have no width and are passed over.
    if (!(box.w > 0) || x < box.x || y < box.y || x >= box.x + box.w || y >= box.y + box.h) continue;
    r6m::UiSound(c, "click");
    // Works whether or not discardMode is on. A press on an empty slot discards nothing but still
    // counts as the window's.
    DiscardOkeyCard(w, question, c, int(i));
    return true;
  }
  return false;
}

std::vector<const r6m::Box*> OkeyPressList(const OkeyWindow& w) {
  if (!w.view.open) return {};
  const OkeyButtons& b = w.buttons;
  // Pointers into the window's own buttons, as PressOkey compares addresses. They stay valid
  // across frames because the drawing overwrites the boxes in place, but not once the window is
  // gone.
  std::vector<const r6m::Box*> boxes = {&b.close, &b.start, &b.askDiscard, &b.deck, &b.discard, &b.end};
  for (const r6m::Box& box : b.hand) boxes.push_back(&box);
  for (const r6m::Box& box : b.table) boxes.push_back(&box);
  // The panel comes last because it lies under all the others; a caller that takes the first match
  // would otherwise never reach a button.
  boxes.push_back(&b.panel);
  return boxes;
}

}  // namespace r6app
