/*
 * Reads a KTX version 1 file held in memory into a KtxImage. ReadKtx checks the header, finds the
 * format in one of two tables, skips the key and value data and then walks the levels, each
 * preceded by its length. Blocks are copied as stored, while uncompressed pixels go through ToRgba
 * one at a time and lose their row padding. As with the DDS reader, the image is to be used only
 * after a true result, because a bad later level fails with earlier ones already appended.
 */
#include "gfx/image/ktx_file.h"

#include <cstring>

#include "gfx/texture_format.h"
#include "gfx/image/image_limits.h"
#include "gfx/image/texture_file_bytes.h"

namespace r6m {

namespace {

using r6gfx::TextureFormat;

constexpr uint8_t kIdentifier[12] = {0xAB, 'K',  'T',  'X',  ' ',  '1',
                                     '1',  0xBB, '\r', '\n', 0x1A, '\n'};
// The 12-byte identifier and thirteen four-byte fields.
constexpr size_t kKtxHeaderSize = 64;

struct CompressedFormat {
  uint32_t internalFormat;
  TextureFormat format;
};

// OpenGL internal formats of the block-compressed kinds the renderer knows.
constexpr CompressedFormat kCompressed[] = {
    {0x83F0, TextureFormat::BC1},       {0x83F1, TextureFormat::BC1},
    {0x83F2, TextureFormat::BC2},       {0x83F3, TextureFormat::BC3},
    {0x8DBB, TextureFormat::BC4},       {0x8DBD, TextureFormat::BC5},
    {0x8E8C, TextureFormat::BC7},       {0x8D64, TextureFormat::ETC1},
    {0x9274, TextureFormat::ETC2},      {0x9278, TextureFormat::ETC2A},
    {0x9276, TextureFormat::ETC2A1},    {0x93B0, TextureFormat::ASTC4x4},
    {0x93B1, TextureFormat::ASTC5x4},   {0x93B2, TextureFormat::ASTC5x5},
    {0x93B3, TextureFormat::ASTC6x5},   {0x93B4, TextureFormat::ASTC6x6},
    {0x93B5, TextureFormat::ASTC8x5},   {0x93B6, TextureFormat::ASTC8x6},
    {0x93B7, TextureFormat::ASTC8x8},   {0x93B8, TextureFormat::ASTC10x5},
    {0x93B9, TextureFormat::ASTC10x6},  {0x93BA, TextureFormat::ASTC10x8},
    {0x93BB, TextureFormat::ASTC10x10}, {0x93BC, TextureFormat::ASTC12x10},
    {0x93BD, TextureFormat::ASTC12x12},
};

// 8-bit pixel layouts by OpenGL format, and how each becomes RGBA.
enum class Channels { Rgba, Rgb, Bgra, Red, Rg, Luminance, LuminanceAlpha };
// Here bytes is the size of one stored pixel, from which ReadKtx works out its row length and the
// step between pixels.
struct PlainFormat {
  uint32_t glFormat;
  Channels channels;
  uint32_t bytes;
};
constexpr PlainFormat kPlain[] = {
    {0x1908, Channels::Rgba, 4},
    {0x1907, Channels::Rgb, 3},
    {0x80E1, Channels::Bgra, 4},
    {0x1903, Channels::Red, 1},
    {0x8227, Channels::Rg, 2},
    {0x1909, Channels::Luminance, 1},
    {0x190A, Channels::LuminanceAlpha, 2},
};
// The only component type accepted for uncompressed pixels.
constexpr uint32_t kUnsignedByte = 0x1401;

// Writes exactly four bytes and reads as many as the layout's entry in kPlain says. Absent colour
// channels become 0 and absent alpha 255, while luminance is repeated in red, green and blue.
void ToRgba(const uint8_t* in, Channels channels, uint8_t* out) {
  switch (channels) {
    case Channels::Rgba:
      std::memcpy(out, in, 4);
      return;
    case Channels::Rgb:
      out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255;
      return;
    case Channels::Bgra:
      out[0] = in[2], out[1] = in[1], out[2] = in[0], out[3] = in[3];
      return;
    case Channels::Red:
      out[0] = in[0], out[1] = 0, out[2] = 0, out[3] = 255;
      return;
    case Channels::Rg:
      out[0] = in[0], out[1] = in[1], out[2] = 0, out[3] = 255;
      return;
    case Channels::Luminance:
      out[0] = out[1] = out[2] = in[0], out[3] = 255;
      return;
    case Channels::LuminanceAlpha:
      out[0] = out[1] = out[2] = in[0], out[3] = in[1];
      return;
  }
}

}  // namespace

bool IsKtx(const uint8_t* data, size_t size) {
  return data && size >= sizeof kIdentifier &&
         std::memcmp(data, kIdentifier, sizeof kIdentifier) == 0;
}

// On false, error holds the reason.
bool ReadKtx(const uint8_t* data, size_t size, KtxImage& image, std::string& error) {
  auto fail = [&](const char* why) {
    error = why;
    return false;
  };
  if (!IsKtx(data, size)) return fail("not a KTX file");
  if (size < kKtxHeaderSize) return fail("KTX header cut short");
  // Offsets from here on count from the end of the identifier.
  const uint8_t* h = data + 12;
  // The field reads as this value only when the file was written little-endian; other files are
  // refused, not swapped.
  if (TextureFileLe32(h) != 0x04030201) return fail("KTX file of the other byte order");
  const uint32_t glType = TextureFileLe32(h + 4), glFormat = TextureFileLe32(h + 12), internalFormat = TextureFileLe32(h + 16);
  const uint32_t width = TextureFileLe32(h + 24), height = TextureFileLe32(h + 28), depth = TextureFileLe32(h + 32);
  const uint32_t layers = TextureFileLe32(h + 36), faces = TextureFileLe32(h + 40);
  // A level count of zero is taken as one stored level.
  const uint32_t levels = TextureFileLe32(h + 44) ? TextureFileLe32(h + 44) : 1, keyValueBytes = TextureFileLe32(h + 48);
  // A plain 2D picture has zero depth and zero array layers but one face; a cube map would have
  // six.
  if (depth != 0 || layers != 0 || faces != 1 || height == 0)
    return fail("KTX file is not one 2D picture");
  // Has to precede mipCount and the casts to uint16_t, which rely on sides of at most 8192.
  if (!ImageSizeAllowed(width, height)) return fail("KTX picture too large");
  const uint8_t fullChain = r6gfx::mipCount(width, height);
  if (levels > fullChain) return fail("KTX file has more levels than its size allows");

  bool compressed = false;
  TextureFormat format = TextureFormat::RGBA8;
  const PlainFormat* plain = nullptr;
  // KTX marks block-compressed data by a zero type and a zero format, leaving the internal format
  // to name the kind.
  if (glType == 0 && glFormat == 0) {
    for (const CompressedFormat& c : kCompressed) {
      if (c.internalFormat == internalFormat) {
        format = c.format;
        compressed = true;
      }
    }
    if (!compressed) return fail("KTX file of an unknown compressed format");
  } else {
    for (const PlainFormat& p : kPlain) {
      if (p.glFormat == glFormat && glType == kUnsignedByte) plain = &p;
    }
    // Past this point plain is null exactly when compressed is true, and the level loop relies on
    // that before it dereferences plain.
    if (!plain) return fail("KTX file of an unknown pixel format");
  }

  // Added in 64 bits, so a huge length in the file cannot wrap around to a small offset.
  uint64_t at = kKtxHeaderSize + uint64_t(keyValueBytes);
  if (at > size) return fail("KTX key and value data past the end");
  // Only a whole chain can become a mipmapped texture; otherwise the first level.
  const uint32_t kept = levels == fullChain ? levels : 1;
  image = KtxImage();
  image.format = format;
  image.width = uint16_t(width);
  image.height = uint16_t(height);
  image.mips = uint8_t(kept);
  // The size comes from the dimensions already checked, not from a length the file claims.
  image.data.reserve(size_t(r6gfx::textureSize(format, width, height, uint8_t(kept), 1)));
  for (uint32_t mip = 0; mip < kept; ++mip) {
    // The padding step at the end of the loop can carry at beyond the file; this test catches it
    // before the next length is read.
    if (at + 4 > size) return fail("KTX level past the end");
    const uint32_t levelBytes = TextureFileLe32(data + at);
    at += 4;
    const uint32_t w = TextureLevelSide(width, mip), h2 = TextureLevelSide(height, mip);
    // Uncompressed rows are stored padded to four bytes.
    const uint64_t rowBytes = compressed ? 0 : (uint64_t(w) * plain->bytes + 3) / 4 * 4;
    // For a 5 x 2 RGB level a row of 15 bytes is stored as 16, so 32 bytes are expected.
    const uint64_t expected = compressed ? r6gfx::levelSize(format, w, h2, 0) : rowBytes * h2;
    // The stored length must match exactly, so the copy below never reads more than the level's
    // dimensions call for.
    if (levelBytes != expected) return fail("KTX level of the wrong size");
    if (at + levelBytes > size) return fail("KTX level past the end");
    const uint8_t* level = data + at;
    if (compressed) {
      image.data.insert(image.data.end(), level, level + levelBytes);
    } else {
      const size_t start = image.data.size();
      // Sized without padding: the same 5 x 2 level becomes 40 bytes of RGBA8. Each row is read
      // from y * rowBytes, which steps over the padding.
      image.data.resize(start + size_t(w) * h2 * 4);
      uint8_t* out = image.data.data() + start;
      for (uint32_t y = 0; y < h2; ++y) {
        for (uint32_t x = 0; x < w; ++x, out += 4)
          ToRgba(level + y * rowBytes + x * plain->bytes, plain->channels, out);
      }
    }
    // The next length field starts at a multiple of four bytes, so a level of 10 bytes would
    // advance by 12.
    at += (uint64_t(levelBytes) + 3) / 4 * 4;
  }
  return true;
}

}  // namespace r6m
