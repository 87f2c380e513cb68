// Pictures refused before decoding: a header declaring more blocks or rows than the file's
// data can hold (a few bytes would otherwise be decoded to millions of pixels), and
// pictures beyond their source's pixel budget; flat pictures at the limits, which
// compress best, still decode.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <string>

#include "base/log.h"
#include "gfx/image/create_texture.h"
#include "gfx/image/picture_file.h"
#include "tests/gfx/draw_test_support.h"
#include "tests/gfx/image/picture_writer.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A baseline JPEG of `components` components (1 x 1 sampling) whose one DC and one AC
// table each hold a single one-bit code, so a zero bit is a block's DC difference of 0 and
// its end of block: a scan of n zero bytes codes 4n blocks; the decoder pads a shorter one.
// `acOnly` makes it progressive with one AC pass and no DC pass, whose end-of-band runs may
// skip any number of blocks.
Bytes JpegDeclaring(uint16_t width, uint16_t height, uint8_t components, size_t scanBytes,
                    bool acOnly = false) {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
  b.insert(b.end(), 64, 1);
  const uint8_t frame[] = {0xFF, uint8_t(acOnly ? 0xC2 : 0xC0), 0, uint8_t(8 + 3 * components), 8,
                           uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8),
                           uint8_t(width), components};
  b.insert(b.end(), std::begin(frame), std::end(frame));
  for (uint8_t c = 1; c <= components; ++c) b.insert(b.end(), {c, 0x11, 0});
  for (uint8_t kind : {0x00, 0x10}) {
    b.insert(b.end(), {0xFF, 0xC4, 0, 20, kind, 1});
    b.insert(b.end(), 15, 0);
    b.push_back(0);  // the symbol: DC difference category 0, or end of block
  }
  b.insert(b.end(), {0xFF, 0xDA, 0, uint8_t(6 + 2 * components), components});
  for (uint8_t c = 1; c <= components; ++c) b.insert(b.end(), {c, 0x00});
  b.insert(b.end(), {uint8_t(acOnly ? 1 : 0), 63, 0});
  b.insert(b.end(), scanBytes, 0);
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

TEST(PictureRefusal, DecodeBombsAreRefusedWithoutDecoding) {
  struct Bomb {
    uint16_t width, height;
    uint8_t components;
    bool acOnly;
    const char* reason;
  };
  // The first is the fuzzing find, cut down: one scan byte declaring 4096 x 4096.
  const Bomb bombs[] = {
      {4096, 4096, 3, false, "its scan of 1 bytes cannot hold the 786432 blocks of 4096 x 4096"},
      {6912, 1054, 3, false, "its scan of 1 bytes cannot hold the 342144 blocks of 6912 x 1054"},
      {4096, 4096, 1, false, "its scan of 1 bytes cannot hold the 262144 blocks of 4096 x 4096"},
      {4096, 4096, 1, true, "no scan codes component 1"},
  };
  for (const Bomb& bomb : bombs) {
    SCOPED_TRACE(bomb.reason);
    const Bytes bytes = JpegDeclaring(bomb.width, bomb.height, bomb.components, 1, bomb.acOnly);
    r6m::Picture picture;
    std::string reason;
    // Decoding one costs a tenth of a second of processor time or more (seconds under the
    // sanitizers); a refusal, microseconds.
    for (int i = 0; i < 3; ++i) {
      const double start = ProcessSeconds();
      EXPECT_FALSE(r6m::ReadPicture(bytes, r6m::PictureSource::kGameData, picture, reason));
      EXPECT_LT(ProcessSeconds() - start, 0.01);
    }
    EXPECT_EQ(reason, bomb.reason);
    EXPECT_TRUE(picture.data.empty());
  }
}

TEST(PictureRefusal, ScanLengthBoundIsTwoBitsPerBaselineBlock) {
  // 64 x 64 in three components: 192 blocks, at least 48 bytes of scan.
  r6m::Picture picture;
  std::string reason;
  EXPECT_FALSE(r6m::ReadPicture(JpegDeclaring(64, 64, 3, 47), r6m::PictureSource::kGameData,
                                picture, reason));
  ASSERT_TRUE(r6m::ReadPicture(JpegDeclaring(64, 64, 3, 48), r6m::PictureSource::kGameData,
                               picture, reason))
      << reason;
  EXPECT_EQ(picture.width, 64);
  EXPECT_EQ(picture.height, 64);
}

TEST(PictureRefusal, PngDataTooShortForItsRowsIsRefused) {
  // An empty stored deflate block standing for 4096 rows of 4096 RGBA pixels.
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
             0, 0, 0x10, 0, 0, 0, 0x10, 0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  const Bytes data = {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x01};
  b.insert(b.end(), {0, 0, 0, uint8_t(data.size()), 'I', 'D', 'A', 'T'});
  b.insert(b.end(), data.begin(), data.end());
  b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  r6m::Picture picture;
  std::string reason;
  EXPECT_FALSE(r6m::ReadPicture(b, r6m::PictureSource::kGameData, picture, reason));
  EXPECT_NE(reason.find("cannot hold the 67112960 bytes of 4096 x 4096"), std::string::npos)
      << reason;
}

class PictureLimits : public r6test::Recording {
 protected:
  // Written once per test program, into a folder removed when the program ends.
  static Bytes Large(const std::string& name) {
    static r6test::TempDir dir;
    static const bool made = [] {
      const r6test::ProcessResult run = r6test::RunPython(
          R6M_TEST_SOURCE_DIR "/image_oracle.py", {"large", dir.path()});
      EXPECT_EQ(run.exitCode, 0) << "python3-pil is needed";
      return true;
    }();
    (void)made;
    return r6test::ReadBytes(dir.path() + "/" + name);
  }
};

TEST_F(PictureLimits, FlatPicturesAtTheLimitsDecode) {
  struct Flat {
    const char* name;
    uint16_t width, height;
  };
  // Flat pictures compress the most: deflate near its bound, JPEG blocks of a few bits,
  // progressive passes that skip every block but in the DC pass.
  for (const Flat& f : {Flat{"flat.png", 4096, 4096}, Flat{"flat_wide.png", 6912, 1054},
                        Flat{"flat_interlaced.png", 4096, 4096}, Flat{"flat.jpg", 4096, 4096},
                        Flat{"flat_wide.jpg", 6912, 1054},
                        Flat{"flat_progressive.jpg", 4096, 4096}}) {
    SCOPED_TRACE(f.name);
    r6m::Picture picture;
    std::string reason;
    ASSERT_TRUE(
        r6m::ReadPicture(Large(f.name), r6m::PictureSource::kGameData, picture, reason))
        << reason;
    EXPECT_EQ(picture.width, f.width);
    EXPECT_EQ(picture.height, f.height);
  }
}

TEST_F(PictureLimits, DownloadedPicturesHaveTheLowerBudget) {
  r6m::Picture picture;
  std::string reason;
  const Bytes over = Large("over_download.png"), within = Large("download.png");
  EXPECT_FALSE(r6m::ReadPicture(over, r6m::PictureSource::kDownload, picture, reason));
  EXPECT_EQ(reason, "2049 x 2048 is beyond the size limits");
  EXPECT_TRUE(r6m::ReadPicture(over, r6m::PictureSource::kGameData, picture, reason)) << reason;
  EXPECT_TRUE(r6m::ReadPicture(within, r6m::PictureSource::kDownload, picture, reason))
      << reason;
  // Block-compressed files keep their blocks, and the budget counts their pixels too.
  const Bytes blocks = r6test::Ktx(0, 0, r6test::kGlBc1, 2052, 2048, {Bytes(513 * 512 * 8)});
  EXPECT_FALSE(r6m::ReadPicture(blocks, r6m::PictureSource::kDownload, picture, reason));
  EXPECT_EQ(reason, "2052 x 2048 is beyond the size limits");
  EXPECT_TRUE(r6m::ReadPicture(blocks, r6m::PictureSource::kGameData, picture, reason))
      << reason;
}

TEST_F(PictureLimits, ARefusalIsLoggedOnceWithTheFileName) {
  const Bytes bomb = JpegDeclaring(4096, 4096, 3, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r6m::CreateTexture(bomb, nullptr, nullptr, "news/bomb.jpg",
                                 r6m::PictureSource::kDownload),
              0xFFFF);
  }
  const std::vector<std::string> lines = r6m::RecentLog();
  const long logged = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("picture news/bomb.jpg refused: 4096 x 4096 is beyond the size limits") !=
           std::string::npos;
  });
  EXPECT_EQ(logged, 1);
}

}  // namespace
