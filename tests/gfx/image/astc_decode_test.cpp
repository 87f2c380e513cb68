// ASTC decoding keeps a codec context per thread between pictures: every picture must
// decode as a fresh context decodes it, whatever block size came before and on any thread.
#include <astcenc.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gfx/image/block_decode.h"
#include "gfx/texture_format.h"

namespace {

using r6gfx::TextureFormat;

// 24 divides evenly by 4, 6, 8 and 12, so the pictures hold whole blocks at each size used here: 6
// x 6 blocks of 4x4 down to 2 x 2 blocks of 12x12.
constexpr uint32_t kAstcSide = 24;

std::vector<uint8_t> AstcTestPicture(uint32_t salt) {
  std::vector<uint8_t> rgba(size_t(kAstcSide) * kAstcSide * 4);
  // The salt shifts the whole pattern, modulo 256, so pictures differ from their first byte: byte
  // 0 is 101 for salt 1 and 202 for salt 2. A decode that handed back an earlier picture would
  // therefore not match.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t((i * 37 + salt * 101) ^ (i >> 5));
  return rgba;
}

// The caller owns the context and must free it with astcenc_context_free; null means the
// configuration or the allocation failed. It is allocated for one thread, which is why the calls
// using it pass thread index 0.
astcenc_context* FreshContext(TextureFormat format, unsigned flags) {
  const r6gfx::FormatInfo& info = r6gfx::formatInfo(format);
  astcenc_config config;
  astcenc_context* context = nullptr;
  if (astcenc_config_init(ASTCENC_PRF_LDR, info.blockWidth, info.blockHeight, 1,
                          ASTCENC_PRE_FASTEST, flags, &config) != ASTCENC_SUCCESS ||
      astcenc_context_alloc(&config, 1, &context) != ASTCENC_SUCCESS) {
    return nullptr;
  }
  return context;
}

// The pixels come by value because astcenc_image takes pointers to non-const data, even for
// compression. An empty result means failure, which the test asserts against.
std::vector<uint8_t> AstcBlocks(TextureFormat format, std::vector<uint8_t> rgba) {
  astcenc_context* context = FreshContext(format, 0);
  if (!context) return {};
  std::vector<uint8_t> blocks(r6gfx::levelSize(format, kAstcSide, kAstcSide, 0));
  void* slices[1] = {rgba.data()};
  astcenc_image image{kAstcSide, kAstcSide, 1, ASTCENC_TYPE_U8, slices};
  const astcenc_swizzle swizzle{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
  const bool ok = astcenc_compress_image(context, &image, &swizzle, blocks.data(), blocks.size(),
                                         0) == ASTCENC_SUCCESS;
  astcenc_context_free(context);
  return ok ? blocks : std::vector<uint8_t>{};
}

// The library's own decoding, on a context made for this picture alone.
std::vector<uint8_t> FreshDecode(TextureFormat format, const std::vector<uint8_t>& blocks) {
  astcenc_context* context = FreshContext(format, ASTCENC_FLG_DECOMPRESS_ONLY);
  if (!context) return {};
  std::vector<uint8_t> rgba(size_t(kAstcSide) * kAstcSide * 4);
  void* slices[1] = {rgba.data()};
  astcenc_image image{kAstcSide, kAstcSide, 1, ASTCENC_TYPE_U8, slices};
  const astcenc_swizzle swizzle{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
  const bool ok = astcenc_decompress_image(context, blocks.data(), blocks.size(), &image, &swizzle,
                                           0) == ASTCENC_SUCCESS;
  astcenc_context_free(context);
  return ok ? rgba : std::vector<uint8_t>{};
}

struct AstcCase {
  TextureFormat format;
  std::vector<uint8_t> blocks;
  std::vector<uint8_t> expected;
};

TEST(AstcDecode, EachPictureAsAFreshContextDecodesItInAnyOrderAndThread) {
  std::vector<AstcCase> cases;
  uint32_t salt = 0;
  for (TextureFormat f : {TextureFormat::ASTC4x4, TextureFormat::ASTC6x6, TextureFormat::ASTC8x8,
                          TextureFormat::ASTC12x12}) {
    for (int picture = 0; picture < 2; ++picture) {
      AstcCase c{f, AstcBlocks(f, AstcTestPicture(++salt)), {}};
      ASSERT_FALSE(c.blocks.empty());
      c.expected = FreshDecode(f, c.blocks);
      ASSERT_FALSE(c.expected.empty());
      cases.push_back(std::move(c));
    }
  }
  // Two pictures of one block size in a row, then the sizes back and forth.
  const std::vector<size_t> order = {0, 1, 2, 3, 0, 7, 6, 4, 2, 1, 5};
  // Cases lie two to a format, so i / 2 gives the block size: 0 and 1 are 4x4, 6 and 7 are 12x12.
  // The order runs 4, 4, 6, 6, 4, 12, 12, 8, 6, 4, 8 and reaches all eight cases.
  for (size_t i : order) {
    SCOPED_TRACE(std::string(r6gfx::formatName(cases[i].format)) + " picture " + std::to_string(i));
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(r6m::DecodeAstc(cases[i].format, cases[i].blocks.data(), kAstcSide, kAstcSide, rgba));
    EXPECT_EQ(rgba, cases[i].expected);
  }
  // Threads decoding side by side, each with pictures of every size.
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  for (size_t t = 0; t < wrong.size(); ++t) {
    // Each thread gets its own copy of t and writes only wrong[t], so the counters need no lock.
    // The captured vectors must outlive the threads and keep their size until the joins below.
    threads.emplace_back([&cases, &wrong, t] {
      for (int round = 0; round < 3; ++round) {
        for (size_t k = 0; k < cases.size(); ++k) {
          // The four threads start at cases 0, 3, 6 and 1 (9 % 8), so different block sizes are
          // decoded at the same time, while each round still visits all eight cases.
          const AstcCase& c = cases[(k + t * 3) % cases.size()];
          std::vector<uint8_t> rgba;
          if (!r6m::DecodeAstc(c.format, c.blocks.data(), kAstcSide, kAstcSide, rgba) ||
              rgba != c.expected) {
            ++wrong[t];
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < wrong.size(); ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
