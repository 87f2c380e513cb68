/*
 * Builds a set of small picture files in memory as starting inputs for the picture fuzz entry.
 * Helpers make the raw material (a gradient, its mip chain, random or encoded blocks), the r6test
 * writers wrap it in KTX or DDS headers, and the PNG and JPEG files are put together here byte by
 * byte. PictureSeeds joins these under names that the seed writer uses as file names. Random
 * content comes from fixed seeds, so it is the same on every run.
 */
#include "tests/gfx/image/fuzz/picture_fuzz_seeds.h"

#include <astcenc.h>

#include <random>

#include "gfx/texture_format.h"
#include "tests/gfx/image/picture_writer.h"

namespace r6fuzz {
namespace {

using r6gfx::TextureFormat;
using Bytes = std::vector<uint8_t>;

// Small pictures: a seed is cheap to run, and an odd side leaves partial blocks.
constexpr uint32_t kSide = 8, kOdd = 5;

// `name` goes into the seed's name; `glInternal` is written to the KTX header and also seeds the
// random blocks, so each format gets its own bytes.
struct Format {
  const char* name;
  TextureFormat format;
  uint32_t glInternal;
};
constexpr Format kBlockFormats[] = {
    {"bc1", TextureFormat::BC1, 0x83F1},          {"bc2", TextureFormat::BC2, 0x83F2},
    {"bc3", TextureFormat::BC3, 0x83F3},          {"bc4", TextureFormat::BC4, 0x8DBB},
    {"bc5", TextureFormat::BC5, 0x8DBD},          {"bc7", TextureFormat::BC7, 0x8E8C},
    {"etc1", TextureFormat::ETC1, 0x8D64},        {"etc2", TextureFormat::ETC2, 0x9274},
    {"etc2a", TextureFormat::ETC2A, 0x9278},      {"etc2a1", TextureFormat::ETC2A1, 0x9276},
    {"astc4x4", TextureFormat::ASTC4x4, 0x93B0},  {"astc5x5", TextureFormat::ASTC5x5, 0x93B2},
    {"astc6x6", TextureFormat::ASTC6x6, 0x93B4},  {"astc8x8", TextureFormat::ASTC8x8, 0x93B7},
    {"astc10x5", TextureFormat::ASTC10x5, 0x93B8}, {"astc12x12", TextureFormat::ASTC12x12, 0x93BD},
};

// Gives each channel its own pattern, so swapped channels or rows show up. The left half is opaque
// and the right half's alpha grows by row: at height 8 it runs from 40 to 180. Blue wraps on
// purpose of the cast: at x = y = 7 it is 343, stored as 87.
Bytes Gradient(uint32_t w, uint32_t h) {
  Bytes rgba(size_t(w) * h * 4);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(x * 255 / w), p[1] = uint8_t(y * 255 / h), p[2] = uint8_t(x * y * 7);
      p[3] = uint8_t(x < w / 2 ? 255 : 40 + 20 * y);
    }
  }
  return rgba;
}

// Takes the low byte of each mt19937 output directly. The standard fixes that sequence, while a
// distribution's results may differ between libraries.
Bytes Random(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes out(size);
  for (uint8_t& b : out) b = uint8_t(rng());
  return out;
}

// Returns an empty vector when the encoder fails at any step. The block size comes from
// formatInfo, so one function serves all the ASTC formats; 8x8 texels in 10x5 blocks take 1 x 2
// blocks, 32 bytes.
Bytes AstcEncode(TextureFormat f, const Bytes& rgba, uint32_t w, uint32_t h) {
  const r6gfx::FormatInfo& info = r6gfx::formatInfo(f);
  astcenc_config config;
  astcenc_context* context = nullptr;
  if (astcenc_config_init(ASTCENC_PRF_LDR, info.blockWidth, info.blockHeight, 1, ASTCENC_PRE_FAST,
                          0, &config) != ASTCENC_SUCCESS ||
      astcenc_context_alloc(&config, 1, &context) != ASTCENC_SUCCESS) {
    return {};
  }
  // The image struct wants non-const slice pointers, hence a copy of the texels.
  Bytes pixels = rgba;
  void* slices[1] = {pixels.data()};
  astcenc_image image{w, h, 1, ASTCENC_TYPE_U8, slices};
  const astcenc_swizzle swizzle{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
  Bytes blocks(r6gfx::levelSize(f, w, h, 0));
  const bool ok = astcenc_compress_image(context, &image, &swizzle, blocks.data(), blocks.size(),
                                         0) == ASTCENC_SUCCESS;
  astcenc_context_free(context);
  return ok ? blocks : Bytes();
}

// One ETC2 colour block of each mode (64 bits, big end first): individual, differential,
// T (red overflows), H (green overflows), planar (blue overflows).
Bytes Etc2Modes() {
  const uint64_t modes[] = {0x9C3A7E0012345678ull, 0x8A4C6E0389ABCDEFull, 0xFF3A7E0A0F0F5A5Aull,
                            0x10FF7E0B33CC55AAull, 0x1020FB0E13579BDFull, 0x2A5C6E0B00FF00FFull};
  Bytes out;
  for (uint64_t v : modes) {
    // Shifts run from 56 down to 0, so the top byte goes out first: the first value starts 9C, 3A,
    // 7E.
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (56 - 8 * i)));
  }
  return out;
}

// Every level of a chain from `rgba` (w x h), halved by dropping odd texels.
std::vector<Bytes> Chain(Bytes level, uint32_t w, uint32_t h) {
  // The full-size level comes first, and the loop ends only when both sides are 1: 8x8 gives 8, 4,
  // 2, 1, and 5x3 gives 5x3, 2x1, 1x1. A side that reaches 1 stays there while the other goes on
  // halving.
  std::vector<Bytes> levels = {level};
  while (w > 1 || h > 1) {
    const uint32_t hw = w > 1 ? w / 2 : 1, hh = h > 1 ? h / 2 : 1;
    Bytes half(size_t(hw) * hh * 4);
    for (uint32_t y = 0; y < hh; ++y) {
      for (uint32_t x = 0; x < hw; ++x) {
        for (int c = 0; c < 4; ++c) {
          half[(size_t(y) * hw + x) * 4 + size_t(c)] =
              level[(size_t(std::min(2 * y, h - 1)) * w + std::min(2 * x, w - 1)) * 4 + size_t(c)];
        }
      }
    }
    levels.push_back(half);
    // The old `w` and `h` index the source level, so they change only after the copy is complete.
    level = half, w = hw, h = hh;
  }
  return levels;
}

// Rows of `bytes` channels padded to four bytes, as KTX stores them.
Bytes PaddedRows(const Bytes& rgba, uint32_t w, uint32_t h, uint32_t bytes) {
  // Takes the first `bytes` channels of each texel without reordering them. Testing the whole
  // output's size works because every earlier row already ended on a multiple of four: five texels
  // of three bytes make 15, padded to 16.
  Bytes out;
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      for (uint32_t c = 0; c < bytes; ++c) out.push_back(rgba[(size_t(y) * w + x) * 4 + c]);
    }
    while (out.size() % 4) out.push_back(0);
  }
  return out;
}

// The bitwise, low-bit-first CRC-32 that PNG chunks use. Starting from all ones and inverting at
// the end makes the CRC of no bytes 0.
uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return ~crc;
}

void Be32(Bytes& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// A PNG whose header claims `w` x `h` RGBA texels, with one tiny compressed row after it.
Bytes PngClaiming(uint32_t w, uint32_t h) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length counts the body alone, while the CRC covers the kind and the body, so `start` is
  // taken after the length is written. For IHDR that is a length of 13 and a CRC over 17 bytes.
  auto chunk = [&out](const char* kind, const Bytes& body) {
    Be32(out, uint32_t(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), kind, kind + 4);
    out.insert(out.end(), body.begin(), body.end());
    Be32(out, Crc32(out.data() + start, out.size() - start));
  };
  Bytes header;
  Be32(header, w);
  Be32(header, h);
  // Eight bits a channel and colour type 6 (RGBA), then the default compression, filter and no
  // interlacing; with the two sides this makes the 13 bytes IHDR must have.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
  chunk("IEND", {});
  return out;
}

// A baseline JPEG whose frame claims `w` x `h` grey texels, with a scan and its end marker.
Bytes JpegClaiming(uint32_t w, uint32_t h) {
  // The table segment's length 0x43 is 67: two length bytes, one table byte and the 64 entries
  // pushed next, so the loop count and the length must change together.
  Bytes out = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  for (int i = 0; i < 64; ++i) out.push_back(1);
  // The frame holds the height before the width, each in two bytes, so 65535 is the largest side
  // that fits.
  out.insert(out.end(), {0xFF, 0xC0, 0x00, 0x0B, 0x08, uint8_t(h >> 8), uint8_t(h),
                         uint8_t(w >> 8), uint8_t(w), 0x01, 0x01, 0x11, 0x00});
  // The length 0x14 is 20: two length bytes, one table byte, 16 code counts and one symbol. The
  // first count is here, and the pushes below add the other fifteen and the symbol.
  out.insert(out.end(), {0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01});
  for (int i = 0; i < 15; ++i) out.push_back(0);
  out.push_back(0);
  out.insert(out.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x00,
                         0xFF, 0xD9});
  return out;
}

// Puts the first character in the lowest byte, so "DXT1" becomes 0x31545844. The uint8_t casts
// keep a negative char from spreading its sign into the higher bytes. `s` needs at least four
// characters.
uint32_t FourCc(const char* s) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

}  // namespace

std::vector<PictureSeed> PictureSeeds() {
  std::vector<PictureSeed> seeds;
  // Names must be unique, since the seed writer would overwrite the earlier file of a repeated
  // name.
  auto add = [&seeds](const std::string& name, const Bytes& bytes) {
    if (!bytes.empty()) seeds.push_back({name, bytes});
  };
  const Bytes picture = Gradient(kSide, kSide);

  // Every block format as KTX: random blocks (every mode of the format's family), and
  // for the formats the encoders here write, their blocks of the gradient.
  for (const Format& f : kBlockFormats) {
    const uint32_t size = r6gfx::levelSize(f.format, kSide, kSide, 0);
    add(std::string("random.") + f.name + ".ktx",
        r6test::Ktx(0, 0, f.glInternal, kSide, kSide, {Random(size, f.glInternal)}));
    // At 5x7 a format of 4x4 blocks needs 2 x 2 blocks, with the right and bottom ones only partly
    // covered.
    add(std::string("random_odd.") + f.name + ".ktx",
        r6test::Ktx(0, 0, f.glInternal, kOdd, kOdd + 2,
                    {Random(r6gfx::levelSize(f.format, kOdd, kOdd + 2, 0), f.glInternal + 1)}));
    // Depends on the enum's order: the table's ASTC formats must be at or above ASTC4x4 and its
    // other formats below it.
    if (f.format >= TextureFormat::ASTC4x4) {
      add(std::string("encoded.") + f.name + ".ktx",
          r6test::Ktx(0, 0, f.glInternal, kSide, kSide,
                      {AstcEncode(f.format, picture, kSide, kSide)}));
    }
  }
  const std::vector<Bytes> levels = Chain(picture, kSide, kSide);
  std::vector<Bytes> bc1;
  for (size_t mip = 0; mip < levels.size(); ++mip) {
    // The shift matches Chain because the picture is square with a power-of-two side: 8, 4, 2, 1.
    // The last two levels are smaller than a block.
    const uint32_t side = kSide >> mip;
    bc1.push_back(r6test::CompressBc1(levels[mip], side, side));
  }
  add("encoded_mips.bc1.ktx", r6test::Ktx(0, 0, 0x83F1, kSide, kSide, bc1));
  // Two of the four levels. RunPictureInput accepts a read picture only with one level or the
  // whole chain, so the reader may not report two.
  add("encoded_partial_chain.bc1.ktx", r6test::Ktx(0, 0, 0x83F1, kSide, kSide, {bc1[0], bc1[1]}));
  // The explicit length is needed because a string built from the literal alone would stop at its
  // first zero byte. It covers a four-byte count, low byte first, and the 12 bytes that count
  // announces.
  const std::string keyValue("\x0c\0\0\0KTXorient\0S=r", 16);
  add("key_values.bc1.ktx", r6test::Ktx(0, 0, 0x83F1, kSide, kSide, {bc1[0]}, keyValue));
  // 12x8 texels are 3 x 2 blocks, one for each of the six values in Etc2Modes, so the size must
  // follow any change to that list.
  add("modes.etc2.ktx", r6test::Ktx(0, 0, 0x9274, 12, 8, {Etc2Modes()}));
  add("modes.etc2a1.ktx", r6test::Ktx(0, 0, 0x9276, 12, 8, {Etc2Modes()}));

  // Plain KTX pixels of every layout, rows padded; RGBA with its whole chain.
  const struct {
    const char* name;
    uint32_t glFormat, bytes;
  } plain[] = {{"rgba", 0x1908, 4}, {"rgb", 0x1907, 3},       {"bgra", 0x80E1, 4},
               {"red", 0x1903, 1},  {"rg", 0x8227, 2},        {"luminance", 0x1909, 1},
               {"luminance_alpha", 0x190A, 2}};
  const Bytes odd = Gradient(kOdd, 3);
  for (const auto& p : plain) {
    add(std::string("plain.") + p.name + ".ktx",
        r6test::Ktx(0x1401, p.glFormat, p.glFormat, kOdd, 3, {PaddedRows(odd, kOdd, 3, p.bytes)}));
  }
  // Four-byte texels need no row padding, so the chain's levels go in unchanged.
  add("plain_mips.rgba.ktx", r6test::Ktx(0x1401, 0x1908, 0x8058, kSide, kSide, levels));

  // DDS: every four-character code, the extended header's formats, 32-bit masks.
  const struct {
    const char* code;
    uint32_t glInternal;
  } codes[] = {{"DXT1", 0x83F1}, {"DXT2", 0x83F2}, {"DXT3", 0x83F2}, {"DXT4", 0x83F3},
               {"DXT5", 0x83F3}, {"ATI1", 0x8DBB}, {"BC4U", 0x8DBB}, {"ATI2", 0x8DBD},
               {"BC5U", 0x8DBD}};
  for (const auto& c : codes) {
    // The format only sets how many random bytes to make. BC5 is the fallback, so a code with a
    // new `glInternal` needs its own case here.
    const TextureFormat f = c.glInternal == 0x83F1   ? TextureFormat::BC1
                            : c.glInternal == 0x83F2 ? TextureFormat::BC2
                            : c.glInternal == 0x83F3 ? TextureFormat::BC3
                            : c.glInternal == 0x8DBB ? TextureFormat::BC4
                                                     : TextureFormat::BC5;
    add(std::string("random.") + c.code + ".dds",
        r6test::Dds(FourCc(c.code), 0, kSide, kSide,
                    {Random(r6gfx::levelSize(f, kSide, kSide, 0), FourCc(c.code))}));
  }
  add("encoded_mips.DXT1.dds", r6test::Dds(FourCc("DXT1"), 0, kSide, kSide, bc1));
  // 28 and 87 both fall through to RGBA8, which gives them four bytes a texel, 256 in all.
  for (uint32_t dxgi : {71u, 74u, 77u, 80u, 83u, 98u, 28u, 87u}) {
    const TextureFormat f = dxgi == 71 ? TextureFormat::BC1 : dxgi == 74 ? TextureFormat::BC2
                            : dxgi == 77 ? TextureFormat::BC3 : dxgi == 80 ? TextureFormat::BC4
                            : dxgi == 83 ? TextureFormat::BC5 : dxgi == 98 ? TextureFormat::BC7
                                                                           : TextureFormat::RGBA8;
    add("dx10_" + std::to_string(dxgi) + ".dds",
        r6test::Dds(FourCc("DX10"), dxgi, kSide, kSide,
                    {Random(r6gfx::levelSize(f, kSide, kSide, 0), dxgi)}));
  }
  add("rgba_mips.dds", r6test::Dds(0, 0, kSide, kSide, levels, true));
  add("bgra.dds", r6test::Dds(0, 0, kSide, kSide, {picture}, true, false));
  add("bgrx.dds", r6test::Dds(0, 0, kSide, kSide, {picture}, true, false, false));
  add("rgbx.dds", r6test::Dds(0, 0, kSide, kSide, {picture}, true, true, false));

  // Headers that claim a picture far beyond the limits, over a few bytes of data.
  constexpr uint32_t kHuge = 65535;
  // Parentheses matter: Bytes(8) is eight zero bytes, one BC1 block, while Bytes{8} would be a
  // single byte.
  add("huge.bc1.ktx", r6test::Ktx(0, 0, 0x83F1, kHuge, kHuge, {Bytes(8)}));
  add("huge.rgba.ktx", r6test::Ktx(0x1401, 0x1908, 0x8058, kHuge, kHuge, {Bytes(4)}));
  add("huge.DXT1.dds", r6test::Dds(FourCc("DXT1"), 0, kHuge, kHuge, {Bytes(8)}));
  add("huge_rgba.dds", r6test::Dds(0, 0, kHuge, kHuge, {Bytes(4)}, true));
  add("huge.png", PngClaiming(kHuge, kHuge));
  add("huge.jpg", JpegClaiming(kHuge, kHuge));
  // Carries the same compressed bytes as huge.png under the smallest size, so the outcome turns on
  // the data and not on the claimed size.
  add("short_data.png", PngClaiming(1, 1));
  return seeds;
}

}  // namespace r6fuzz
