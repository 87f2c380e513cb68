#pragma once
// Structure checks of a TrueType face before the unchecked parser reads it:
// every table, cmap subtable and glyph outline the parser will walk must lie
// inside the file and be self-consistent, so a damaged or hostile font file
// is refused instead of read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

namespace r6m {

// Where the checked face keeps what glyph checks need.
struct FaceLayout {
  uint32_t numGlyphs = 0;
  uint32_t glyf = 0;
  uint32_t glyfLength = 0;
  uint32_t loca = 0;
  bool longLoca = false;
};

// Finds a table of the face; false when absent or outside the file.
bool FindFaceTable(const uint8_t* data, size_t size, uint32_t face, const char tag[4],
                   uint32_t& offset, uint32_t& length);

// True when the face has TrueType outlines and its directory, head, hhea,
// maxp, hmtx, loca and the Unicode cmap subtable the parser picks are sound.
bool CheckFace(const uint8_t* data, size_t size, uint32_t face, FaceLayout& layout);

// True when the glyph's outline (components included, at most 8 deep) can be
// read within its bytes. An empty glyph is sound.
bool CheckGlyph(const uint8_t* data, size_t size, const FaceLayout& layout, uint32_t glyph);

// The name record of platform 3, encoding 1, language 0x0409 with the id,
// each UTF-16 unit's low byte; empty when missing.
std::string FaceName(const uint8_t* data, size_t size, uint32_t face, uint16_t nameId);

}  // namespace r6m
