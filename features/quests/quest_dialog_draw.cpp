// The quest dialog's looks: the kit look where it applies, else the
// letterboxed classic panel, or the server's picture board.
#include <algorithm>
#include <cmath>

#include "base/look.h"
#include "features/quests/quest_dialog.h"
#include "ui/kit/hud.h"
#include "ui/kit/hud_shaders.h"
#include "ui/layouts/look_chooser.h"

namespace r6app {
namespace {

bool BlankLine(const QuestLine& line) {
  for (const QuestSegment& s : line) {
    for (char32_t ch : s.text) {
      if (ch != U' ') return false;
    }
  }
  return true;
}

// One of the dialog's buttons: a flat fill and its centred label.
r6m::Box QuestButton(r6m::Hud& hud, float x, float y, float width, float k,
                     const std::u32string& label, bool board, bool highlighted) {
  const r6m::Box box{x, y, width * k, 26 * k};
  const bool hovered = hud.IsHot(box);
  if (hovered) hud.hoverDrawn = true;
  const bool pressed = hovered && hud.pointerDown;
  r6m::Paint fill;
  if (board && !highlighted) {
    fill = {pressed ? 0x404040u : hovered ? 0x606060u : 0x000000u, 80.0f / 255};
  } else {
    fill = {pressed ? 0xAAAACCu : hovered ? 0xDDDDFFu : 0x999999u, 64.0f / 255};
  }
  hud.shapes.RoundRect(box, 0, fill, 0, r6m::Paint{0, 0});
  hud.TextCentred(hud.clientFont, label, x + box.w / 2, y + box.h / 2, board ? 0x000000 : 0xFFFFFF,
                  true);
  return box;
}

}  // namespace

void DrawQuestDialog(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders, float W,
                     float H, QuestDialogView& v, QuestDialogButtons& b) {
  b = {};
  if (!v.open) return;
  const bool board = v.background.width > 0;
  if (r6m::ChooseLook(hud, r6m::TouchKitArt("ui/hud/npc_dialog_panel")) == r6m::Look::Kit &&
      !board) {
    return DrawKitQuestDialog(hud, view, shaders, W, H, v, b);
  }
  const float scale = hud.uiScale;
  const float bar = std::max(50 * scale, (H - W * 9 / 16) / 2);
  hud.shapes.RoundRect(r6m::Box{0, 0, W, bar}, 0, r6m::Paint{0, 1}, 0, r6m::Paint{0, 0});
  hud.shapes.RoundRect(r6m::Box{0, H - bar, W, bar}, 0, r6m::Paint{0, 1}, 0, r6m::Paint{0, 0});
  hud.shapes.Flush(view, shaders.shapesProgram);

  const float P = board ? v.background.width : 350;
  // The text's lines: all of them, or on a board five a page between its
  // leading and trailing blank lines.
  size_t g = 0, n = v.lines.size(), textPages = 0;
  bool paged = false;
  if (board) {
    size_t first = v.lines.size(), last = 0;
    for (size_t i = 0; i < v.lines.size(); ++i) {
      if (BlankLine(v.lines[i])) continue;
      first = std::min(first, i);
      last = i;
    }
    if (first < v.lines.size() && last - first + 1 >= 6) {
      paged = true;
      g = first;
      textPages = (last - first + 1 + 4) / 5;
      n = g + 5;
    }
  }
  const size_t answers = v.answers.size();
  const float Z = 16 * float(n) + 25;
  const int64_t left = int64_t(answers) - 8 * int64_t(std::max(v.page, 0));
  const float a = float(std::clamp<int64_t>(left, 0, 8));
  const float content = Z + (v.buttonText.empty() ? 0 : 32) + 32 * a + 14;
  float J = std::max(content, 300.0f);
  if (board) J = std::max(J, v.background.height);
  const float k = scale * std::min((H / scale - 10) / J, 1.0f);
  const float px = std::round((W - P * k) / 2), py = std::round((H - J * k) / 2);
  b.text = r6m::Box{px, py, P * k, J * k};

  if (board) {
    const float bh = v.background.height * k;
    hud.Image(view, shaders, v.background.image,
              r6m::Box{px, py + (J * k - bh) / 2, v.background.width * k, bh}, r6m::kWholePicture, 1,
              false);
  } else {
    hud.ClientBoard(view, shaders, b.text, true, true);
  }
  for (const QuestDialogView::Picture& p : v.pictures) {
    hud.Image(view, shaders, p.image, r6m::Box{px + p.x * k, py + p.y * k, p.width * k, p.height * k},
              r6m::kWholePicture, 1, false);
  }
  for (const QuestDialogView::ItemIcon& icon : v.itemIcons) {
    const float h = std::min(16 * float(icon.rows), 32 * float(icon.size));
    const float w = h / float(icon.size);
    const r6m::Box box{px + ((32 - w) / 2 + 20) * k, py + (16 * float(icon.line) + 20) * k, w * k,
                       h * k};
    hud.Image(view, shaders, hud.Icon(icon.icon), box, r6m::kWholePicture, 1, false);
    b.icons.push_back(box);
  }
  const int32_t textPage =
      paged ? std::clamp(v.page, 0, int32_t(std::max<size_t>(textPages, 1) - 1)) : 0;
  for (size_t j = 0; j < n; ++j) {
    const size_t line = paged && j >= g ? j + 5 * size_t(textPage) : j;
    if (line >= v.lines.size()) break;
    float x = px + (paged ? 43 : 20) * k;
    for (const QuestDialogView::ItemIcon& icon : v.itemIcons) {
      if (icon.line == line) x += 38 * k;
    }
    const float y = py + (16 * float(j) + 27) * k;
    for (const QuestSegment& s : v.lines[line]) {
      hud.Text(hud.clientFont, s.text, x, y, s.colour, true);
      x += hud.Width(hud.clientFont, s.text);
    }
  }
  if (!v.buttonText.empty()) {
    b.button = QuestButton(hud, px + (P / 2 - 50) * k, py + Z * k, 100, k, v.buttonText, board, false);
  }
  const int64_t pages =
      paged ? int64_t(textPages) : std::max<int64_t>((int64_t(answers) + 7) / 8, 1);
  v.page = int32_t(std::clamp<int64_t>(v.page, 0, pages - 1));
  b.firstAnswer = paged ? 0 : 8 * size_t(v.page);
  for (size_t r = 0; r < 8 && b.firstAnswer + r < answers; ++r) {
    b.answerBoxes.push_back(QuestButton(hud, px + (P / 2 - 100) * k, py + (Z + 32 * float(r)) * k,
                                        200, k, v.answers[b.firstAnswer + r], board, false));
  }
  if (paged) {
    const float y = py + (16 * float(g + 2) + 15) * k;
    if (v.page > 0) b.prev = QuestButton(hud, px + 9 * k, y, 31, k, v.prevText, board, true);
    if (v.page < pages - 1) {
      b.next = QuestButton(hud, px + (P - 48) * k, y, 38, k, v.nextText, board, true);
    }
  } else {
    const float y = py + (J / 2 - 16) * k;
    if (v.page > 0) {
      b.prev = QuestButton(hud, px + (P / 2 - 164) * k, y, 52, k, v.prevText, board, false);
    }
    if (v.page < pages - 1) {
      b.next = QuestButton(hud, px + (P / 2 + 112) * k, y, 52, k, v.nextText, board, false);
    }
  }
  hud.shapes.Flush(view, shaders.shapesProgram);
  hud.FlushText(view, shaders);
}

void DrawQuestItemTooltip(r6m::Hud& hud, uint16_t view, const r6m::HudShaders& shaders,
                          float width, float height, QuestDialogState& d) {
  d.tooltipCard = {};
  if (!d.tooltipShown || d.tooltipLines.empty()) return;
  d.tooltipCard = hud.DrawItemTooltipAt(view, shaders, width, height, d.tooltipLines,
                                        d.tooltipWidth, d.tooltipAnchor, 0);
}

}  // namespace r6app
