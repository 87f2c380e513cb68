// Asking and answering the question box.
#include "app/hud/question_box.h"

#include <utility>

#include "app/hud/window_context.h"
#include "ui/kit/hud.h"

namespace r6m {

// Overwrites whatever question was there. The third button is always cleared, so a caller that
// wants one must set its label and callback after this call.
void Ask(QuestionBox& q, const r6m::WindowContext& c, const std::u32string& text,
         std::function<void()> onYes, bool okOnly, std::function<void()> onClose) {
  q.onClose = std::move(onClose);
  r6m::QuestionView& v = q.view;
  v.open = true;
  v.text = text;
  for (char32_t& ch : v.text) {
    // The view shows one line, so line breaks become spaces.
    if (ch == U'\n') ch = U' ';
  }
  const bool kit = c.hud != nullptr;
  v.yesLabel = okOnly ? r6m::GameString(c, "UI_OK", 0) : kit ? c.hud->Say("YES") : U"YES";
  // The empty label is what tells the drawing to show a single button.
  v.noLabel = okOnly ? std::u32string() : kit ? c.hud->Say("NO") : U"NO";
  v.thirdLabel.clear();
  q.onThird = nullptr;
  q.onYes = std::move(onYes);
}

void PressQuestion(QuestionBox& q, const r6m::WindowContext& c, const r6m::Box& box) {
  r6m::UiSound(c, "click");
  // Closed before the callback runs, so that a question asked inside it stays open.
  q.view.open = false;
  // All three leave their members before the chosen one runs: it may ask a
  // new question, whose callbacks must stay, and this one answers only once.
  std::function<void()> yes = std::exchange(q.onYes, nullptr);
  std::function<void()> close = std::exchange(q.onClose, nullptr);
  std::function<void()> third = std::exchange(q.onThird, nullptr);
  // The button is told by address, so `box` must be the very member of `q.buttons`; a copy of the
  // yes box would run the close callback.
  std::function<void()>& chosen = &box == &q.buttons.yes     ? yes
                                  : &box == &q.buttons.third ? third
                                                             : close;
  if (chosen) chosen();
}

std::vector<const r6m::Box*> QuestionPressBoxes(const QuestionBox& q) {
  std::vector<const r6m::Box*> boxes;
  if (!q.view.open) return boxes;
  for (const r6m::Box* b : {&q.buttons.yes, &q.buttons.no, &q.buttons.third}) {
    // A button that was not drawn has no width and takes no press.
    if (b->w > 0) boxes.push_back(b);
  }
  return boxes;
}

void DropQuestion(QuestionBox& q) {
  q.view.open = false;
  q.onYes = q.onClose = q.onThird = nullptr;
  q.buttons = {};
}

}  // namespace r6m
