#pragma once
// The player among 200 bodies on the terrain oracle's flat 3 x 3-sector
// walls map, on the recording renderer: what the movement's and the combat's
// benchmarks run their frames on.
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "app/files/asset_reader.h"
#include "app/hud/touch_controls.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "data/download_root.h"
#include "gfx/gfx.h"
#include "net/world_records.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace r6bench {

// The recording renderer takes the map's ground pictures.
struct Renderer {
  Renderer() {
    r6gfx::Init init;
    init.type = r6gfx::RendererType::Recording;
    init.log = [](bool, const char*) {};
    std::string error;
    r6gfx::init(init, error);
  }
  ~Renderer() { r6gfx::shutdown(); }
};

struct WallsRig {
  Renderer renderer;
  r6test::TempDir dir;
  r6app::WorldFrame w;
  r6app::WorldServices g;
  r6m::TouchControls touch;
  r6m::NetworkClient::Snapshot snapshot;
  r6m::WindowContext c;
  bool ready = false;
  float wallX = 0, wallY = 0;  // the wall's west face, halfway along it

  // The player `playerGap` west of the wall, the bodies spread 3000 either
  // way around a point `bodiesGap` west of it.
  WallsRig(float playerGap, float bodiesGap) {
    const std::string root = dir.path() + "/data";
    std::filesystem::create_directories(root);
    r6m::SetDownloadRoot(root);
    const r6test::ProcessResult made = r6test::RunPython(
        std::string(R6M_SOURCE_DIR) + "/tests/world/terrain_oracle.py", {"walls", root});
    std::istringstream out(made.out);
    std::string word;
    float y0 = 0, x1 = 0, y1 = 0;
    out >> word >> wallX >> y0 >> x1 >> y1;
    wallY = (y0 + y1) / 2;
    std::string error;
    auto read = [](const std::string& path) { return r6app::ReadAsset(nullptr, path); };
    ready = made.exitCode == 0 && w.terrain.LoadAt(read, wallX, wallY, error);
    if (!ready) std::fprintf(stderr, "walls map: %s %s\n", made.out.c_str(), error.c_str());

    r6net::Entity player;
    player.vid = 1;
    player.type = 6;
    player.position = {wallX - playerGap, wallY, 0};
    snapshot.mainVid = 1;
    snapshot.entities.push_back(player);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-3000, 3000);
    for (uint32_t i = 0; i < 200; ++i) {
      r6net::Entity e;
      e.vid = 100 + i;
      e.race = uint16_t(100 + i % 4);
      e.type = uint8_t(i % 10 == 0 ? 2 : 0);
      e.position = {wallX - bodiesGap + spread(rng), wallY + spread(rng), 0};
      snapshot.entities.push_back(e);
    }
    // The −1 mark: the bodies file counts as read.
    w.bodyTable = {{-1, 0}, {0, 40}, {100, 50}, {101, 60}, {102, 80}, {103, 30}};
    c.snapshot = &snapshot;
    c.touch = &touch;
  }
  ~WallsRig() {
    r6m::SetDownloadRoot("");
    w.terrain.Destroy();
  }
};

}  // namespace r6bench
