// The quest dialog's kit look: a panel sized to its text over the darkened
// screen, answers as rows (two short ones side by side), paged when they do
// not fit, and the main button at the panel's foot.
#include <algorithm>
#include <cmath>

#include "features/quests/quest_dialog.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/kit/text_codec.h"

namespace r6app {
namespace {

constexpr r6m::Hud::FontId kKitTextFont = 13;
constexpr r6m::Hud::FontId kKitAnswerFont = 4;

std::u32string Trimmed(const std::u32string& t) {
  size_t a = 0, b = t.size();
  while (a < b && t[a] == U' ') ++a;
  while (b > a && t[b - 1] == U' ') --b;
  return t.substr(a, b - a);
}

// A short answer of one word, 1 to 6 letters: two of them share a row.
bool ShortAnswer(const std::u32string& t) {
  const std::u32string s = Trimmed(t);
  return !s.empty() && s.size() <= 6 && s.find(U' ') == std::u32string::npos;
}

void KitRow(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, const r6m::Box& box,
            float s) {
  hud.Nine(view, shaders, hud.Icon("ui/hud/npc_answer"), box, 0.05f, 0, 12 * s, 0, 1);
}

}  // namespace

void DrawKitQuestDialog(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W,
                        float H, QuestDialogView& v, QuestDialogButtons& b) {
  const float s = H / 402;
  hud.shapes.RoundRect(r6m::Box{0, 0, W, H}, 0, r6m::Paint{0x0A0604, 0.25f}, 0, r6m::Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);
  const float L = float(v.lines.size());
  const float d = 17 * s, f = 44 * s;
  const float room = (H - 16 * s) - (L * d + 36 * s + 16 * s);
  const int64_t answers = int64_t(v.answers.size());
  const int64_t fit = std::clamp<int64_t>(int64_t(std::max(room / f, 0.0f)), 3, 6);
  const bool paged = answers > fit;
  int64_t perPage = answers, pages = 1;
  if (paged) {
    perPage = std::clamp<int64_t>(int64_t(std::max((room - f) / f, 0.0f)), 3, 6);
    pages = (answers + perPage - 1) / perPage;
  }
  v.page = int32_t(std::clamp<int64_t>(v.page, 0, pages - 1));
  b.firstAnswer = size_t(perPage * v.page);
  const int64_t shown = std::max<int64_t>(std::min<int64_t>(perPage, answers - int64_t(b.firstAnswer)), 0);
  const bool pair = !paged && shown == 2 && ShortAnswer(v.answers[b.firstAnswer]) &&
                    ShortAnswer(v.answers[b.firstAnswer + 1]);
  const int64_t rowsUsed = paged ? perPage + 1 : (pair ? 1 : shown);
  const float e = std::min(H - 16 * s, L * d + 36 * s + f * float(rowsUsed) +
                                           (v.buttonText.empty() ? 0 : f) + 16 * s);
  float width = 0;
  for (const QuestLine& line : v.lines) {
    float w = 0;
    for (const QuestSegment& seg : line) w += hud.Width(kKitTextFont, seg.text);
    width = std::max(width, w + 56 * s);
  }
  for (const std::u32string& answer : v.answers) {
    width = std::max(width, hud.Width(kKitAnswerFont, answer) + 100 * s);
  }
  width = std::clamp(width, 300 * s, 520 * s);
  const float px = (W - width) / 2, py = std::max((H - e) * 0.45f, 8 * s);
  b.text = r6m::Box{px, py, width, e};
  hud.Nine(view, shaders, hud.Icon("ui/hud/npc_dialog_panel"), b.text, 0.03076923f, 0.07272727f,
           16 * s, 16 * s, 1);
  for (const QuestDialogView::Picture& p : v.pictures) {
    hud.Image(view, shaders, p.image, r6m::Box{px + p.x * s, py + p.y * s, p.width * s, p.height * s},
              r6m::kWholePicture, 1, false);
  }
  const float y0 = py + 26 * s;
  for (const QuestDialogView::ItemIcon& icon : v.itemIcons) {
    const float h = std::min(d * float(icon.rows) - 2 * s, 32 * s * float(icon.size));
    const float w = h / float(icon.size);
    const r6m::Box box{px + 28 * s + (32 * s - w) / 2, y0 + d * float(icon.line) + s, w, h};
    hud.Image(view, shaders, hud.Icon(icon.icon), box, r6m::kWholePicture, 1, false);
    b.icons.push_back(box);
  }
  for (size_t i = 0; i < v.lines.size(); ++i) {
    float x = px + 28 * s;
    for (const QuestDialogView::ItemIcon& icon : v.itemIcons) {
      if (icon.line == i) x += 38 * s;
    }
    const float y = y0 + d * float(i) + d / 2;
    for (const QuestSegment& seg : v.lines[i]) {
      hud.Text(kKitTextFont, seg.text, x, y, seg.colour, false);
      x += hud.Width(kKitTextFont, seg.text);
    }
  }
  float y = y0 + L * d + 8 * s;
  if (pair) {
    const float bw = (width - 60 * s) / 2;
    for (int i = 0; i < 2; ++i) {
      const r6m::Box box{px + 24 * s + float(i) * (bw + 12 * s), y, bw, 38 * s};
      KitRow(hud, view, shaders, box, s);
      const std::u32string& label = v.answers[b.firstAnswer + size_t(i)];
      const float lw = hud.Width(kKitAnswerFont, label);
      const float lx = std::max(box.x + (box.w - lw) / 2, box.x + 36 * s);
      hud.Text(kKitAnswerFont, label, lx, box.y + 19 * s, 0xF3E6C4, false);
      b.answerBoxes.push_back(box);
    }
  } else {
    for (int64_t r = 0; r < shown; ++r) {
      const r6m::Box box{px + 24 * s, y + f * float(r), width - 48 * s, 38 * s};
      KitRow(hud, view, shaders, box, s);
      hud.Text(kKitAnswerFont, v.answers[b.firstAnswer + size_t(r)], box.x + 36 * s, box.y + 19 * s,
               0xF3E6C4, false);
      b.answerBoxes.push_back(box);
    }
  }
  if (paged) {
    const float ry = y + f * float(perPage);
    const float q = (width - 132 * s) / 2;
    if (v.page > 0) {
      b.prev = r6m::Box{px + 24 * s, ry, q, 38 * s};
      KitRow(hud, view, shaders, b.prev, s);
      hud.TextCentred(kKitAnswerFont, U"< " + v.prevText, b.prev.x + q / 2 + 8 * s, ry + 19 * s,
                      0xFFF1D6, false);
    }
    if (v.page < pages - 1) {
      b.next = r6m::Box{px + width - 24 * s - q, ry, q, 38 * s};
      KitRow(hud, view, shaders, b.next, s);
      hud.TextCentred(kKitAnswerFont, v.nextText + U" >", b.next.x + q / 2 + 8 * s, ry + 19 * s,
                      0xFFF1D6, false);
    }
    hud.TextCentred(kKitAnswerFont,
                    r6m::DecimalText(v.page + 1) + U" / " + r6m::DecimalText(pages),
                    px + width / 2, ry + 19 * s, 0xC8B88F, false);
  }
  if (!v.buttonText.empty()) {
    b.button = r6m::Box{px + width - 160 * s, py + e - 52 * s, 136 * s, 38 * s};
    KitRow(hud, view, shaders, b.button, s);
    hud.Text(kKitAnswerFont, v.buttonText, b.button.x + 32 * s, b.button.y + 19 * s, 0xFFF1D6,
             false);
    hud.Image(view, shaders, hud.Icon("ui/hud/npc_next"),
              r6m::Box{b.button.x + b.button.w - 34 * s, b.button.y + 3 * s, 32 * s, 32 * s},
              r6m::kWholePicture, 1, false);
  }
  hud.FlushText(view, shaders);
}

}  // namespace r6app
