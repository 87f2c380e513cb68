// The character window's rows of the HUD frame's tooltip table.
#include <algorithm>

#include "ui/hud/character.h"
#include "ui/kit/hud.h"

namespace r6m {

namespace {

constexpr float kSkillTipWidth = 200;
constexpr float kStatTipWidth = 60;

// The detail row whose tip shows: under the pointer on a desktop, else the
// one the last tap chose; the last match in box order. -1 for none.
int32_t ShownDetail(const CharacterView& v, const CharacterButtons& b, const CharacterState& s,
                    bool desktop, float px, float py, size_t& box) {
  int32_t shown = -1;
  const size_t n = std::min(b.detailRows.size(), b.detailRowIndex.size());
  for (size_t i = 0; i < n; ++i) {
    const int32_t index = b.detailRowIndex[i];
    if (index < 0 || size_t(index) >= v.details.size()) continue;
    const bool hit = desktop ? BoxHolds(b.detailRows[i], px, py) : index == s.shownDetailTip;
    if (!hit) continue;
    shown = index;
    box = i;
  }
  return shown;
}

}  // namespace

void DrawCharacterTooltips(Hud& hud, uint16_t view, const HudShaders& shaders, float screenWidth,
                           float screenHeight, CharacterWindow& w, bool desktop, float px,
                           float py) {
  w.skillTipButton = {};
  w.detailTipButton = {};
  const CharacterView& v = w.view;
  const CharacterButtons& b = w.buttons;
  if (!v.open) return;
  if (desktop) {
    if (w.state.hoveredSkill >= 0 && !v.skillTooltip.empty()) {
      w.skillTipButton = hud.DrawItemTooltipAt(view, shaders, screenWidth, screenHeight,
                                               v.skillTooltip, kSkillTipWidth,
                                               w.state.hoveredBox, 0);
    }
  } else {
    // Beside the window: left of the screen's start, so right of the panel.
    w.skillTipButton = hud.DrawItemTooltip(view, shaders, screenHeight, v.skillTooltip,
                                           kSkillTipWidth, 0, b.window.x + b.window.w,
                                           b.window.y + 0.1f * b.window.h, 0);
  }
  size_t box = 0;
  const int32_t detail = ShownDetail(v, b, w.state, desktop, px, py, box);
  if (detail >= 0 && !v.details[size_t(detail)].tip.empty()) {
    TooltipLines lines(1);
    lines[0].text = v.details[size_t(detail)].tip;
    w.detailTipButton = hud.DrawItemTooltipAt(view, shaders, screenWidth, screenHeight, lines,
                                              kSkillTipWidth, b.detailRows[box], 0);
  }
  if (desktop && !b.tooltipLines.empty() && b.tooltipBox.w > 0) {
    TooltipLines lines(b.tooltipLines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      lines[i].text = b.tooltipLines[i].first;
      lines[i].colour = b.tooltipLines[i].second;
    }
    hud.DrawItemTooltipAt(view, shaders, screenWidth, screenHeight, lines, kStatTipWidth,
                          b.tooltipBox, 0);
  }
}

}  // namespace r6m
