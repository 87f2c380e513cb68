#pragma once
// Internal: the glyphs of the debug text overlay, 8 x 16 texels per character.
#include <cstdint>

namespace r6gfx::detail {

constexpr int kDebugFontSize = 128;  // 16 x 8 cells for codes 0..127

// Fills a kDebugFontSize x kDebugFontSize one-channel bitmap (255 = ink).
void buildDebugFont(uint8_t* pixels);

}  // namespace r6gfx::detail
