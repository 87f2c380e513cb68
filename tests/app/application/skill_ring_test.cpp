// The skill ring on a touch screen through the real frame loop: a finger on
// the ring buttons the press dispatch laid out, tapped to use a skill, held
// past a second to start editing, then dragging one skill onto another's
// place; a window laid over the ring takes the tap. The layout file it
// leaves is the one the Python writer makes from the same arrangement.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/application/application.h"
#include "app/hud/desktop_keys.h"
#include "app/hud/game_menu.h"
#include "ui/hud/character.h"
#include "base/input_events.h"
#include "net/world.h"
#include "tests/app/screens/login_flow_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "app/hud/hud_state.h"
#include "ui/hud/main_hud_state.h"
#include "app/world/world_frame.h"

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

  // The skills the player used since the last call, by number.
  std::vector<uint32_t> UsedSkills() {
    std::vector<uint32_t> skills;
    std::lock_guard<std::mutex> lock(app->network.mutex);
    for (auto it = app->network.commands.begin(); it != app->network.commands.end();) {
      if (it->kind != r6m::ClientCommand::kUseSkill) {
        ++it;
        continue;
      }
      skills.push_back(it->b);
      it = app->network.commands.erase(it);
    }
    return skills;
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

// A tap on a ring button uses its skill once; the release of the long press
// that starts or ends editing uses nothing, and neither does a tap while the
// ring is edited.
TEST_F(SkillRing, ATapUsesTheSlotsSkillOnceButNotTheLongPressThatTogglesEditing) {
  Enter();
  const r6m::SkillArrangement& a = app->hudState.skillArrangement;
  ASSERT_EQ(app->presses.first.ringCount, 3u);
  UsedSkills();
  float x = 0, y = 0;
  Centre(1, x, y);
  Finger(0, x, y);
  Finger(3, x, y);
  Frames(0.3);
  EXPECT_EQ(UsedSkills(), std::vector<uint32_t>{2});

  // Held past a second: editing starts, and its release uses nothing.
  Finger(0, x, y);
  Frames(1.3);
  Finger(3, x, y);
  Frames(0.2);
  ASSERT_TRUE(a.editing);
  EXPECT_TRUE(UsedSkills().empty());
  // A tap while editing uses nothing either.
  Centre(0, x, y);
  Finger(0, x, y);
  Finger(3, x, y);
  Frames(0.2);
  EXPECT_TRUE(UsedSkills().empty());
  // Held again: editing ends, and the release that ended it uses nothing.
  Centre(1, x, y);
  Finger(0, x, y);
  Frames(1.3);
  Finger(3, x, y);
  Frames(0.2);
  ASSERT_FALSE(a.editing);
  EXPECT_TRUE(UsedSkills().empty());
  EXPECT_EQ(a.longPressedSkill, -1) << "the mark lasts one press";
  Finger(0, x, y);
  Finger(3, x, y);
  Frames(0.2);
  EXPECT_EQ(UsedSkills(), std::vector<uint32_t>{2});
}

// A window over the ring hides the ring buttons it covers: they take no
// rectangle, and a tap there reaches the window's own control.
TEST_F(SkillRing, AWindowOverTheRingTakesTheTap) {
  Enter();
  ASSERT_EQ(app->presses.first.ringCount, 3u);
  float rx = 0, ry = 0;
  Centre(2, rx, ry);
  // A player of the same empire targeted, for the emotions made to another.
  r6net::Entity other;
  other.vid = 78;
  other.type = 6;
  other.empire = player.empire;
  other.name = "Bo";
  {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    app->network.world->entities[other.vid] = other;
  }
  app->Frame();
  app->world.targetVid = other.vid;
  // The character window on its emotions page, moved so that an emotion
  // cell lies on the third ring button.
  r6m::CharacterWindow& w = app->mainHud.character;
  w.view.open = true;
  w.view.page = 2;
  app->Frame();
  const r6m::CharacterButtons& b = w.buttons;
  ASSERT_GT(b.window.w, 0);
  size_t cell = b.emoteSlots.size();
  for (size_t k = 0; k < b.emoteSlots.size() && k < b.emoteIds.size(); ++k) {
    const r6m::Box& e = b.emoteSlots[k];
    const float wx = b.window.x + rx - (e.x + e.w / 2), wy = b.window.y + ry - (e.y + e.h / 2);
    if (r6m::EmotionCommand(b.emoteIds[k]).empty()) continue;
    if (wx < 0 || wy < 0 || wx + b.window.w > 1280 || wy + b.window.h > 720) continue;
    w.view.x = wx;
    w.view.y = wy;
    cell = k;
    break;
  }
  ASSERT_LT(cell, b.emoteSlots.size()) << "no emotion cell reaches the ring";
  Frames(0.2);
  const r6m::Box& e = b.emoteSlots[cell];
  ASSERT_TRUE(rx >= e.x && rx < e.x + e.w && ry >= e.y && ry < e.y + e.h);
  const r6m::PressFrame& f = app->presses;
  EXPECT_EQ(f.rects[f.first.ring + 2].w, 0) << "hidden under the window";
  ASSERT_GE(app->mainHud.skillBar.slots.size(), 3u);
  EXPECT_TRUE(app->mainHud.skillBar.slots[2].hidden) << "and not drawn";
  UsedSkills();
  Sent();
  Finger(0, rx, ry);
  Finger(3, rx, ry);
  Frames(0.2);
  EXPECT_TRUE(UsedSkills().empty());
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(app->network.mutex);
    for (const auto& c : app->network.commands) {
      if (c.kind == r6m::ClientCommand::kChat) lines.push_back(c.text);
    }
  }
  const int32_t emote = b.emoteIds[cell];
  const std::string to = emote > 50 ? " Bo" : "";
  EXPECT_EQ(lines, std::vector<std::string>{r6m::EmotionCommand(emote) + to});
}

// The open game menu is a window over the ring like any other: the ring
// buttons under its panel are hidden, and a tap there stays with the menu.
TEST_F(SkillRing, TheOpenGameMenuHidesTheRingButtonsUnderIt) {
  Enter();
  ASSERT_EQ(app->presses.first.ringCount, 3u);
  std::vector<std::pair<float, float>> centres(3);
  for (size_t i = 0; i < 3; ++i) Centre(i, centres[i].first, centres[i].second);
  app->tables.inventoryLayout.offlineShops = true;
  r6m::GameMenu& menu = app->hudState.gameMenu;
  menu.open = 1;
  Frames(0.2);
  const r6m::Box& panel = menu.buttons.window;
  ASSERT_GT(panel.w, 0);
  const r6m::PressFrame& f = app->presses;
  const auto inside = [&panel](const std::pair<float, float>& p) {
    return p.first > panel.x && p.first < panel.x + panel.w && p.second > panel.y &&
           p.second < panel.y + panel.h;
  };
  size_t covered = 3;
  for (size_t i = 0; i < 3; ++i) {
    if (!inside(centres[i])) continue;
    covered = i;
    EXPECT_EQ(f.rects[f.first.ring + i].w, 0) << "ring button " << i;
    EXPECT_TRUE(app->mainHud.skillBar.slots[i].hidden) << "ring button " << i;
  }
  ASSERT_LT(covered, 3u) << "no ring button under the menu";
  const auto& windows = app->hudState.touchControls.windows;
  EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [&panel](const auto& w) {
    return w.x == panel.x && w.y == panel.y && w.w == panel.w && w.h == panel.h;
  })) << "the joystick keeps off the menu";
  UsedSkills();
  Finger(0, centres[covered].first, centres[covered].second);
  Finger(3, centres[covered].first, centres[covered].second);
  Frames(0.2);
  EXPECT_TRUE(UsedSkills().empty());
}

}  // namespace
