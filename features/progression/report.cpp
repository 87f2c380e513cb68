#include "features/progression/report.h"

#include "features/progression/progression_state.h"

namespace r6app {

void UpdateReportTyping(r6m::ReportView& r, const TypingLine& line, float keyboardTop) {
  r.typing = line.open && HasPurpose(line, "report");
  if (r.typing) r.text = line.text;
  r.keyboardTop = keyboardTop;
}

}  // namespace r6app
