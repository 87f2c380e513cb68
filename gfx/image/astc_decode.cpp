// ASTC (LDR) pictures to RGBA8 through the reference codec library.
#include <astcenc.h>

#include "gfx/image/block_decode.h"
#include "gfx/texture_format.h"

namespace r6m {

bool DecodeAstc(r6gfx::TextureFormat format, const uint8_t* blocks, uint32_t width,
                uint32_t height, std::vector<uint8_t>& rgba) {
  const r6gfx::FormatInfo& info = r6gfx::formatInfo(format);
  astcenc_config config;
  if (astcenc_config_init(ASTCENC_PRF_LDR, info.blockWidth, info.blockHeight, 1, ASTCENC_PRE_FASTEST,
                          ASTCENC_FLG_DECOMPRESS_ONLY, &config) != ASTCENC_SUCCESS) {
    return false;
  }
  astcenc_context* context = nullptr;
  if (astcenc_context_alloc(&config, 1, &context) != ASTCENC_SUCCESS) return false;
  rgba.assign(size_t(width) * height * 4, 0);
  void* slices[1] = {rgba.data()};
  astcenc_image image{width, height, 1, ASTCENC_TYPE_U8, slices};
  const astcenc_swizzle swizzle{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
  const size_t size = r6gfx::levelSize(format, width, height, 0);
  const astcenc_error result = astcenc_decompress_image(context, blocks, size, &image, &swizzle, 0);
  astcenc_context_free(context);
  return result == ASTCENC_SUCCESS;
}

}  // namespace r6m
