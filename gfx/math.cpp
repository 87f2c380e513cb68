/*
 * Builds 4 x 4 float matrices for placing objects, cameras and projections, combines and inverts
 * them, and applies them to points. The functions share no state and write their result through
 * the caller's pointer. Most builders start from an identity or zeroed matrix and fill in the
 * elements that differ. The three-axis rotation is composed with mtxMul, while mtxTRS works
 * directly on the columns that mtxFromQuaternion leaves. Element (row, col) sits at col * 4 + row,
 * so four neighbouring floats form a column.
 */
#include "gfx/math.h"

#include <cmath>
#include <cstring>

namespace r6gfx {
namespace {

void Cross(float* r, const float* a, const float* b) {
  r[0] = a[1] * b[2] - a[2] * b[1];
  r[1] = a[2] * b[0] - a[0] * b[2];
  r[2] = a[0] * b[1] - a[1] * b[0];
}

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A zero vector is left as it is, which avoids dividing by zero; the caller then goes on with
// zeros, not NaN.
void Normalize(float* v) {
  const float length = std::sqrt(Dot(v, v));
  if (length > 0.0f) {
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
  }
}

}  // namespace

void mtxIdentity(float* r) {
  std::memset(r, 0, 16 * sizeof(float));
  r[0] = r[5] = r[10] = r[15] = 1.0f;
}

void mtxTranslate(float* r, float x, float y, float z) {
  mtxIdentity(r);
  r[12] = x;
  r[13] = y;
  r[14] = z;
}

void mtxScale(float* r, float x, float y, float z) {
  std::memset(r, 0, 16 * sizeof(float));
  r[0] = x;
  r[5] = y;
  r[10] = z;
  r[15] = 1.0f;
}

void mtxRotateX(float* r, float ax) {
  const float s = std::sin(ax), c = std::cos(ax);
  mtxIdentity(r);
  r[5] = c;
  r[6] = s;
  r[9] = -s;
  r[10] = c;
}

void mtxRotateY(float* r, float ay) {
  const float s = std::sin(ay), c = std::cos(ay);
  mtxIdentity(r);
  r[0] = c;
  r[2] = -s;
  r[8] = s;
  r[10] = c;
}

void mtxRotateZ(float* r, float az) {
  const float s = std::sin(az), c = std::cos(az);
  mtxIdentity(r);
  r[0] = c;
  r[1] = s;
  r[4] = -s;
  r[5] = c;
}

void mtxRotateXYZ(float* r, float ax, float ay, float az) {
  float x[16], y[16], z[16], xy[16];
  mtxRotateX(x, ax);
  mtxRotateY(y, ay);
  mtxRotateZ(z, az);
  mtxMul(xy, x, y);
  mtxMul(r, xy, z);
}

// The formula holds for unit quaternions only; another length also scales and skews the result.
// Example: q = (0, 0, 0.7071, 0.7071) gives r[0] = 0, r[1] = 1, r[4] = -1, the same quarter turn
// as mtxRotateZ with pi / 2.
void mtxFromQuaternion(float* r, const float* q) {
  const float x = q[0], y = q[1], z = q[2], w = q[3];
  mtxIdentity(r);
  r[0] = 1 - 2 * (y * y + z * z);
  r[1] = 2 * (x * y + z * w);
  r[2] = 2 * (x * z - y * w);
  r[4] = 2 * (x * y - z * w);
  r[5] = 1 - 2 * (x * x + z * z);
  r[6] = 2 * (y * z + x * w);
  r[8] = 2 * (x * z + y * w);
  r[9] = 2 * (y * z - x * w);
  r[10] = 1 - 2 * (x * x + y * y);
}

void mtxTRS(float* r, const float* t, const float* q, const float* s) {
  mtxFromQuaternion(r, q);
  // Scaling whole columns is the same as multiplying by a scale matrix that acts before the
  // rotation, without a full mtxMul.
  for (int i = 0; i < 3; ++i) {
    r[i] *= s[0];
    r[4 + i] *= s[1];
    r[8 + i] *= s[2];
  }
  r[12] = t[0];
  r[13] = t[1];
  r[14] = t[2];
}

void mtxMul(float* r, const float* a, const float* b) {
  // Column-major: r = b * a, so that a acts first.
  float out[16];
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += b[k * 4 + row] * a[col * 4 + k];
      out[col * 4 + row] = sum;
    }
  }
  // The product is gathered in a local array, so r may be the same matrix as a or b.
  std::memcpy(r, out, sizeof out);
}

// Cofactor method: inv receives the transposed cofactors, which are then divided by the
// determinant. Nothing is written to r before the last loop, so r may be m itself.
bool mtxInverse(float* r, const float* m) {
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
           m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
           m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
           m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
           m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
            m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
           m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
           m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
            m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
            m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
           m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
           m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
            m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
            m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // The determinant reuses the four cofactors that belong to m[0] to m[3]; summing in double loses
  // less when large terms cancel.
  const double det = double(m[0]) * inv[0] + double(m[1]) * inv[4] + double(m[2]) * inv[8] +
                     double(m[3]) * inv[12];
  // isfinite also refuses matrices whose elements hold NaN or infinity and spoil the determinant.
  if (det == 0.0 || !std::isfinite(det)) return false;
  const float scale = float(1.0 / det);
  for (int i = 0; i < 16; ++i) r[i] = inv[i] * scale;
  return true;
}

void mtxTransformPoint(float* r, const float* m, const float* p) {
  float out[4];
  for (int row = 0; row < 4; ++row) {
    out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
  }
  // A w of zero has no finite point; dividing by 1 instead returns the undivided coordinates.
  const float w = out[3] != 0.0f ? out[3] : 1.0f;
  r[0] = out[0] / w;
  r[1] = out[1] / w;
  r[2] = out[2] / w;
}

void mtxLookAt(float* r, const float* eye, const float* at, const float* up,
               Handedness handedness) {
  // Forward runs from the eye to the target; right-handed views look down -z.
  float f[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
  Normalize(f);
  float s[3], u[3];
  // The operands swap with the handedness so that s points to the viewer's right in both cases:
  // with up = +y, looking along +z (left) or -z (right) both give s = +x. An up vector parallel to
  // f makes s zero, so the two must differ in direction.
  if (handedness == Handedness::Left) {
    Cross(s, up, f);
  } else {
    Cross(s, f, up);
  }
  Normalize(s);
  if (handedness == Handedness::Left) {
    Cross(u, f, s);
  } else {
    Cross(u, s, f);
  }
  const float sign = handedness == Handedness::Left ? 1.0f : -1.0f;
  mtxIdentity(r);
  // The axes go into the rows, not the columns: this is the transposed, and so inverted, camera
  // rotation.
  r[0] = s[0];
  r[4] = s[1];
  r[8] = s[2];
  r[1] = u[0];
  r[5] = u[1];
  r[9] = u[2];
  r[2] = sign * f[0];
  r[6] = sign * f[1];
  r[10] = sign * f[2];
  // Moves the eye to the origin of view space, measured along the rotated axes.
  r[12] = -Dot(s, eye);
  r[13] = -Dot(u, eye);
  r[14] = -sign * Dot(f, eye);
}

void mtxProj(float* r, float fovyDegrees, float aspect, float nearZ, float farZ,
             bool homogeneousNdc, Handedness handedness) {
  // Pi / 360 turns degrees into radians and halves the angle: 90 degrees gives tan(45 degrees) =
  // 1.
  const float t = std::tan(fovyDegrees * 3.14159265358979f / 360.0f);
  const float depth = farZ - nearZ;
  const float sign = handedness == Handedness::Left ? 1.0f : -1.0f;
  std::memset(r, 0, 16 * sizeof(float));
  r[0] = 1.0f / (aspect * t);
  r[5] = 1.0f / t;
  if (homogeneousNdc) {
    // With left-handed near 1 and far 3, r[10] = 2 and r[14] = -3: z = 1 gives -1 / 1 = -1, and z
    // = 3 gives 3 / 3 = 1.
    r[10] = sign * (farZ + nearZ) / depth;
    r[14] = -2.0f * farZ * nearZ / depth;
  } else {
    // The same planes give 1.5 and -1.5 here: z = 1 lands on 0 and z = 3 on 3 / 3 = 1.
    r[10] = sign * farZ / depth;
    r[14] = -farZ * nearZ / depth;
  }
  // Clip w becomes the distance in front of the eye, positive for either handedness.
  r[11] = sign;
}

void mtxOrtho(float* r, float left, float right, float bottom, float top, float nearZ,
              float farZ, bool homogeneousNdc, Handedness handedness) {
  const float sign = handedness == Handedness::Left ? 1.0f : -1.0f;
  const float depth = farZ - nearZ;
  mtxIdentity(r);
  r[0] = 2.0f / (right - left);
  r[5] = 2.0f / (top - bottom);
  // Shifts the middle of the box to 0. For left 0 and right 800 the scale is 0.0025 and the shift
  // -1, so x = 800 lands on 1.
  r[12] = -(right + left) / (right - left);
  r[13] = -(top + bottom) / (top - bottom);
  if (homogeneousNdc) {
    r[10] = sign * 2.0f / depth;
    r[14] = -(farZ + nearZ) / depth;
  } else {
    r[10] = sign / depth;
    r[14] = -nearZ / depth;
  }
}

}  // namespace r6gfx
