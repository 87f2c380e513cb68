// The skill ring on a touch screen through the real frame loop: a finger on
// the ring buttons the press dispatch laid out, held past a second to start
// editing, then dragging one skill onto another's place. The layout file it
// leaves is the one the Python writer makes from the same arrangement.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "base/input_events.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kOracle =
    std::string(R6M_TEST_SOURCE_DIR) + "/../hud/skill_layout_oracle.py";

class SkillRing : public r6test::LoginFlow {
 protected:
  void Enter() {
    world.platform.desktopPoint = 0;
    world.platform.privateFolder = dir.path();
    player.vid = 77;
    player.type = 6;
    player.level = 30;
    player.name = "Ana";
    EnterWorld(player, false);
    for (uint32_t k = 1; k <= 3; ++k) {
      r6m::SkillInfo& skill = app->tables.skillBook.skills[k];
      skill.vnum = k;
      skill.job = 0;
      skill.motion = int(k);
    }
    {
      std::lock_guard<std::mutex> lock(app->network.mutex);
      app->network.world->skillLevels.assign(10, r6net::SkillLevel{1, 0});
    }
    app->Frame();
    ASSERT_TRUE(app->InWorld());
  }

  // The centre of ring button i as the last frame laid it out.
  void Centre(size_t i, float& x, float& y) {
    const r6m::PressFrame& f = app->presses;
    ASSERT_LT(i, f.first.ringCount);
    const r6m::TouchControls::Area& r = f.rects[f.first.ring + i];
    x = r.x + r.w / 2;
    y = r.y + r.h / 2;
  }
  void Finger(int32_t phase, float x, float y) {
    r6m::TouchEvent e;
    e.phase = phase;
    e.touches.push_back({1, x, y});
    app->OnTouch(e);
  }
  // Frames `seconds` long in steps of 0.1 s.
  void Frames(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) {
      now += 0.1;
      app->Frame();
    }
  }

  r6test::TempDir dir;
  r6net::Entity player;
};

TEST_F(SkillRing, AnEditingScriptLeavesTheLayoutAsThePythonWriterDoes) {
  Enter();
  const r6m::SkillArrangement& a = app->hudState.skillArrangement;
  ASSERT_EQ(app->presses.first.ringCount, 3u);
  float x0 = 0, y0 = 0, x2 = 0, y2 = 0;
  Centre(0, x0, y0);
  Centre(2, x2, y2);

  // Held still past a second on skill 1: editing starts, nothing is saved.
  Finger(0, x0, y0);
  Frames(1.3);
  Finger(3, x0, y0);
  Frames(0.2);
  ASSERT_TRUE(a.editing);
  EXPECT_NE(access((dir / "skill_layout.txt").c_str(), F_OK), 0);

  // Skill 1 picked up and dropped on skill 3's place: they swap and the file is written.
  Finger(0, x0, y0);
  Frames(0.2);
  Finger(2, x2, y2);
  Frames(0.2);
  Finger(3, x2, y2);
  Frames(0.2);
  EXPECT_EQ(a.layout, (std::map<uint32_t, int32_t>{{1, 2}, {2, 1}, {3, 0}}));
  const std::string ours = r6test::ReadWholeFile(dir / "skill_layout.txt");

  const std::string theirs = dir / "python.txt";
  const r6test::ProcessResult py =
      r6test::RunPython(kOracle, {"save", theirs, "416e61", "1:2", "2:1", "3:0"});  // "Ana"
  ASSERT_EQ(py.exitCode, 0) << py.out;
  EXPECT_EQ(ours, r6test::ReadWholeFile(theirs));
}

}  // namespace
