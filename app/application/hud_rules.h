#pragma once
// The HUD frame's rules over its own records, apart from the frame so that
// each can be tried on its own: the alert list and the minimap area.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/draw_types.h"

namespace r6app {

// The alert pictures and codes of the frame, after the flags' clearing rules.
struct AlertInputs {
  bool atlasOpen = false;
  bool minimapOpen = false;
  bool hasSkillGroup = false;
  bool skillChoiceOpen = false;
};
void ListAlerts(const AlertInputs& in, bool& atlasAlert, bool& skillGroupAlert,
                std::vector<std::string>& names, std::vector<int32_t>& codes);

// The minimap's panel widened leftward over the buttons beside it that start
// left of it and reach above its bottom.
r6m::Box MinimapArea(const r6m::Box& panel, const std::array<r6m::Box, 6>& side);

}  // namespace r6app
