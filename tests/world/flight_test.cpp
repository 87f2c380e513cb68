// Fly scripts and flights: the script keys and the trail-key state machine,
// the start cone against a GLM rotation, homing, the segment hit test and
// the placement matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>

#include "world/flight.h"

namespace {

TEST(FlyScript, Keys) {
  r6m::FlyData d;
  EXPECT_TRUE(d.Parse(
      "InitialVelocity 1200\nAcceleration 0 -100 50\nGravity -9.5\nHomingFlag 1\n"
      "HomingStartTime 0.25\nHomingMaxAngle 3\nConeAngle 10\nRollAngle 90\nBombRange 20\n"
      "BombEffect \"fx/hit \"big\".txt\" trailing\nAttachFile \"\"\nUnknown 5\n\n"));
  EXPECT_FLOAT_EQ(d.initialVelocity, 1200);
  EXPECT_FLOAT_EQ(d.forwardAcceleration, 100);
  EXPECT_FLOAT_EQ(d.verticalAcceleration, 50);
  EXPECT_FLOAT_EQ(d.gravity, -9.5f);
  EXPECT_TRUE(d.homing);
  EXPECT_FLOAT_EQ(d.homingStart, 0.25f);
  EXPECT_FLOAT_EQ(d.rollAngle, 90);
  EXPECT_FLOAT_EQ(d.range, 10000);  // default kept
  EXPECT_FLOAT_EQ(d.hitRadius, 20);
  EXPECT_EQ(d.hitEffect, "fx/hit \"big\".txt");
  EXPECT_TRUE(d.attachedEffects.empty());

  r6m::FlyData noRange;
  EXPECT_TRUE(noRange.Parse("InitialVelocity 10\nRange\n"));
  EXPECT_FLOAT_EQ(noRange.range, 0);
  r6m::FlyData none;
  EXPECT_FALSE(none.Parse("Gravity 3\ninitialvelocity 4\n"));
}

TEST(FlyScript, TrailKeysFollowTheAttachFileStateMachine) {
  r6m::FlyData before;
  before.Parse("InitialVelocity 1\nTailFlag 1\nTailLength 2\n");
  EXPECT_FALSE(before.trail);
  EXPECT_FLOAT_EQ(before.trailLength, 0);

  r6m::FlyData after;
  after.Parse(
      "InitialVelocity 1\nTailColor 7\nAttachFile \"a.txt\"\nTailColor 5\nTailFlag 1\n"
      "TailColor 4294901760\nTailLength 0.5\nTailSize 3\nTailShapeRect 1\nTailSize 9\n"
      "AttachFile \"b.txt\"\nTailLength 8\n");
  EXPECT_TRUE(after.trail);
  EXPECT_EQ(after.trailColour, 4294901760u);  // the colour before the flag is ignored
  EXPECT_FLOAT_EQ(after.trailLength, 0.5f);   // off after the shape, and after the second file
  EXPECT_FLOAT_EQ(after.trailSize, 3);
  EXPECT_TRUE(after.trailRect);
  EXPECT_EQ(after.attachedEffects, (std::vector<std::string>{"a.txt", "b.txt"}));

  r6m::FlyData rectFirst;
  rectFirst.Parse("InitialVelocity 1\nAttachFile \"a\"\nTailShapeRect 1\nTailFlag 1\nTailSize 4\n");
  EXPECT_FALSE(rectFirst.trailRect);  // with the flag still off it only keeps reading
  EXPECT_FLOAT_EQ(rectFirst.trailSize, 4);
}

TEST(FlyLibrary, FindsOnceAndRemembersMissing) {
  int calls = 0;
  r6m::FlyLibrary library;
  EXPECT_EQ(library.Find("a"), nullptr);  // no reader
  library.Clear();
  library.reader = [&](const std::string& name) {
    ++calls;
    std::string t = name == "ok" ? "InitialVelocity 5\n" : name == "nov" ? "Gravity 1\n" : "";
    return std::vector<uint8_t>(t.begin(), t.end());
  };
  const r6m::FlyData* ok = library.Find("ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(library.Find("ok"), ok);
  EXPECT_EQ(library.Find("nov"), nullptr);
  EXPECT_EQ(library.Find("nov"), nullptr);
  EXPECT_EQ(calls, 2);
}

// The start direction by the Part's rule, built with GLM: v from the cone
// and roll, carried by the rotation that takes +z onto d.
glm::vec3 ConeDirection(glm::vec3 d, float cone, float roll) {
  d = glm::normalize(d);
  const float c = glm::radians(cone), r = glm::radians(roll);
  glm::vec3 v(std::sin(c) * std::sin(r), std::sin(c) * std::cos(r), std::cos(c));
  const glm::vec3 k = glm::cross(glm::vec3(0, 0, 1), d);
  if (glm::length(k) > 1e-5f) {
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), std::atan2(glm::length(k), d.z), glm::normalize(k));
    v = glm::vec3(turn * glm::vec4(v, 0));
  } else if (d.z < 0) {
    v = glm::vec3(-v.x, v.y, -v.z);
  }
  return glm::normalize(v);
}

TEST(Flight, StartCone) {
  r6m::FlyData d;
  d.initialVelocity = 100;
  d.coneAngle = 10;
  const float from[3] = {0, 0, 0};
  const float down[3] = {0, 0, -5};
  r6m::Flight f;
  f.Start(d, from, down);
  const float s = std::sin(glm::radians(10.0f)), c = std::cos(glm::radians(10.0f));
  EXPECT_NEAR(f.velocity[0], 0, 1e-4f);
  EXPECT_NEAR(f.velocity[1], 100 * s, 1e-3f);
  EXPECT_NEAR(f.velocity[2], -100 * c, 1e-3f);

  const float targets[][3] = {{10, 0, 0}, {3, 4, 5}, {-1, -2, 0.5f}, {0, 0, 7}, {0, 1, -1}};
  const float rolls[] = {0, 45, 200};
  for (const auto& t : targets) {
    for (float roll : rolls) {
      d.rollAngle = roll;
      f.Start(d, from, t);
      const glm::vec3 want = ConeDirection(glm::vec3(t[0], t[1], t[2]), 10, roll);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(f.velocity[i], 100 * want[i], 1e-3f) << roll;
    }
  }
  // Without a cone the flight starts straight at the target, with the
  // forward acceleration along it and the vertical one on world y.
  r6m::FlyData straight;
  straight.initialVelocity = 10;
  straight.forwardAcceleration = 2;
  straight.verticalAcceleration = 3;
  const float to[3] = {0, 0, 4};
  f.Start(straight, from, to);
  EXPECT_FLOAT_EQ(f.velocity[2], 10);
  EXPECT_FLOAT_EQ(f.acceleration[2], 2);
  EXPECT_FLOAT_EQ(f.acceleration[1], 3);
}

TEST(Flight, HomingAndHits) {
  r6m::FlyData d;
  d.initialVelocity = 100;
  d.homing = true;
  d.homingTurn = 181;
  d.hitRadius = 1;
  const float from[3] = {0, 0, 0}, ahead[3] = {1, 0, 0};
  r6m::Flight f;
  f.Start(d, from, ahead);
  const float side[3] = {0, 0, 1000};
  EXPECT_FALSE(f.Update(0.01f, side));
  EXPECT_NEAR(f.velocity[0], 0, 1e-3f);
  EXPECT_NEAR(f.velocity[2], 100, 1e-3f);

  // A limited turn: 3 degrees per 1/60 s.
  d.homingTurn = 3;
  f.Start(d, from, ahead);
  f.Update(1.0f / 60, side);
  EXPECT_NEAR(std::atan2(f.velocity[2], f.velocity[0]) * 180 / 3.14159265f, 3, 1e-3f);

  // Passing the target between two frames still hits; the end point alone would not.
  r6m::FlyData fast;
  fast.initialVelocity = 1000;
  fast.hitRadius = 5;
  f.Start(fast, from, ahead);
  const float target[3] = {50, 2, 0};
  EXPECT_TRUE(f.Update(0.1f, target));
  EXPECT_FLOAT_EQ(f.distance, 100);
  const float far[3] = {50, 20, 0};
  f.Start(fast, from, ahead);
  EXPECT_FALSE(f.Update(0.1f, far));

  // Gravity pulls on y after the acceleration; no data, no motion.
  r6m::FlyData heavy;
  heavy.gravity = -10;
  f.Start(heavy, from, ahead);
  f.Update(1, target);
  EXPECT_FLOAT_EQ(f.velocity[1], -10);
  EXPECT_FLOAT_EQ(f.position[1], -10);
  r6m::Flight idle;
  EXPECT_FALSE(idle.Update(1, target));
}

TEST(Flight, PlacementIsOrthonormalWithMinusYAlongTheFlight) {
  const float directions[][3] = {{1, 0, 0}, {0, 1, 0}, {0, -1, 0.001f}, {3, -2, 7}, {0, 0, 0}};
  for (const auto& v : directions) {
    r6m::Flight f;
    std::copy(v, v + 3, f.velocity);
    f.position[0] = 5;
    float m[16];
    f.Placement(m);
    EXPECT_FLOAT_EQ(m[12], 5);
    EXPECT_FLOAT_EQ(m[15], 1);
    const glm::mat3 r(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len == 0) continue;
    const glm::mat3 check = glm::transpose(r) * r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(check[i][j], i == j ? 1 : 0, 1e-5f);
    }
    EXPECT_NEAR(glm::determinant(r), 1, 1e-5f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(-r[1][i], v[i] / len, 1e-5f);
  }
}

}  // namespace
