// The camera's matrices and planes against GLM, its clamps, and the eye kept
// above the ground under it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/world/world_camera.h"

namespace {

// Both sides are 16 floats in column-major order, so index 12 is the x translation. The tolerance
// is relative for entries above 1 and stays at 1e-4 below that, since entries near zero would
// otherwise allow no error.
void ExpectMatrix(const float* got, const glm::mat4& want, const char* what) {
  const float* w = glm::value_ptr(want);
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(got[i], w[i], 1e-4f * std::max(1.0f, std::fabs(w[i]))) << what << " [" << i << "]";
  }
}

// NO maps depth to -1..1 and ZO to 0..1, with the near plane at 50 and the far one at 40000 in
// both.
glm::mat4 Perspective(float fovDegrees, float aspect, bool homogeneous) {
  return homogeneous ? glm::perspectiveRH_NO(glm::radians(fovDegrees), aspect, 50.0f, 40000.0f)
                     : glm::perspectiveRH_ZO(glm::radians(fovDegrees), aspect, 50.0f, 40000.0f);
}

TEST(WorldCamera, MatricesAndPlanesFollowGlm) {
  struct Case {
    float fov;
    bool homogeneous;
    float yaw, pitch, floor;
  };
  // The fov here is the option's 0..1 value, not degrees: 0.5 becomes 30 + 70 × 0.5 = 65 degrees.
  const Case cases[] = {{0, true, 0, 0.6f, 0},      {0.5f, true, 1.2f, -0.3f, 250},
                        {1, true, -2.5f, 1.2f, -80}, {0, false, 0.3f, 0.6f, 0},
                        {0.5f, false, 3.0f, 0.1f, 40}, {1, false, -0.7f, 1.35f, 900}};
  for (const Case& k : cases) {
    r6app::WorldCamera cam;
    cam.yaw = k.yaw;
    cam.pitch = k.pitch;
    r6app::CameraInput in;
    in.fov = k.fov;
    in.aspect = 1280.0f / 720.0f;
    in.homogeneousDepth = k.homogeneous;
    in.floor = k.floor;
    r6app::PlaceCamera(cam, in);
    SCOPED_TRACE(testing::Message() << "fov " << k.fov << " homogeneous " << k.homogeneous);

    const float d = 1500;
    // The eye circles a point 120 above the floor; y is up, and yaw 0 puts the eye on the +z side.
    const glm::vec3 eye(d * std::sin(k.yaw) * std::cos(k.pitch),
                        k.floor + 120 + d * std::sin(k.pitch),
                        d * std::cos(k.yaw) * std::cos(k.pitch));
    // With no ground callback the ground counts as 0, so the eye is held at 100. Only the second
    // case needs it: 250 + 120 + 1500 × sin(-0.3) is about -73. The target stays put, so the view
    // tilts.
    const glm::vec3 eyeKept(eye.x, std::max(eye.y, 100.0f), eye.z);
    const glm::vec3 target(0, k.floor + 120, 0);
    const glm::mat4 view = glm::lookAtRH(eyeKept, target, glm::vec3(0, 1, 0));
    const glm::mat4 proj = Perspective(30 + 70 * k.fov, in.aspect, k.homogeneous);
    ExpectMatrix(cam.view, view, "view");
    ExpectMatrix(cam.projection, proj, "projection");

    // Planes as GLM extracts them from P × V: row 4 ± row 1, row 4 ± row 2.
    const glm::mat4 m = proj * view;
    const glm::vec4 row0 = glm::row(m, 0), row1 = glm::row(m, 1), row3 = glm::row(m, 3);
    const glm::vec4 planes[4] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1};
    for (int p = 0; p < 4; ++p) {
      for (int c = 0; c < 4; ++c) {
        // The planes are compared unnormalised, so their scale must match the matrix rows too.
        EXPECT_NEAR(cam.frustumPlanes[p][c], planes[p][c],
                    1e-3f * std::max(1.0f, std::fabs(planes[p][c])))
            << "plane " << p << " component " << c;
      }
    }

    // A sphere just inside and just outside the left plane, at mid depth.
    const glm::mat4 inverse = glm::inverse(m);
    // Both values are the same depth: 0.5 in -1..1 is (0.5 + 1) / 2 = 0.75 in 0..1.
    const float ndcZ = k.homogeneous ? 0.5f : 0.75f;
    glm::vec4 edge = inverse * glm::vec4(-1, 0, ndcZ, 1);
    // The inverse gives a homogeneous point; only after dividing by w is it a place in the world.
    edge /= edge.w;
    // The plane's normal points into the view, so adding it moves inwards.
    const glm::vec3 normal = glm::normalize(glm::vec3(planes[0]));
    const glm::vec3 inside = glm::vec3(edge) + normal * 5.0f;
    const glm::vec3 outside = glm::vec3(edge) - normal * 15.0f;
    EXPECT_FALSE(r6app::OffScreen(cam, inside.x, inside.y, inside.z, 10));
    EXPECT_TRUE(r6app::OffScreen(cam, outside.x, outside.y, outside.z, 10));
    // The centre is 15 outside, so radius 10 misses the plane while radius 20 reaches 5 past it.
    EXPECT_FALSE(r6app::OffScreen(cam, outside.x, outside.y, outside.z, 20));

    // The billboard basis of the same eye and target.
    const glm::vec3 f = glm::normalize(target - eyeKept);
    const glm::vec3 r = glm::normalize(glm::cross(f, glm::vec3(0, 1, 0)));
    const glm::vec3 u = glm::cross(r, f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(cam.effectCamera.forward[i], f[i], 1e-5f);
      EXPECT_NEAR(cam.effectCamera.right[i], r[i], 1e-5f);
      EXPECT_NEAR(cam.effectCamera.up[i], u[i], 1e-5f);
    }
  }
}

TEST(WorldCamera, DragsAndZoomStopAtTheirLimits) {
  struct Case {
    float dragY, zoom;
    bool longCamera;
    float pitch, distance;
  };
  const Case cases[] = {
      {-100000, 1, false, -0.5f, 1500}, {100000, 1, false, 1.35f, 1500},
      {0, 0.001f, false, 0.6f, 400},    {0, 100, false, 0.6f, 2500},
      {0, 100, true, 0.6f, 3500},
  };
  for (const Case& k : cases) {
    // PlaceCamera writes pitch and distance back, so each case starts from a new camera at pitch
    // 0.6 and distance 1500.
    r6app::WorldCamera cam;
    r6app::CameraInput in;
    in.dragY = k.dragY;
    in.zoom = k.zoom;
    in.longCamera = k.longCamera;
    r6app::PlaceCamera(cam, in);
    EXPECT_FLOAT_EQ(cam.pitch, k.pitch) << k.dragY;
    EXPECT_FLOAT_EQ(cam.distance, k.distance) << k.zoom << " " << k.longCamera;
  }
  // The sideways drag turns by -0.006 × the sensitivity a pixel.
  r6app::WorldCamera cam;
  r6app::CameraInput in;
  in.dragX = 100;
  in.sensitivity = 2;  // taken as 1
  r6app::PlaceCamera(cam, in);
  // Sensitivity 1 gives a factor of 3, so 100 pixels turn the yaw to -1.8 radians.
  EXPECT_NEAR(cam.yaw, 100 * -0.006f * 3.0f, 1e-5f);
}

// On steep ground behind the player the eye stays 100 above the ground under
// it, asked at the eye's own world place; outside the map the ground is 0.
TEST(WorldCamera, EyeNeverSinksBelowTheGroundUnderIt) {
  struct Case {
    bool onMap;
    float ground, pitch, eyeY;
  };
  const float low = 120 + 1500 * std::sin(-0.5f);  // the eye's own height at pitch -0.5
  // The third case reports 2000 but returns false, so that height must be ignored and the eye
  // rises from about -599 to 100.
  const Case cases[] = {{true, 2000, 0.6f, 2100},  {true, -5000, -0.5f, low},
                        {false, 2000, -0.5f, 100}, {true, 0, 1.0f, 120 + 1500 * std::sin(1.0f)}};
  for (const Case& k : cases) {
    r6app::WorldCamera cam;
    cam.pitch = k.pitch;
    r6app::CameraInput in;
    in.playerX = 1000;
    in.playerY = 2000;
    std::vector<std::pair<float, float>> asked;
    in.groundAt = [&](float x, float y, float& h) {
      asked.push_back({x, y});
      h = k.ground;
      return k.onMap;
    };
    r6app::PlaceCamera(cam, in);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NEAR(asked[0].first, 1000 + cam.eye[0], 1e-3f);
    // The eye is relative to the player, and its z runs along the world's y.
    EXPECT_NEAR(asked[0].second, 2000 + cam.eye[2], 1e-3f);
    EXPECT_NEAR(cam.eye[1], k.eyeY, 1e-2f) << k.ground << " " << k.pitch;
    // The angle is taken from the raised eye, not from the pitch: in the first case atan2(1980,
    // 1238) is about 1.01, not 0.6.
    EXPECT_NEAR(cam.skyAngle,
                std::atan2(cam.eye[1] - 120, std::hypot(cam.eye[0], cam.eye[2])), 1e-5f);
  }
}

TEST(WorldCamera, PhaseAdvancesAndKeepsOnlyItsFraction) {
  r6app::WorldCamera cam;
  r6app::CameraInput in;
  in.dt = 0.1f;
  for (int i = 0; i < 30; ++i) r6app::PlaceCamera(cam, in);
  // Thirty steps of 0.042 add up to 1.26, which leaves 0.26.
  EXPECT_NEAR(cam.effectPhase, std::fmod(30 * 0.042f, 1.0f), 1e-4f);
  EXPECT_FLOAT_EQ(cam.effectDt, 0.1f);
}

}  // namespace
