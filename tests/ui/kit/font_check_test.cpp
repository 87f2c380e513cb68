// Damaged font files are refused (or their broken glyphs left blank) before
// the unchecked parser reads them; sound files pass untouched.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "tests/gfx/draw_test_support.h"
#include "ui/kit/font.h"
#include "ui/kit/font_check.h"

namespace {

using r6m::Font;
using Bytes = std::vector<uint8_t>;

uint32_t Get16(const Bytes& b, size_t at) { return uint32_t(b[at] << 8 | b[at + 1]); }
uint32_t Get32(const Bytes& b, size_t at) { return Get16(b, at) << 16 | Get16(b, at + 2); }
void Put16(Bytes& b, size_t at, uint32_t v) { b[at] = uint8_t(v >> 8), b[at + 1] = uint8_t(v); }
void Put32(Bytes& b, size_t at, uint32_t v) { Put16(b, at, v >> 16), Put16(b, at + 2, v); }

// The directory entry of a table of a single-face file.
size_t EntryOf(const Bytes& b, const char* tag) {
  for (uint32_t i = 0; i < Get16(b, 4); ++i) {
    if (std::memcmp(&b[12 + 16 * i], tag, 4) == 0) return 12 + 16 * i;
  }
  ADD_FAILURE() << "no table " << tag;
  return 0;
}
size_t TableOf(const Bytes& b, const char* tag) { return Get32(b, EntryOf(b, tag) + 8); }

// Where a glyph's outline starts, through loca.
size_t OutlineOf(const Bytes& b, uint32_t glyph) {
  const bool longLoca = Get16(b, TableOf(b, "head") + 50) == 1;
  const size_t loca = TableOf(b, "loca");
  const uint32_t at = longLoca ? Get32(b, loca + 4 * glyph) : Get16(b, loca + 2 * glyph) * 2;
  return TableOf(b, "glyf") + at;
}

// The last Unicode subtable of cmap, which is the one the parser reads.
size_t UnicodeCmap(const Bytes& b) {
  const size_t cmap = TableOf(b, "cmap");
  size_t chosen = 0;
  for (uint32_t i = 0; i < Get16(b, cmap + 2); ++i) {
    const size_t r = cmap + 4 + 8 * i;
    const uint32_t platform = Get16(b, r), encoding = Get16(b, r + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      chosen = cmap + Get32(b, r + 4);
    }
  }
  return chosen;
}

// Hides every Unicode subtable but the format 4 one from the parser.
void OnlyFormat4(Bytes& b) {
  const size_t cmap = TableOf(b, "cmap");
  for (uint32_t i = 0; i < Get16(b, cmap + 2); ++i) {
    const size_t r = cmap + 4 + 8 * i;
    if (Get16(b, cmap + Get32(b, r + 4)) != 4) Put16(b, r, 1);  // a Macintosh record
  }
  ASSERT_EQ(Get16(b, UnicodeCmap(b)), 4u);
}

uint32_t GlyphIndex(const std::string& file, char32_t c) {
  FT_Library library;
  FT_Face face;
  EXPECT_EQ(FT_Init_FreeType(&library), 0);
  EXPECT_EQ(FT_New_Face(library, (r6test::kDejaVuFolder + file).c_str(), 0, &face), 0);
  const uint32_t index = FT_Get_Char_Index(face, c);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return index;
}

class FontCheck : public r6test::Recording {};

TEST_F(FontCheck, EveryDejaVuFaceAndEveryGlyphOfItPasses) {
  int faces = 0;
  for (const auto& entry : std::filesystem::directory_iterator(r6test::kDejaVuFolder)) {
    if (entry.path().extension() != ".ttf") continue;
    SCOPED_TRACE(entry.path().string());
    const Bytes bytes = r6test::ReadBytes(entry.path());
    r6m::FaceLayout layout;
    ASSERT_TRUE(r6m::CheckFace(bytes.data(), bytes.size(), 0, layout));
    for (uint32_t g = 0; g < layout.numGlyphs; ++g) {
      ASSERT_TRUE(r6m::CheckGlyph(bytes.data(), bytes.size(), layout, g)) << "glyph " << g;
    }
    ++faces;
  }
  EXPECT_GE(faces, 6);
}

TEST_F(FontCheck, DamagedFilesAreRefusedAsNoTrueTypeFont) {
  const Bytes sound = r6test::DejaVu("DejaVuSans.ttf");
  struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
  };
  const Damage damages[] = {
      {"cut to its first 12 bytes", [](Bytes& b) { b.resize(12); }},
      {"cut before its tables", [](Bytes& b) { b.resize(400); }},
      {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"directory longer than the file", [](Bytes& b) { Put16(b, 4, 0xFFFF); }},
      {"table past the end",
       [](Bytes& b) { Put32(b, EntryOf(b, "kern") + 12, uint32_t(b.size())); }},
      {"outlines that are not TrueType",
       [](Bytes& b) { std::memcpy(&b[EntryOf(b, "glyf")], "CFF ", 4); }},
      {"no horizontal metrics", [](Bytes& b) { Put16(b, TableOf(b, "hhea") + 34, 0); }},
      {"more glyphs than loca and hmtx hold",
       [](Bytes& b) { Put16(b, TableOf(b, "maxp") + 4, 0xFFFF); }},
      {"unknown loca format", [](Bytes& b) { Put16(b, TableOf(b, "head") + 50, 2); }},
      {"loca past the glyph data",
       [](Bytes& b) {
         const size_t loca = TableOf(b, "loca");
         const bool longLoca = Get16(b, TableOf(b, "head") + 50) == 1;
         if (longLoca) {
           Put32(b, loca + 4 * 3, 0x7FFFFFF0);
         } else {
           Put16(b, loca + 2 * 3, 0xFFFF);
         }
       }},
      {"no ascent over descent",
       [](Bytes& b) {
         Put16(b, TableOf(b, "hhea") + 4, 0);
         Put16(b, TableOf(b, "hhea") + 6, 0);
       }},
      {"cmap subtable of a kind the parser cannot map",
       [](Bytes& b) { Put16(b, UnicodeCmap(b), 2); }},
      {"cmap groups past the table",
       [](Bytes& b) {
         const size_t t = UnicodeCmap(b);
         ASSERT_EQ(Get16(b, t), 12u);
         Put32(b, t + 12, 0x01000000);
       }},
      {"cmap segment search stepping past its arrays",
       [](Bytes& b) {
         OnlyFormat4(b);
         const size_t t = UnicodeCmap(b);
         Put16(b, t + 12, Get16(b, t + 6) * 2);  // rangeShift of twice the segments
       }},
      {"cmap glyph array past the table",
       [](Bytes& b) {
         OnlyFormat4(b);
         const size_t t = UnicodeCmap(b);
         const uint32_t segments = Get16(b, t + 6) / 2;
         Put16(b, t + 16 + 6 * segments, 0xFFF0);  // first segment's idRangeOffset
         Put16(b, t + 16 + 2 * segments, 0);       // starting at 0
         Put16(b, t + 14, 0xFFFE);                 // and ending late
       }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    Bytes bytes = sound;
    d.apply(bytes);
    Font font;
    std::string error;
    EXPECT_FALSE(font.Load(bytes, 12, error, 0, 64));
    EXPECT_EQ(error, "not a TrueType font");
    EXPECT_EQ(font.info, nullptr);
  }
}

TEST_F(FontCheck, Format4MapAloneServesLikeTheFullMap) {
  Bytes bytes = r6test::DejaVu("DejaVuSans.ttf");
  OnlyFormat4(bytes);
  Font font, sound;
  std::string error;
  ASSERT_TRUE(font.Load(bytes, 20, error, 0, 256)) << error;
  ASSERT_TRUE(sound.Load(r6test::DejaVu("DejaVuSans.ttf"), 20, error, 0, 256)) << error;
  for (char32_t c : {U'A', U'~', U'\u00e9', U'\u0416', U'\u20ac'}) {
    EXPECT_FLOAT_EQ(font.Find(c).advance, sound.Find(c).advance);
    EXPECT_EQ(font.Find(c).width, sound.Find(c).width);
  }
}

TEST_F(FontCheck, BrokenGlyphsDrawNothingButKeepTheirAdvance) {
  const std::string file = "DejaVuSans.ttf";
  const uint32_t accented = GlyphIndex(file, U'\u00e9');
  const uint32_t round = GlyphIndex(file, 'o');
  Bytes bytes = r6test::DejaVu(file);
  const size_t composite = OutlineOf(bytes, accented);
  ASSERT_EQ(int16_t(Get16(bytes, composite)), -1) << "expected a composite glyph";
  Put16(bytes, composite + 12, accented);  // its first component is itself
  const size_t simple = OutlineOf(bytes, round);
  ASSERT_GT(int16_t(Get16(bytes, simple)), 0);
  Put16(bytes, simple + 10, 0xFFFE);  // first contour ends past every later one

  Font sound, broken;
  std::string error;
  ASSERT_TRUE(sound.Load(r6test::DejaVu(file), 20, error, 0, 256)) << error;
  ASSERT_TRUE(broken.Load(bytes, 20, error, 0, 256)) << error;
  for (char32_t c : {U'\u00e9', U'o'}) {
    EXPECT_EQ(broken.Find(c).width, 0);
    EXPECT_FLOAT_EQ(broken.Find(c).advance, sound.Find(c).advance);
  }
  EXPECT_EQ(broken.Find('x').width, sound.Find('x').width);
}

// A glyph whose outline reaches past the box its header declares (shrunk here to the
// lower left quarter) is drawn whole, as the sound file draws it: its cell is placed by
// the points, and no edge falls outside the rasteriser's bitmap (one that did tripped the
// rasteriser's own check under the fuzzer).
TEST_F(FontCheck, AnOutlineOutsideItsDeclaredBoxIsDrawnWhole) {
  const std::string file = "DejaVuSans.ttf";
  Bytes bytes = r6test::DejaVu(file);
  for (char32_t c : {U'x', U'g'}) {
    const size_t outline = OutlineOf(bytes, GlyphIndex(file, c));
    const int xMin = int16_t(Get16(bytes, outline + 2)), yMin = int16_t(Get16(bytes, outline + 4));
    const int xMax = int16_t(Get16(bytes, outline + 6)), yMax = int16_t(Get16(bytes, outline + 8));
    Put16(bytes, outline + 6, uint32_t(xMin + (xMax - xMin) / 2) & 0xFFFF);
    Put16(bytes, outline + 8, uint32_t(yMin + (yMax - yMin) / 2) & 0xFFFF);
  }
  Font sound, shrunk;
  std::string error;
  ASSERT_TRUE(sound.Load(r6test::DejaVu(file), 20, error, 0, 256)) << error;
  ASSERT_TRUE(shrunk.Load(bytes, 20, error, 0, 256)) << error;
  for (char32_t c : {U'x', U'g'}) {
    const Font::Glyph& whole = sound.Find(c);
    const Font::Glyph& drawn = shrunk.Find(c);
    EXPECT_EQ(drawn.width, whole.width) << char(c);
    EXPECT_EQ(drawn.height, whole.height) << char(c);
    EXPECT_EQ(drawn.left, whole.left) << char(c);
    EXPECT_EQ(drawn.top, whole.top) << char(c);
  }
}

// A component moved past the 16 bits the parser keeps its points in (an offset of 32767;
// the fuzzer met the parser's conversion there) is refused: the glyph draws nothing and
// keeps its advance.
TEST_F(FontCheck, AComponentPlacedPastSixteenBitsDrawsNothing) {
  const std::string file = "DejaVuSans.ttf";
  Bytes bytes = r6test::DejaVu(file);
  char32_t moved = 0;
  for (char32_t c = U'\u00c0'; c <= U'\u00ff' && moved == 0; ++c) {
    const size_t outline = OutlineOf(bytes, GlyphIndex(file, c));
    // A composite whose first component has 16-bit offsets.
    if (int16_t(Get16(bytes, outline)) != -1 || (Get16(bytes, outline + 10) & 3) != 3) continue;
    Put16(bytes, outline + 14, 32767);
    moved = c;
  }
  ASSERT_NE(moved, 0u) << "no composite with 16-bit offsets";
  Font sound, broken;
  std::string error;
  ASSERT_TRUE(sound.Load(r6test::DejaVu(file), 20, error, 0, 1024)) << error;
  ASSERT_TRUE(broken.Load(bytes, 20, error, 0, 1024)) << error;
  EXPECT_GT(sound.Find(moved).width, 0);
  EXPECT_EQ(broken.Find(moved).width, 0);
  EXPECT_FLOAT_EQ(broken.Find(moved).advance, sound.Find(moved).advance);
}

// A last contour of a single off-curve point sends the parser one point past
// the outline it built; such a glyph is refused.
TEST_F(FontCheck, LastContourOfOneOffCurvePointIsRefused) {
  const std::string file = "DejaVuSans.ttf";
  const uint32_t round = GlyphIndex(file, 'o');
  Bytes bytes = r6test::DejaVu(file);
  const size_t outline = OutlineOf(bytes, round);
  ASSERT_EQ(int16_t(Get16(bytes, outline)), 2);
  struct Case {
    uint32_t firstEnd;  // end of the first of two contours
    uint8_t lastFlag;
    bool sound;
  };
  const Case cases[] = {{1, 1, true}, {0, 0, true}, {1, 0, false}};  // the refused one last
  r6m::FaceLayout layout;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstEnd * 10 + c.lastFlag);
    // Two contours over three points: flags then one-byte x and y deltas.
    Put16(bytes, outline + 10, c.firstEnd);
    Put16(bytes, outline + 12, 2);
    Put16(bytes, outline + 14, 0);  // no instructions
    const uint8_t tail[] = {0x37, 0x37, uint8_t(0x36 | c.lastFlag), 1, 2, 3, 1, 2, 3};
    std::memcpy(&bytes[outline + 16], tail, sizeof tail);
    ASSERT_TRUE(r6m::CheckFace(bytes.data(), bytes.size(), 0, layout));
    EXPECT_EQ(r6m::CheckGlyph(bytes.data(), bytes.size(), layout, round), c.sound);
  }
  Font sound, broken;
  std::string error;
  ASSERT_TRUE(sound.Load(r6test::DejaVu(file), 20, error, 0, 256)) << error;
  ASSERT_TRUE(broken.Load(bytes, 20, error, 0, 256)) << error;
  EXPECT_EQ(broken.Find('o').width, 0);
  EXPECT_FLOAT_EQ(broken.Find('o').advance, sound.Find('o').advance);
}

TEST_F(FontCheck, CodePointMappedPastTheGlyphCountDrawsTheMissingGlyph) {
  const std::string file = "DejaVuSans.ttf";
  const uint32_t z = GlyphIndex(file, 'z');
  Bytes bytes = r6test::DejaVu(file);
  Put16(bytes, TableOf(bytes, "maxp") + 4, z);  // 'z' now lies past the last glyph
  Font font, sound;
  std::string error;
  ASSERT_TRUE(font.Load(bytes, 20, error, 0, 256)) << error;
  ASSERT_TRUE(sound.Load(r6test::DejaVu(file), 20, error, 0, 256)) << error;
  EXPECT_FLOAT_EQ(font.Find('z').advance, sound.Find(0x0378).advance);
  EXPECT_EQ(font.Find('z').width, sound.Find(0x0378).width);
}

}  // namespace
