#pragma once
// Angles in single precision, as the frame's maths uses them.

namespace r6m {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kRadiansPerDegree = kPi / 180;

}  // namespace r6m
