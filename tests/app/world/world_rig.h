#pragma once
// The world frame's steps without an application: the recording renderer
// with the model, terrain and particle programs as graphics start makes
// them, the world assets over packaged data in memory (every read counted),
// the settings, the frame's snapshot and a window context holding them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "gfx/recording.h"
#include "tests/support/run_process.h"
#include "tests/world/race_assets_test_support.h"

namespace r6test {

class WorldRig : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(gpu.Start(r6gfx::RendererType::Recording, 1280, 720, error)) << error;
    ASSERT_TRUE(r6m::CreateTerrainShaders(terrainShaders, gpu.made, error)) << error;
    ASSERT_TRUE(r6m::CreateParticleShaders(particles, gpu.made, error)) << error;
    particleProgram = particles.particle;
    particle = particles.particleUniform;
    g.models = &gpu.draw;
    g.terrainShaders = &terrainShaders;
    g.assets = &assets.assets;
    g.particleProgram = particleProgram;
    g.particle = particle;
    g.treeLeafProgram = particles.treeLeaf;
    g.views = {0, 1, 5, 8};
    g.width = 1280;
    g.height = 720;
    r6m::LoadGameAssets(assets.assets, assets.titleStyles);
  }
  void TearDown() override {
    ReleaseWorld();
    r6m::ReleaseWorldGpu(assets.assets);
    gpu.Stop();
    EXPECT_TRUE(r6gfx::lastShutdownLeaks().empty())
        << (r6gfx::lastShutdownLeaks().empty() ? "" : r6gfx::lastShutdownLeaks()[0]);
  }
  // Graphics stop's share of this folder.
  void ReleaseWorld() {
    r6app::ReleaseMapObjects(w);
    r6app::ReleaseSnow(w);
    w.terrain.Destroy();
  }

  r6m::WindowContext Context() {
    r6m::WindowContext c;
    c.platform = &assets.platform;
    c.settings = &settings;
    c.snapshot = &snapshot;
    c.now = now;
    c.dt = dt;
    return c;
  }
  // One frame: `draw` runs between the frame's start and the recording's end.
  template <class F>
  const r6gfx::rec::Frame* Frame(F draw) {
    gpu.draw.skinningTexels = 0;
    draw();
    r6gfx::frame();
    return r6gfx::rec::lastFrame();
  }
  // How often the packaged path was asked for.
  int Asked(const std::string& path) const { return assets.Asked(path); }
  // Pretends a map is loaded: one sector without GPU objects.
  void LoadedMap(const std::string& name) {
    w.terrain.sectors.resize(1);
    w.terrain.sectorsX = w.terrain.sectorsY = 1;
    w.terrain.mapName = name;
  }

  ModelDrawRig gpu;
  RaceAssetsRig assets;
  r6m::TerrainShaders terrainShaders;
  r6m::ParticleShaders particles;  // made into gpu.made
  // The set's particle program and u_particle, by the names the cases use.
  r6gfx::ProgramHandle particleProgram;
  r6gfx::UniformHandle particle;
  r6app::Settings settings;
  r6m::NetworkClient::Snapshot snapshot;
  r6app::WorldFrame w;
  r6app::WorldServices g;
  double now = 100;
  float dt = 1.0f / 60;
};

}  // namespace r6test
