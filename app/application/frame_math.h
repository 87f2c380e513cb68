#pragma once
// The arithmetic of the frame loop and the scene buffer, kept apart so it can
// be checked without a renderer.
#include <cstdint>

#include "world/bone_texture.h"

namespace r6app {

// Largest step a frame advances the game by, in seconds.
constexpr float kMaxFrameDt = 0.1f;
// Skinning data: the world's bone texture of 1024 × 256 RGBA float texels.
using r6m::kSkinningHeight;
using r6m::kSkinningTexels;
using r6m::kSkinningWidth;

// now − last, never above kMaxFrameDt; 0 when there was no previous frame.
float FrameDt(double now, double lastFrame);

// The scene scale of a "resolution" value, clamped to the table.
float SceneScale(int resolution);
// The window size times the scene scale, truncated.
void SceneSize(uint32_t windowWidth, uint32_t windowHeight, int resolution, uint32_t& width,
               uint32_t& height);
// Render-target flags for the "antialias" value: 1 gives 2×, 2 or more 4×.
uint64_t SceneMsaaFlags(int antialias);

// Whole rows of the skinning texture that hold `texels` written texels.
uint32_t SkinningRows(uint32_t texels);

// Framing of the showcase model: centre and radius from its bounds.
struct ShowcaseFraming {
  float center[3] = {0, 0, 0};
  float radius = 1;
};
ShowcaseFraming FrameShowcase(const float bounds[6]);

}  // namespace r6app
