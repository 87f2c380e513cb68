#pragma once
// An application in the world over the recording renderer, with the faces
// packed and, when asked, the options window's kit art: what the HUD frame,
// options window and press stage benchmarks draw and press on.
#include <memory>
#include <string>

#include "app/application/application.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "tests/app/application/app_test_support.h"
#include "tests/data/launcher/launcher_fixture.h"

namespace r6bench {

inline constexpr const char* kOptionsKitPictures[] = {
    "ui/hud/sys_row",          "ui/hud/sys_row_danger",  "ui/hud/win_panel",
    "ui/hud/win_panel_thin",   "ui/hud/win_title_bar",   "ui/hud/win_close",
    "ui/hud/opt_toggle_on",    "ui/hud/opt_toggle_off",  "ui/hud/opt_segment",
    "ui/hud/opt_segment_active", "ui/hud/opt_tab",       "ui/hud/opt_tab_active",
    "ui/hud/win_slider_track", "ui/hud/win_slider_fill", "ui/hud/win_slider_thumb",
    "ui/hud/win_button",       "ui/hud/opt_separator",   "ui/hud/win_title_ornament"};

struct WorldAppRig {
  explicit WorldAppRig(bool optionsArt = true) {
    world.Build("server=First 127.0.0.1 1\n");
    const auto face = r6test::DejaVu("DejaVuSans.ttf");
    for (const char* name : {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf",
                             "fonts/BarlowCondensed-600.ttf", "fonts/BarlowCondensed-500.ttf",
                             "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      world.platform.packed[name] = std::string(face.begin(), face.end());
    }
    const auto png = r6test::SolidPng(16, 16);
    for (const char* name : kOptionsKitPictures) {
      if (!optionsArt) break;
      world.platform.packed[std::string(name) + ".png"] = std::string(png.begin(), png.end());
    }
    app = std::make_unique<r6app::Application>(world.platform);
    app->clock = [this] { return now; };
    app->WindowCreated();
    app->screens.serverScreen = app->screens.loginScreen = app->screens.selectScreen = false;
    app->network.published.inGame = true;  // the world without a map: the HUD frame draws
  }
  ~WorldAppRig() { app->WindowDestroyed(); }
  WorldAppRig(const WorldAppRig&) = delete;
  WorldAppRig& operator=(const WorldAppRig&) = delete;

  r6test::AppWorld world;
  double now = 100;
  std::unique_ptr<r6app::Application> app;
};

}  // namespace r6bench
