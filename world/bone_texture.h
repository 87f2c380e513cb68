#pragma once
// The frame's bone texture, which every skinned model drawn in a frame
// shares: one texture of 1024 × 256 RGBA float texels, four texels a joint.
#include <cstdint>

namespace r6m {

constexpr uint32_t kSkinningWidth = 1024;
constexpr uint32_t kSkinningHeight = 256;
constexpr uint32_t kSkinningTexels = kSkinningWidth * kSkinningHeight;

}  // namespace r6m
