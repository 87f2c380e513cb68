#pragma once
// The HUD frame's rules over the windows' records, apart from the frame so
// that each can be tried on its own: the war board, the alert list, the
// menu shortcuts, the minimap area, the inventory's use-on target, the
// calendar's hover.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "features/atlas/atlas_state.h"
#include "features/items/items_state.h"
#include "features/social/war_board.h"
#include "net/world.h"
#include "ui/kit/draw_types.h"

namespace r6app {

// The war board of the frame: open on a war map ("sarnu2_map_t...") while the
// war record names a first guild. `mark` finds a guild's mark picture.
r6app::WarBoardView WarBoardOf(const std::string& mapName, const r6net::World::WarStatus& war,
                             const std::map<uint32_t, std::string>& guildNames,
                             uint32_t playerGuild,
                             const std::function<bool(uint32_t guild, r6m::ScreenImage&)>& mark);

// The alert pictures and codes of the frame, after the flags' clearing rules.
struct AlertInputs {
  bool atlasOpen = false;
  bool minimapOpen = false;
  bool hasSkillGroup = false;
  bool skillChoiceOpen = false;
};
void ListAlerts(const AlertInputs& in, bool& atlasAlert, bool& skillGroupAlert,
                std::vector<std::string>& names, std::vector<int32_t>& codes);

// Empties the "menu_<key>" shortcuts whose key the menu never offers.
void ClearSwitchedOffShortcuts(std::array<std::string, 4>& shortcuts);

// The minimap's panel widened leftward over the buttons beside it that start
// left of it and reach above its bottom.
r6m::Box MinimapArea(const r6m::Box& panel, const std::array<r6m::Box, 6>& side);

// The bag cell under the pointer the selected item can be used on; -1 none.
// `cellAt` is the cell a bag box shows, `canUse` whether the selected cell's
// item can be used on another cell.
int32_t UseOnTarget(const ItemsState& items, float px, float py,
                    const std::function<int32_t(int32_t)>& cellAt,
                    const std::function<bool(int32_t, int32_t)>& canUse);

// The calendar's hovered element for a pointer: the first header keeps it,
// the second gives 0, else the day under the pointer, else 0.
int32_t CalendarHover(const r6app::CalendarView& calendar, const r6app::CalendarButtons& buttons,
                      float px, float py);

}  // namespace r6app
