// Textures from picture files on the recording renderer: PNG and JPEG pixels
// against a second decoder (Python's PIL), KTX files with plain and
// block-compressed levels, and refusal of cut-off, damaged and oversized files.
#include "gfx/image/create_texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/gfx/draw_test_support.h"
#include "gfx/texture_format.h"
#include "tests/gfx/image/picture_writer.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "gfx/image/block_decode.h"
#include "gfx/image/ktx_file.h"
#include "gfx/image/picture_file.h"

namespace {

using Bytes = std::vector<uint8_t>;
using r6gfx::TextureFormat;
using r6test::CompressBc1;
using r6test::Ktx;
constexpr uint32_t kUnsignedByte = r6test::kGlUnsignedByte, kRgba = r6test::kGlRgba,
                   kRgb = r6test::kGlRgb, kRgba8 = r6test::kGlRgba8, kBc1 = r6test::kGlBc1,
                   kEtc2 = r6test::kGlEtc2;

// The macro must expand to a string literal, since it is joined to the file name at compile time.
// The script has two commands here: "make" writes the pictures into a folder and "decode" prints
// one of them as raw RGBA.
constexpr const char* kOracle = R6M_TEST_SOURCE_DIR "/image_oracle.py";

// A decoded picture as the oracle gives it: four bytes a texel with no row padding, so pixels
// holds width * height * 4 bytes.
struct Rgba {
  uint32_t width = 0, height = 0;
  Bytes pixels;
};

// The pictures are written once per test program, into a folder removed
// when the program ends.
const std::string& Pictures() {
  // The folder must be set up before the second static, whose initialiser passes its path to the
  // script. Both initialisers run once, on the first call; if the script fails, that is reported
  // once and later tests find their files missing.
  static r6test::TempDir dir;
  static const bool made = [] {
    const r6test::ProcessResult run = r6test::RunPython(kOracle, {"make", dir.path()});
    EXPECT_EQ(run.exitCode, 0) << "python3-pil is needed";
    return true;
  }();
  (void)made;
  return dir.path();
}

Bytes Picture(const std::string& name) { return r6test::ReadBytes(Pictures() + "/" + name); }

Rgba OracleDecode(const std::string& name) {
  const r6test::ProcessResult r = r6test::RunPython(kOracle, {"decode", Pictures() + "/" + name});
  EXPECT_EQ(r.exitCode, 0);
  Rgba out;
  // The script prints width and height on one text line and then the raw texels. Only the first
  // newline is a separator, since a texel byte may itself be 10.
  const size_t line = r.out.find('\n');
  std::istringstream(r.out.substr(0, line)) >> out.width >> out.height;
  out.pixels.assign(r.out.begin() + line + 1, r.out.end());
  EXPECT_EQ(out.pixels.size(), size_t(out.width) * out.height * 4);
  return out;
}

const r6gfx::rec::TextureData* Texture(uint16_t handle) {
  return r6gfx::rec::texture(r6gfx::TextureHandle{handle});
}

// A diagonal ramp along one line of colours, which block compression keeps
// close (every block's colours lie on a line).
Bytes Smooth(uint32_t w, uint32_t h) {
  // Needs w + h above 2, because the ramp divides by w + h - 2. At 16 x 8 the far corner has x + y
  // = 22 and gets 22 * 255 / 22 = 255, so t spans the full range without wrapping.
  Bytes rgba(size_t(w) * h * 4);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      const uint32_t t = (x + y) * 255 / (w + h - 2);
      p[0] = uint8_t(t), p[1] = uint8_t(t / 2), p[2] = uint8_t(255 - t), p[3] = 255;
    }
  }
  return rgba;
}

// Halves a picture by averaging 2 x 2 texels (edges repeat), for mip chains.
Bytes Half(const Bytes& rgba, uint32_t w, uint32_t h) {
  // A side never falls below 1, so a chain that is not square goes on until both sides are 1: 8 x
  // 4, 4 x 2, 2 x 1, 1 x 1.
  const uint32_t hw = std::max(w / 2, 1u), hh = std::max(h / 2, 1u);
  Bytes out(size_t(hw) * hh * 4);
  for (uint32_t y = 0; y < hh; ++y) {
    for (uint32_t x = 0; x < hw; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (uint32_t k = 0; k < 4; ++k) {
          // k counts through the four source texels, its low bit choosing the column and its high
          // bit the row. The clamp matters when a side is already 1: with h = 1 both rows read row
          // 0, so the sum still has four terms and dividing by 4 stays right.
          const uint32_t sx = std::min(2 * x + k % 2, w - 1), sy = std::min(2 * y + k / 2, h - 1);
          sum += rgba[(size_t(sy) * w + sx) * 4 + c];
        }
        out[(size_t(y) * hw + x) * 4 + c] = uint8_t(sum / 4);
      }
    }
  }
  return out;
}

class CreateTexture : public r6test::Recording {};

TEST_F(CreateTexture, PngPixelsEqualTheSecondDecoder) {
  // widest.png's texels name a palette entry its one-entry palette lacks.
  for (const char* name : {"gradient.png", "grey.png", "grey_alpha.png", "palette.png",
                           "interlaced.png", "deep.png", "keyed.png", "widest.png"}) {
    SCOPED_TRACE(name);
    const Rgba expected = OracleDecode(name);
    uint16_t w = 0, h = 0;
    const uint16_t handle = r6m::CreateTexture(Picture(name), &w, &h);
    ASSERT_NE(handle, 0xFFFF);
    EXPECT_EQ(w, expected.width);
    EXPECT_EQ(h, expected.height);
    const auto* texture = Texture(handle);
    EXPECT_EQ(texture->format, TextureFormat::RGBA8);
    EXPECT_EQ(texture->mips, 1);
    EXPECT_EQ(texture->flags, r6gfx::kTextureNone);
    // PNG is lossless, so the two decoders have to agree byte for byte, whatever the colour type,
    // bit depth or interlacing of the file.
    EXPECT_EQ(texture->data, expected.pixels);
    r6gfx::destroy(r6gfx::TextureHandle{handle});
  }
}

TEST_F(CreateTexture, JpegPixelsStayCloseToTheSecondDecoder) {
  for (const char* name : {"photo.jpg", "grey.jpg", "progressive.jpg"}) {
    SCOPED_TRACE(name);
    const Rgba expected = OracleDecode(name);
    uint16_t w = 0, h = 0;
    const uint16_t handle = r6m::CreateTexture(Picture(name), &w, &h);
    ASSERT_NE(handle, 0xFFFF);
    ASSERT_EQ(w, expected.width);
    ASSERT_EQ(h, expected.height);
    // This is a reference into the recorded texture, not a copy, so the texture is destroyed only
    // after the comparison.
    const Bytes& ours = Texture(handle)->data;
    ASSERT_EQ(ours.size(), expected.pixels.size());
    // Two JPEG decoders differ in rounding of the inverse transform and of
    // chroma upsampling, never by much.
    int worst = 0;
    double total = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      const int d = std::abs(int(ours[i]) - int(expected.pixels[i]));
      worst = std::max(worst, d);
      total += d;
    }
    // The two limits catch different faults. The largest difference finds a few badly wrong
    // texels, while the mean finds a slight shift over the whole picture that never reaches 12.
    // The mean covers the alpha bytes too.
    EXPECT_LE(worst, 12);
    EXPECT_LT(total / double(ours.size()), 1.5);
    r6gfx::destroy(r6gfx::TextureHandle{handle});
  }
}

TEST_F(CreateTexture, EmptyOrUnknownBytesGiveNoTextureAndLeaveTheSize) {
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
  for (const Bytes& bytes : {Bytes{}, gif, Bytes(100, 0)}) {
    // 77 and 88 are marker values: if a refused file wrote to the size at all, even zeros, the
    // checks below would notice.
    uint16_t w = 77, h = 88;
    EXPECT_EQ(r6m::CreateTexture(bytes, &w, &h), 0xFFFF);
    EXPECT_EQ(w, 77);
    EXPECT_EQ(h, 88);
  }
  // Null size pointers are allowed when loading succeeds, for callers that need only the handle.
  EXPECT_NE(r6m::CreateTexture(Picture("grey.png"), nullptr, nullptr), 0xFFFF);
}

TEST_F(CreateTexture, CutOffPicturesAreRefused) {
  // Cut into the pixel data or the end marker. (A PNG that loses only bytes of
  // its end chunk's checksum still holds every pixel and decodes.)
  for (const char* name : {"gradient.png", "interlaced.png", "photo.jpg", "progressive.jpg"}) {
    const Bytes whole = Picture(name);
    const bool jpeg = std::string(name).ends_with(".jpg");
    // A PNG end chunk is 12 bytes (length, type and checksum), so the first cut removes just that
    // chunk. Keeping 40 bytes leaves the 8-byte signature, the 25-byte header chunk and 7 bytes of
    // whatever follows.
    std::vector<size_t> cuts = {whole.size() - 12, whole.size() / 2, 40};
    // A JPEG ends in the two-byte marker FF D9, so losing one byte leaves half a marker.
    if (jpeg) cuts.push_back(whole.size() - 1);
    for (size_t keep : cuts) {
      SCOPED_TRACE(testing::Message() << name << " cut to " << keep);
      uint16_t w = 77;
      EXPECT_EQ(r6m::CreateTexture(Bytes(whole.begin(), whole.begin() + keep), &w, nullptr),
                0xFFFF);
      EXPECT_EQ(w, 77);
    }
  }
}

// A JPEG file without its segments of one marker (tables, say), up to its first scan.
Bytes WithoutSegments(const Bytes& jpeg, uint8_t marker) {
  // The start marker FF D8 has no length field, so it is copied as it stands and the walk over the
  // segments begins after it.
  Bytes out(jpeg.begin(), jpeg.begin() + 2);
  size_t at = 2;
  // The walk stops at the start of scan, FF DA, because the entropy-coded data behind it carries
  // no length to step over. Tables that stand between later scans are therefore kept.
  while (at + 4 <= jpeg.size() && jpeg[at + 1] != 0xDA) {
    // The big-endian length counts its own two bytes but not the two marker bytes, hence the extra
    // 2. A length field of 00 11 is 17, so the next segment begins 19 bytes after this one.
    const size_t end = at + 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    if (jpeg[at + 1] != marker)
      out.insert(out.end(), jpeg.begin() + long(at), jpeg.begin() + long(end));
    at = end;
  }
  out.insert(out.end(), jpeg.begin() + long(at), jpeg.end());
  return out;
}

// Files the picture fuzzing found, cut down: each made the PNG and JPEG decoder write past a
// table, allocate what a header claimed or show memory it never wrote.
TEST_F(CreateTexture, DamagedFilesFoundByFuzzingAreRefused) {
  auto png = [](std::initializer_list<uint8_t> chunks) {
    // A PNG signature and a complete header chunk for one 8-bit RGBA texel. The cases append raw
    // chunk bytes, so the fault under test lies behind a header that is sound in itself.
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
               0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0, 0x1F, 0x15, 0xC4, 0x89};
    b.insert(b.end(), chunks);
    return b;
  };
  // A Huffman table naming 272 codes, then the file's own tables and scan.
  Bytes overfull = {0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x23, 0x00};
  // The segment length is consistent with its content: 0x0123 = 291 = 2 length bytes + 1 table
  // byte + 16 counts + 272 symbols. Only the sum of the counts, 16 * 17 = 272, is wrong, since a
  // Huffman table of byte symbols has at most 256.
  overfull.insert(overfull.end(), 16, 17);
  overfull.insert(overfull.end(), 272, 0);
  const Bytes photo = Picture("photo.jpg");
  // Skips the photo's own start marker, as one already stands at the front. The rest of a good
  // file follows, so the overfull table is the only reason to refuse it.
  overfull.insert(overfull.end(), photo.begin() + 2, photo.end());
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"JPEG table counts past the segment", {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x03, 0x01, 0xFF, 0xDA,
                                              0x00, 0x01, 0xFF, 0xD9}},
      {"JPEG table of 272 codes before whole ones", overfull},
      {"PNG data chunk claiming 822 MB", png({0x31, 0x00, 0x00, 0x00, 'I', 'D', 'A', 'T', 0x78,
                                              0x9C, 0x63, 0x00, 0, 0, 0, 0})},
      {"PNG ending in a data chunk's length and type, claiming 1.2 GB",
       png({0x48, 0x44, 0x41, 0x09, 'I', 'D', 'A', 'T'})},
      {"PNG claiming 65,535 x 65,535 texels",
       [] {
         // Decoded as RGBA this would take about 17 GB, while the file ends right after its
         // header. The reader must refuse it by the claimed size or the missing data, not try to
         // hold it.
         Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                    0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 8, 6, 0, 0, 0, 0, 0, 0, 0};
         return b;
       }()},
      {"KTX claiming 65,535 x 65,535 BC1 texels", Ktx(0, 0, kBc1, 65535, 65535, {Bytes(8)})},
      {"DDS claiming 65,535 x 65,535 BC1 texels",
       r6test::Dds(0x31545844, 0, 65535, 65535, {Bytes(8)})},
      {"JPEG scan with Huffman tables never defined", WithoutSegments(photo, 0xC4)},
      {"JPEG scan with quantisation tables never defined", WithoutSegments(photo, 0xDB)},
      {"progressive JPEG scans with Huffman tables never defined",
       WithoutSegments(Picture("progressive.jpg"), 0xC4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r6m::Picture picture;
    // Each file goes to ReadPicture directly and then through CreateTexture, so a refusal must
    // hold at both levels, with the caller's width left alone.
    EXPECT_FALSE(r6m::ReadPicture(c.file, picture));
    uint16_t w = 77;
    EXPECT_EQ(r6m::CreateTexture(c.file, &w, nullptr), 0xFFFF);
    EXPECT_EQ(w, 77);
  }
  // The whole files still read.
  for (const char* name : {"photo.jpg", "progressive.jpg", "grey.jpg"}) {
    // Without this check a reader that turned away all JPEG files would pass the cases above.
    r6m::Picture picture;
    EXPECT_TRUE(r6m::ReadPicture(Picture(name), picture)) << name;
  }
}

// Leaves freed memory of many sizes full of `value`, where the next allocations come from.
void DirtyFreedMemory(uint8_t value) {
  // The blocks are held until all are filled: freeing each at once could let malloc return the
  // same memory four times. Sizes double from 16 bytes to 1 MiB, four blocks of each, 68 in all.
  std::vector<void*> blocks;
  for (size_t size = 16; size <= (size_t(1) << 20); size *= 2) {
    for (int copy = 0; copy < 4; ++copy) {
      blocks.push_back(std::malloc(size));
      std::memset(blocks.back(), value, size);
    }
  }
  for (void* block : blocks) std::free(block);
}

// A JPEG file without the entropy-coded data of its first scan.
Bytes WithoutFirstScan(const Bytes& jpeg) {
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at + 1] != 0xDA)
    at += 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
  // The scan header has a length like other segments; the entropy-coded data starts right after it
  // and has to be searched for its end.
  size_t end = at + 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
  // Inside scan data FF 00 is a stuffed data byte and FF D0 to FF D7 are restart markers, so
  // neither ends the scan. FF D3 passes because D3 & F8 = D0, while FF C4 gives C0 and stops the
  // search. A scan with no later marker runs to within a byte of the file's end.
  while (end + 1 < jpeg.size() &&
         !(jpeg[end] == 0xFF && jpeg[end + 1] != 0 && (jpeg[end + 1] & 0xF8) != 0xD0))
    ++end;
  // The scan header goes together with its data, so the next marker follows directly on the
  // segments before the scan.
  Bytes out(jpeg.begin(), jpeg.begin() + long(at));
  out.insert(out.end(), jpeg.begin() + long(end), jpeg.end());
  return out;
}

// Files the picture fuzzing found, cut down: the decoder would show memory it never wrote,
// so the same file read after other work gave other texels.
TEST_F(CreateTexture, DamagedFilesReadTheSameEveryTime) {
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"progressive JPEG without its first scan", WithoutFirstScan(Picture("progressive.jpg"))},
      {"PNG texels naming entries past its palette", Picture("widest.png")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r6m::Picture first, second;
    // The freed memory holds 0x11 before the first read and 0xEE before the second. A texel taken
    // from memory the decoder never wrote would then very likely differ between the two.
    DirtyFreedMemory(0x11);
    const bool read = r6m::ReadPicture(c.file, first);
    DirtyFreedMemory(0xEE);
    // The test does not say whether the file should be read or refused, only that both attempts
    // agree and leave the same data.
    EXPECT_EQ(r6m::ReadPicture(c.file, second), read);
    EXPECT_EQ(first.data, second.data);
  }
}

TEST_F(CreateTexture, PicturesBeyondTheSizeLimitsAreRefused) {
  for (const char* name : {"too_wide.png", "too_many.png", "too_wide.jpg"}) {
    uint16_t w = 77;
    EXPECT_EQ(r6m::CreateTexture(Picture(name), &w, nullptr), 0xFFFF) << name;
    EXPECT_EQ(w, 77);
  }
  uint16_t w = 0, h = 0;
  EXPECT_NE(r6m::CreateTexture(Picture("widest.png"), &w, &h), 0xFFFF);
  // 8192 is the widest side accepted; the KTX test below shows 8193 being refused.
  EXPECT_EQ(w, 8192);
  EXPECT_EQ(h, 2);
}

TEST_F(CreateTexture, PlainKtxKeepsItsWholeMipChain) {
  std::vector<Bytes> levels;
  Bytes level = Smooth(8, 4);
  uint32_t w = 8, h = 4;
  // 8 x 4 halves to 4 x 2, 2 x 1 and 1 x 1, so four levels are the whole chain. A shorter one
  // would be cut to its first level, as the partial chain test shows.
  for (int mip = 0; mip < 4; ++mip) {
    levels.push_back(level);
    level = Half(level, w, h);
    w = std::max(w / 2, 1u), h = std::max(h / 2, 1u);
  }
  uint16_t width = 0, height = 0;
  const uint16_t handle = r6m::CreateTexture(
      Ktx(kUnsignedByte, kRgba, kRgba8, 8, 4, levels, std::string(12, 'k')), &width, &height);
  ASSERT_NE(handle, 0xFFFF);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 4);
  const auto* texture = Texture(handle);
  EXPECT_EQ(texture->format, TextureFormat::RGBA8);
  EXPECT_EQ(texture->mips, 4);
  Bytes all;
  // The renderer is to receive the levels packed one after the other, largest first, with nothing
  // between them.
  for (const Bytes& l : levels) all.insert(all.end(), l.begin(), l.end());
  EXPECT_EQ(texture->data, all);
}

TEST_F(CreateTexture, RgbKtxRowsLosePaddingAndGainOpaqueAlpha) {
  // 3 x 2 RGB rows of 9 bytes, stored padded to 12.
  Bytes stored;
  Bytes expected;
  for (uint8_t y = 0; y < 2; ++y) {
    for (uint8_t x = 0; x < 3; ++x) {
      const uint8_t p[3] = {uint8_t(10 * x), uint8_t(100 + y), uint8_t(x + y)};
      stored.insert(stored.end(), p, p + 3);
      expected.insert(expected.end(), {p[0], p[1], p[2], 255});
    }
    // KTX pads rows to a multiple of four bytes. The padding is 0xEE rather than 0 so that any of
    // it leaking into the texels would not match.
    stored.insert(stored.end(), 3, 0xEE);
  }
  const uint16_t handle =
      r6m::CreateTexture(Ktx(kUnsignedByte, kRgb, 0x8051, 3, 2, {stored}), nullptr, nullptr);
  ASSERT_NE(handle, 0xFFFF);
  EXPECT_EQ(Texture(handle)->format, TextureFormat::RGBA8);
  EXPECT_EQ(Texture(handle)->data, expected);
}

TEST_F(CreateTexture, PartialMipChainKeepsTheFirstLevel) {
  const Bytes top = Smooth(8, 8);
  // 8 x 8 needs four levels (8, 4, 2, 1) and the file has two. The short chain is not an error:
  // the texture is made from the top level alone.
  const uint16_t handle = r6m::CreateTexture(
      Ktx(kUnsignedByte, kRgba, kRgba8, 8, 8, {top, Half(top, 8, 8)}), nullptr, nullptr);
  ASSERT_NE(handle, 0xFFFF);
  EXPECT_EQ(Texture(handle)->mips, 1);
  EXPECT_EQ(Texture(handle)->data, top);
}

TEST_F(CreateTexture, Bc1KtxGoesToTheGpuAsItIsWhenTheRendererSamplesIt) {
  std::vector<Bytes> levels;
  Bytes level = Smooth(16, 8);
  uint32_t w = 16, h = 8;
  Bytes all;
  for (int mip = 0; mip < 5; ++mip) {
    // Each level is compressed from the halved RGBA picture, not from the blocks above it. Levels
    // smaller than 4 x 4 still take one whole block, so the five levels hold 64 + 16 + 8 + 8 + 8 =
    // 104 bytes.
    levels.push_back(CompressBc1(level, w, h));
    all.insert(all.end(), levels.back().begin(), levels.back().end());
    level = Half(level, w, h);
    w = std::max(w / 2, 1u), h = std::max(h / 2, 1u);
  }
  uint16_t width = 0, height = 0;
  const uint16_t handle = r6m::CreateTexture(Ktx(0, 0, kBc1, 16, 8, levels), &width, &height);
  ASSERT_NE(handle, 0xFFFF);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 8);
  const auto* texture = Texture(handle);
  EXPECT_EQ(texture->format, TextureFormat::BC1);
  EXPECT_EQ(texture->mips, 5);
  EXPECT_EQ(texture->data, all);
}

TEST_F(CreateTexture, Bc1KtxIsDecodedWhenTheRendererCannotSampleIt) {
  r6gfx::Caps caps = *r6gfx::getCaps();
  // Only BC1 is switched off, and the override is set before the texture is made, since
  // CreateTexture must find the format missing to decode it.
  caps.formats[size_t(TextureFormat::BC1)] = 0;
  r6gfx::rec::overrideCaps(caps);
  const Bytes source = Smooth(12, 8);
  const Bytes blocks = CompressBc1(source, 12, 8);
  const uint16_t handle = r6m::CreateTexture(Ktx(0, 0, kBc1, 12, 8, {blocks}), nullptr, nullptr);
  ASSERT_NE(handle, 0xFFFF);
  const auto* texture = Texture(handle);
  EXPECT_EQ(texture->format, TextureFormat::RGBA8);
  ASSERT_EQ(texture->data.size(), source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    // BC1 is lossy: its end colours are stored in 5, 6 and 5 bits and a block has at most four
    // colours. The smooth ramp keeps that error small enough for a limit of 20.
    ASSERT_NEAR(texture->data[i], source[i], 20) << "byte " << i;
  }
}

TEST_F(CreateTexture, Etc2KtxTheRendererCannotSampleBecomesRgba8) {
  r6gfx::Caps caps = *r6gfx::getCaps();
  caps.formats[size_t(TextureFormat::ETC2)] = 0;
  r6gfx::rec::overrideCaps(caps);
  // Four blocks of a constant byte. The expected texels come from DecodeBlocks itself, so this
  // checks that CreateTexture decodes and passes on the result, not that the ETC2 decoding is
  // right.
  const Bytes blocks(r6gfx::levelSize(TextureFormat::ETC2, 8, 8, 0), 0x55);
  const uint16_t handle = r6m::CreateTexture(Ktx(0, 0, kEtc2, 8, 8, {blocks}), nullptr, nullptr);
  ASSERT_NE(handle, 0xFFFF);
  const r6gfx::rec::TextureData* t = r6gfx::rec::texture(r6gfx::TextureHandle{handle});
  EXPECT_EQ(t->format, TextureFormat::RGBA8);
  EXPECT_EQ(t->data, r6m::DecodeBlocks(TextureFormat::ETC2, blocks.data(), 8, 8));
}

TEST(BlockDecode, Bc1BlocksFollowTheirTwoModes) {
  // Four colours (c0 > c1): pure red and pure blue with the thirds between.
  const uint8_t four[8] = {0x00, 0xF8, 0x1F, 0x00, 0b11100100, 0, 0, 0};
  // The end colours are little-endian 5:6:5 values: F800 is red and 001F is blue. Indices take two
  // bits each from the low end, so 0b11100100 gives texels 0 to 3 the indices 0, 1, 2, 3. Index 2
  // is two thirds red, 2 * 255 / 3 = 170, and one third blue, 85.
  Bytes rgba = r6m::DecodeBlocks(TextureFormat::BC1, four, 4, 4);
  const uint8_t expectFour[4][4] = {
      {255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(0, std::memcmp(&rgba[4 * i], expectFour[i], 4)) << i;
  }
  // Three colours and transparent black (c0 <= c1).
  const uint8_t three[8] = {0x1F, 0x00, 0x00, 0xF8, 0b11100100, 0, 0, 0};
  // The same two colours swapped, so c0 = 001F is below c1 = F800. That order alone selects the
  // other mode: index 2 becomes the half-way colour, 255 / 2 = 127, and index 3 is black with
  // alpha 0.
  rgba = r6m::DecodeBlocks(TextureFormat::BC1, three, 4, 4);
  const uint8_t expectThree[4][4] = {
      {0, 0, 255, 255}, {255, 0, 0, 255}, {127, 0, 127, 255}, {0, 0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(0, std::memcmp(&rgba[4 * i], expectThree[i], 4)) << i;
  }
  // A level smaller than its block keeps only its own texels.
  EXPECT_EQ(r6m::DecodeBlocks(TextureFormat::BC1, four, 2, 1).size(), 8u);
}

TEST(BlockDecode, AlphaOfBc2IsExplicitAndOfBc3Interpolated) {
  uint8_t bc2[16] = {0x8F, 0x30};  // texels 0 to 3: 15, 8, 0, 3 sixteenths
  // The low nibble of each byte comes first, and a nibble widens to a byte by multiplying by 17: 8
  // becomes 136 and 3 becomes 51.
  const Bytes explicitAlpha = r6m::DecodeBlocks(TextureFormat::BC2, bc2, 4, 4);
  EXPECT_EQ(explicitAlpha[3], 255);
  EXPECT_EQ(explicitAlpha[7], 136);
  EXPECT_EQ(explicitAlpha[11], 0);
  EXPECT_EQ(explicitAlpha[15], 51);

  uint8_t bc3[16] = {255, 0, 0b10001000};  // eight steps; texels 0 to 2: indices 0, 1, 2
  // Indices are three bits each from the low end, and texel 2 takes its top bit from the next
  // byte. As 255 > 0, index 2 is the first step between the ends, (6 * 255 + 0) / 7, cut down to
  // 218.
  Bytes rgba = r6m::DecodeBlocks(TextureFormat::BC3, bc3, 4, 4);
  EXPECT_EQ(rgba[3], 255);
  EXPECT_EQ(rgba[7], 0);
  EXPECT_EQ(rgba[11], 6 * 255 / 7);
  // With the first end not above the second, the block has four steps between its ends, and
  // indices 6 and 7 mean exactly 0 and 255. The low six bits, 110 111, give texel 0 index 7 and
  // texel 1 index 6.
  bc3[0] = 10, bc3[1] = 20;  // six steps, then 0 and 255
  bc3[2] = 0b00110111;       // texels 0 and 1: indices 7 and 6
  rgba = r6m::DecodeBlocks(TextureFormat::BC3, bc3, 4, 4);
  EXPECT_EQ(rgba[3], 255);
  EXPECT_EQ(rgba[7], 0);
}

struct KtxDamage {
  const char* what;
  Bytes bytes;
  const char* error;
};

TEST(KtxFile, DamagedOrUnsupportedFilesAreRefusedWithTheirReason) {
  const Bytes rgba(4 * 4 * 4, 9);
  const Bytes good = Ktx(kUnsignedByte, kRgba, kRgba8, 4, 4, {rgba});
  // Overwrites one or two little-endian 32-bit header fields in a copy of the good file. An at2 of
  // 0 means no second field, which is no loss, as offset 0 lies in the file identifier. The
  // offsets used are byte order at 12, width 36, height 40, depth 44, array elements 48, faces 52,
  // levels 56, key and value size 60 and first level size 64.
  auto with = [&](size_t at, uint32_t value, size_t at2 = 0, uint32_t value2 = 0) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(value >> (8 * i));
    if (at2) {
      for (int i = 0; i < 4; ++i) b[at2 + i] = uint8_t(value2 >> (8 * i));
    }
    return b;
  };
  // Some values sit just past a limit. 4097 x 4096 has both sides within 8192 and is refused for
  // its texel count alone. A 4 x 4 picture allows three levels (4, 2, 1), so 4 is one too many,
  // and its only level is 64 bytes, not 63.
  const KtxDamage damages[] = {
      {"cut header", Bytes(good.begin(), good.begin() + 40), "KTX header cut short"},
      {"cut level", Bytes(good.begin(), good.end() - 1), "KTX level past the end"},
      {"other byte order", with(12, 0x01020304), "KTX file of the other byte order"},
      {"level size lies", with(64, 63), "KTX level of the wrong size"},
      {"huge key and value data", with(60, 0xFFFFFFF0), "KTX key and value data past the end"},
      {"too wide", with(36, 8193), "KTX picture too large"},
      {"too many pixels", with(36, 4097, 40, 4096), "KTX picture too large"},
      {"too tall", with(40, 9000), "KTX picture too large"},
      {"zero width", with(36, 0), "KTX picture too large"},
      {"one-dimensional", with(40, 0), "KTX file is not one 2D picture"},
      {"volume", with(44, 2), "KTX file is not one 2D picture"},
      {"array", with(48, 3), "KTX file is not one 2D picture"},
      {"cube map", with(52, 6), "KTX file is not one 2D picture"},
      {"more levels than sizes", with(56, 4), "KTX file has more levels than its size allows"},
      {"unknown compression", Ktx(0, 0, 0x1234, 4, 4, {Bytes(8)}),
       "KTX file of an unknown compressed format"},
      {"floats", Ktx(0x1406, kRgba, 0x8814, 4, 4, {rgba}), "KTX file of an unknown pixel format"},
  };
  for (const KtxDamage& d : damages) {
    r6m::KtxImage image;
    std::string error;
    EXPECT_FALSE(r6m::ReadKtx(d.bytes.data(), d.bytes.size(), image, error)) << d.what;
    // The exact text is compared, so a file refused for another reason than the intended one fails
    // too. The order of the reader's checks shows in this: a width of 0 is reported as too large,
    // a height of 0 as not one 2D picture.
    EXPECT_EQ(error, d.error) << d.what;
  }
  r6m::KtxImage image;
  std::string error;
  // The untouched file has to read, which shows that the patched field, and not the base file,
  // caused the refusals above.
  EXPECT_TRUE(r6m::ReadKtx(good.data(), good.size(), image, error)) << error;
}

}  // namespace
