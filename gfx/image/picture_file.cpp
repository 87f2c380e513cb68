// The only user of the PNG and JPEG decoder, whose implementation lives here
// with internal linkage and only the two formats the game ships.
#include "gfx/image/picture_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "gfx/texture_format.h"
#include "gfx/image/block_decode.h"
#include "gfx/image/dds_file.h"
#include "gfx/image/image_limits.h"
#include "gfx/image/ktx_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
// The decoder reads memory it allocated but never wrote when a damaged file leaves parts
// out (a progressive JPEG's coefficients no scan reached, say): zeroed allocations make
// such a file show zeros rather than whatever the memory held.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
// On a damaged JPEG bit stream the decoder shifts by 32 or more when its bit count runs
// below zero (later releases of the decoder check for it), and it copies an empty PNG data
// chunk to its not yet allocated buffer (no byte moves). Nothing is read or written outside
// its buffers either way, so the sanitizer builds leave these two checks off in the decoder
// rather than stop on every such file.
#ifdef __clang__
#pragma clang attribute push(__attribute__((no_sanitize("shift", "nonnull-attribute"))), \
                             apply_to = function)
#endif
#include <stb/stb_image.h>
#ifdef __clang__
#pragma clang attribute pop
#endif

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
      for (size_t i = at + 2 + length; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == 0xD9) return true;
      }
      return false;
    }
    at += 2 + length;
  }
  return false;
}

uint8_t ByteAt(const std::vector<uint8_t>& b, size_t at) { return at < b.size() ? b[at] : 0; }

uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

// The decoder pads a scan that ends early with zero bits and decodes every block the header
// declares: a few bytes declaring 4096 x 4096 cost seconds. Every block costs at least one
// bit per coded pass: two in a sequential scan (its DC code and end of block), one in a
// progressive DC pass; progressive AC passes may skip whole runs of blocks. So each scan
// must have at least those bits, and every component's DC must be coded by some scan.
bool JpegScansHoldBlocks(const std::vector<uint8_t>& b, std::string& reason) {
  struct Component {
    uint8_t id = 0, h = 1, v = 1;
    bool dcCoded = false;
  };
  Component comps[4];
  size_t count = 0;
  uint64_t width = 0, height = 0, hmax = 1, vmax = 1;
  bool progressive = false, frame = false;
  size_t at = 2;
  while (at + 3 < b.size()) {
    const uint8_t marker = b[at + 1];
    if (b[at] != 0xFF || marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD9) break;
    const size_t length = size_t(b[at + 2]) << 8 | b[at + 3];
    const size_t body = at + 4;
    if ((marker == 0xC0 || marker == 0xC1 || marker == 0xC2) && !frame) {
      frame = true;
      progressive = marker == 0xC2;
      height = size_t(ByteAt(b, body + 1)) << 8 | ByteAt(b, body + 2);
      width = size_t(ByteAt(b, body + 3)) << 8 | ByteAt(b, body + 4);
      count = std::min<size_t>(ByteAt(b, body + 5), 4);
      for (size_t c = 0; c < count; ++c) {
        const uint8_t sampling = ByteAt(b, body + 7 + 3 * c);
        comps[c].id = ByteAt(b, body + 6 + 3 * c);
        comps[c].h = uint8_t(std::max(1, sampling >> 4));
        comps[c].v = uint8_t(std::max(1, sampling & 15));
        hmax = std::max<uint64_t>(hmax, comps[c].h);
        vmax = std::max<uint64_t>(vmax, comps[c].v);
      }
    } else if (marker == 0xDA && frame) {
      const size_t inScan = ByteAt(b, body);
      const size_t after = body + 1 + 2 * inScan;
      const bool dcPass = ByteAt(b, after) == 0;
      const uint64_t mcus = CeilDiv(width, 8 * hmax) * CeilDiv(height, 8 * vmax);
      uint64_t blocks = 0;
      for (size_t s = 0; s < inScan; ++s) {
        for (size_t c = 0; c < count; ++c) {
          if (comps[c].id != ByteAt(b, body + 1 + 2 * s)) continue;
          if (inScan == 1) {
            blocks += CeilDiv(CeilDiv(width * comps[c].h, hmax), 8) *
                      CeilDiv(CeilDiv(height * comps[c].v, vmax), 8);
          } else {
            blocks += mcus * comps[c].h * comps[c].v;
          }
          if (!progressive || dcPass) comps[c].dcCoded = true;
        }
      }
      const uint64_t bitsPerBlock = !progressive ? 2 : dcPass ? 1 : 0;
      // Entropy-coded bytes up to the next marker; stuffed zeros and restart markers hold none.
      uint64_t bytes = 0;
      size_t i = at + 2 + length;
      for (; i < b.size(); ++i) {
        if (b[i] != 0xFF) {
          ++bytes;
          continue;
        }
        const uint8_t next = ByteAt(b, i + 1);
        if (next == 0x00) {
          ++bytes;
          ++i;
        } else if (next >= 0xD0 && next <= 0xD7) {
          ++i;
        } else if (next != 0xFF) {
          break;
        }
      }
      if (bytes * 8 < blocks * bitsPerBlock) {
        reason = "its scan of " + std::to_string(bytes) + " bytes cannot hold the " +
                 std::to_string(blocks) + " blocks of " + std::to_string(width) + " x " +
                 std::to_string(height);
        return false;
      }
      at = i;
      continue;
    }
    at += 2 + length;
  }
  for (size_t c = 0; c < count; ++c) {
    if (!comps[c].dcCoded) {
      reason = "no scan codes component " + std::to_string(comps[c].id);
      return false;
    }
  }
  return true;
}

// Bytes a PNG's image data inflates to: each row of each pass with its filter byte.
uint64_t PngRawSize(uint64_t w, uint64_t h, uint64_t bitsPerPixel, bool interlaced) {
  auto rows = [&](uint64_t pw, uint64_t ph) {
    return pw == 0 || ph == 0 ? 0 : ph * (1 + CeilDiv(pw * bitsPerPixel, 8));
  };
  if (!interlaced) return rows(w, h);
  static constexpr uint8_t kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  uint64_t total = 0;
  for (const auto& p : kPass) {
    const uint64_t pw = w > p[0] ? CeilDiv(w - p[0], p[2]) : 0;
    const uint64_t ph = h > p[1] ? CeilDiv(h - p[1], p[3]) : 0;
    total += rows(pw, ph);
  }
  return total;
}

// Deflate turns at most 2 bits into 258 bytes (a one-bit length code and a one-bit distance
// code): image data chunks shorter than 1/1032 of the rows the header declares never hold
// them. Run after PngChunksFit (every chunk lies within the file).
bool PngDataHoldsRows(const std::vector<uint8_t>& b, std::string& reason) {
  if (b.size() < 33 || std::memcmp(&b[12], "IHDR", 4) != 0) return true;  // the decoder refuses
  auto be32 = [&](size_t at) {
    return uint64_t(b[at]) << 24 | uint64_t(b[at + 1]) << 16 | uint64_t(b[at + 2]) << 8 | b[at + 3];
  };
  const uint64_t w = be32(16), h = be32(20), depth = b[24], colour = b[25];
  const bool interlaced = b[28] == 1;
  if (!ImageSizeAllowed(w, h)) return true;  // refused for its size
  static constexpr uint8_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  const uint64_t channels = colour < 7 ? kChannels[colour] : 0;
  if (channels == 0 || depth == 0 || depth > 16) return true;  // the decoder refuses
  uint64_t data = 0;
  for (size_t at = 8; at + 8 <= b.size();) {
    const uint64_t length = be32(at);
    if (std::memcmp(&b[at + 4], "IDAT", 4) == 0) data += length;
    if (std::memcmp(&b[at + 4], "IEND", 4) == 0) break;
    at += 12 + length;
  }
  const uint64_t raw = PngRawSize(w, h, channels * depth, interlaced);
  if (raw > data * 1032 + 258) {
    reason = "its " + std::to_string(data) + " bytes of image data cannot hold the " +
             std::to_string(raw) + " bytes of " + std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  return true;
}

// What the decoder does not check before it uses the tables: that a Huffman table's sixteen
// code counts name at most 256 symbols (it writes past the table when they name more; it
// reads a table's counts even past its segment's end, zeros past the file's, so they are
// summed here the same way), and that every table a scan uses was defined before it (it
// decodes with uninitialised memory otherwise). Every segment up to the end marker.
bool JpegTablesSound(const std::vector<uint8_t>& b) {
  bool dc[4] = {}, ac[4] = {}, quant[4] = {};
  uint8_t componentQuant[256] = {};
  bool progressive = false;
  size_t at = 2;
  while (at + 1 < b.size()) {
    const uint8_t marker = b[at + 1];
    // Entropy-coded data, fill bytes, stuffed zeros and restart markers have no length.
    if (b[at] != 0xFF || marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9) return true;
    const size_t length = size_t(ByteAt(b, at + 2)) << 8 | ByteAt(b, at + 3);
    const size_t body = at + 4;
    if (marker == 0xC4) {
      int64_t left = int64_t(length) - 2;
      for (size_t table = body; left > 0;) {
        size_t symbols = 0;
        for (size_t i = 1; i <= 16; ++i) symbols += ByteAt(b, table + i);
        if (symbols > 256) return false;
        const uint8_t kind = ByteAt(b, table);
        if ((kind >> 4) <= 1 && (kind & 15) <= 3) ((kind >> 4) ? ac : dc)[kind & 15] = true;
        table += 17 + symbols;
        left -= int64_t(17 + symbols);
      }
    } else if (marker == 0xDB) {
      int64_t left = int64_t(length) - 2;
      for (size_t table = body; left > 0;) {
        const uint8_t kind = ByteAt(b, table);
        if ((kind & 15) <= 3) quant[kind & 15] = true;
        const size_t size = (kind >> 4) ? 129 : 65;
        table += size;
        left -= int64_t(size);
      }
    } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      progressive = marker == 0xC2;
      const size_t components = ByteAt(b, body + 5);
      for (size_t c = 0; c < components; ++c)
        componentQuant[ByteAt(b, body + 6 + 3 * c)] = ByteAt(b, body + 8 + 3 * c) & 3;
    } else if (marker == 0xDA) {
      const size_t components = ByteAt(b, body);
      const size_t after = body + 1 + 2 * components;
      const bool dcScan = ByteAt(b, after) == 0, firstPass = (ByteAt(b, after + 2) >> 4) == 0;
      for (size_t c = 0; c < components; ++c) {
        const uint8_t id = ByteAt(b, body + 1 + 2 * c), tables = ByteAt(b, body + 2 + 2 * c);
        const bool needsDc = !progressive || (dcScan && firstPass);
        const bool needsAc = !progressive || !dcScan;
        if (!quant[componentQuant[id]]) return false;
        if (needsDc && ((tables >> 4) > 3 || !dc[tables >> 4])) return false;
        if (needsAc && ((tables & 15) > 3 || !ac[tables & 15])) return false;
      }
    }
    at += 2 + length;
  }
  return true;
}

// The decoder allocates room for a chunk's declared length before reading it: a chunk
// longer than what follows it is refused here. It also keeps a palette of 256 entries but
// fills only those the file lists, so a texel naming another would show whatever its memory
// held: a short palette is padded (into `padded`) with the grey of each entry's index, as
// the Python imaging library shows them. False when a chunk does not fit.
bool PngChunksFit(const std::vector<uint8_t>& b, std::vector<uint8_t>& padded) {
  padded.clear();
  // A chunk's length and type are enough for the decoder to allocate; its sum may be cut.
  for (size_t at = 8; at + 8 <= b.size();) {
    const size_t length = size_t(b[at]) << 24 | size_t(b[at + 1]) << 16 | size_t(b[at + 2]) << 8 |
                          b[at + 3];
    if (length > b.size() - at - 8) return false;
    const uint8_t* type = &b[at + 4];
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "PLTE", 4) == 0 && length < 768 && length % 3 == 0 && padded.empty()) {
      padded.assign(b.begin(), b.begin() + std::ptrdiff_t(at));
      const uint8_t whole[4] = {0, 0, 3, 0};  // 768 bytes
      padded.insert(padded.end(), whole, whole + 4);
      padded.insert(padded.end(), b.begin() + std::ptrdiff_t(at + 4),
                    b.begin() + std::ptrdiff_t(at + 8 + length));
      for (size_t entry = length / 3; entry < 256; ++entry)
        padded.insert(padded.end(), 3, uint8_t(entry));
      padded.insert(padded.end(), 4, 0);  // the decoder does not check chunk sums
      const size_t next = std::min(b.size(), at + 12 + length);
      padded.insert(padded.end(), b.begin() + std::ptrdiff_t(next), b.end());
    }
    at += 12 + length;
  }
  return true;
}

std::string SizeText(uint64_t w, uint64_t h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

// The declared size against the limits and the source's budget before any pixel is
// allocated, then `fits`: the file's data against that size.
bool StbAllowed(const std::vector<uint8_t>& bytes, PictureSource source, std::string& reason,
                bool (*fits)(const std::vector<uint8_t>&, std::string&)) {
  if (bytes.size() > uint64_t(INT32_MAX)) {
    reason = "it is too long";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
    reason = "its header does not read";
    return false;
  }
  if (!ImageSizeAllowed(uint64_t(w), uint64_t(h)) ||
      uint64_t(w) * uint64_t(h) > PixelBudget(source)) {
    reason = SizeText(uint64_t(w), uint64_t(h)) + " is beyond the size limits";
    return false;
  }
  return fits(bytes, reason);
}

bool DecodeStb(const std::vector<uint8_t>& bytes, Picture& out, std::string& reason) {
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4),
      stbi_image_free);
  if (!pixels || !ImageSizeAllowed(uint64_t(w), uint64_t(h))) {
    reason = "it does not decode";
    return false;
  }
  out.width = uint16_t(w);
  out.height = uint16_t(h);
  out.data.assign(pixels.get(), pixels.get() + size_t(w) * h * 4);
  return true;
}

// What is checked before a PNG or JPEG is decoded; `padded` receives a PNG with its
// palette padded when it needs one (the bytes to decode then), else stays empty.
bool StbChecks(const std::vector<uint8_t>& bytes, PictureSource source, std::string& reason,
               std::vector<uint8_t>& padded) {
  padded.clear();
  if (IsPng(bytes)) {
    if (!PngChunksFit(bytes, padded)) {
      reason = "a chunk runs past the end of the file";
      return false;
    }
    return StbAllowed(padded.empty() ? bytes : padded, source, reason, PngDataHoldsRows);
  }
  if (!JpegHasEnd(bytes)) {
    reason = "it is cut off before its end marker";
    return false;
  }
  if (!JpegTablesSound(bytes)) {
    reason = "a scan uses a missing or oversized table";
    return false;
  }
  return StbAllowed(bytes, source, reason, JpegScansHoldBlocks);
}

}  // namespace

uint64_t PixelBudget(PictureSource source) {
  return source == PictureSource::kDownload ? kMaxDownloadPixels : kMaxImagePixels;
}

bool ReadPicture(const std::vector<uint8_t>& bytes, Picture& picture) {
  std::string reason;
  return ReadPicture(bytes, PictureSource::kGameData, picture, reason);
}

bool ReadPicture(const std::vector<uint8_t>& bytes, PictureSource source, Picture& picture,
                 std::string& reason) {
  picture = Picture();
  reason.clear();
  KtxImage image;
  bool stored = false;
  if (IsKtx(bytes.data(), bytes.size())) {
    stored = ReadKtx(bytes.data(), bytes.size(), image, reason);
  } else if (IsDds(bytes.data(), bytes.size())) {
    stored = ReadDds(bytes.data(), bytes.size(), image, reason);
  } else if (IsPng(bytes) || IsJpeg(bytes)) {
    std::vector<uint8_t> padded;
    return StbChecks(bytes, source, reason, padded) &&
           DecodeStb(padded.empty() ? bytes : padded, picture, reason);
  } else {
    reason = "it is no PNG, JPEG, KTX or DDS file";
    return false;
  }
  if (!stored) return false;
  if (uint64_t(image.width) * image.height > PixelBudget(source)) {
    reason = SizeText(image.width, image.height) + " is beyond the size limits";
    return false;
  }
  picture.format = image.format;
  picture.width = image.width;
  picture.height = image.height;
  picture.mips = image.mips;
  picture.data = std::move(image.data);
  return true;
}

bool PictureToRgba8(Picture& picture) {
  if (!r6gfx::formatInfo(picture.format).compressed) return true;
  std::vector<uint8_t> rgba, level;
  for (uint8_t mip = 0; mip < picture.mips; ++mip) {
    const uint32_t w = picture.width >> mip ? picture.width >> mip : 1;
    const uint32_t h = picture.height >> mip ? picture.height >> mip : 1;
    const uint64_t offset =
        r6gfx::levelOffset(picture.format, picture.width, picture.height, picture.mips, 0, mip);
    level = DecodeBlocks(picture.format, picture.data.data() + offset, w, h);
    if (level.empty()) return false;
    rgba.insert(rgba.end(), level.begin(), level.end());
  }
  picture.format = r6gfx::TextureFormat::RGBA8;
  picture.data = std::move(rgba);
  return true;
}

bool DecodePictureRgba8(const std::vector<uint8_t>& bytes, Picture& picture) {
  return ReadPicture(bytes, picture) && PictureToRgba8(picture);
}

}  // namespace r6m
