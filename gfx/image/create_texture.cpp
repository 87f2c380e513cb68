#include "gfx/image/create_texture.h"

#include "gfx/gfx.h"
#include "gfx/texture_format.h"
#include "gfx/image/picture_file.h"

namespace r6m {

uint16_t CreateTexture(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height) {
  Picture picture;
  if (bytes.empty() || !ReadPicture(bytes, picture)) return r6gfx::kInvalidHandle;
  const r6gfx::Caps* caps = r6gfx::getCaps();
  if (!caps || picture.width > caps->maxTextureSize || picture.height > caps->maxTextureSize) {
    return r6gfx::kInvalidHandle;
  }
  // Blocks the renderer cannot sample go up as RGBA8.
  const bool sampled = caps->formats[size_t(picture.format)] & r6gfx::kCapsFormat2D;
  if (!sampled && !PictureToRgba8(picture)) return r6gfx::kInvalidHandle;
  const r6gfx::TextureHandle texture = r6gfx::createTexture2D(
      picture.width, picture.height, picture.mips > 1, 1, picture.format, r6gfx::kTextureNone,
      r6gfx::copy(picture.data.data(), uint32_t(picture.data.size())));
  if (!r6gfx::isValid(texture)) return r6gfx::kInvalidHandle;
  if (width) *width = picture.width;
  if (height) *height = picture.height;
  return texture.idx;
}

}  // namespace r6m
