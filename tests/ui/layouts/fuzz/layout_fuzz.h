#pragma once
// Fuzzing of desktop layouts: one input is parsed as a layout file and drawn
// once on the recording renderer.
//   byte 0  what the caller sets: 1 tiled pictures, 2 solid bars, 4 a clip band,
//           8 a 2560 x 1440 screen, 16 the pointer held on the first element,
//           32 skipped, hidden, pressed and text-bearing elements picked from the
//           file's own names, 64 the Hud scale 1.5 instead of 1, 128 a clock far on
//   then    the layout file's bytes
#include <cstddef>
#include <cstdint>

namespace r6fuzz {

// Traps when the drawing misuses the renderer or returns a box under a name
// the layout could not produce.
void RunLayoutInput(const uint8_t* data, size_t size);

}  // namespace r6fuzz
