/*
 * Reads a DDS file held in memory into a KtxImage, the form the KTX reader also produces. ReadDds
 * checks the header and the size first, then settles the pixel format from a four-character code,
 * a DX10 extension or channel masks, and last copies the levels one after another. Block data is
 * copied as stored, while 32-bit pixels are reordered to RGBA8. The image means something only
 * when ReadDds returns true, since a level that runs past the end fails after earlier ones were
 * appended.
 */
#include "gfx/image/dds_file.h"

#include <cstring>

#include "gfx/texture_format.h"
#include "gfx/image/image_limits.h"
#include "gfx/image/texture_file_bytes.h"

namespace r6m {

namespace {

using r6gfx::TextureFormat;

constexpr size_t kDdsHeaderSize = 4 + 124;
constexpr size_t kDx10Size = 20;
constexpr uint32_t kFlagMipCount = 0x20000;
constexpr uint32_t kPixelFourCc = 0x4, kPixelRgb = 0x40, kPixelAlpha = 0x1;
constexpr uint32_t kCaps2Cube = 0x200, kCaps2Volume = 0x200000;

// Puts the first character in the lowest byte, matching a little-endian read of the file: "DXT1"
// gives 0x31545844. The array of five is four characters and the terminator, so a literal of
// another length does not compile.
constexpr uint32_t FourCc(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

enum class Plain { None, Rgba, Bgra };

// DXT2 and DXT4 share the block layout of DXT3 and DXT5, hence the same formats. On false, format
// is left as it was.
bool FromFourCc(uint32_t code, TextureFormat& format) {
  struct Entry {
    uint32_t code;
    TextureFormat format;
  };
  static const Entry kCodes[] = {
      {FourCc("DXT1"), TextureFormat::BC1}, {FourCc("DXT2"), TextureFormat::BC2},
      {FourCc("DXT3"), TextureFormat::BC2}, {FourCc("DXT4"), TextureFormat::BC3},
      {FourCc("DXT5"), TextureFormat::BC3}, {FourCc("ATI1"), TextureFormat::BC4},
      {FourCc("BC4U"), TextureFormat::BC4}, {FourCc("ATI2"), TextureFormat::BC5},
      {FourCc("BC5U"), TextureFormat::BC5}};
  for (const Entry& e : kCodes) {
    if (e.code == code) {
      format = e.format;
      return true;
    }
  }
  return false;
}

// Paired cases are the linear and sRGB variants of one layout, and the difference is not kept.
// Success writes either format or plain, never both: ReadDds takes a plain still at None to mean
// block data.
bool FromDxgi(uint32_t dxgi, TextureFormat& format, Plain& plain) {
  switch (dxgi) {
    case 71: case 72: format = TextureFormat::BC1; return true;
    case 74: case 75: format = TextureFormat::BC2; return true;
    case 77: case 78: format = TextureFormat::BC3; return true;
    case 80: format = TextureFormat::BC4; return true;
    case 83: format = TextureFormat::BC5; return true;
    case 98: case 99: format = TextureFormat::BC7; return true;
    case 28: case 29: plain = Plain::Rgba; return true;
    case 87: case 91: plain = Plain::Bgra; return true;
    default: return false;
  }
}

}  // namespace

bool IsDds(const uint8_t* data, size_t size) {
  return data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool ReadDds(const uint8_t* data, size_t size, KtxImage& image, std::string& error) {
  auto fail = [&](const char* why) {
    error = why;
    return false;
  };
  if (!IsDds(data, size)) return fail("not a DDS file");
  if (size < kDdsHeaderSize) return fail("DDS header cut short");
  const uint8_t* h = data + 4;
  if (TextureFileLe32(h) != 124 || TextureFileLe32(h + 72) != 32) return fail("DDS header of the wrong size");
  const uint32_t flags = TextureFileLe32(h + 4), height = TextureFileLe32(h + 8), width = TextureFileLe32(h + 12);
  // The count is believed only when its flag is set, and a stored zero also means one level.
  const uint32_t levels = (flags & kFlagMipCount) && TextureFileLe32(h + 24) ? TextureFileLe32(h + 24) : 1;
  const uint8_t* pf = h + 72;
  const uint32_t pfFlags = TextureFileLe32(pf + 4), fourCc = TextureFileLe32(pf + 8), bits = TextureFileLe32(pf + 12);
  const uint32_t caps2 = TextureFileLe32(h + 108);
  if (caps2 & (kCaps2Cube | kCaps2Volume)) return fail("DDS file is not one 2D picture");
  // This must come before mipCount and the narrowing to uint16_t below: it holds both sides to
  // 1..8192.
  if (!ImageSizeAllowed(width, height)) return fail("DDS picture too large");
  if (levels > r6gfx::mipCount(width, height)) return fail("DDS file has more levels than its size allows");

  size_t at = kDdsHeaderSize;
  TextureFormat format = TextureFormat::RGBA8;
  bool compressed = false;
  Plain plain = Plain::None;
  if ((pfFlags & kPixelFourCc) && fourCc == FourCc("DX10")) {
    if (size < at + kDx10Size) return fail("DDS header cut short");
    const uint8_t* x = data + at;
    // The extension has to say 2D texture (3) and an array of one.
    if (TextureFileLe32(x + 4) != 3 || TextureFileLe32(x + 12) != 1) return fail("DDS file is not one 2D picture");
    if (!FromDxgi(TextureFileLe32(x), format, plain)) return fail("DDS file of an unknown format");
    compressed = plain == Plain::None;
    at += kDx10Size;
  } else if (pfFlags & kPixelFourCc) {
    if (!FromFourCc(fourCc, format)) return fail("DDS file of an unknown format");
    compressed = true;
  } else if ((pfFlags & kPixelRgb) && bits == 32) {
    const uint32_t r = TextureFileLe32(pf + 16), g = TextureFileLe32(pf + 20), b = TextureFileLe32(pf + 24);
    const uint32_t a = (pfFlags & kPixelAlpha) ? TextureFileLe32(pf + 28) : 0;
    // Green sits in the second byte in both accepted layouts, so only red and blue tell them
    // apart. A red mask of 0xFF means red is the first byte in the file, 0xFF0000 that it is the
    // third.
    if (g != 0xFF00 || (a != 0 && a != 0xFF000000)) return fail("DDS file of an unknown pixel layout");
    if (r == 0xFF && b == 0xFF0000) {
      plain = Plain::Rgba;
    } else if (r == 0xFF0000 && b == 0xFF) {
      plain = Plain::Bgra;
    } else {
      return fail("DDS file of an unknown pixel layout");
    }
    if (a == 0) plain = plain == Plain::Rgba ? Plain::Rgba : Plain::Bgra;
  } else {
    return fail("DDS file of an unknown pixel layout");
  }
  // Without the alpha flag the fourth byte of a masked pixel carries no meaning, so it is
  // overwritten with 255 below. Files with a four-character code, DX10 included, keep their alpha.
  const bool opaque = plain != Plain::None && !(pfFlags & kPixelAlpha) && !(pfFlags & kPixelFourCc);

  const uint32_t fullChain = r6gfx::mipCount(width, height);
  // A 256 x 256 picture has 9 levels down to 1 x 1: a file with 5 of them keeps just the first.
  const uint32_t kept = levels == fullChain ? levels : 1;
  image = KtxImage();
  image.format = format;
  image.width = uint16_t(width);
  image.height = uint16_t(height);
  image.mips = uint8_t(kept);
  for (uint32_t mip = 0; mip < kept; ++mip) {
    const uint32_t w = TextureLevelSide(width, mip), lh = TextureLevelSide(height, mip);
    const uint64_t bytes = compressed ? r6gfx::levelSize(format, w, lh, 0) : uint64_t(w) * lh * 4;
    // Comparing with what remains cannot overflow, and at never passes size because each level is
    // checked before at moves on.
    if (bytes > size - at) return fail("DDS level past the end");
    const uint8_t* level = data + at;
    if (compressed || plain == Plain::Rgba) {
      image.data.insert(image.data.end(), level, level + bytes);
    } else {
      const size_t start = image.data.size();
      image.data.resize(start + size_t(bytes));
      uint8_t* out = image.data.data() + start;
      for (size_t i = 0; i < bytes; i += 4) {
        out[i] = level[i + 2], out[i + 1] = level[i + 1], out[i + 2] = level[i];
        out[i + 3] = level[i + 3];
      }
    }
    if (opaque) {
      // The level was just appended, so it starts this many bytes before the end of the data.
      uint8_t* out = image.data.data() + image.data.size() - size_t(bytes);
      for (size_t i = 3; i < bytes; i += 4) out[i] = 255;
    }
    // Levels follow each other with no length field or padding between them.
    at += size_t(bytes);
  }
  return true;
}

}  // namespace r6m
