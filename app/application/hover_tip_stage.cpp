// The desktop hover tip: the application's pointer, picks and windows handed
// to the chooser, then the chosen tip's lines drawn beside its box.
#include <array>

#include "app/application/application.h"
#include "app/application/item_tooltip_inputs.h"
#include "app/hud/hover_tips.h"
#include "app/hud/hud_state.h"
#include "app/hud/window_context.h"
#include "features/items/items_hooks.h"
#include "ui/hud/main_hud_state.h"
#include "ui/tables/item_tooltip.h"
#include "ui/tables/skill_tooltip.h"

namespace r6app {

namespace {

constexpr uint32_t kEmotionColour = 0xF2E7C1;
constexpr float kSkillWidth = 200;
constexpr float kItemWidth = 190;
constexpr float kEmotionWidth = 60;

}  // namespace

void Application::DrawDesktopHoverTips(const r6net::Entity& player, const r6m::WindowContext& c,
                                       float px, float py) {
  r6m::HoverInputs in;
  in.px = px;
  in.py = py;
  in.desktop = hudState.touchControls.desktop;
  in.carrying = r6m::AnyDesktopPick(Picks());
  in.cellDragSource = hudState.held.cellDragSource;
  // The fixed boxes the main HUD drew this frame, its quick cells among them.
  in.fixedBoxes = hudState.quickSlots.fixedBoxes.data();
  in.fixedCount = hudState.quickSlots.fixedBoxes.size();
  in.quickPage = hudState.desktopKeys.quickPage;
  in.rowPages = hudState.quickSlots.quickRowPages;
  const r6m::CharacterWindow& character = mainHud.character;
  in.characterOpen = character.view.open;
  in.emotionBoxes = character.buttons.emoteSlots;
  in.emotions = character.buttons.emoteIds;
  // The trade window's cells and the cube's grid as drawn; none while closed.
  ItemHoverCells itemCells;
  FillItemHoverCells(items, c, in, itemCells);
  // The character window's update fills the skill variables while asked.
  const std::map<std::string, float>& values = mainHud.character.state.skillVariables;
  const r6m::HoverTip tip = r6m::ChooseHoverTip(c, player, in, !values.empty(),
                                     hudState.skillValuesWanted);

  std::vector<r6m::TooltipLine> lines;
  float width = 0;
  switch (tip.kind) {
    case r6m::HoverKind::kSkill:
      width = kSkillWidth;
      r6m::SkillTooltip(tables, snapshot.skillLevels, tip.skill->vnum, values, lines);
      break;
    case r6m::HoverKind::kItem:
      width = kItemWidth;
      r6m::ItemTooltip(ItemTooltipInputsOf(*this), tip.item, player.level, player.affectFlags,
                       lines, width, false);
      break;
    case r6m::HoverKind::kEmotion:
      width = kEmotionWidth;
      lines.push_back({});
      lines.back().text = r6m::GameString(c, tip.emotionKey, 0);
      lines.back().colour = kEmotionColour;
      break;
    case r6m::HoverKind::kNone:
    case r6m::HoverKind::kWaiting:
      break;
  }
  if (lines.empty()) return;
  hud.DrawItemTooltipAt(kViewHud, gfx.hud, c.width, c.height, lines, width, tip.box, 0);
}

}  // namespace r6app
