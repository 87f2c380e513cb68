// The picture picker: a chooser program by argument vector, the picture
// scaled to cover the asked size, and the JPEG fitting the byte limit.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include "shell/image_picker.h"
#include "shell/sdl_platform.h"
#include "tests/shell/fake_program.h"

namespace {

// A picture whose left half is red and right half blue, with a green top row.
std::string WritePicture(const r6test::TempDir& dir, int width, int height) {
  // Green is added to the red or blue, not put in its place: the top left pixel is (255, 255, 0,
  // 255), the one below it (255, 0, 0, 255).
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool left = x < width / 2;
      uint8_t pixel[4] = {uint8_t(left ? 255 : 0), uint8_t(y == 0 ? 255 : 0),
                          uint8_t(left ? 0 : 255), 255};
      rgba.insert(rgba.end(), pixel, pixel + 4);
    }
  }
  std::string path = dir / "picture.png";
  stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
  return path;
}

const uint8_t* Pixel(const r6shell::PickedImage& image, int width, int x, int y) {
  // Rows are packed without padding at four bytes per pixel, so (5, 40) in a picture 64 wide
  // starts at byte (40 × 64 + 5) × 4 = 10260. The width must be the one asked of CoverImage, as
  // the image is not asked for it.
  return image.pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
}

TEST(CoverImage, ScalesToCoverAndCutsTheOverflow) {
  r6test::TempDir dir;
  std::string file = WritePicture(dir, 400, 100);
  // Scale 0.64 covers 64 × 64 with a drawn width of 256: the middle quarter shows.
  r6shell::PickedImage image = r6shell::CoverImage(file, 64, 64, false, 0);
  ASSERT_EQ(image.pixels.size(), 64u * 64u * 4u);
  EXPECT_TRUE(image.encoded.empty());
  // Source columns 150 to 250 stay visible. Column 5 comes from about 150 + 5 / 0.64 = 158, left
  // of the colour change at 200, and column 58 from about 241, right of it. Both keep clear of the
  // blended edge.
  const uint8_t* left = Pixel(image, 64, 5, 40);
  const uint8_t* right = Pixel(image, 64, 58, 40);
  EXPECT_GT(left[0], 200);
  EXPECT_LT(left[2], 50);
  EXPECT_LT(right[0], 50);
  EXPECT_GT(right[2], 200);
  EXPECT_EQ(left[3], 255);
  // Rows run from the top: the green row is at the top.
  EXPECT_GT(Pixel(image, 64, 5, 0)[1], 60);
  // The green row is one source pixel high and shrinks to 0.64 of a drawn row, so it mixes with
  // the row below. That is why the top only has to pass 60, while the last row must have almost
  // none.
  EXPECT_LT(Pixel(image, 64, 5, 63)[1], 10);
}

TEST(CoverImage, EncodesAJpegThatFitsOrNone) {
  r6test::TempDir dir;
  std::string file = WritePicture(dir, 300, 200);
  r6shell::PickedImage image = r6shell::CoverImage(file, 64, 128, true, 65520);
  // 64 × 128 × 4 bytes. The scale is the larger of 64 / 300 and 128 / 200, so 0.64: the picture is
  // drawn 192 × 128 and a third of its width shows.
  ASSERT_EQ(image.pixels.size(), 32768u);
  ASSERT_FALSE(image.encoded.empty());
  EXPECT_LE(image.encoded.size(), 65520u);
  int w = 0, h = 0, n = 0;
  // The last argument asks for three channels whatever the file has; w and h come from the JPEG
  // itself, which proves that the encoded copy has the asked size too.
  stbi_uc* decoded = stbi_load_from_memory(image.encoded.data(), int(image.encoded.size()), &w, &h, &n, 3);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 128);
  stbi_image_free(decoded);

  // No JPEG of this size fits in 100 bytes. Only the encoded copy is given up; the pixels must
  // still arrive, so a caller has to check the two results separately.
  r6shell::PickedImage tiny = r6shell::CoverImage(file, 64, 128, true, 100);
  EXPECT_EQ(tiny.pixels.size(), 32768u);
  EXPECT_TRUE(tiny.encoded.empty());
  EXPECT_EQ(r6shell::CoverImage(file, 16, 12, false, 0).pixels.size(), 768u);
}

TEST(CoverImage, AFileThatIsNoPictureGivesNothing) {
  r6test::TempDir dir;
  r6test::WriteWholeFile(dir / "notes.txt", "not a picture");
  // Three ways to fail: bytes that do not decode, a file that does not exist and an empty path,
  // which is also what a cancelled choice gives.
  for (const std::string& file : {dir / "notes.txt", dir / "missing.png", std::string()}) {
    r6shell::PickedImage image = r6shell::CoverImage(file, 8, 8, true, 10000);
    EXPECT_TRUE(image.pixels.empty()) << file;
    EXPECT_TRUE(image.encoded.empty()) << file;
  }
}

TEST(PickImage, RunsTheChooserAndHandsOverThePicture) {
  r6test::TempDir pictures;
  std::string file = WritePicture(pictures, 40, 40);
  // The path ends in a newline, as a program prints it. The picture can load only if that newline
  // is cut off before the file is opened.
  r6test::FakeProgram chooser("zenity", file + "\n");
  std::vector<std::string> command = r6shell::ChooserCommand();
  ASSERT_FALSE(command.empty());
  EXPECT_EQ(command[0], "zenity");

  r6shell::SdlPlatform platform(nullptr, nullptr);
  int calls = 0;
  // The callback holds references to locals and the count is checked straight after the call, so
  // PickImage has to call back before it returns, and just once.
  platform.PickImage(16, 12, true, 65520,
                     [&](const std::vector<uint8_t>& pixels, const std::vector<uint8_t>& encoded) {
                       ++calls;
                       EXPECT_EQ(pixels.size(), 768u);
                       EXPECT_FALSE(encoded.empty());
                     });
  EXPECT_EQ(calls, 1);
  // The newline in the searched text ties the match to the end of the argument, so a longer option
  // with the same beginning would not pass.
  EXPECT_NE(chooser.Arguments().find("--file-selection\n"), std::string::npos);
}

TEST(PickImage, NothingChosenGivesEmptyResults) {
  r6test::FakeProgram chooser("zenity", "", 1);  // the user cancelled
  r6shell::SdlPlatform platform(nullptr, nullptr);
  int calls = 0;
  platform.PickImage(16, 12, true, 65520,
                     [&](const std::vector<uint8_t>& pixels, const std::vector<uint8_t>& encoded) {
                       ++calls;
                       EXPECT_TRUE(pixels.empty());
                       EXPECT_TRUE(encoded.empty());
                     });
  // Cancelling still calls back once, with empty results, so a caller that waits for an answer
  // gets one.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(r6shell::ChooseFile({}).empty());
}

}  // namespace
