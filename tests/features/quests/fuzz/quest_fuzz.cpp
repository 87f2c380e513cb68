// libFuzzer entry of the quest script: the first byte picks the skin and the frame
// time, the rest is the script as the server sends it. It is parsed, then played
// frame by frame with presses between, as the dialog plays it. The player's promises:
// its lines are never empty, it never passes its steps, a stop stays; a playing script
// moves within eight quarter-second frames; a press on a wait only releases it, any
// other press plays up to the next wait or stop, or to the end. A broken one traps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/quests/quest_script.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Press(r6app::QuestScript& q) {
  const bool held = q.waiting;
  const size_t at = q.next;
  const int32_t stop = q.stop;
  q.Skip();
  Check(!q.lines.empty() && q.next <= q.steps.size());
  Check(stop == 0 || q.stop == stop);
  if (held) {
    Check(!q.waiting && q.next == at);
  } else {
    Check(q.waiting || q.stop != 0 || q.next == q.steps.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<r6app::ScriptStep> steps = r6app::ParseScript(text);
  Check(steps.size() <= text.size() + 1);
  r6app::QuestScript q;
  q.countdownText = U"%d left";
  const auto name = [](uint32_t v) { return std::u32string(v % 7, U'n'); };
  q.Start(int32_t(data[0] % 3), text, name, name);
  const float dt = (data[0] & 0x80) ? 1.0f / 60 : 0.25f;
  size_t mark = 0;
  for (int frame = 0; frame < 64; ++frame) {
    if (frame % 8 == 0) mark = q.next;
    const int32_t stop = q.stop;
    q.Update(dt);
    Check(!q.lines.empty() && q.next <= q.steps.size());
    Check(stop == 0 || q.stop == stop);
    // A letter never takes more than the capped delay: eight frames of a
    // quarter second always move a playing script.
    if (frame % 8 == 7 && dt > 0.2f && q.stop == 0 && !q.waiting && mark < q.steps.size()) {
      Check(q.next > mark);
    }
    if (frame % 8 == 7) Press(q);
  }
  // Two presses: one may only release a wait.
  Press(q);
  Press(q);
  return 0;
}
