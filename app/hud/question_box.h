#pragma once
// The question box: the one modal yes/no box of the game, shared by every
// window. A new question replaces the one shown without running its
// callbacks; a press closes it and runs exactly one callback.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6m {

class Hud;
struct HudShaders;
struct WindowContext;

struct QuestionView {
  bool open = false;
  std::u32string text;  // one line
  // An empty no label: one button; a third label beside a no label: three.
  std::u32string yesLabel, noLabel, thirdLabel;
};

// Written by the drawing each frame; all zero while the box is closed.
struct QuestionButtons {
  Box window;
  Box yes;
  Box no;
  Box third;
};

void DrawQuestion(Hud& hud, uint16_t view, const HudShaders& shaders, float width, float height,
                  const QuestionView& v, QuestionButtons& b);

}  // namespace r6m

namespace r6m {

inline constexpr char kWindowQuestion[] = "question";

struct QuestionBox {
  r6m::QuestionView view;
  r6m::QuestionButtons buttons;
  std::function<void()> onYes, onClose, onThird;
};

// Opens the box with a new question; `okOnly`: one button, "UI_OK".
void Ask(QuestionBox& q, const r6m::WindowContext& c, const std::u32string& text,
         std::function<void()> onYes, bool okOnly, std::function<void()> onClose);
// A press on one of the box's buttons, told by its identity in `q.buttons`:
// yes runs the yes callback, third the third, any other the close callback.
void PressQuestion(QuestionBox& q, const r6m::WindowContext& c, const r6m::Box& box);
// The boxes that take presses while the box is open: yes, no, third, the
// drawn ones, in this order.
std::vector<const r6m::Box*> QuestionPressBoxes(const QuestionBox& q);
// Closes the box, its callbacks dropped uncalled (leaving the world).
void DropQuestion(QuestionBox& q);

}  // namespace r6m
