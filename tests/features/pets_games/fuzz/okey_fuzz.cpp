// The Okey "cards" words as a hostile server could send them: each input is
// up to 64 lines of "<sub-word> <numbers>", taken by the card game's handler,
// each followed by a press on one of the window's boxes named by the line's
// length. The window keeps its promises: a request only for a filled slot of
// the hand or table, the draw only with cards in the deck, and no picture
// for a card outside the three colours and eight numbers.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/pets_games/okey.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size && lines.size() <= 64; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += char(data[i]);
    }
  }
  r6app::OkeyWindow w;
  r6m::QuestionBox question;
  std::vector<std::string> sent;
  r6m::WindowContext c;
  c.send = [&sent](const std::string& line) { sent.push_back(line); };
  const r6app::OkeyButtons& b = w.buttons;
  std::vector<const r6m::Box*> boxes = {&b.close, &b.start, &b.askDiscard, &b.deck, &b.discard, &b.end, &b.panel};
  for (const r6m::Box& box : b.hand) boxes.push_back(&box);
  for (const r6m::Box& box : b.table) boxes.push_back(&box);
  double now = 0;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    r6app::CardsCommand(w, c, in, now += 0.25);
    const r6app::OkeyView before = w.view;
    sent.clear();
    const size_t pick = line.size() % boxes.size();
    r6app::PressOkey(w, question, c, *boxes[pick], now);
    if (question.onYes && line.size() % 3 == 0) std::exchange(question.onYes, nullptr)();
    for (const std::string& s : sent) {
      if (s.rfind("/cards a ", 0) == 0 || s.rfind("/cards d ", 0) == 0) {
        const int slot = s.back() - '0';
        r6test::FuzzCheck(slot >= 0 && slot <= 4 && before.hand[size_t(slot)].colour != 0,
                          "a request for a filled hand slot");
      } else if (s.rfind("/cards r ", 0) == 0) {
        const int slot = s.back() - '0';
        r6test::FuzzCheck(slot >= 0 && slot <= 2 && before.table[size_t(slot)].colour != 0,
                          "a request for a filled table slot");
      } else if (s == "/cards p") {
        r6test::FuzzCheck(before.deckCount >= 1, "a draw with cards in the deck");
      }
    }
    for (const r6app::OkeyCard& card : w.view.hand) {
      const bool drawn = card.colour >= 1 && card.colour <= 3 && card.number >= 1 && card.number <= 8;
      r6test::FuzzCheck(r6app::OkeyCardPicture(card).empty() != drawn, "pictures of real cards only");
    }
    r6test::FuzzCheck(r6app::OkeyShownPoints(w.view) == 0 || r6app::OkeyShownPoints(w.view) == w.view.lastPoints,
                      "the shown points are the last combination's or none");
  }
  return 0;
}
