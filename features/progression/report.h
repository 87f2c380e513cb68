#pragma once
// The report window as the HUD frame keeps it until the window is built: the
// typed text it shows and where the keyboard starts.
#include "app/hud/typing_line.h"

namespace r6app {
struct ReportView;
}

namespace r6app {

// While the typing line is open for the report, the report shows its text;
// `keyboardTop` is the keyboard's top edge in drawable pixels, 0 none.
void UpdateReportTyping(r6app::ReportView& r, const r6m::TypingLine& line, float keyboardTop);

}  // namespace r6app
