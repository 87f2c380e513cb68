// The matrix helpers against GLM for the same inputs.
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "gfx/math.h"

namespace {

using r6gfx::Handedness;

// GLM's value_ptr yields the 16 floats column by column, so comparing index by index also fixes
// the memory layout of the helpers: a translation has to sit in elements 12 to 14. The tolerance
// is absolute, so results with large elements need a wider one.
void ExpectMatrixNear(const float* ours, const glm::mat4& theirs, float tolerance = 1e-5f) {
  const float* t = glm::value_ptr(theirs);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(ours[i], t[i], tolerance) << "element " << i;
}

struct Convention {
  Handedness hand;
  bool homogeneous;
};
// A homogeneous entry is compared with GLM's _NO functions, whose depth runs from -1 to 1, and the
// others with _ZO, from 0 to 1.
const Convention kConventions[] = {{Handedness::Left, true},
                                   {Handedness::Left, false},
                                   {Handedness::Right, true},
                                   {Handedness::Right, false}};

TEST(MatrixHelpers, PerspectiveMatchesGlmInEveryConvention) {
  for (const Convention& c : kConventions) {
    SCOPED_TRACE(testing::Message() << "left " << (c.hand == Handedness::Left) << " homogeneous "
                                    << c.homogeneous);
    float ours[16];
    // mtxProj takes the vertical field of view in degrees while GLM wants radians, so 45 goes in
    // as it is here and as about 0.785 below.
    r6gfx::mtxProj(ours, 45.0f, 1.6f, 0.05f, 250.0f, c.homogeneous, c.hand);
    const float fovy = glm::radians(45.0f);
    const glm::mat4 theirs =
        c.hand == Handedness::Left
            ? (c.homogeneous ? glm::perspectiveLH_NO(fovy, 1.6f, 0.05f, 250.0f)
                             : glm::perspectiveLH_ZO(fovy, 1.6f, 0.05f, 250.0f))
            : (c.homogeneous ? glm::perspectiveRH_NO(fovy, 1.6f, 0.05f, 250.0f)
                             : glm::perspectiveRH_ZO(fovy, 1.6f, 0.05f, 250.0f));
    ExpectMatrixNear(ours, theirs);
  }
}

TEST(MatrixHelpers, OrthoMatchesGlmInEveryConvention) {
  for (const Convention& c : kConventions) {
    SCOPED_TRACE(testing::Message() << "left " << (c.hand == Handedness::Left) << " homogeneous "
                                    << c.homogeneous);
    // The HUD's projection: y grows downward.
    float ours[16];
    // Bottom is 720 and top is 0, so y = 0 maps to +1 and y = 720 to -1.
    r6gfx::mtxOrtho(ours, 0.0f, 1280.0f, 720.0f, 0.0f, -1.0f, 1.0f, c.homogeneous, c.hand);
    const glm::mat4 theirs =
        c.hand == Handedness::Left
            ? (c.homogeneous ? glm::orthoLH_NO(0.0f, 1280.0f, 720.0f, 0.0f, -1.0f, 1.0f)
                             : glm::orthoLH_ZO(0.0f, 1280.0f, 720.0f, 0.0f, -1.0f, 1.0f))
            : (c.homogeneous ? glm::orthoRH_NO(0.0f, 1280.0f, 720.0f, 0.0f, -1.0f, 1.0f)
                             : glm::orthoRH_ZO(0.0f, 1280.0f, 720.0f, 0.0f, -1.0f, 1.0f));
    ExpectMatrixNear(ours, theirs);
  }
}

TEST(MatrixHelpers, LookAtMatchesGlmInBothHandednesses) {
  const float eye[3] = {3.0f, 4.5f, -7.0f}, at[3] = {0.5f, 1.0f, 2.0f}, up[3] = {0, 1, 0};
  const glm::vec3 e(3.0f, 4.5f, -7.0f), a(0.5f, 1.0f, 2.0f), u(0, 1, 0);
  float ours[16];
  // The arrays and the GLM vectors hold the same three points twice and have to be changed
  // together.
  r6gfx::mtxLookAt(ours, eye, at, up, Handedness::Left);
  ExpectMatrixNear(ours, glm::lookAtLH(e, a, u));
  r6gfx::mtxLookAt(ours, eye, at, up, Handedness::Right);
  ExpectMatrixNear(ours, glm::lookAtRH(e, a, u));
}

TEST(MatrixHelpers, MultiplyAppliesTheFirstMatrixFirst) {
  float a[16], b[16], r[16];
  r6gfx::mtxTranslate(a, 1.0f, 2.0f, 3.0f);
  r6gfx::mtxRotateY(b, 0.7f);
  r6gfx::mtxMul(r, a, b);
  const glm::mat4 ta = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
  const glm::mat4 rb = glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0, 1, 0));
  // GLM applies the right-hand factor first, so mtxMul(r, a, b) equals b * a there. Here the
  // translation is rotated too: (1, 2, 3) ends up near (2.70, 2, 1.65), while the opposite order
  // would leave it at (1, 2, 3).
  ExpectMatrixNear(r, rb * ta);
}

TEST(MatrixHelpers, RotationsMatchGlm) {
  float r[16];
  r6gfx::mtxRotateX(r, 0.3f);
  ExpectMatrixNear(r, glm::rotate(glm::mat4(1.0f), 0.3f, glm::vec3(1, 0, 0)));
  r6gfx::mtxRotateY(r, -1.2f);
  ExpectMatrixNear(r, glm::rotate(glm::mat4(1.0f), -1.2f, glm::vec3(0, 1, 0)));
  r6gfx::mtxRotateZ(r, 2.5f);
  ExpectMatrixNear(r, glm::rotate(glm::mat4(1.0f), 2.5f, glm::vec3(0, 0, 1)));
  // x first, then y, then z.
  r6gfx::mtxRotateXYZ(r, 0.3f, -1.2f, 2.5f);
  // The rightmost GLM factor acts first, which gives the x, y, z order.
  ExpectMatrixNear(r, glm::eulerAngleZ(2.5f) * glm::eulerAngleY(-1.2f) * glm::eulerAngleX(0.3f));
}

TEST(MatrixHelpers, QuaternionTrsMatchesGlm) {
  // The squares of these four numbers add up to 0.99, so normalize makes the quaternion exactly
  // unit length, as a pure rotation requires.
  const glm::quat q = glm::normalize(glm::quat(0.8f, 0.1f, -0.5f, 0.3f));  // w, x, y, z
  // The helpers read x, y, z, w, whereas the GLM constructor above takes w first.
  const float quat[4] = {q.x, q.y, q.z, q.w};
  const float t[3] = {4.0f, -2.0f, 0.5f}, s[3] = {2.0f, 0.5f, 1.5f};
  float r[16];
  r6gfx::mtxFromQuaternion(r, quat);
  ExpectMatrixNear(r, glm::mat4_cast(q));
  r6gfx::mtxTRS(r, t, quat, s);
  // Scale acts first, then rotation, then translation. The three scale factors differ, so swapping
  // scale and rotation would change the matrix.
  const glm::mat4 theirs = glm::translate(glm::mat4(1.0f), glm::vec3(4, -2, 0.5f)) *
                           glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), glm::vec3(2, 0.5f, 1.5f));
  ExpectMatrixNear(r, theirs);
}

TEST(MatrixHelpers, InverseMatchesGlmAndRefusesSingularMatrices) {
  float view[16], proj[16], viewProj[16], inverse[16];
  const float eye[3] = {1, 8, -3}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  r6gfx::mtxLookAt(view, eye, at, up, Handedness::Right);
  r6gfx::mtxProj(proj, 60.0f, 1.3f, 0.1f, 500.0f, true, Handedness::Right);
  r6gfx::mtxMul(viewProj, view, proj);
  ASSERT_TRUE(r6gfx::mtxInverse(inverse, viewProj));
  // Inverting this projection divides by 2fn/(f-n), about 0.2, which makes elements near 5 that
  // the view then enlarges; rounding errors grow with them, hence the wider tolerance.
  ExpectMatrixNear(inverse, glm::inverse(glm::make_mat4(viewProj)), 1e-3f);

  float singular[16];
  // A zero scale on y makes the determinant 0, so no inverse exists.
  r6gfx::mtxScale(singular, 1.0f, 0.0f, 1.0f);
  // A marker value: after the refusal it must still be there, which shows that the output was left
  // alone.
  inverse[0] = 42.0f;
  EXPECT_FALSE(r6gfx::mtxInverse(inverse, singular));
  EXPECT_EQ(inverse[0], 42.0f);
}

TEST(MatrixHelpers, TransformPointDividesByW) {
  float proj[16], p[3];
  r6gfx::mtxProj(proj, 90.0f, 1.0f, 1.0f, 10.0f, true, Handedness::Left);
  // At 90 degrees and aspect 1 the near plane, z = 1, reaches tan(45°) = 1 to each side, so this
  // point is its upper right corner. Its depth becomes 11/9 - 20/9 = -1, the near end of the
  // homogeneous range.
  const float nearCorner[3] = {1.0f, 1.0f, 1.0f};
  r6gfx::mtxTransformPoint(p, proj, nearCorner);
  EXPECT_NEAR(p[0], 1.0f, 1e-5f);
  EXPECT_NEAR(p[1], 1.0f, 1e-5f);
  EXPECT_NEAR(p[2], -1.0f, 1e-5f);
}

}  // namespace
