// Catch the King events as a hostile server could send them, mixed with the
// player's presses and changes of map: each 8 bytes of input are one step
// (an event of any kind and numbers, a press on one of the window's boxes,
// a new main character, or time passing). The game keeps its promises: the
// bet within 1 to 5, counts never below 0 nor above the full deck, cards
// and cells within their ranges, and only requests the server knows.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "app/hud/question_box.h"
#include "app/hud/window_context.h"
#include "features/pets_games/catch_king.h"
#include "net/world_records.h"
#include "tests/support/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  r6app::CatchKingWindow w;
  r6m::QuestionBox question;
  r6m::WindowContext c;
  r6app::CatchKingLinks links;
  size_t requests = 0;
  links.request = [&requests](int kind, int value) {
    ++requests;
    r6test::FuzzCheck(kind >= 0 && kind <= 3, "a known request");
    if (kind == 0) r6test::FuzzCheck(value >= 1 && value <= 5, "a bet of 1 to 5");
    if (kind == 2) r6test::FuzzCheck(value >= 0 && value < r6app::kCatchKingCells, "a cell of the board");
    if (kind == 1 || kind == 3) r6test::FuzzCheck(value == 0, "no value");
  };
  double now = 10;
  uint32_t vid = 1;
  // Every box of the window, drawn or not: a press names one by its place.
  const r6app::CatchKingButtons& b = w.buttons;
  std::vector<const r6m::Box*> boxes = {&b.close,   &b.start,    &b.setsDown, &b.setsUp, &b.reward,
                                        &b.prevPage, &b.nextPage, &b.draw,     &b.panel};
  for (const r6m::Box& cell : b.cellBoxes) boxes.push_back(&cell);
  for (size_t at = 0; at + 8 <= size && at < 8 * 512; at += 8) {
    const uint8_t* s = data + at;
    const uint8_t what = s[0] % 8;
    if (what < 5) {
      r6net::CatchKingEvent e;
      e.sub = s[1] % 8;
      e.value = int32_t(uint32_t(s[2]) | uint32_t(s[3]) << 8 | uint32_t(s[4]) << 16 | uint32_t(s[7]) << 24);
      e.a = s[5] & 3;
      e.b = s[6];
      e.c = s[7];
      e.flag1 = s[5] & 4;
      e.flag2 = s[5] & 8;
      e.besideFive = s[5] & 16;
      r6app::CatchKingWorldStep(w, c, links, vid, {e}, now);
    } else if (what == 5) {
      r6app::PressCatchKing(w, question, c, links, *boxes[s[1] % boxes.size()], now);
      if (question.onYes && (s[2] & 1)) std::exchange(question.onYes, nullptr)();
    } else if (what == 6) {
      vid += s[1] & 1;
      r6app::CatchKingWorldStep(w, c, links, vid, {}, now);
    } else {
      now += double(s[1]) / 16;
      w.view.now = now;
    }
    const r6app::CatchKingView& v = w.view;
    r6test::FuzzCheck(v.sets >= 1 && v.sets <= 5, "the bet within 1 to 5");
    r6test::FuzzCheck(v.card >= 0 && v.card <= 6, "a card in hand of 0 to 6");
    for (size_t i = 0; i < v.deck.size(); ++i) {
      r6test::FuzzCheck(v.deck[i] >= 0 && v.deck[i] <= r6app::kDeck[i], "counts within the deck");
    }
    for (int32_t value : v.board) r6test::FuzzCheck(value >= 0 && value <= 6, "cells of 0 to 6");
    r6test::FuzzCheck(v.pickedCell >= -1 && v.pickedCell < r6app::kCatchKingCells, "a picked cell");
    r6test::FuzzCheck(v.blockedCell >= -1 && v.blockedCell < r6app::kCatchKingCells, "a blocked cell");
    const r6app::CatchKingTimes t = r6app::CatchKingTimesOf(v);
    r6test::FuzzCheck(t.over5Frame >= 1 && t.over5Frame <= 6, "a burst frame");
    r6test::FuzzCheck(t.arrow >= 1 && t.arrow <= 5, "an arrow picture");
    r6test::FuzzCheck(t.fade >= 0 && t.fade <= 1, "a fade within 0 and 1");
  }
  r6test::FuzzCheck(requests <= size, "no more requests than steps");
  return 0;
}
