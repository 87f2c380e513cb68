// CPU time of one frame of the server list, the login screen (kit and
// classic looks) and the loading screen on the recording renderer, beside a
// frame of character selection without characters or pictures.
// Run: build/bench/app/app_pre_game_frame_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/application/application.h"
#include "app/screens/screens.h"
#include "app/world/world_frame.h"
#include "tests/app/application/app_test_support.h"
#include "tests/data/launcher/launcher_fixture.h"

namespace {

enum class Screen { kSelection, kServers, kLoginKit, kLoginClassic, kLoading };

struct Rig {
  explicit Rig(Screen screen) {
    // Servers without channels: no channel-state query runs during the measure.
    world.Build("server=First 127.0.0.1 1\nserver=Second 127.0.0.1 2\n");
    const auto face = r6test::DejaVu("DejaVuSans.ttf");
    for (const char* name : {"fonts/Cinzel-700.ttf", "fonts/BarlowCondensed-700.ttf",
                             "fonts/BarlowCondensed-600.ttf", "fonts/BarlowCondensed-500.ttf",
                             "fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
      world.platform.packed[name] = std::string(face.begin(), face.end());
    }
    if (screen != Screen::kLoginClassic) {
      const auto png = r6test::SolidPng(16, 16);
      for (const char* name : {"ui/hud/login_panel.png", "ui/hud/server_row.png",
                               "ui/hud/server_list_panel.png", "ui/hud/loading_frame.png"}) {
        world.platform.packed[name] = std::string(png.begin(), png.end());
      }
    }
    app = std::make_unique<r6app::Application>(world.platform);
    app->clock = [this] { return now; };
    app->WindowCreated();
    app->screens.serverScreen = screen == Screen::kServers;
    app->screens.loginScreen = screen == Screen::kLoginKit || screen == Screen::kLoginClassic;
    // The baseline: character selection, without characters or pictures.
    app->screens.selectScreen = screen == Screen::kSelection;
    app->screens.savedLogins = {{"ana", {}}, {"bob", {}}};
    app->screens.loginView.user = U"ana";
    app->screens.loginView.password = U"secret";
  }
  ~Rig() { app->WindowDestroyed(); }

  r6test::AppWorld world;
  double now = 100;
  std::unique_ptr<r6app::Application> app;
};

void Frame(benchmark::State& state, Screen screen) {
  Rig rig(screen);
  for (int i = 0; i < 30; ++i) rig.app->Frame();
  for (auto _ : state) {
    rig.now += 1.0 / 60;
    rig.app->Frame();
  }
}

BENCHMARK_CAPTURE(Frame, Selection, Screen::kSelection)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, ServerList, Screen::kServers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, LoginKit, Screen::kLoginKit)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, LoginClassic, Screen::kLoginClassic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, Loading, Screen::kLoading)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
