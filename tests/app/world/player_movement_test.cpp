// The player's movement: the input's direction and speed, the walk over a map
// written by the terrain oracle (a wall of blocked cells), the bodies in the
// way, and the movement reports as a scripted game server receives them.
#include "app/world/player_movement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/world/others_step.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "tests/app/hud/window_rig.h"
#include "tests/app/world/wire_cases.h"
#include "tests/net/client/client_rig.h"
#include "tests/world/terrain_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using r6test::WireLe32;

constexpr float kPi = 3.14159265358979f;

class PlayerMovement : public r6test::WindowRig {
 protected:
  void SetUp() override {
    WindowRig::SetUp();
    player.vid = 500;
    player.type = 6;
    player.position = {10000, 20000, 0};
    snapshot.mainVid = 500;
    snapshot.entities.push_back(player);
  }

  virtual r6m::WindowContext Wired() { return Context(); }
  // One movement frame `dt` after the last; the entity as `player` holds it.
  void Step(float dt, const float* steer = nullptr) {
    now += dt;
    snapshot.entities[0] = player;
    r6app::UpdatePlayer(w, g, Wired(), player, now, dt, steer);
  }
  // Steering toward `degrees` (0 faces +y, 90 faces +x).
  void Steer(float dt, float degrees) {
    const float a = degrees * kPi / 180;
    const float steer[2] = {std::sin(a), std::cos(a)};
    Step(dt, steer);
  }
  void Body(uint32_t vid, uint16_t race, uint8_t type, float x, float y, bool dead = false) {
    r6net::Entity e;
    e.vid = vid;
    e.race = race;
    e.type = type;
    e.dead = dead;
    e.position = {x, y, 0};
    snapshot.entities.push_back(e);
  }

  r6app::WorldFrame w;
  r6app::WorldServices g;  // no race assets: every race runs at 450 a second
  r6net::Entity player;
};

// Joystick, keys and the run lock, turned by the camera; full input at 450
// units a second. The entity's percentage scales the step; at 0 the
// character still turns.
TEST_F(PlayerMovement, InputDirectionAndSpeed) {
  struct Row {
    const char* label;
    bool desktop;
    float keyX, keyY;
    int32_t finger;
    float knobX, knobY;  // from the joystick's centre, pixels
    bool lock;
    float yaw;
    int32_t speed;
    float dx, dy;  // the step in 0.1 s
    float rotation;
  } rows[] = {
      {"knob 29 px right: below the dead zone", false, 0, 0, 1, 29, 0, false, 0, 100, 0, 0, 0},
      {"knob 30 px right: full speed", false, 0, 0, 1, 30, 0, false, 0, 100, 45, 0, 90},
      {"knob 60 px up: ahead is -y at yaw 0", false, 0, 0, 1, 0, -60, false, 0, 100, 0, -45, 180},
      {"the run lock on a phone", false, 0, 0, -1, 0, 0, true, 0, 100, 0, -45, 180},
      {"the run lock on a desktop: nothing", true, 0, 0, -1, 0, 0, true, 0, 100, 0, 0, 0},
      {"keys right and down, normalised", true, 1, 1, -1, 0, 0, false, 0, 100, 31.82f, 31.82f, 45},
      {"keys win over the joystick", true, 0, 1, 1, 60, 0, false, 0, 100, 0, 45, 0},
      {"keys up with the camera turned a quarter", true, 0, -1, -1, 0, 0, false, kPi / 2, 100,
       -45, 0, 270},
      {"speed 150 %", false, 0, 0, 1, 30, 0, false, 0, 150, 67.5f, 0, 90},
      {"speed 0: turns without a step", false, 0, 0, 1, 30, 0, false, 0, 0, 0, 0, 90},
      {"speed below 0: the same", false, 0, 0, 1, 0, 40, false, 0, -20, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    w.movement = {};  // the place is taken from the entity again
    w.moving = false;
    player.movingSpeed = row.speed;
    player.rotation = 0;
    touchControls.desktop = row.desktop;
    touchControls.keyMove = {row.keyX, row.keyY};
    touchControls.joystickFinger = row.finger;
    touchControls.joystickOrigin = {400, 300};
    touchControls.joystickPoint = {400 + row.knobX, 300 + row.knobY};
    touchControls.lockOn = row.lock;
    w.camera.yaw = row.yaw;
    Step(0.1f);
    EXPECT_NEAR(w.playerX - player.position[0], row.dx, 0.01f);
    EXPECT_NEAR(w.playerY - player.position[1], row.dy, 0.01f);
    EXPECT_NEAR(w.playerRotation, row.rotation, 0.01f);
  }
}

// Sideways input turns the camera by 20 degrees a second at full input.
TEST_F(PlayerMovement, SidewaysInputTurnsTheCamera) {
  touchControls.desktop = true;
  touchControls.keyMove = {1, 0};
  Step(0.5f);
  EXPECT_NEAR(w.camera.yaw, -0.34906587f * 0.5f, 1e-6f);
  touchControls.keyMove = {0, -1};
  Step(0.5f);
  EXPECT_NEAR(w.camera.yaw, -0.34906587f * 0.5f, 1e-6f);
}

// The flat 3 x 3 map of the terrain oracle with its wall of blocked cells.
class PlayerMovementOnMap : public PlayerMovement {
 protected:
  void SetUp() override {
    PlayerMovement::SetUp();
    const r6test::ProcessResult made = r6test::RunPython(
        std::string(R6M_TEST_SOURCE_DIR) + "/../../world/terrain_oracle.py", {"walls", data.root});
    ASSERT_EQ(made.exitCode, 0) << made.out;
    std::istringstream wall(made.out);
    std::string word;
    wall >> word >> x0 >> y0 >> x1 >> y1;
    ASSERT_EQ(word, "wall");
    wall >> word >> pocketX >> pocketY;
    ASSERT_EQ(word, "pocket");
    std::string error;
    ASSERT_TRUE(w.terrain.LoadAt(r6test::DataFolder::Reader(), 38000, 38000, error)) << error;
    ASSERT_TRUE(w.terrain.Blocked(x0 + 50, (y0 + y1) / 2));
  }
  r6test::DataFolder data;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float pocketX = 0, pocketY = 0;
};

// Steps of 45 units (0.1 s at 450 a second): a diagonal one into the wall
// slides along it; straight into it the tiny other part is taken and the
// character stays. In the pocket, where the step and both of its parts are
// blocked, the step turns by 0.6 or 1.2 radians, first to the side that
// `sideStep` remembers.
TEST_F(PlayerMovementOnMap, WallsSlideTurnAndStop) {
  struct Row {
    const char* label;
    bool pocket;  // else the wall: from its left face at its middle
    float x, y;
    float degrees;
    float sideStep;
    float dx, dy;
    float sideStepAfter;
    bool blockedAhead;
  } rows[] = {
      {"diagonal into the face slides along y", false, -20, 0, 45, 1, 0, 31.82f, 1, true},
      {"straight into the face, touching it: stays", false, -5, 0, 90, 1, 0, 0, 1, true},
      {"along the face: nothing in the way", false, -20, 0, 0, 1, 0, 45, 1, false},
      {"pocket, sideStep 1: +0.6 blocked, -0.6 taken", true, -10, -10, 20, 1, 36.58f, 26.21f,
       -1, true},
      {"pocket, sideStep -1: -0.6 at once", true, -10, -10, 20, -1, 36.58f, 26.21f, -1, true},
      {"pocket, sideStep -1: -0.6 blocked, +0.6 taken", true, -10, -10, 70, -1, 26.21f, 36.58f,
       1, true},
      {"pocket: both 0.6 turns and -1.2 blocked, +1.2 taken", true, -5, -30, 15, -1, -36.29f,
       26.61f, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    w.movement = {};
    w.moving = false;
    if (row.pocket) {
      player.position = {pocketX + row.x, pocketY + row.y, 0};
    } else {
      player.position = {x0 + row.x, (y0 + y1) / 2 + row.y, 0};
    }
    Step(0);
    w.movement.sideStep = row.sideStep;
    Steer(0.1f, row.degrees);
    EXPECT_NEAR(w.playerX - player.position[0], row.dx, 0.02f);
    EXPECT_NEAR(w.playerY - player.position[1], row.dy, 0.02f);
    EXPECT_EQ(w.movement.sideStep, row.sideStepAfter);
    EXPECT_EQ(w.blockedAhead, row.blockedAhead);
  }
}

// On blocked ground (a warp into the wall) the player may step out, or walk
// toward the last free point; away from it only once more than 1500 from it.
TEST_F(PlayerMovementOnMap, FromBlockedGroundOnlyOutOrBack) {
  const float midY = (y0 + y1) / 2;
  player.position = {x0 - 200, midY, 0};
  Step(0);
  EXPECT_EQ(w.movement.safeX, x0 - 200);
  player.position = {x0 + 50, midY, 0};  // the server puts it inside the wall
  Step(0.1f);
  EXPECT_EQ(w.playerX, x0 + 50);
  Steer(0.02f, 0);  // 9 units along the wall, away from the free point
  EXPECT_EQ(w.playerY, midY);
  Steer(0.02f, 270);  // back toward it
  EXPECT_NEAR(w.playerX, x0 + 41, 0.01f);
  EXPECT_EQ(w.movement.safeX, x0 - 200) << "still inside: the free point stays";
  Steer(0.1f, 270);  // out onto free ground
  EXPECT_NEAR(w.playerX, x0 - 4, 0.01f);
  EXPECT_NEAR(w.movement.safeX, x0 - 4, 0.01f);

  w.movement.safeX = x0 - 1600;  // far from the free point: any way goes
  player.position = {x0 + 50, midY + 100, 0};
  Step(0.1f);
  Steer(0.02f, 0);
  EXPECT_NEAR(w.playerY, midY + 109, 0.01f);
}

// Bodies (radius by race) met on a 45-unit step east: one soft body slides
// the player along it, a solid one or a second soft one undoes the step;
// the dead, the 21 races from 30000 and, during a skill, all but kind 4 are
// passed through.
TEST_F(PlayerMovement, BodiesSlideOrUndoTheStep) {
  struct Other {
    uint16_t race;
    uint8_t type;
    float x, y;  // from the player's start
    bool dead;
  };
  struct Row {
    const char* label;
    std::vector<Other> bodies;
    bool skill;
    float dx, dy;
  } rows[] = {
      {"nothing in the way", {}, false, 45, 0},
      {"a soft body straight ahead: stopped", {{1, 0, 100, 0, false}}, false, 0, 0},
      {"a soft body ahead to the left: slid past it", {{1, 0, 100, 30, false}}, false, 3.72f,
       -12.39f},
      {"a soft body met at an angle: slid", {{1, 0, 80, 60, false}}, false, 16.2f, -21.6f},
      {"a solid body (kind 2): undone", {{1, 2, 80, 60, false}}, false, 0, 0},
      {"two soft bodies: undone", {{1, 0, 80, 60, false}, {1, 0, 80, -60, false}}, false, 0,
       0},
      {"a dead body is passed", {{1, 0, 80, 0, true}}, false, 45, 0},
      {"race 30020 is passed", {{30020, 0, 80, 0, false}}, false, 45, 0},
      {"race 30021 is not", {{30021, 0, 80, 60, false}}, false, 16.2f, -21.6f},
      {"a body without a radius is passed", {{7, 0, 80, 0, false}}, false, 45, 0},
      {"during a skill, a monster is passed", {{1, 0, 80, 0, false}}, true, 45, 0},
      {"during a skill, kind 4 still stops", {{1, 4, 80, 0, false}}, true, 0, 0},
      {"a body behind the step is left", {{1, 0, -30, 0, false}}, false, 45, 0},
  };
  w.bodyTable = {{0, 50}, {1, 50}, {30020, 50}, {30021, 50}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    snapshot.entities.resize(1);
    uint32_t vid = 600;
    for (const Other& b : row.bodies) {
      Body(vid++, b.race, b.type, 10000 + b.x, 20000 + b.y, b.dead);
    }
    w.playerX = 10045, w.playerY = 20000;
    r6app::CollideWithActors(w, snapshot.entities, player, row.skill, 10000, 20000, 0.1f);
    EXPECT_NEAR(w.playerX - 10000, row.dx, 0.05f);
    EXPECT_NEAR(w.playerY - 20000, row.dy, 0.05f);
  }
}

// The slide along a body is limited to 300 units a second.
TEST_F(PlayerMovement, SlideAlongABodyIsLimited) {
  w.bodyTable = {{0, 50}};
  Body(600, 0, 0, 10080, 20060);
  w.playerX = 10045, w.playerY = 20000;
  r6app::CollideWithActors(w, snapshot.entities, player, false, 10000, 20000, 0.1f / 3);
  EXPECT_NEAR(std::hypot(w.playerX - 10000, w.playerY - 20000), 10, 0.01f);
}

// Others' steps: blocked when they enter a body, the player's taken at its
// local place; a step out of an overlap is free.
TEST_F(PlayerMovement, OthersStepBlockedByBodies) {
  w.bodyTable = {{0, 50}, {1, 40}};
  Step(0);            // the local place is known: (10000, 20000)
  w.playerX = 12000;  // and walked away from the entity's position
  Body(600, 1, 0, 11900, 20000);
  Body(601, 1, 0, 11900, 21000, true);
  const r6net::Entity who = snapshot.entities[1];
  EXPECT_FALSE(r6app::OthersStepBlocked(w, snapshot.entities, who, -100, 0))
      << "away from the player";
  EXPECT_TRUE(r6app::OthersStepBlocked(w, snapshot.entities, who, 20, 0)) << "toward the player";
  EXPECT_FALSE(r6app::OthersStepBlocked(w, snapshot.entities, who, 0, 1000)) << "a dead one";
  w.playerX = 11950;  // overlapping now: stepping away is free, closer is not
  EXPECT_FALSE(r6app::OthersStepBlocked(w, snapshot.entities, who, -10, 0));
  EXPECT_TRUE(r6app::OthersStepBlocked(w, snapshot.entities, who, 10, 0));
  w.bodyTable.erase(1);
  EXPECT_FALSE(r6app::OthersStepBlocked(w, snapshot.entities, who, 20, 0)) << "no radius";
}

// A swing holds the character and plays its lunge along the facing; a moving
// skill walks it straight ahead without input.
TEST_F(PlayerMovement, SwingsHoldLungeOrCarry) {
  player.rotation = 90;
  Step(0);
  w.swing.swinging = true;
  w.swing.swingSkill = 0;
  w.swing.swingStart = now;
  w.swing.swingLength = 1;
  w.swing.lungeDistance = 100;
  touchControls.joystickFinger = 1;
  touchControls.joystickPoint = {0, 100};
  Step(0.25f);
  EXPECT_NEAR(w.playerX, 10025, 0.01f) << "a quarter of the lunge; the input is held";
  EXPECT_EQ(w.playerRotation, 90);
  Step(1.0f);
  EXPECT_NEAR(w.playerX, 10100, 0.01f) << "never beyond the lunge";
  Step(0.1f);
  EXPECT_NEAR(w.playerX, 10100, 0.01f);

  r6m::SkillInfo dash;
  dash.vnum = 19;
  dash.flags = "ATTACK_SKILL|MOVING_SKILL";
  tables.skillBook.skills[19] = dash;
  w.swing.swingSkill = 19;
  touchControls.joystickFinger = -1;
  Step(0.1f);
  EXPECT_NEAR(w.playerX, 10145, 0.01f) << "the moving skill carries it ahead";
  player.affectFlags = 1u << 5;
  Step(0.1f);
  EXPECT_NEAR(w.playerX, 10145, 0.01f) << "unless held";
}

// The same steps with a network client in the game: each case's reports are
// told apart by a marker line sent after it.
class PlayerMovementWire : public r6test::WireFixture<PlayerMovement> {
 protected:

  // The movement packets the server got, case by case, once `cases` markers
  // arrived: "move <function> <rotation> <x> <y>".
  std::vector<Lines> Cases(size_t cases) {
    return r6test::WireCases(*game, cases, &Line, false);
  }
  static std::string Line(const r6test::ClientPacket& p) {
    const Bytes& b = p.bytes;
    if (p.name != "HEADER_CG_MOVE" || b.size() < 12) return {};
    return "move " + std::to_string(b[1]) + " " + std::to_string(b[3] * 5) + " " +
           std::to_string(int32_t(WireLe32(b, 4))) + " " +
           std::to_string(int32_t(WireLe32(b, 8)));
  }

};

// Input while a line is out pulls it in once the throw has played, at most
// every 0.5 s; during the throw and after a catch the character only stands.
TEST_F(PlayerMovementWire, InputPullsInALineOnlyOnceCast) {
  Step(0);
  r6app::Fisher& line = w.fishers[player.vid];
  line.clip = "THROW";
  line.start = now;
  line.active = true;
  line.throwLength = 1;
  touchControls.joystickFinger = 1;
  touchControls.joystickOrigin = {400, 300};
  touchControls.joystickPoint = {400, 200};
  Step(0.5f);  // still casting
  EndCase();
  Step(0.6f);  // 1.1 s after the cast
  Step(0.2f);  // too soon after the last request
  EndCase();
  Step(0.4f);
  EndCase();
  line.clip = "CATCH";
  line.active = false;
  Step(1);
  EndCase();
  EXPECT_EQ(w.playerX, 10000);  // held in place all along
  EXPECT_EQ(w.playerY, 20000);
  const auto got = r6test::WireCases(*game, 4, [](const r6test::ClientPacket& p) {
    return p.name == "HEADER_CG_FISHING" && p.bytes.size() >= 2
               ? "fishing " + std::to_string(p.bytes[1])
               : std::string();
  }, false);
  EXPECT_TRUE(got[0].empty());
  EXPECT_EQ(got[1], (std::vector<std::string>{"fishing 0"}));
  EXPECT_EQ(got[2], (std::vector<std::string>{"fishing 0"}));
  EXPECT_TRUE(got[3].empty());
}

// Reports while turning in place (speed 0): the first at once; a turn of 15
// degrees 0.07 s after the last report goes out, one of 5 waits until 0.15 s
// passed; nothing ever within 0.0625 s. A dead player stops once.
TEST_F(PlayerMovementWire, ReportsAreThrottledByTimeAndTurn) {
  player.movingSpeed = 0;
  Step(0);
  Steer(0, 2);
  EndCase();
  Steer(0.05f, 32);  // too soon, however large the turn
  EndCase();
  Steer(0.02f, 47);  // 0.07 s, 15 degrees
  EndCase();
  Steer(0.1f, 52);  // 0.1 s, 5 degrees
  Steer(0.04f, 52);  // 0.14 s, none
  EndCase();
  Steer(0.02f, 52);  // 0.16 s
  EndCase();
  w.camera.yaw = 0;
  touchControls.joystickFinger = -1;
  Step(0.1f);  // no input: one stop
  Step(0.1f);
  EndCase();
  Steer(0.1f, 92);
  player.dead = true;
  Step(0.1f, nullptr);  // dead while moving: one stop, then nothing
  Steer(0.1f, 182);
  EndCase();
  const std::vector<Lines> want = {
      {"move 1 0 10000 20000"},
      {},
      {"move 1 45 10000 20000"},
      {},
      {"move 1 50 10000 20000"},
      {"move 0 50 10000 20000"},
      {"move 1 90 10000 20000", "move 0 90 10000 20000"},
  };
  EXPECT_EQ(Cases(want.size()), want);
  EXPECT_FALSE(w.moving);
}

// After a dismount the server's positions are absorbed for 1.5 s: the first
// is answered by one stop at the local place and ends the window; a later one
// is a jump. Mounted, the window absorbs without a stop; a position more than
// 6000 away is a jump even inside it.
TEST_F(PlayerMovementWire, DismountWindowAbsorbsServerPositions) {
  Step(0);
  w.correctionUntil = now + 1.5;
  player.position = {10060, 20000, 0};
  Step(0.1f);
  EXPECT_EQ(w.playerX, 10000) << "absorbed";
  EXPECT_EQ(w.correctionUntil, 0);
  Step(0.1f);
  EXPECT_EQ(w.playerX, 10000) << "the same position again is no jump";
  EndCase();
  player.position = {10120, 20000, 0};
  Step(0.1f);
  EXPECT_EQ(w.playerX, 10120) << "the window ended: a jump";
  EndCase();

  player.mount = 20030;
  w.correctionUntil = now + 1.5;
  player.position = {10200, 20000, 0};
  Step(0.1f);
  player.position = {10300, 20000, 0};
  Step(0.1f);
  EXPECT_EQ(w.playerX, 10120) << "mounted: absorbed twice";
  EXPECT_GT(w.correctionUntil, now);
  player.position = {17000, 20000, 0};
  Step(0.1f);
  EXPECT_EQ(w.playerX, 17000) << "far: a jump";
  EndCase();
  const std::vector<Lines> want = {{"move 0 0 10000 20000"}, {}, {}};
  EXPECT_EQ(Cases(want.size()), want);
}

}  // namespace
