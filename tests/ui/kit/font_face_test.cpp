// Faces, metrics and the glyph atlas, checked against FreeType reading the
// same DejaVu files at the same scale.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "tests/gfx/draw_test_support.h"
#include "tests/support/temp_dir.h"
#include "ui/kit/font.h"
#include "ui/kit/font_check.h"
#include "ui/kit/system_face.h"

namespace {

using r6m::Font;
using r6test::DejaVu;

// FreeType on one face of a file, unscaled unless asked.
class FreeTypeFace {
 public:
  // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot
  // stand in a constructor. If the file does not open, face_ stays null.
  explicit FreeTypeFace(const std::string& path, long index = 0) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, path.c_str(), index, &face_), 0) << path;
  }
  ~FreeTypeFace() {
    // The face goes before its library: FT_Done_FreeType also frees the faces the library still
    // holds, so the other order would release this one twice.
    if (face_) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FT_Face get() const { return face_; }

  // The table belongs to the face, so the reference holds only while this object lives.
  const TT_HoriHeader& Hhea() const {
    return *static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
  }
  // Pixels measure the line from ascender to descender, not the em. The descender is negative
  // below the baseline, so subtracting it adds: 1900 and -500 make 2400 units, and 24 pixels then
  // give a scale of 0.01.
  float Scale(float pixels) const { return pixels / float(Hhea().Ascender - Hhea().Descender); }
  FT_UInt Index(char32_t c) const { return FT_Get_Char_Index(face_, c); }
  // Advance and control box in font units.
  void Unscaled(FT_UInt glyph, long& advance, FT_BBox& box) const {
    // NO_SCALE leaves metrics and outline in font units and skips hinting. The glyph slot is
    // overwritten by the next load, so both results are copied out at once.
    EXPECT_EQ(FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE), 0);
    advance = face_->glyph->metrics.horiAdvance;
    // The control box also encloses off-curve points, so it can be larger than the ink. An outline
    // without points, such as a blank's, gives all zeros.
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
  }
  // Takes the first Microsoft Unicode record in US English with this name id, and gives an empty
  // string when there is none.
  std::string Name(FT_UShort id) const {
    for (FT_UInt i = 0; i < FT_Get_Sfnt_Name_Count(face_); ++i) {
      FT_SfntName n;
      FT_Get_Sfnt_Name(face_, i, &n);
      if (n.platform_id == TT_PLATFORM_MICROSOFT && n.encoding_id == TT_MS_ID_UNICODE_CS &&
          n.language_id == 0x0409 && n.name_id == id) {
        std::string text;
        // These names are big-endian UTF-16, so the odd bytes are the low halves: 00 44 00 65
        // reads as "De". That is enough for names in plain ASCII.
        for (FT_UInt k = 1; k < n.string_len; k += 2) text.push_back(char(n.string[k]));
        return text;
      }
    }
    return {};
  }
  // Unhinted coverage at an exact scale, like an atlas cell's glyph.
  FT_Bitmap Render(char32_t c, float scale, int& left, int& top) {
    FT_Size_RequestRec request = {};
    request.type = FT_SIZE_REQUEST_TYPE_SCALES;
    // With SCALES the two fields are 16.16 factors from font units to 1/64 pixel, hence 64 times
    // 65536. A scale of 0.01 becomes 41943.
    request.width = request.height = FT_Long(std::lround(double(scale) * 64.0 * 65536.0));
    EXPECT_EQ(FT_Request_Size(face_, &request), 0);
    EXPECT_EQ(FT_Load_Glyph(face_, Index(c), FT_LOAD_NO_HINTING | FT_LOAD_RENDER), 0);
    left = face_->glyph->bitmap_left;
    // FreeType counts bitmap_top upwards from the baseline, while atlas cells count downwards, so
    // the sign turns.
    top = -face_->glyph->bitmap_top;
    // The struct is copied but its buffer still belongs to the glyph slot: read it before anything
    // else is loaded on this face.
    return face_->glyph->bitmap;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// Cell box with our atlas rounding, from FreeType's unscaled box.
struct PixelBox {
  // Offsets from the pen on the baseline with y growing down, so a glyph standing on the baseline
  // has a negative top.
  int left, top, width, height;
};
// The near edges round down and the far edges up, so that each pixel the box touches is inside.
// With scale 0.5, yMin -5 and yMax 21, the top is floor(-10.5) = -11, the bottom ceil(2.5) = 3 and
// the height 14.
PixelBox BoxOf(const FT_BBox& b, float scale) {
  const int left = int(std::floor(float(b.xMin) * scale));
  const int top = int(std::floor(-float(b.yMax) * scale));
  return {left, top, int(std::ceil(float(b.xMax) * scale)) - left,
          int(std::ceil(-float(b.yMin) * scale)) - top};
}

// Texel channel of an atlas cell, read from what the recorder kept.
uint8_t Texel(const Font& font, int x, int y, int channel) {
  const auto* data = r6gfx::rec::texture(font.texture);
  // Two bytes per texel: channel 0 is the coverage, channel 1 the outline. In an atlas 64 wide,
  // channel 1 of texel (3, 2) is byte (2 * 64 + 3) * 2 + 1 = 263.
  return data->data[(size_t(y) * font.atlasSize + x) * 2 + channel];
}

// Mixes capitals, descenders, signs, accented Latin, Cyrillic and Greek. The loops stop at the
// literal's closing zero.
const char32_t kSample[] = U"AHWgjy@1%\u00e9\u00df\u0416\u03a9";

class FontFace : public r6test::Recording {};

struct FaceCase {
  const char* file;
  float pixels;
};

TEST_F(FontFace, MetricsAndNamesMatchFreeTypeOnTheSameFace) {
  const FaceCase cases[] = {{"DejaVuSans.ttf", 12},
                            {"DejaVuSans-Bold.ttf", 24},
                            {"DejaVuSerif.ttf", 8.7504425f},
                            {"DejaVuSansMono.ttf", 16},
                            {"DejaVuSansCondensed-Oblique.ttf", 15}};
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.file);
    FreeTypeFace ft(r6test::kDejaVuFolder + c.file);
    Font font;
    std::string error;
    // The last two arguments are the outline radius and the side of the square atlas in texels.
    ASSERT_TRUE(font.Load(DejaVu(c.file), c.pixels, error, 0, 512)) << error;
    EXPECT_EQ(font.family, ft.Name(TT_NAME_ID_FONT_FAMILY));
    // Keeps the comparison above from passing on two empty names.
    EXPECT_EQ(font.family.rfind("DejaVu", 0), 0u);
    EXPECT_EQ(font.bold, ft.Name(TT_NAME_ID_FONT_SUBFAMILY).find("Bold") != std::string::npos);
    // The file name is a second witness, independent of how the name table is read.
    EXPECT_EQ(font.bold, std::strstr(c.file, "Bold") != nullptr);
    const float scale = ft.Scale(c.pixels);
    EXPECT_FLOAT_EQ(font.scale, scale);
    EXPECT_FLOAT_EQ(font.ascent, scale * float(ft.Hhea().Ascender));
    long advance = 0;
    FT_BBox box;
    ft.Unscaled(ft.Index('H'), advance, box);
    // The cap height is the top of the H outline, neither rounded nor taken from a table of its
    // own.
    EXPECT_FLOAT_EQ(font.capHeight, scale * float(box.yMax));
    for (const char32_t* p = kSample; *p; ++p) {
      ft.Unscaled(ft.Index(*p), advance, box);
      // Find reports the fractional advance; rounding to whole pixels is left to the text
      // measuring.
      EXPECT_FLOAT_EQ(font.Find(*p).advance, float(advance) * scale) << uint32_t(*p);
    }
  }
}

TEST_F(FontFace, GlyphCellsHoldFreeTypesCoverageInsideTheirBorder) {
  const FaceCase cases[] = {
      {"DejaVuSans.ttf", 14}, {"DejaVuSerif-Bold.ttf", 31}, {"DejaVuSansMono.ttf", 9}};
  for (const FaceCase& c : cases) {
    FreeTypeFace ft(r6test::kDejaVuFolder + c.file);
    Font font;
    std::string error;
    ASSERT_TRUE(font.Load(DejaVu(c.file), c.pixels, error, 0, 512)) << error;
    for (const char32_t* p = kSample; *p; ++p) {
      SCOPED_TRACE(testing::Message() << c.file << " U+" << std::hex << uint32_t(*p));
      long advance = 0;
      FT_BBox box;
      ft.Unscaled(ft.Index(*p), advance, box);
      const PixelBox expected = BoxOf(box, font.scale);
      const Font::Glyph& g = font.Find(*p);
      // With outline 0 the cell has one empty texel on each side, so it is two wider and two
      // taller, and starts one further left and up. The sizes are asserted because the texel loops
      // below depend on them.
      ASSERT_EQ(g.width, expected.width + 2);
      ASSERT_EQ(g.height, expected.height + 2);
      EXPECT_EQ(g.left, expected.left - 1);
      EXPECT_EQ(g.top, expected.top - 1);

      int ftLeft = 0, ftTop = 0;
      const FT_Bitmap bitmap = ft.Render(*p, font.scale, ftLeft, ftTop);
      // The two rasterisers differ (ours flattens curves to 0.35 pixel, which
      // thins round strokes), so the check is that the cell holds the same
      // image at the same place: FreeType's bitmap matches it best unshifted.
      auto theirs = [&](int x, int y) {
        // Cell column x lies x + g.left pixels from the pen, and FreeType's first column lies
        // ftLeft from it. With g.left 0 and ftLeft 1, cell column 1 is bitmap column 0.
        const int bx = x + g.left - ftLeft, by = y + g.top - ftTop;
        if (bx < 0 || by < 0 || bx >= int(bitmap.width) || by >= int(bitmap.rows)) return 0;
        // Rows are pitch bytes apart, which need not equal the width.
        return int(bitmap.buffer[by * bitmap.pitch + bx]);
      };
      long sumOurs = 0, sumTheirs = 0;
      // Summed absolute differences for the nine shifts of up to one pixel each way; [1][1] is the
      // unshifted one.
      long difference[3][3] = {};
      // Starts two texels outside the cell, so that FreeType ink just beyond our cell counts as a
      // difference instead of going unseen.
      for (int y = -2; y < g.height + 2; ++y) {
        for (int x = -2; x < g.width + 2; ++x) {
          const bool inCell = x >= 0 && y >= 0 && x < g.width && y < g.height;
          const int ours = inCell ? Texel(font, g.atlasX + x, g.atlasY + y, 0) : 0;
          if (inCell && (x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1)) {
            EXPECT_EQ(ours, 0) << "border texel " << x << "," << y;
          }
          sumOurs += ours;
          sumTheirs += theirs(x, y);
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              difference[dy + 1][dx + 1] += std::abs(ours - theirs(x + dx, y + dy));
            }
          }
        }
      }
      // A blank reference would make the ratios below divide by zero.
      ASSERT_GT(sumTheirs, 0);
      // Accepts total ink from 0.89 to 1.01 of FreeType's, which leaves room for the thinner
      // strokes.
      EXPECT_NEAR(double(sumOurs) / double(sumTheirs), 0.95, 0.06);
      EXPECT_LT(double(difference[1][1]) / double(sumTheirs), 0.2);
      for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
          if (dx == 1 && dy == 1) continue;
          // Strictly less, so a cell placed one pixel off in any direction fails even where its
          // total ink is right.
          EXPECT_LT(difference[1][1], difference[dy][dx]) << "shifted " << dx - 1 << "," << dy - 1;
        }
      }
    }
  }
}

TEST_F(FontFace, OutlineChannelIsTheCoverageGrownByTheRadius) {
  struct Case {
    float pixels;
    int asked, radius;
  };
  // Asking for -1 lets the font choose the radius from its size: 2 at 28 pixels, 1 at 10 and at 6.
  // Zero and above are taken as given.
  for (const Case c :
       {Case{28, -1, 2}, Case{10, -1, 1}, Case{6, -1, 1}, Case{20, 0, 0}, Case{20, 3, 3}}) {
    SCOPED_TRACE(testing::Message() << c.pixels << " px, outline " << c.asked);
    Font font;
    std::string error;
    ASSERT_TRUE(font.Load(DejaVu("DejaVuSans.ttf"), c.pixels, error, c.asked, 256)) << error;
    EXPECT_EQ(font.outline, c.radius);
    const Font::Glyph& g = font.Find('R');
    // r * (r + 1) makes the disc a little fuller than r * r. Radius 1 reaches 2 and so includes
    // the diagonal neighbours; radius 2 reaches 6, which takes in (1, 2) at 5 but not (2, 2) at 8.
    const int reach = c.radius * (c.radius + 1);
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        int grown = 0;
        for (int r = -c.radius; r <= c.radius; ++r) {
          for (int s = -c.radius; s <= c.radius; ++s) {
            // Neighbours outside the cell are skipped, as in the atlas they may be texels of
            // another glyph.
            if (r * r + s * s > reach || y + r < 0 || x + s < 0 || y + r >= g.height ||
                x + s >= g.width) {
              continue;
            }
            grown = std::max<int>(grown, Texel(font, g.atlasX + x + s, g.atlasY + y + r, 0));
          }
        }
        ASSERT_EQ(Texel(font, g.atlasX + x, g.atlasY + y, 1), grown) << x << "," << y;
      }
    }
  }
}

TEST_F(FontFace, CellsAreTheBitmapPlusAnEmptyBorderOfOutlinePlusOne) {
  FreeTypeFace ft(r6test::kDejaVuFolder + "DejaVuSans.ttf");
  for (int outline : {0, 2}) {
    Font font;
    std::string error;
    ASSERT_TRUE(font.Load(DejaVu("DejaVuSans.ttf"), 17, error, outline, 512)) << error;
    long advance = 0;
    FT_BBox box;
    ft.Unscaled(ft.Index('M'), advance, box);
    const PixelBox bitmap = BoxOf(box, font.scale);
    const Font::Glyph& g = font.Find('M');
    // Outline 0 adds 2 texels to each dimension and outline 2 adds 6: room for the grown shape
    // plus one empty texel per side.
    EXPECT_EQ(g.width, bitmap.width + 2 * (outline + 1));
    EXPECT_EQ(g.height, bitmap.height + 2 * (outline + 1));
    EXPECT_EQ(g.left, bitmap.left - (outline + 1));
    EXPECT_EQ(g.top, bitmap.top - (outline + 1));
  }
}

TEST_F(FontFace, SpaceAndMissingCodePointsAndRepeatedLookups) {
  FreeTypeFace ft(r6test::kDejaVuFolder + "DejaVuSans.ttf");
  Font font;
  std::string error;
  ASSERT_TRUE(font.Load(DejaVu("DejaVuSans.ttf"), 20, error, 0, 512)) << error;
  long advance = 0;
  FT_BBox box;

  ft.Unscaled(ft.Index(' '), advance, box);
  const Font::Glyph& space = font.Find(' ');
  EXPECT_FLOAT_EQ(space.advance, float(advance) * font.scale);
  // A glyph without ink gets no cell at all, not even an empty border.
  EXPECT_EQ(space.width, 0);
  EXPECT_EQ(space.height, 0);

  // Unassigned: the face's missing-glyph outline, drawn like any glyph.
  ASSERT_EQ(ft.Index(0x0378), 0u);
  // Glyph 0 is what a face shows for a character it lacks.
  ft.Unscaled(0, advance, box);
  const Font::Glyph& missing = font.Find(0x0378);
  EXPECT_FLOAT_EQ(missing.advance, float(advance) * font.scale);
  EXPECT_EQ(missing.width, BoxOf(box, font.scale).width + 2);

  const uint32_t updates = r6gfx::rec::texture(font.texture)->updates;
  const Font::Glyph& again = font.Find(0x0378);
  // The same address means that the second lookup found the stored glyph; the unchanged update
  // count below shows that it was not uploaded again.
  EXPECT_EQ(&again, &missing);
  EXPECT_EQ(r6gfx::rec::texture(font.texture)->updates, updates);
}

TEST_F(FontFace, AtlasIsRG8ClampedAndClearedAtLoad) {
  Font font;
  std::string error;
  ASSERT_TRUE(font.Load(DejaVu("DejaVuSans.ttf"), 12, error, 0, 128)) << error;
  const auto* atlas = r6gfx::rec::texture(font.texture);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->width, 128);
  EXPECT_EQ(atlas->height, 128);
  EXPECT_EQ(atlas->mips, 1);
  EXPECT_EQ(atlas->format, r6gfx::TextureFormat::RG8);
  EXPECT_EQ(atlas->flags & r6gfx::kSamplerMask, r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp);
  // The single update is the clearing at load. Glyphs are drawn on first lookup, so the 'a' below
  // makes the second.
  EXPECT_EQ(atlas->updates, 1u);
  EXPECT_TRUE(
      std::all_of(atlas->data.begin(), atlas->data.end(), [](uint8_t b) { return b == 0; }));
  font.Find('a');
  EXPECT_EQ(r6gfx::rec::texture(font.texture)->updates, 2u);
}

TEST_F(FontFace, ShelfPackingFillsRowsThenStopsWhenTheAtlasIsFull) {
  Font font;
  std::string error;
  ASSERT_TRUE(font.Load(DejaVu("DejaVuSans.ttf"), 22, error, 0, 64)) << error;
  // These pointers are read again after further lookups, so Find must not move glyphs it has
  // already handed out.
  std::vector<const Font::Glyph*> placed;
  std::vector<char32_t> codes;
  const Font::Glyph* refused = nullptr;
  char32_t refusedCode = 0;
  int rowTop = 0, rowTallest = 0, lastRight = 0;
  for (char32_t c = 'A'; c <= 'Z' && !refused; ++c) {
    const Font::Glyph& g = font.Find(c);
    // Every capital has ink, so a zero width here can only mean that no room was left.
    if (g.width == 0) {
      refused = &g;
      refusedCode = c;
      break;
    }
    if (g.atlasY != rowTop) {
      // A new row starts at column 0 under the tallest cell of the last one,
      // because the cell did not fit after the last cell of that row.
      EXPECT_EQ(g.atlasX, 0);
      EXPECT_EQ(g.atlasY, rowTop + rowTallest);
      // Rows may only break when forced: the cell would have crossed the right edge at 64.
      EXPECT_GT(lastRight + g.width, 64);
      rowTop = g.atlasY;
      rowTallest = 0;
    } else if (!placed.empty()) {
      EXPECT_EQ(g.atlasX, lastRight);  // cells touch
    }
    rowTallest = std::max(rowTallest, g.height);
    lastRight = g.atlasX + g.width;
    EXPECT_LE(g.atlasX + g.width, 64);
    EXPECT_LE(g.atlasY + g.height, 64);
    placed.push_back(&g);
    codes.push_back(c);
  }
  ASSERT_NE(refused, nullptr) << "the atlas never filled";
  ASSERT_GE(placed.size(), 4u);
  // A refused glyph keeps its advance, so text holding it still measures and steps correctly.
  EXPECT_GT(refused->advance, 0);
  const uint32_t updates = r6gfx::rec::texture(font.texture)->updates;
  // One update for the clearing and one per placed cell; the refused glyph uploaded nothing.
  EXPECT_EQ(updates, placed.size() + 1);
  // Refused for good; earlier glyphs keep their cells.
  EXPECT_EQ(font.Find(refusedCode).width, 0);
  // A letter not looked up before is refused as well, again without an upload.
  EXPECT_EQ(font.Find('a').width, 0);
  EXPECT_EQ(font.Find(codes[0]).atlasX, 0);
  EXPECT_EQ(font.Find(codes[0]).width, placed[0]->width);
  EXPECT_EQ(r6gfx::rec::texture(font.texture)->updates, updates);
}

TEST_F(FontFace, CellLargerThanTheWholeAtlasGetsNoImageAndLeavesTheCursor) {
  Font font;
  std::string error;
  ASSERT_TRUE(font.Load(DejaVu("DejaVuSans.ttf"), 40, error, 0, 16)) << error;
  const Font::Glyph& big = font.Find('W');
  EXPECT_EQ(big.width, 0);
  EXPECT_GT(big.advance, 0);
  // penX and penY are where the next cell goes. Had the oversized glyph moved them, the full stop
  // below could have found no room.
  EXPECT_EQ(font.penX, 0);
  EXPECT_EQ(font.penY, 0);
  EXPECT_GT(font.Find('.').width, 0);  // a small glyph still fits
  EXPECT_EQ(r6gfx::misuseCount(), 0u);
}

TEST_F(FontFace, BytesThatAreNoFaceFailWithTheTextAndLeaveTheFontEmpty) {
  // The first bytes of a PNG file, and a whole tiny PNG.
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0, 0x0D,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    1,    0,    0, 0, 1,
                                    8,    6,   0,   0,   0,    0x1F, 0x15, 0xC4, 0x89, 0, 0, 0,
                                    0,    'I', 'E', 'N', 'D',  0xAE, 0x42, 0x60, 0x82};
  for (const auto& bytes : {std::vector<uint8_t>{}, png}) {
    Font font;
    std::string error;
    // Loads a good face first, so that the failing load has something to clear.
    ASSERT_TRUE(font.Load(DejaVu("DejaVuSans.ttf"), 12, error, 0, 64));
    EXPECT_FALSE(font.Load(bytes, 12, error, 0, 64));
    EXPECT_EQ(error, "not a TrueType font");
    EXPECT_EQ(font.info, nullptr);
    EXPECT_FALSE(r6gfx::isValid(font.texture));
    EXPECT_TRUE(font.bytes.empty());
    EXPECT_TRUE(font.glyphs.empty());
    // Measuring without a face gives 0 instead of reading a missing one.
    EXPECT_EQ(font.Width(U"abc"), 0);
  }
}

TEST_F(FontFace, UnreadablePathFailsWithItsNameAndKeepsTheLoadedFace) {
  Font font;
  std::string error;
  ASSERT_TRUE(font.Load(r6test::kDejaVuFolder + "DejaVuSans.ttf", 12, error, 0, 64)) << error;
  const float width = font.Width(U"abc");
  EXPECT_GT(width, 0);
  const std::string missing = "/nonexistent/fonts/none.ttf";
  // Unlike bytes that are no font, which empty it, a path that cannot be read leaves the loaded
  // face untouched.
  EXPECT_FALSE(font.Load(missing, 12, error, 0, 64));
  EXPECT_EQ(error, "cannot read " + missing);
  EXPECT_NE(font.info, nullptr);
  EXPECT_FLOAT_EQ(font.Width(U"abc"), width);
}

// A collection of the given faces, each face's table offsets moved to its
// place in the new file.
std::vector<uint8_t> Collection(const std::vector<std::vector<uint8_t>>& faces) {
  // Font files are big-endian. This overwrites four bytes in place, so they must already exist.
  auto put32 = [](std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v >> 24), out[at + 1] = uint8_t(v >> 16), out[at + 2] = uint8_t(v >> 8),
    out[at + 3] = uint8_t(v);
  };
  // Twelve fixed bytes and one four-byte offset per face: 20 bytes for two faces.
  const size_t header = 12 + 4 * faces.size();
  std::vector<uint8_t> out(header, 0);
  std::memcpy(out.data(), "ttcf", 4);
  put32(out, 4, 0x00010000);
  put32(out, 8, uint32_t(faces.size()));
  for (size_t i = 0; i < faces.size(); ++i) {
    while (out.size() % 4) out.push_back(0);
    // The padding above puts each face on a four-byte boundary, as tables in these files require.
    const size_t base = out.size();
    put32(out, 12 + 4 * i, uint32_t(base));
    out.insert(out.end(), faces[i].begin(), faces[i].end());
    // Bytes 4 and 5 of a face hold its table count.
    const uint16_t tables = uint16_t(faces[i][4] << 8 | faces[i][5]);
    for (uint16_t t = 0; t < tables; ++t) {
      // The table directory follows a 12-byte header with 16 bytes per entry, whose offset field
      // is at byte 8. For a face at 20, entry 1 has it at 20 + 12 + 16 + 8 = 56.
      const size_t entry = base + 12 + 16 * t + 8;
      const uint32_t offset = uint32_t(out[entry]) << 24 | uint32_t(out[entry + 1]) << 16 |
                              uint32_t(out[entry + 2]) << 8 | out[entry + 3];
      // Table offsets count from the start of the file, not of the face, so each grows by the
      // face's position.
      put32(out, entry, uint32_t(offset + base));
    }
  }
  return out;
}

TEST_F(FontFace, CollectionLoadsItsFirstFace) {
  r6test::TempDir dir;
  const std::string path = dir / "pair.ttc";
  const std::vector<uint8_t> ttc =
      Collection({DejaVu("DejaVuSerif-Bold.ttf"), DejaVu("DejaVuSansMono.ttf")});
  ASSERT_TRUE(r6test::WriteWholeFile(path, std::string(ttc.begin(), ttc.end())));
  FreeTypeFace ft(path, 0);
  // Shows that FreeType accepts the built file as a collection of two before our loader is judged
  // on it.
  ASSERT_EQ(ft.get()->num_faces, 2);

  Font font;
  std::string error;
  ASSERT_TRUE(font.Load(path, 16, error, 0, 256)) << error;
  EXPECT_EQ(font.family, "DejaVu Serif");
  EXPECT_TRUE(font.bold);
  EXPECT_FLOAT_EQ(font.scale, ft.Scale(16));
  long advance = 0;
  FT_BBox box;
  // A narrow and two wide letters: in the monospaced second face all three would advance alike, so
  // loading the wrong face shows.
  for (char32_t c : {U'i', U'W', U'm'}) {
    ft.Unscaled(ft.Index(c), advance, box);
    EXPECT_FLOAT_EQ(font.Find(c).advance, float(advance) * font.scale);
  }
}

// The set-up script installs a free Tahoma (fonts-wine) outside the font
// tree; the default folders find both faces, and FreeType reads them.
TEST_F(FontFace, TheDefaultFoldersFindTheInstalledTahoma) {
  if (!std::filesystem::exists("/usr/share/wine/fonts/tahoma.ttf")) {
    GTEST_SKIP() << "no Tahoma installed (Debian package fonts-wine)";
  }
  for (const char* name : {"fonts/tahoma.ttf", "fonts/tahomabd.ttf"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = r6m::SystemFace(name);
    ASSERT_FALSE(bytes.empty());
    r6m::Font font;
    std::string error;
    ASSERT_TRUE(font.Load(bytes, 12, error, 0, 256)) << error;
    EXPECT_EQ(font.family, "Tahoma");
    EXPECT_EQ(font.bold, std::string(name) == "fonts/tahomabd.ttf");
  }
}

TEST_F(FontFace, SystemTahomaComesFromTheFirstFontFolderThatHasIt) {
  // A copy, because SystemFontFolders returns a reference to the shared list that this test
  // overwrites and puts back at the end.
  const std::vector<std::string> saved = r6m::SystemFontFolders();
  r6test::TempDir first, second;
  // The faces lie two folders down, so finding them needs a search through subfolders.
  std::filesystem::create_directories(second / "truetype/ms");
  const std::vector<uint8_t> regular = DejaVu("DejaVuSans.ttf");
  const std::vector<uint8_t> bold = DejaVu("DejaVuSans-Bold.ttf");
  // The assertion returns only from this lambda; the test itself goes on after a failed write.
  auto write = [](const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(r6test::WriteWholeFile(path, std::string(bytes.begin(), bytes.end())));
  };
  write(second / "truetype/ms/Tahoma Bold.ttf", bold);
  write(second / "truetype/ms/tahoma.ttf", regular);
  r6m::SystemFontFolders() = {first.path(), second.path()};

  EXPECT_TRUE(r6m::SystemFace("fonts/Cinzel-700.ttf").empty());
  // The asked name must match in case, even though tahoma.ttf is there to be found.
  EXPECT_TRUE(r6m::SystemFace("fonts/Tahoma.ttf").empty());
  // The bold face is asked for by its short name but found here under "Tahoma Bold.ttf".
  EXPECT_EQ(r6m::SystemFace("fonts/tahomabd.ttf"), bold);
  EXPECT_EQ(r6m::SystemFace("fonts/tahoma.ttf"), regular);

  // Regular bytes under the bold name tell the two folders apart: getting them back proves that
  // the first folder now wins.
  write(first / "tahomabd.ttf", regular);  // the Linux packages' name
  EXPECT_EQ(r6m::SystemFace("fonts/tahomabd.ttf"), regular);

  // A folder that does not exist counts as holding nothing, and the result is empty.
  r6m::SystemFontFolders() = {first.path() + "/missing"};
  EXPECT_TRUE(r6m::SystemFace("fonts/tahoma.ttf").empty());
  // Later tests in this process use the same list.
  r6m::SystemFontFolders() = saved;
}

}  // namespace
