#include "features/progression/report.h"

#include "features/progression/progression_state.h"

namespace r6app {

void UpdateReportTyping(r6app::ReportView& r, const r6m::TypingLine& line, float keyboardTop) {
  r.typing = line.open && r6m::HasPurpose(line, "report");
  if (r.typing) r.text = line.text;
  r.keyboardTop = keyboardTop;
}

}  // namespace r6app
