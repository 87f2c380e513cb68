// The only user of the PNG and JPEG decoder, whose implementation lives here
// with internal linkage and only the two formats the game ships.
#include "ui/kit/create_texture.h"

#include <cstring>
#include <memory>

#include "gfx/gfx.h"
#include "gfx/texture_format.h"
#include "ui/kit/block_decode.h"
#include "ui/kit/image_limits.h"
#include "ui/kit/ktx_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

namespace r6m {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(const std::vector<uint8_t>& b) {
  return b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0;
}

bool IsJpeg(const std::vector<uint8_t>& b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// The decoder pads a cut-off JPEG with grey instead of failing; a whole file
// has its end marker after the first scan (0xFF 0xD9 never occurs inside
// entropy-coded data).
bool JpegHasEnd(const std::vector<uint8_t>& b) {
  // Starts behind the two-byte start marker that IsJpeg has matched, then hops from segment to
  // segment.
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return false;
    const uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const size_t length = size_t(b[at + 2]) << 8 | b[at + 3];
    if (marker == 0xDA) {
      // The search begins behind the scan header. Earlier segments are skipped whole, so the end
      // marker of a thumbnail embedded in one is not taken for the picture's own.
      for (size_t i = at + 2 + length; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == 0xD9) return true;
      }
      return false;
    }
    // The stored length counts its own two bytes but not the marker: a segment at 20 with length
    // 16 is followed by one at 38.
    at += 2 + length;
  }
  return false;
}

// The defaults describe a single RGBA8 level, which is what DecodeStb produces, so it sets only
// the size and pixels.
struct Picture {
  r6gfx::TextureFormat format = r6gfx::TextureFormat::RGBA8;
  uint16_t width = 0, height = 0;
  uint8_t mips = 1;
  std::vector<uint8_t> data;
};

bool DecodeStb(const std::vector<uint8_t>& bytes, Picture& out) {
  // The decoder takes the length as an int, so larger input must be refused before the cast.
  if (bytes.size() > uint64_t(INT32_MAX)) return false;
  const int size = int(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Check the declared size before any pixel is allocated.
  if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels)) return false;
  if (!ImageSizeAllowed(uint64_t(w), uint64_t(h))) return false;
  // Four channels are requested whatever the file holds; `channels` still reports the file's own
  // count, so the copy below uses 4.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4), stbi_image_free);
  if (!pixels || !ImageSizeAllowed(uint64_t(w), uint64_t(h))) return false;
  out.width = uint16_t(w);
  out.height = uint16_t(h);
  out.data.assign(pixels.get(), pixels.get() + size_t(w) * h * 4);
  return true;
}

bool DecodeKtx(const std::vector<uint8_t>& bytes, Picture& out) {
  KtxImage image;
  std::string error;
  if (!ReadKtx(bytes.data(), bytes.size(), image, error)) return false;
  out.format = image.format;
  out.width = image.width;
  out.height = image.height;
  out.mips = image.mips;
  out.data = std::move(image.data);
  const r6gfx::Caps* caps = r6gfx::getCaps();
  // Without capabilities the format counts as not sampled, which sends compressed pictures to the
  // CPU decoder.
  const bool sampled = caps && (caps->formats[size_t(out.format)] & r6gfx::kCapsFormat2D);
  if (!r6gfx::formatInfo(out.format).compressed || sampled) return true;
  if (!CanDecodeBlocks(out.format)) return false;
  // The renderer cannot sample the blocks: decode every level to RGBA8.
  std::vector<uint8_t> rgba;
  for (uint8_t mip = 0; mip < out.mips; ++mip) {
    // Each level halves the one before and stops at 1: a 16 x 4 picture has levels 16 x 4, 8 x 2,
    // 4 x 1, 2 x 1 and 1 x 1.
    const uint32_t w = out.width >> mip ? out.width >> mip : 1;
    const uint32_t h = out.height >> mip ? out.height >> mip : 1;
    // The offset is into the compressed data, so `out.format` and `out.data` must stay unchanged
    // until the loop is done.
    const uint64_t offset = r6gfx::levelOffset(out.format, out.width, out.height, out.mips, 0, mip);
    const std::vector<uint8_t> level = DecodeBlocks(out.format, out.data.data() + offset, w, h);
    rgba.insert(rgba.end(), level.begin(), level.end());
  }
  out.format = r6gfx::TextureFormat::RGBA8;
  out.data = std::move(rgba);
  return true;
}

}  // namespace

// Picks the decoder by the leading bytes and returns the texture's index, or 0xFFFF on failure.
// Width and height may be null and are written only on success.
uint16_t CreateTexture(const std::vector<uint8_t>& bytes, uint16_t* width, uint16_t* height) {
  Picture picture;
  bool decoded = false;
  if (IsKtx(bytes.data(), bytes.size())) {
    decoded = DecodeKtx(bytes, picture);
  } else if (IsPng(bytes)) {
    decoded = DecodeStb(bytes, picture);
  } else if (IsJpeg(bytes)) {
    decoded = JpegHasEnd(bytes) && DecodeStb(bytes, picture);
  }
  if (!decoded) return 0xFFFF;
  const r6gfx::Caps* caps = r6gfx::getCaps();
  // The renderer's own size limit applies on top of the decoders' checks.
  if (!caps || picture.width > caps->maxTextureSize || picture.height > caps->maxTextureSize) {
    return 0xFFFF;
  }
  const r6gfx::TextureHandle texture = r6gfx::createTexture2D(
      picture.width, picture.height, picture.mips > 1, 1, picture.format, r6gfx::kTextureNone,
      r6gfx::copy(picture.data.data(), uint32_t(picture.data.size())));
  if (!r6gfx::isValid(texture)) return 0xFFFF;
  if (width) *width = picture.width;
  if (height) *height = picture.height;
  return texture.idx;
}

}  // namespace r6m
