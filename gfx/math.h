#pragma once
// Matrix helpers. Matrices are 16 floats, column-major, translation in
// elements 12 to 14. mtxMul(r, a, b) applies a first, then b.
namespace r6gfx {

enum class Handedness { Left, Right };

void mtxIdentity(float* result);
void mtxTranslate(float* result, float x, float y, float z);
void mtxScale(float* result, float x, float y, float z);
// Rotations by radians about one axis, counter-clockwise looking down the
// axis towards the origin (right-hand rule).
void mtxRotateX(float* result, float ax);
void mtxRotateY(float* result, float ay);
void mtxRotateZ(float* result, float az);
// About x, then y, then z.
void mtxRotateXYZ(float* result, float ax, float ay, float az);
// Unit quaternion (x, y, z, w) to a rotation.
void mtxFromQuaternion(float* result, const float* quat);
// Scale, then rotate, then translate.
void mtxTRS(float* result, const float* translation, const float* quat, const float* scale);

void mtxMul(float* result, const float* a, const float* b);
// The inverse of a; false (and result untouched) when a is singular.
bool mtxInverse(float* result, const float* a);
void mtxTransformPoint(float* result3, const float* mtx, const float* point3);

// Left-handed: the eye looks along +z in view space; right-handed: along -z.
void mtxLookAt(float* result, const float* eye, const float* at, const float* up,
               Handedness handedness = Handedness::Left);
// homogeneousNdc: clip depth -1..1 (OpenGL); otherwise 0..1.
void mtxProj(float* result, float fovyDegrees, float aspect, float nearZ, float farZ,
             bool homogeneousNdc, Handedness handedness = Handedness::Left);
void mtxOrtho(float* result, float left, float right, float bottom, float top, float nearZ,
              float farZ, bool homogeneousNdc, Handedness handedness = Handedness::Left);

}  // namespace r6gfx
