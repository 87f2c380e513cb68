// One scene per family of primitives (shapes, text, pictures, text with
// inline pictures) compared with reviewed images (golden_fixture.h).
#include <gtest/gtest.h>

#include <cmath>

#include "golden_fixture.h"
#include "tests/gfx/image/picture_writer.h"
#include "gfx/image/block_decode.h"
#include "gfx/image/create_texture.h"

namespace {

using r6m::Box;
using r6m::Paint;
using r6test::Bytes;

// Draws fixed scenes through the HUD's primitives and checks the pixels read back: four scenes
// against a stored image, the last against the project's own block decoder. Scenes that need
// pictures put generated PNG bytes in `files` before Create, whose HUD is built over that map.
// Shapes and text are queued and need their flush before Render ends the frame, while picture
// calls take the view and shaders directly. The constant equals the fixture's default canvas
// width, and the last test uses it as the row length of the rendered pixels, so the two must
// change together.
constexpr uint16_t kWidth = 192;

// A picture with a distinct frame and centre, so nine-slices and tiling show.
Bytes FramedPng(int size, uint32_t frame, uint32_t centre, int border) {
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // With size 16 and border 4, texels 0-3 and 12-15 on either axis belong to the frame, which
      // leaves an 8 x 8 centre.
      const bool edge = x < border || y < border || x >= size - border || y >= size - border;
      const uint32_t c = edge ? frame : centre;
      uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
      // Colours here are packed as 0xRRGGBBAA, so 0x302010E0 has alpha 224; the Paint colours
      // below carry their alpha separately.
      p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
    }
  }
  return r6test::Png(size, size, rgba);
}

// Three horizontal stripes.
Bytes StripesPng(int w, int h, uint32_t a, uint32_t b, uint32_t c) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // Integer division puts the remainder in the last stripe: 10 rows split into 3, 3 and 4.
    const uint32_t colour = y < h / 3 ? a : y < 2 * h / 3 ? b : c;
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(colour >> 24), p[1] = uint8_t(colour >> 16), p[2] = uint8_t(colour >> 8),
      p[3] = uint8_t(colour);
    }
  }
  return r6test::Png(w, h, rgba);
}

// 16 x 16 cells of 4 texels, each cell its own colour.
Bytes CountriesPng() {
  std::vector<uint8_t> rgba(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The cell number runs from 0 to 255 row by row: texel (5, 9) lies in cell 2 * 16 + 1 = 33.
      const int cell = (y / 4) * 16 + x / 4;
      uint8_t* p = &rgba[(size_t(y) * 64 + x) * 4];
      // Red and blue wrap at 256, but green is 255 minus the cell number, so no two cells share a
      // colour.
      p[0] = uint8_t(cell * 37), p[1] = uint8_t(255 - cell), p[2] = uint8_t(cell * 11 + 40),
      p[3] = 255;
    }
  }
  return r6test::Png(64, 64, rgba);
}

using HudGolden = r6test::GoldenTest;

TEST_F(HudGolden, Shapes) {
  Create();
  r6m::Shapes& s = hud.shapes;
  // Four different radii and four different widths make a mix-up of corners or sides visible in
  // the image.
  const float radii[4] = {0, 6, 12, 18}, borders[4] = {4, 2, 6, 3};
  s.RoundRect(Box{8, 8, 80, 50}, radii, Paint{0x3366CC, 1}, borders, Paint{0xFFD040, 1});
  s.RoundRect(Box{100, 8, 84, 24}, 12, Paint{0x22AA66, 0.8f}, 2, Paint{0xFFFFFF, 0.6f});
  // The fill has zero alpha, so this rectangle tests a border with nothing inside it.
  s.RoundRect(Box{100, 38, 84, 20}, 4, Paint{0, 0}, 2, Paint{0xFF4040, 1});
  s.Disc(32, 92, 22, Paint{0x8040C0, 1});
  s.Ring(32, 92, 26, 5, Paint{0x40E0E0, 1}, 0.7f);
  s.DiscLevel(90, 92, 24, 0.35f, Paint{0xE03030, 0.9f});
  s.Arc(90, 92, 27, 3, Paint{0xFFFFFF, 1}, 0, -2.2f);
  s.Line(128, 70, 184, 120, 3, Paint{0xF0F0F0, 1});
  s.Line(128, 120, 184, 70, 1.5f, Paint{0xF08020, 0.7f});
  s.Flush(0, shaders.shapesProgram);
  Compare("shapes", Render());
}

TEST_F(HudGolden, Text) {
  Create();
  hud.Text(0, U"Wexana", 8, 18, 0xF0D080, true);
  hud.Text(3, U"Nivel 42 \uE720\u00a1R\u00e9cord!\uE721 fin", 8, 44, 0xFFFFFF, true);
  // Cyrillic, Greek and accented Latin letters share one line, so glyphs beyond ASCII are covered
  // too.
  hud.Text(13, U"\u0416\u03a9 \u00df \u00e6 @ 0123", 8, 66, 0x80E0FF, false);
  hud.Text(14, U"tiny text at nine pixels", 8, 84, 0xFFFFFF, true);
  hud.Text(12, U"Bold 12 px", 8, 104, 0xFF8080, true);
  hud.Text(15, U"Big", 120, 104, 0x60FF60, true);
  hud.FlushText(0, shaders);
  Compare("text", Render());
}

TEST_F(HudGolden, Pictures) {
  files["icons/panel.png"] = FramedPng(16, 0xC08030FF, 0x302010E0, 4);
  files["icons/photo.png"] = StripesPng(40, 30, 0xE04040FF, 0x40E040FF, 0x4040E0FF);
  files["ui/client/tile.png"] = FramedPng(8, 0xFFFFFFFF, 0x6080A0FF, 1);
  files["ui/pc/sprites.txt"] = r6test::Text("tile tile.png 0 0 8 8 8 8\n");
  Create();
  const float whole[4] = {0, 0, 1, 1};
  // The 4-texel frame is 0.25 of the 16-texel picture and is drawn 10 pixels wide, so the corners
  // are enlarged by a different factor from the centre.
  hud.Nine(0, shaders, hud.Icon("panel"), Box{6, 6, 84, 56}, 0.25f, 0.25f, 10, -1, 1);
  hud.Image(0, shaders, hud.Icon("photo"), Box{100, 6, 40, 30}, whole, 1, false);
  hud.Image(0, shaders, hud.Icon("photo"), Box{146, 6, 40, 30}, whole, 0.5f, false);
  const float tint[4] = {1, 1, 0.5f, 1};
  hud.ImageTurned(0, shaders, hud.Icon("photo"), Box{110, 50, 40, 24}, whole, 30, tint);
  // At scale 1.5 a tile is 12 pixels, so the box holds 5 columns and a little over 4 rows, the
  // last one cut.
  hud.DrawSpriteTiled(0, shaders, "tile", Box{6, 70, 60, 50}, 1.5f);
  hud.DrawSpriteTurned(0, shaders, "tile", 100, 100, 45, 2, 1);
  hud.Fan(0, shaders, hud.Icon("photo"),
          {{150, 120, 0.5f, 1}, {186, 120, 1, 1}, {186, 84, 1, 0}, {160, 80, 0.2f, 0}}, 1);
  Compare("pictures", Render());
}

TEST_F(HudGolden, TextWithInlinePictures) {
  files["ui/flags/en.png"] = StripesPng(12, 9, 0xC02020FF, 0xFFFFFFFF, 0x2040A0FF);
  files["ui/flags/de.png"] = StripesPng(12, 9, 0x101010FF, 0xD02020FF, 0xF0C020FF);
  files["ui/hud/empire_flag_blue.png"] = StripesPng(6, 10, 0x2040E0FF, 0x4060FFFF, 0x2040E0FF);
  files["ui/emoji/key_shift.png"] = FramedPng(12, 0xE0E0E0FF, 0x505050FF, 2);
  files["ui/flags/countries.png"] = CountriesPng();
  Create();
  hud.Text(11, U"\uE701 English \uE702 Deutsch", 6, 16, 0xFFFFFF, true);
  hud.Text(13, U"\uE713 Reino azul", 6, 40, 0xA0C0FF, true);
  hud.Text(11, U"Pulsa \uE731 para \uE720correr\uE721", 6, 64, 0xFFFFFF, true);
  hud.Text(11, U"\uE801\uE812\uE8FF\uE900 pa\u00edses", 6, 88, 0xFFFFFF, false);
  const std::vector<std::u32string> lines =
      hud.WrapText(11, U"Un texto largo \uE701 que se parte en l\u00edneas", 120);
  // Each wrapped line is placed 12 pixels lower, at 108 and 120; a third would be at 132, past the
  // 128-pixel canvas.
  float y = 108;
  for (const std::u32string& line : lines) {
    hud.Text(11, line, 60, y, 0xFFE080, false);
    y += 12;
  }
  hud.FlushText(0, shaders);
  Compare("inline", Render());
}

// Mesa's own BC1 decoding is the oracle for the fallback decoder, and the
// compressed upload is checked with it: a BC1 KTX drawn texel for texel.
TEST_F(HudGolden, Bc1KtxSampledByTheGpuMatchesTheFallbackDecoder) {
  if (!(r6gfx::getCaps()->formats[size_t(r6gfx::TextureFormat::BC1)] & r6gfx::kCapsFormat2D)) {
    GTEST_SKIP() << "the renderer cannot sample BC1";
  }
  // The opaque black background makes each blended pixel equal to colour times alpha, which the
  // comparison below relies on.
  r6gfx::setViewClear(0, r6gfx::kClearColor, 0x000000FF);
  constexpr uint32_t w = 32, h = 16;
  std::vector<uint8_t> source(w * h * 4);
  for (uint32_t i = 0; i < w * h; ++i) {
    // The picture is 8 x 4 blocks of 4 x 4 texels; mixing the block number with x and y varies the
    // colours both between blocks and inside them.
    const uint32_t x = i % w, y = i / w, block = (y / 4) * 8 + x / 4;
    source[4 * i] = uint8_t(block * 29 + x * 7), source[4 * i + 1] = uint8_t(block * 53 + y * 9);
    source[4 * i + 2] = uint8_t(255 - block * 13 - (x ^ y) * 3), source[4 * i + 3] = 255;
  }
  // BC1 loses detail, so both decoders start from these same blocks and the source is not
  // compared.
  const std::vector<uint8_t> blocks = r6test::CompressBc1(source, w, h);
  const std::vector<uint8_t> decoded =
      r6m::DecodeBlocks(r6gfx::TextureFormat::BC1, blocks.data(), w, h);
  uint16_t tw = 0, th = 0;
  const r6m::ScreenImage picture{
      r6m::CreateTexture(r6test::Ktx(0, 0, r6test::kGlBc1, w, h, {blocks}), &tw, &th)};
  ASSERT_NE(picture.texture, 0xFFFF);
  EXPECT_EQ(tw, w);
  const float whole[4] = {0, 0, 1, 1};
  // The box has as many pixels as the picture has texels, so each pixel shows one texel.
  hud.Image(0, shaders, picture, Box{0, 0, float(w), float(h)}, whole, 1, false);
  const std::vector<uint8_t> screen = Render();
  // This texture was made outside the HUD's caches, so the test destroys it, and only after Render
  // has drawn with it.
  r6gfx::destroy(r6gfx::TextureHandle{picture.texture});
  int worst = 0;
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t* ours = &decoded[(y * w + x) * 4];
      // Rows of the screen are kWidth pixels long, those of the decoded picture w: row 1 starts at
      // byte 768 here and at byte 128 there.
      const uint8_t* gpu = &screen[(y * kWidth + x) * 4];
      for (int c = 0; c < 3; ++c) {
        // Blended over black: the colour times its alpha.
        worst = std::max(worst, std::abs(int(gpu[c]) - ours[c] * ours[3] / 255));
      }
    }
  }
  // Decoders may round the interpolated BC1 colours differently, hence the two levels of slack.
  EXPECT_LE(worst, 2);
}

}  // namespace
