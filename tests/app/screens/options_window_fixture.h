#pragma once
// What the options window's own tests and the HUD frame's tests share: the
// pictures of the window's kit look, and a buttons record whose boxes each
// have a place of their own.
#include <array>
#include <cstring>

#include "app/screens/options_window.h"

namespace r6test {

constexpr const char* kOptionsKitPictures[] = {
    "ui/hud/sys_row",          "ui/hud/sys_row_danger",      "ui/hud/win_panel",
    "ui/hud/win_panel_thin",   "ui/hud/win_title_bar",       "ui/hud/win_close",
    "ui/hud/opt_toggle_on",    "ui/hud/opt_toggle_off",      "ui/hud/opt_segment",
    "ui/hud/opt_segment_active", "ui/hud/opt_tab",           "ui/hud/opt_tab_active",
    "ui/hud/win_slider_track", "ui/hud/win_slider_fill",     "ui/hud/win_slider_thumb",
    "ui/hud/win_button",       "ui/hud/opt_separator"};

// Gives box n (1-based, record order) of the record a distinct place.
inline r6m::OptionsButtons NumberedOptionBoxes() {
  std::array<r6m::Box, r6m::OptionsButtons::kBoxCount> boxes;
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = r6m::Box{float(i) * 10, 5, 8, 8};
  r6m::OptionsButtons b;
  std::memcpy(static_cast<void*>(&b), static_cast<const void*>(boxes.data()), sizeof boxes);
  return b;
}

}  // namespace r6test
