#pragma once
// The problem report window: a kind of problem, a text typed through the
// HUD's typing line, and its sending with the recent log lines; and the
// report sent when the connection is lost in the game.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hud/typing_line.h"
#include "data/patcher/problem_report.h"
#include "ui/kit/draw_types.h"

namespace r6m {
class Hud;
struct HudShaders;
struct Typing;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct ReportView {
  bool open = false;
  int32_t kind = -1;  // 0..4, -1 none chosen
  std::u32string text;
  bool editing = false;  // the typing line writes into `text`
  float freeHeight = 0;  // pixels above a shown keyboard, 0 none
};

struct ReportButtons {
  r6m::Box panel, close;
  std::array<r6m::Box, 5> kinds;
  r6m::Box textBox, send, cancel;
};

// Labels by kind, and the most characters a report's text keeps.
extern const std::array<const char32_t*, 5> kKindNames;
inline constexpr size_t kReportMaxText = 600;
// After a report, the pause before the next one may be sent (seconds).
inline constexpr double kReportPause = 600;

// The report window with what it sent last.
struct ReportState {
  ReportView view;
  ReportButtons buttons;
  double sentAt = -1;  // monotonic seconds of the last report, -1 none
  r6m::ReportPosts posts;
};

// The text cut into lines no wider than `width` as `measure` gives widths;
// "|" ends the last line while editing.
std::vector<std::u32string> ReportLines(const std::u32string& text, bool editing, float width,
                                        const std::function<float(const std::u32string&)>& measure);

// While the typing line is open for the report, the report shows its text
// (at most kReportMaxText characters); `freeHeight` is the room above the
// keyboard in pixels, 0 without one.
void UpdateReportTyping(ReportView& r, const r6m::TypingLine& line, float freeHeight);
// The line's accepted text (code page 1252) becomes the report's text.
void TakeReportText(ReportView& r, const std::string& cp1252);

// Opens the window, or says how many minutes of the pause are left.
void StartProblemReport(ReportState& r, const r6m::WindowContext& c, double now);
// A press on one of the window's boxes: true when it was one. Without a
// report address nothing is sent.
bool PressReport(ReportState& r, const r6m::WindowContext& c, const r6m::Typing& typing,
                 const r6m::Box& box, const r6m::ReportTarget& to);
std::vector<const r6m::Box*> ReportPressList(const ReportState& r);
void DrawReport(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float width,
                float height, const ReportView& v, ReportButtons& b, double now);

// Sends the report's kind, its text and the recent log lines; nothing
// without an address.
void SendProblemReport(ReportState& r, const r6m::ReportTarget& to, double now);

inline constexpr char kWindowReport[] = "report";

}  // namespace r6app
