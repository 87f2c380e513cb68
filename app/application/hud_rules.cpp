// The HUD frame's rules over the windows' records.
#include "app/application/hud_rules.h"

#include "app/hud/game_menu.h"
#include "ui/kit/text_codec.h"

namespace r6app {

r6app::WarBoardView WarBoardOf(const std::string& mapName, const r6net::World::WarStatus& war,
                             const std::map<uint32_t, std::string>& guildNames,
                             uint32_t playerGuild,
                             const std::function<bool(uint32_t, r6m::ScreenImage&)>& mark) {
  r6app::WarBoardView v;
  v.open = mapName.rfind("sarnu2_map_t", 0) == 0 && war.firstGuild != 0;
  const uint32_t first = uint32_t(war.firstGuild), second = uint32_t(war.secondGuild);
  const auto name = [&](uint32_t guild) {
    const auto it = guildNames.find(guild);
    return it == guildNames.end() ? std::u32string() : r6m::DecodeUtf8(it->second);
  };
  v.firstName = name(first);
  v.secondName = name(second);
  v.firstBracket = war.firstValue;
  v.secondBracket = war.secondValue;
  v.firstScore = war.firstScore;
  v.secondScore = war.secondScore;
  if (mark) {
    mark(first, v.firstMark);
    mark(second, v.secondMark);
  }
  // A player without a guild is on neither side, whatever the record holds.
  v.ownSide = playerGuild == 0 ? 2 : playerGuild == first ? 0 : playerGuild == second ? 1 : 2;
  return v;
}

void ListAlerts(const AlertInputs& in, bool& atlasAlert, bool& skillGroupAlert,
                std::vector<std::string>& names, std::vector<int32_t>& codes) {
  if (in.atlasOpen) atlasAlert = false;
  if (in.hasSkillGroup || in.skillChoiceOpen) skillGroupAlert = false;
  names.clear();
  codes.clear();
  if (atlasAlert && !in.minimapOpen) {
    names.push_back("ui/hud/map_atlas");
    codes.push_back(0);
  }
  if (skillGroupAlert) {
    names.push_back("ui/hud/char_tab_icon_skills");
    codes.push_back(1);
  }
}

void ClearSwitchedOffShortcuts(std::array<std::string, 4>& shortcuts) {
  for (std::string& s : shortcuts) {
    if (s.size() >= 5 && s.rfind("menu_", 0) == 0 && !r6m::MenuKeyOn(s.substr(5))) s.clear();
  }
}

r6m::Box MinimapArea(const r6m::Box& panel, const std::array<r6m::Box, 6>& side) {
  r6m::Box area = panel;
  for (const r6m::Box& b : side) {
    if (b.w <= 0 || area.w <= 0) continue;
    if (b.y < area.y + area.h && b.x < area.x) {
      area.w += area.x - b.x;
      area.x = b.x;
    }
  }
  return area;
}

int32_t UseOnTarget(const ItemsState& items, float px, float py,
                    const std::function<int32_t(int32_t)>& cellAt,
                    const std::function<bool(int32_t, int32_t)>& canUse) {
  const r6app::InventoryView& v = items.inventory;
  if (!v.open || v.selected < 0) return -1;
  const int32_t base = v.largeBag ? v.page / 2 * 90 : v.page * 45;
  const auto& cells = items.inventoryButtons.cells;
  for (size_t i = 0; i < cells.size(); ++i) {
    const r6m::Box& b = cells[i];
    if (b.w <= 0 || !r6m::BoxHolds(b, px, py)) continue;
    const int32_t cell = cellAt(base + int32_t(i));
    return canUse(v.selected, cell) ? cell : -1;
  }
  return -1;
}

int32_t CalendarHover(const r6app::CalendarView& calendar, const r6app::CalendarButtons& buttons,
                      float px, float py) {
  if (r6m::BoxHolds(buttons.headerBoxes[0], px, py)) return calendar.hovered;
  if (r6m::BoxHolds(buttons.headerBoxes[1], px, py)) return 0;
  for (size_t i = 0; i < buttons.dayBoxes.size(); ++i) {
    const r6m::Box& b = buttons.dayBoxes[i];
    if (b.w > 0 && r6m::BoxHolds(b, px, py)) return int32_t(i) + 1;
  }
  return 0;
}

}  // namespace r6app
