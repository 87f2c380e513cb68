#pragma once
// Bounds for pictures decoded from game data or the network: anything larger
// is refused before its pixels are allocated.
#include <cstdint>

namespace r6m {

constexpr uint32_t kMaxImageSide = 8192;
constexpr uint64_t kMaxImagePixels = 4096ull * 4096ull;  // 64 MiB as RGBA8
// Pictures from the network (the news feed's) are shown small: a lower budget.
constexpr uint64_t kMaxDownloadPixels = 2048ull * 2048ull;  // 16 MiB as RGBA8

inline bool ImageSizeAllowed(uint64_t width, uint64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

}  // namespace r6m
