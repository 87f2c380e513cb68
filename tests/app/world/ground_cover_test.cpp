// The line below which the ground covers the window, against rays cast
// through GLM's unprojection and marched over a hilly ground: every pixel
// below the line meets the ground, and the line is not far below the rows
// that truly do (over flat ground).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>

#include "app/world/ground_cover.h"

namespace {

constexpr float kFar = 40000;

struct Camera {
  const char* name;
  float yaw, pitch, distance, fov, aspect;
};

// The camera as the world frame places it around a player at the origin,
// the eye kept 100 above the ground under it.
void Place(const Camera& c, const std::function<float(float, float)>& ground, glm::vec3& eye,
           glm::vec3& target) {
  const float floor = ground(0, 0);
  target = {0, floor + 120, 0};
  eye = {c.distance * std::sin(c.yaw) * std::cos(c.pitch), floor + 120 + c.distance * std::sin(c.pitch),
         c.distance * std::cos(c.yaw) * std::cos(c.pitch)};
  eye.y = std::max(eye.y, ground(eye.x, eye.z) + 100);
}

// Whether the ray through window point (x, y), both -1..1, meets ground
// lower than `ground` inside the rectangle before the far plane.
bool RayMeets(const Camera& c, glm::vec3 eye, glm::vec3 target, const r6app::DrawnGround& d,
              const std::function<float(float, float)>& ground, float x, float y) {
  const glm::mat4 view = glm::lookAtRH(eye, target, glm::vec3(0, 1, 0));
  const glm::mat4 proj = glm::perspectiveRH_NO(glm::radians(c.fov), c.aspect, 50.0f, kFar);
  const glm::vec4 viewport(0, 0, 2, 2);
  const glm::vec3 far = glm::unProject(glm::vec3(x + 1, y + 1, 1), view, proj, viewport);
  const glm::vec3 dir = glm::normalize(far - eye);
  const glm::vec3 forward = glm::normalize(target - eye);
  for (float s = 0;; s += 20) {
    const glm::vec3 p = eye + s * dir;
    if (glm::dot(p - eye, forward) > kFar) return false;
    if (p.x < d.minX || p.x > d.maxX || p.z < d.minZ || p.z > d.maxZ) return false;
    if (p.y < ground(p.x, p.z)) return true;
  }
}

const Camera kCameras[] = {
    {"default", 0.3f, 0.6f, 1500, 30, 16.0f / 9},
    {"wide and far", 2.0f, 0.25f, 3500, 100, 16.0f / 9},
    {"flat look", -1.0f, 0.05f, 2500, 65, 4.0f / 3},
    {"looking up", 0.8f, -0.5f, 1500, 100, 16.0f / 9},
    {"steep", 4.0f, 1.35f, 400, 30, 9.0f / 16},
};

TEST(GroundCover, EveryPixelBelowTheLineMeetsTheGround) {
  r6app::DrawnGround d{-25600, -38400, 51200, 38400, 0};
  d.lowest = 300;
  auto hills = [&](float x, float z) {
    return d.lowest + 400 * (1 + std::sin(x / 1700) * std::cos(z / 2300));
  };
  for (const Camera& c : kCameras) {
    SCOPED_TRACE(c.name);
    glm::vec3 eye, target;
    Place(c, hills, eye, target);
    const float line =
        r6app::GroundCoverLine(&eye.x, &target.x, c.fov, c.aspect, d, kFar / 1.002f - 100);
    for (int row = 0; row <= 40; ++row) {
      const float y = -1 + 2 * float(row) / 40;
      if (y > line) break;
      for (float x : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
        EXPECT_TRUE(RayMeets(c, eye, target, d, hills, x, y)) << "x " << x << " y " << y;
      }
    }
  }
}

TEST(GroundCover, FlatGroundCoveredUpToNearlyItsTrueLine) {
  const r6app::DrawnGround d{-12800, -12800, 12800, 12800, 200};
  auto flat = [&](float, float) { return d.lowest; };
  for (const Camera& c : kCameras) {
    SCOPED_TRACE(c.name);
    glm::vec3 eye, target;
    Place(c, flat, eye, target);
    const float line =
        r6app::GroundCoverLine(&eye.x, &target.x, c.fov, c.aspect, d, kFar / 1.002f - 100);
    // The highest row whose every pixel meets the ground, by rays.
    float truth = -2;
    for (int row = 0; row <= 200; ++row) {
      const float y = -1 + 2 * float(row) / 200;
      bool all = true;
      for (float x : {-1.0f, 0.0f, 1.0f}) all = all && RayMeets(c, eye, target, d, flat, x, y);
      if (!all) break;
      truth = y;
    }
    // The line keeps to a circle inside the rectangle, so rows whose corners
    // reach into the rectangle's corners may be left to the sky.
    if (truth < -1) {
      EXPECT_EQ(line, -2);
    } else {
      EXPECT_LE(line, truth + 0.02f);
      EXPECT_GE(line, truth - 0.1f);
    }
  }
}

TEST(GroundCover, NothingSureWithoutGroundAroundTheEye) {
  const float eye[3] = {0, 900, 1500}, target[3] = {0, 120, 0};
  struct Case {
    const char* name;
    r6app::DrawnGround ground;
  } cases[] = {
      {"eye beyond the rectangle", {-12800, -12800, 12800, 1000, 0}},
      {"eye below the lowest ground", {-12800, -12800, 12800, 12800, 1000}},
      {"empty rectangle", {0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(r6app::GroundCoverLine(eye, target, 30, 16.0f / 9, k.ground, kFar), -2) << k.name;
  }
}

}  // namespace
