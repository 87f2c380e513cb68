// ASTC (LDR) pictures to RGBA8 through the reference codec library.
#include <astcenc.h>

#include "gfx/image/block_decode.h"
#include "gfx/texture_format.h"

namespace r6m {
namespace {

// Making a codec context builds the tables of its block size, which costs far more than
// decoding a small picture: each thread keeps its last one while the block size holds.
// A single-threaded context is used by one thread at a time, so the cache is per thread.
struct AstcContextCache {
  astcenc_context* context = nullptr;
  unsigned blockWidth = 0;
  unsigned blockHeight = 0;

  ~AstcContextCache() {
    if (context) astcenc_context_free(context);
  }

  astcenc_context* For(unsigned width, unsigned height) {
    if (context && width == blockWidth && height == blockHeight) return context;
    if (context) astcenc_context_free(context);
    context = nullptr;
    astcenc_config config;
    if (astcenc_config_init(ASTCENC_PRF_LDR, width, height, 1, ASTCENC_PRE_FASTEST,
                            ASTCENC_FLG_DECOMPRESS_ONLY, &config) != ASTCENC_SUCCESS ||
        astcenc_context_alloc(&config, 1, &context) != ASTCENC_SUCCESS) {
      context = nullptr;
      return nullptr;
    }
    blockWidth = width;
    blockHeight = height;
    return context;
  }
};

}  // namespace

bool DecodeAstc(r6gfx::TextureFormat format, const uint8_t* blocks, uint32_t width,
                uint32_t height, std::vector<uint8_t>& rgba) {
  const r6gfx::FormatInfo& info = r6gfx::formatInfo(format);
  thread_local AstcContextCache cache;
  astcenc_context* context = cache.For(info.blockWidth, info.blockHeight);
  if (!context || astcenc_decompress_reset(context) != ASTCENC_SUCCESS) return false;
  rgba.assign(size_t(width) * height * 4, 0);
  void* slices[1] = {rgba.data()};
  astcenc_image image{width, height, 1, ASTCENC_TYPE_U8, slices};
  const astcenc_swizzle swizzle{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
  const size_t size = r6gfx::levelSize(format, width, height, 0);
  return astcenc_decompress_image(context, blocks, size, &image, &swizzle, 0) == ASTCENC_SUCCESS;
}

}  // namespace r6m
