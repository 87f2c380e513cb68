#pragma once
// The world's GLSL sources (world/shaders/), built into the program.
#include <string>

namespace r6m {

// Adds the world's shaders to the rendering layer's sources by name. Safe to
// call more than once; false with `error` when a source was refused.
bool RegisterWorldShaders(std::string& error);

}  // namespace r6m
