// The hunt's range ring on the recording renderer: shown only with the
// settings window's range panel, a range and ground; started again once
// finished; its matrix the scale, the basis and the placement as GLM has it.
#include "app/world/auto_hunt_range.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/hud/auto_hunt_view.h"
#include "app/world/snow.h"
#include "tests/app/world/world_rig.h"
#include "world/effect_instance.h"

namespace {

const char* kRangeFiniteEffect =
    "Group Particle\n{\nGroup EmitterProperty\n{\nCycleLength 0.5\n}\n"
    "Group ParticleProperty\n{\n}\n}\n";

class HuntRange : public r6test::WorldRig {
 protected:
  void SetUp() override {
    r6test::WorldRig::SetUp();
    assets.platform.packed["effects/motion/effect/etc/auto_hunt/auto_hunt_range_01.mse"] =
        kRangeFiniteEffect;
    LoadedMap("m");
    w.camera.effectDt = 0.3f;
    hunt.view.open = true;
    hunt.view.openPanel = 2;
  }
  void Update() {
    r6m::WindowContext c = Context();
    c.autoHunt = &hunt;
    const float origin[3] = {w.playerX, 0, w.playerY};
    Frame([&] { r6app::UpdateAutoHuntRange(w, g, c, origin); });
  }
  r6m::AutoHunt hunt;
};

TEST_F(HuntRange, ShownWithTheRangePanelAndStartedAgainOnceFinished) {
  struct Row {
    const char* name;
    bool open;
    int panel, range;
    bool shown;
  } rows[] = {
      {"the window closed", false, 2, 40, false},
      {"the targets panel", true, 1, 40, false},
      {"no range", true, 2, 0, false},
      {"the range panel", true, 2, 40, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    w.hunt.rangeEffect.reset();
    hunt.view.open = row.open;
    hunt.view.openPanel = row.panel;
    hunt.view.range = row.range;
    Update();
    EXPECT_EQ(w.hunt.rangeEffect != nullptr, row.shown);
  }
  Update();  // 0.6 s: past the half-second cycle, finished
  ASSERT_TRUE(w.hunt.rangeEffect->Finished());
  Update();
  EXPECT_FALSE(w.hunt.rangeEffect->Finished()) << "started again";

  w.hunt.rangeEffect.reset();
  w.terrain.sectors.clear();  // no ground loaded
  w.terrain.sectorsX = w.terrain.sectorsY = 0;
  Update();
  EXPECT_EQ(w.hunt.rangeEffect, nullptr);
}

TEST_F(HuntRange, MatrixScalesTheGroundAxesThenPlacesAtThePlayer) {
  w.playerX = 900;
  w.playerY = -300;
  float m[16];
  r6app::AutoHuntRangeMatrix(w, 40, m);
  const float ground = w.terrain.Height(900, -300);
  const glm::mat4 world = glm::translate(glm::mat4(1), glm::vec3(900, ground, -300)) *
                          glm::make_mat4(r6app::kEffectBasis) *
                          glm::scale(glm::mat4(1), glm::vec3(0.4f, 0.4f, 1));
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], glm::value_ptr(world)[i], 1e-3f) << i;
  // A point one unit along the script's x lies 0.4 east of the player.
  const glm::vec4 p = glm::make_mat4(m) * glm::vec4(1, 0, 0, 1);
  EXPECT_NEAR(p.x, 900.4f, 1e-3f);
}

}  // namespace
