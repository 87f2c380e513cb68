/*
 * Encodes pixels as PNG without touching the disk: stb's writer passes its output to Append, which
 * collects it in the vector given as context.
 */
#include "tests/support/png_bytes.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace r6test {

namespace {

void Append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

}  // namespace

// `rgba` must hold width * height * 4 bytes, rows from the top; the size is not checked here.
Bytes Png(int width, int height, const std::vector<uint8_t>& rgba) {
  Bytes out;
  stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

Bytes SolidPng(int width, int height, uint32_t rgba) {
  std::vector<uint8_t> pixels(size_t(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // Shifts put red first whatever the machine's byte order: 0x11223344 becomes 11 22 33 44.
    pixels[i] = uint8_t(rgba >> 24);
    pixels[i + 1] = uint8_t(rgba >> 16);
    pixels[i + 2] = uint8_t(rgba >> 8);
    pixels[i + 3] = uint8_t(rgba);
  }
  return Png(width, height, pixels);
}

}  // namespace r6test
