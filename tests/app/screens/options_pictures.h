#pragma once
// The pictures of the options window's kit look, which the window's own tests
// and the HUD frame's tests put into their game data.

namespace r6test {

constexpr const char* kOptionsKitPictures[] = {
    "ui/hud/sys_row",          "ui/hud/sys_row_danger",      "ui/hud/win_panel",
    "ui/hud/win_panel_thin",   "ui/hud/win_title_bar",       "ui/hud/win_close",
    "ui/hud/opt_toggle_on",    "ui/hud/opt_toggle_off",      "ui/hud/opt_segment",
    "ui/hud/opt_segment_active", "ui/hud/opt_tab",           "ui/hud/opt_tab_active",
    "ui/hud/win_slider_track", "ui/hud/win_slider_fill",     "ui/hud/win_slider_thumb",
    "ui/hud/win_button",       "ui/hud/opt_separator"};

}  // namespace r6test
