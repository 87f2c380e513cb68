/*
 * Supplies the news feed with the two functions that make and destroy its textures, so the feed
 * itself needs no graphics calls.
 */
#include "app/screens/screens.h"

#include "gfx/gfx.h"
#include "gfx/image/create_texture.h"
#include "gfx/image/picture_file.h"

namespace r6m {

r6m::NewsTextures NewsTexturesOfScreens() {
  r6m::NewsTextures t;
  // Downloaded pictures have the lower pixel budget.
  t.create = [](const std::string& name, const std::vector<uint8_t>& bytes, int* width,
                int* height) -> uint16_t {
    // Local sizes are filled first because the caller may pass null for either one, and its
    // integers are wider.
    uint16_t w = 0, h = 0;
    const uint16_t texture =
        r6m::CreateTexture(bytes, &w, &h, name, r6m::PictureSource::kDownload);
    if (width) *width = w;
    if (height) *height = h;
    return texture;
  };
  t.destroy = [](uint16_t texture) {
    // The mark for no picture is not a texture handle and must not be destroyed.
    if (texture != r6m::kNoPicture) r6gfx::destroy(r6gfx::TextureHandle{texture});
  };
  return t;
}

}  // namespace r6m
