// CPU time of a world frame with the options window open in its kit look
// (the menu and each tab) beside the same frame with the window closed, on
// the recording renderer. Run: build/bench/app/app_options_window_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/application/application.h"
#include "tests/app/application/app_test_support.h"
#include "tests/data/launcher/launcher_fixture.h"

namespace {

constexpr const char* kKitPictures[] = {
    "ui/hud/sys_row",          "ui/hud/sys_row_danger",  "ui/hud/win_panel",
    "ui/hud/win_panel_thin",   "ui/hud/win_title_bar",   "ui/hud/win_close",
    "ui/hud/opt_toggle_on",    "ui/hud/opt_toggle_off",  "ui/hud/opt_segment",
    "ui/hud/opt_segment_active", "ui/hud/opt_tab",       "ui/hud/opt_tab_active",
    "ui/hud/win_slider_track", "ui/hud/win_slider_fill", "ui/hud/win_slider_thumb",
    "ui/hud/win_button",       "ui/hud/opt_separator",   "ui/hud/win_title_ornament"};

struct Rig {
  Rig() {
    world.Build("server=First 127.0.0.1 1\n");
    const auto face = r6test::DejaVu("DejaVuSans.ttf");
    for (const char* name : {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf",
                             "fonts/BarlowCondensed-600.ttf", "fonts/BarlowCondensed-500.ttf",
                             "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      world.platform.packed[name] = std::string(face.begin(), face.end());
    }
    const auto png = r6test::SolidPng(16, 16);
    for (const char* name : kKitPictures) {
      world.platform.packed[std::string(name) + ".png"] = std::string(png.begin(), png.end());
    }
    app = std::make_unique<r6app::Application>(world.platform);
    app->clock = [this] { return now; };
    app->WindowCreated();
    app->screens.serverScreen = app->screens.loginScreen = app->screens.selectScreen = false;
    app->network.inGame = true;  // the world without a map: the HUD frame draws
  }
  ~Rig() { app->WindowDestroyed(); }

  r6test::AppWorld world;
  double now = 100;
  std::unique_ptr<r6app::Application> app;
};

// page 0: closed; 1: the menu; 2 and 3 with the tab given.
void Frame(benchmark::State& state, int page, int tab) {
  Rig rig;
  rig.app->settings.options.page = page;
  rig.app->settings.options.tab = tab;
  rig.app->settings.options.premium_pickup = true;
  for (int i = 0; i < 30; ++i) rig.app->Frame();
  for (auto _ : state) {
    rig.now += 1.0 / 60;
    rig.app->Frame();
  }
}

BENCHMARK_CAPTURE(Frame, Closed, 0, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Menu, 1, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, SoundAndControl, 2, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Graphics, 2, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Interface, 2, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Performance, 2, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Game, 3, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, PickUp, 3, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Pvp, 3, 6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
