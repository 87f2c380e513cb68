#pragma once
// The stone detector's answer: which compass effect shows and how it turns.

namespace r6app {

// "find_out", "compass_small", "compass_middle", "compass_large" by kind 0..3;
// null for any other kind.
const char* StoneDetectEffect(int kind);
// The effect's turn in degrees for the server's angle, in single precision.
float StoneDetectRotation(int angle);

}  // namespace r6app
