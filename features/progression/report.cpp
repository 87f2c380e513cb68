// The problem report: the typed text's copy, the wrap, the presses, the pause
// between reports and the sending.
#include "features/progression/report.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/hud/typing.h"
#include "app/hud/window_context.h"
#include "base/log.h"
#include "data/patcher/problem_report.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

// The order is shared by position with kKindWords and with ReportButtons::kinds, so index 1 is the
// quest kind in all three. Reordering one alone would send a kind other than the one pressed.
const std::array<const char32_t*, 5> kKindNames = {U"Gráficos", U"Misión", U"Objetos",
                                                   U"Conexión", U"Otro"};

namespace {

// The kinds as the report names them, apart from the language shown.
constexpr std::array<const char*, 5> kKindWords = {"graphics", "quest", "items", "connection",
                                                   "other"};

// Counts characters, not encoded bytes. Both ways a typed text enters the report,
// UpdateReportTyping and TakeReportText, go through this cut.
std::u32string Capped(std::u32string text) {
  if (text.size() > kReportMaxText) text.resize(kReportMaxText);
  return text;
}

}  // namespace

// Greedy wrap: letters gather in `word`, and a space or newline hands it to `place`. With a width
// of five equal letters, "ab cdefghij" gives "ab", "cdefg" and "hij". Runs of spaces collapse,
// because placing an empty word does nothing. The result has at least one line, even for an empty
// text.
std::vector<std::u32string> ReportLines(const std::u32string& text, bool editing, float width,
                                        const std::function<float(const std::u32string&)>& measure) {
  std::vector<std::u32string> lines;
  std::u32string line, word;
  auto fits = [&](const std::u32string& t) { return measure(t) <= width; };
  auto place = [&]() {
    while (!word.empty()) {
      if (line.empty()) {
        if (fits(word)) {
          line = word;
          word.clear();
          return;
        }
        // Too wide for a line of its own: its longest fitting head, at
        // least one character, is cut off.
        size_t n = 1;
        while (n < word.size() && fits(word.substr(0, n + 1))) ++n;
        // At least one character goes on each pass, so the loop ends even when `width` is narrower
        // than a single letter.
        lines.push_back(word.substr(0, n));
        word.erase(0, n);
        continue;
      }
      if (fits(line + U" " + word)) {
        line += U" " + word;
        word.clear();
        return;
      }
      // The word is kept and tried again on the next pass against the now empty line.
      lines.push_back(line);
      line.clear();
    }
  };
  for (char32_t c : text) {
    if (c == U' ') {
      place();
    } else if (c == U'\n') {
      place();
      // Pushed even when empty, so blank lines the player typed stay in the text.
      lines.push_back(line);
      line.clear();
    } else {
      word += c;
    }
  }
  // The last word has no space or newline after it, so it is placed here.
  place();
  lines.push_back(editing ? line + U"|" : line);
  return lines;
}

// The text is copied only while the typing line is open for the report. Closing the line, or using
// it for something else, therefore leaves the last copied text in place.
void UpdateReportTyping(ReportView& r, const r6m::TypingLine& line, float freeHeight) {
  r.editing = line.open && r6m::HasPurpose(line, "report");
  if (r.editing) r.text = Capped(line.text);
  r.freeHeight = freeHeight;
}

void TakeReportText(ReportView& r, const std::string& cp1252) {
  r.text = Capped(r6m::DecodeCp1252(cp1252));
}

void StartProblemReport(ReportState& r, const r6m::WindowContext& c, double now) {
  // At exactly 600 seconds the window opens again. The minutes round up, so 90 seconds after a
  // report the 510 left read as 9, and the notice never says 0.
  if (r.sentAt >= 0 && now - r.sentAt < kReportPause) {
    const int64_t minutes = int64_t(std::ceil((kReportPause - (now - r.sentAt)) / 60));
    r6m::PushNotice(c,
                    r6m::AppText(U"Podrás enviar otro reporte en ") + r6m::DecimalText(minutes) +
                        r6m::AppText(U" min."),
                    r6m::kNoticeColour, now);
    return;
  }
  // Each opening starts without a kind or a text. The time of the last report stays, since the
  // pause above depends on it.
  r.view.open = true;
  r.view.kind = -1;
  r.view.text.clear();
}

// The pointers lead into `r.buttons`, so they hold only while that ReportState stays where it is.
// The panel comes last because it spans the other boxes, and a search from the front meets the
// buttons first.
std::vector<const r6m::Box*> ReportPressList(const ReportState& r) {
  if (!r.view.open) return {};
  const ReportButtons& b = r.buttons;
  std::vector<const r6m::Box*> boxes = {&b.close};
  for (const r6m::Box& k : b.kinds) boxes.push_back(&k);
  for (const r6m::Box* box : {&b.textBox, &b.send, &b.cancel, &b.panel}) boxes.push_back(box);
  return boxes;
}

bool PressReport(ReportState& r, const r6m::WindowContext& c, const r6m::Typing& typing,
                 const r6m::Box& box, const r6m::ReportTarget& to) {
  ReportView& v = r.view;
  const ReportButtons& b = r.buttons;
  if (!v.open) return false;
  // A box without width has not been laid out, so it can't match a press.
  auto is = [&box](const r6m::Box& own) { return own.w > 0 && r6m::SameBox(box, own); };
  // The typing line is closed only if it is open for the report; a line open for another purpose
  // is left alone.
  auto close = [&] {
    v.open = false;
    if (typing.typing.open && r6m::HasPurpose(typing.typing, "report")) {
      r6m::CloseChat(typing.typing, typing.chatSending, c.platform, typing.desktop);
    }
  };
  for (size_t i = 0; i < b.kinds.size(); ++i) {
    if (!is(b.kinds[i])) continue;
    v.kind = int32_t(i);
    return true;
  }
  if (is(b.textBox)) {
    r6m::OpenChat(typing.typing, typing.chatSending, c.platform, typing.desktop);
    // This purpose is what UpdateReportTyping and `close` test for. The line starts with the text
    // so far and the cursor at its end, so a second press goes on with the same text.
    typing.typing.target = r6m::Purpose("report");
    typing.typing.text = v.text;
    typing.typing.cursor = int64_t(v.text.size());
    return true;
  }
  if (is(b.send)) {
    // One notice for each press, the missing kind first. Ten characters are the shortest text
    // sent, the same limit DrawReport uses to dim the button. A refused press leaves the window
    // open with its text.
    if (v.kind < 0) {
      r6m::PushNotice(c, r6m::AppText(U"Elige primero qué tipo de problema es."),
                      r6m::kNoticeColour, c.now);
    } else if (v.text.size() <= 9) {
      r6m::PushNotice(c, r6m::AppText(U"Cuéntanos un poco más del problema."),
                      r6m::kNoticeColour, c.now);
    } else {
      SendProblemReport(r, to, c.now);
      close();
    }
    return true;
  }
  if (is(b.cancel) || is(b.close)) {
    close();
    return true;
  }
  // A press on the bare panel does nothing but still counts as the window's own.
  return is(b.panel);
}

// Returning early without an address leaves `sentAt` unchanged, so no pause begins for a report
// that wasn't sent.
void SendProblemReport(ReportState& r, const r6m::ReportTarget& to, double now) {
  if (to.base.empty()) {
    r6m::LogHidden(false, "no report address: the report stays here");
    return;
  }
  const ReportView& v = r.view;
  // A kind outside the table falls back to "other" instead of reading past the array.
  const std::string kind = v.kind >= 0 && v.kind < 5 ? kKindWords[size_t(v.kind)] : "other";
  const std::string text = r6m::ReportText(
      {{"kind", kind}, {"text", r6m::EncodeUtf8(v.text)}}, r6m::RecentLog(), to.secrets);
  // A report still going out is stopped: the newer one replaces it.
  r6m::SendReport(r.posts,
                  r6m::ReportPieceUrls(to.base, "problem", int64_t(std::time(nullptr)), text));
  // The pause runs on the caller's `now`, the clock StartProblemReport compares with; the wall
  // clock above goes only into the piece addresses.
  r.sentAt = now;
}

}  // namespace r6app
