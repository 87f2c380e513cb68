#pragma once
// Ground-layer pictures made uniform on the CPU: every layer 512 x 512 RGBA8
// with a full mip chain, whatever the source's size.
#include <cstdint>
#include <vector>

namespace r6m {

inline constexpr int kLayerSide = 512;

// The layer of an RGBA8 picture: its top-left square, halved with a 2 x 2
// box filter while above 512, then resampled bilinearly to 512 x 512 with
// wrap-around. No picture (null or empty) gives uniform grey (128).
std::vector<uint8_t> LayerPicture(const uint8_t* rgba, int width, int height);
// Appends the layer's levels 512, 256, ..., 1 (box filter) to out.
void AppendLayerMips(const std::vector<uint8_t>& layer, std::vector<uint8_t>& out);

}  // namespace r6m
