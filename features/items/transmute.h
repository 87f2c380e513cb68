#pragma once
// Transmutation: the change-look window's question, and on yes the command
// that gives the base item the look item's look.
#include <cstdint>

namespace r6m {
struct WindowContext;
struct QuestionBox;
class NameTags;
}  // namespace r6m

namespace r6app {

struct SashWindow;

// OK in the change-look window: a refusal in the chat, or the question whose
// yes sends "/transmute" with the cells as they were when it was asked.
void AskTransmute(const SashWindow& w, const r6m::WindowContext& c, r6m::QuestionBox& question,
                  const r6m::NameTags& names);
// The server's answer to "/transmute": 0 done (the look and scroll cells
// empty), 1..9 the refusal's notice.
void TransmuteResult(SashWindow& w, const r6m::WindowContext& c, int result);

}  // namespace r6app
