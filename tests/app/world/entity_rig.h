#pragma once
// The entity pass on the recording renderer: race models written by
// race_model.py in packaged data read through the program's asset reader,
// the model programs as graphics start makes them, a frame's snapshot and
// the player's options; and a network client with a world of its own, so
// that held orders and shifted entities show in the client's state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "base/monotonic_clock.h"
#include "gfx/recording.h"
#include "net/world_records.h"
#include "tests/net/client/client_rig.h"
#include "tests/world/race_assets_test_support.h"

namespace r6test {

class EntityRig : public testing::Test {
 protected:
  void Start() {
    std::string error;
    ASSERT_TRUE(gpu.Start(r6gfx::RendererType::Recording, 1280, 720, error)) << error;
    r6m::LoadGameAssets(w.assets, w.titleStyles);
    g.assets = &w.assets;
    g.models = &gpu.draw;
    c.snapshot = &snap;
    c.settings = &settings;
    snap.mainVid = kOwn;
  }
  void TearDown() override {
    if (!gpu.running) return;
    r6m::ReleaseWorldGpu(w.assets);
    gpu.Stop();
    EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
        << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
  }
  std::string Model(const std::vector<std::string>& spec) { return RaceModelFile(w.dir, spec); }
  r6net::Entity& Add(uint32_t vid, int race, int type, float x, float y) {
    r6net::Entity e;
    e.vid = vid;
    e.race = uint16_t(race);
    e.type = uint8_t(type);
    e.position = {x, y, 0};
    snap.entities.push_back(e);
    return snap.entities.back();
  }
  r6net::Entity* Find(uint32_t vid) {
    for (r6net::Entity& e : snap.entities)
      if (e.vid == vid) return &e;
    return nullptr;
  }
  // One pass, submitted; the frame the renderer recorded.
  const r6gfx::rec::Frame* Pass(double now, float floor = 0) {
    r6app::DrawEntities(world, g, c, now, floor);
    r6gfx::frame();
    gpu.draw.skinningTexels = 0;
    return r6gfx::rec::lastFrame();
  }
  // The client's own world holding entity `vid` at (x, y), in the game.
  void GiveNetworkWorld(uint32_t vid, int x, int y) {
    net = std::make_unique<ClientRig>();
    std::string error;
    std::lock_guard<std::mutex> lock(net->client.mutex);
    ASSERT_TRUE(net->client.profile.Load(net->folder.path(), error)) << error;
    net->client.world = std::make_unique<r6net::World>(net->client.profile);
    net->client.published.inGame = true;
    r6net::Packet add;
    add.bytes = net->gen->Build("HEADER_GC_CHARACTER_ADD",
                                {{"dwVID", int64_t(vid)}, {"bType", 0}, {"x", x}, {"y", y}});
    add.header = add.bytes[0];
    net->client.world->Handle(add, r6m::MonotonicMs());
    c.network = &net->client;
  }

  static constexpr uint32_t kOwn = 1000;
  RaceAssetsRig w;
  ModelDrawRig gpu;
  r6app::WorldFrame world;
  r6app::WorldServices g;
  r6m::NetworkClient::Snapshot snap;
  r6app::Settings settings;
  r6m::WindowContext c;
  std::unique_ptr<ClientRig> net;
};

}  // namespace r6test
