/*
 * Walks a font file's big-endian bytes and refuses a face whose tables, character map or outlines
 * would lead a parser out of bounds. CheckFace comes first: it tests the directory and the tables,
 * then leaves their places in a FaceLayout. CheckGlyph takes that layout with the same bytes and
 * follows one glyph through WalkGlyph, which calls itself for components and reads the glyph
 * offsets without testing them again. FindFaceTable and FaceName do their own range tests and need
 * no layout.
 */
#include "ui/kit/font_check.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace r6m {

namespace {

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
int16_t S16(const uint8_t* p) { return int16_t(U16(p)); }
// The casts come before the shifts because a byte promotes to int, where a top byte of 0x80 or
// more would be shifted into the sign bit.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A table as a bounded range of the file.
struct Range {
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  // The sum is 64 bits wide, so a 32-bit offset near its limit cannot wrap round and seem to fit.
  bool Has(uint64_t offset, uint64_t bytes) const { return offset + bytes <= length; }
};

bool Table(const uint8_t* data, size_t size, uint32_t face, const char tag[4], Range& out) {
  uint32_t offset = 0, length = 0;
  if (!FindFaceTable(data, size, face, tag, offset, length)) return false;
  out.data = data + offset;
  out.length = length;
  return true;
}

// The Unicode subtable that the parser settles on: the last record that is
// platform 0, or platform 3 with encoding 1 or 10.
bool CheckCmap(const Range& cmap) {
  if (!cmap.Has(0, 4)) return false;
  const uint32_t records = U16(cmap.data + 2);
  if (!cmap.Has(4, uint64_t(records) * 8)) return false;
  uint64_t chosen = 0;
  bool found = false;
  for (uint32_t i = 0; i < records; ++i) {
    const uint8_t* r = cmap.data + 4 + 8 * i;
    const uint16_t platform = U16(r), encoding = U16(r + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      chosen = U32(r + 4);
      found = true;
    }
  }
  if (!found || !cmap.Has(chosen, 2)) return false;
  const uint8_t* t = cmap.data + chosen;
  const uint64_t room = cmap.length - chosen;
  switch (U16(t)) {
    case 0:
      return room >= 6 && U16(t + 2) <= room;
    case 6:
      return room >= 10 && 10 + 2 * uint64_t(U16(t + 8)) <= room;
    case 12:
    case 13:
      // The product needs 64 bits: 357913942 groups of 12 bytes would wrap to 8 in 32 bits and
      // pass.
      return room >= 16 && 16 + 12 * uint64_t(U32(t + 12)) <= room;
    case 4: {
      if (room < 14) return false;
      // The field holds twice the segment count. Four 2-byte arrays, a 14-byte header and 2 bytes
      // of padding make 16 + 8 per segment, so 3 segments need 40 bytes.
      const uint32_t segments = U16(t + 6) >> 1;
      if (segments == 0 || 16 + 8 * uint64_t(segments) > room) return false;
      // The binary search may step as far as rangeShift plus the halvings of
      // searchRange; every step must stay inside the segment arrays.
      const uint32_t searchRange = U16(t + 8) >> 1, entrySelector = U16(t + 10);
      uint64_t reach = U16(t + 12) >> 1;
      // With 5 segments the usual fields give searchRange 4, entrySelector 2 and a shift of 1:
      // reach grows 1, 3, 4 and just meets the last index, 4.
      for (uint32_t k = 1, s = searchRange >> 1; k <= entrySelector && s; ++k, s >>= 1) reach += s;
      if (reach > segments - 1) return false;
      for (uint32_t i = 0; i < segments; ++i) {
        const uint16_t last = U16(t + 14 + 2 * i);
        const uint16_t start = U16(t + 16 + 2 * segments + 2 * i);
        const uint64_t rangeAt = 16 + 6 * uint64_t(segments) + 2 * i;
        const uint16_t rangeOffset = U16(t + rangeAt);
        if (rangeOffset == 0 || start > last) continue;
        // The offset counts from its own place in the table. With 2 segments, the first at 28 with
        // offset 4 and characters 65 to 67, the last index read ends at 28 + 4 + 4 + 2 = 38.
        if (rangeAt + rangeOffset + 2 * uint64_t(last - start) + 2 > room) return false;
      }
      return true;
    }
    default:
      return false;  // formats the parser cannot map (it would stop on them)
  }
}

// Short entries store half the offset, so 256 stands for byte 512. Index numGlyphs is valid too,
// as it closes the last glyph; CheckFace makes sure that entry exists.
uint32_t LocaEntry(const FaceLayout& f, const uint8_t* data, uint32_t i) {
  const uint8_t* p = data + f.loca;
  return f.longLoca ? U32(p + 4 * i) : uint32_t(U16(p + 2 * i)) * 2;
}

// One walk serves a whole component tree, so its branches draw on the same budget. It refers to
// the caller's layout, which must outlive it.
struct GlyphWalk {
  const uint8_t* data;
  const FaceLayout& face;
  uint32_t budget = 4096;  // components visited, against nested fan-outs
};

// The box of the points the parser makes of an outline, as it stores them (16 bits);
// empty while min > max.
struct PointBox {
  int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  void Hold(int32_t x, int32_t y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  bool Empty() const { return minX > maxX; }
};

// The parser places a component's points by its matrix and offset in floats and stores
// them in 16 bits: a placement past that range is refused (the parser's conversion would
// be undefined). Line points carry a control point of (0, 0), which it places too.
bool PlaceComponent(const PointBox& inner, const float matrix[6], PointBox& outer) {
  // These lengths scale the offset as well as the point: with a plain scale of 0.5, x = 1000 and
  // no offset, px is 0.5 * 500 = 250.
  const float m = std::sqrt(matrix[0] * matrix[0] + matrix[1] * matrix[1]);
  const float n = std::sqrt(matrix[2] * matrix[2] + matrix[3] * matrix[3]);
  PointBox held = inner;
  held.Hold(0, 0);
  // The mapping is linear plus an offset, so its extremes fall on the box's corners, and testing
  // four points covers those inside.
  for (int32_t x : {held.minX, held.maxX}) {
    for (int32_t y : {held.minY, held.maxY}) {
      const float px = m * (matrix[0] * float(x) + matrix[2] * float(y) + matrix[4]);
      const float py = n * (matrix[1] * float(x) + matrix[3] * float(y) + matrix[5]);
      if (!(px > -32768.0f && px < 32767.0f && py > -32768.0f && py < 32767.0f)) return false;
      outer.Hold(int32_t(px), int32_t(py));
    }
  }
  return true;
}

// Only ever widens box, so a composite can gather its components in one. A blank glyph returns
// true and leaves box as it was.
bool WalkGlyph(GlyphWalk& w, uint32_t glyph, int depth, PointBox& box) {
  if (glyph >= w.face.numGlyphs) return true;  // the parser draws nothing for it
  const uint32_t start = LocaEntry(w.face, w.data, glyph);
  const uint32_t end = LocaEntry(w.face, w.data, glyph + 1);
  if (start == end) return true;
  // The order matters: once end is known not to lie before start, the unsigned difference cannot
  // wrap. Ten bytes are the glyph header.
  if (end < start || end > w.face.glyfLength || end - start < 10) return false;
  const Range g{w.data + w.face.glyf + start, end - start};
  const int contours = S16(g.data);
  if (contours == 0) return true;
  if (contours > 0) {
    const uint64_t endsAt = 10;
    // The 2 extra bytes are the instruction length, read below before any further test.
    if (!g.Has(endsAt, 2 * uint64_t(contours) + 2)) return false;
    int previous = -1;
    for (int i = 0; i < contours; ++i) {
      const int last = U16(g.data + endsAt + 2 * i);
      // Strictly rising ends make the final one the highest point index, which gives the point
      // count, 65536 at most.
      if (last <= previous) return false;
      previous = last;
    }
    const uint32_t points = uint32_t(previous) + 1;
    const uint32_t lastStart = contours > 1 ? uint32_t(U16(g.data + endsAt + 2 * (contours - 2))) + 1 : 0;
    uint64_t at = endsAt + 2 * uint64_t(contours);
    // Skipping the instructions may carry the position past the glyph; the first flag's range test
    // catches that.
    at += 2 + U16(g.data + at);
    uint64_t xBytes = 0, yBytes = 0;
    uint8_t flags = 0, lastFlags = 0;
    uint32_t repeat = 0;
    std::vector<uint8_t> pointFlags(points);
    for (uint32_t i = 0; i < points; ++i) {
      if (repeat == 0) {
        if (!g.Has(at, 1)) return false;
        flags = g.data[at++];
        if (flags & 8) {
          if (!g.Has(at, 1)) return false;
          // The count is of further points: a 3 here makes this flag serve four points in all.
          repeat = g.data[at++];
        }
      } else {
        --repeat;
      }
      // A short delta takes one byte. Otherwise the second bit means the coordinate is unchanged
      // and takes none, and without it the delta takes two.
      xBytes += (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
      yBytes += (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
      lastFlags = flags;
      pointFlags[i] = flags;
    }
    // A contour that starts off the curve makes the parser look at its next
    // point; for a last contour of one point that lies past the parser's array.
    if (lastStart == points - 1 && !(lastFlags & 1)) return false;
    // One test covers all the coordinate bytes, so the two loops below read without checking.
    if (!g.Has(at, xBytes + yBytes)) return false;
    // The points as the parser adds up the deltas and keeps them in 16 bits.
    std::vector<int16_t> xs(points);
    // 65536 points with 16-bit deltas cannot overflow 32 bits; only the stored copy wraps, 40000
    // becoming -25536.
    int32_t value = 0;
    for (uint32_t i = 0; i < points; ++i) {
      const uint8_t f = pointFlags[i];
      if (f & 2) {
        const int32_t delta = g.data[at++];
        value += (f & 16) ? delta : -delta;
      } else if (!(f & 16)) {
        value += S16(g.data + at);
        at += 2;
      }
      xs[i] = int16_t(value);
    }
    // The y deltas follow the last x delta, so only the sum starts again and the position carries
    // on.
    value = 0;
    for (uint32_t i = 0; i < points; ++i) {
      const uint8_t f = pointFlags[i];
      if (f & 4) {
        const int32_t delta = g.data[at++];
        value += (f & 32) ? delta : -delta;
      } else if (!(f & 32)) {
        value += S16(g.data + at);
        at += 2;
      }
      box.Hold(xs[i], int16_t(value));
    }
    return true;
  }
  // The top glyph is at depth 0, so a simple outline may sit at depth 8 but a composite may not.
  // This also ends a glyph that contains itself.
  if (depth >= 8) return false;
  uint64_t at = 10;
  for (bool more = true; more;) {
    // Depth alone would still let ten components per level multiply to 10^8 visits, so the count
    // is shared by the whole tree.
    if (w.budget-- == 0 || !g.Has(at, 4)) return false;
    const uint16_t flags = U16(g.data + at);
    const uint16_t component = U16(g.data + at + 2);
    at += 4;
    if (!(flags & 2)) return false;  // point matching: the parser cannot place it
    const uint64_t placement = at;
    at += (flags & 1) ? 4 : 2;
    if (flags & (1 << 3)) {
      at += 2;
    } else if (flags & (1 << 6)) {
      at += 4;
    } else if (flags & (1 << 7)) {
      at += 8;
    }
    // The position now stands at the record's end, so this covers the offset and matrix bytes read
    // below from placement.
    if (!g.Has(0, at)) return false;
    // The matrix and offset as the parser reads them.
    float matrix[6] = {1, 0, 0, 1, 0, 0};
    const uint8_t* p = g.data + placement;
    if (flags & 1) {
      matrix[4] = S16(p), matrix[5] = S16(p + 2), p += 4;
    } else {
      matrix[4] = int8_t(p[0]), matrix[5] = int8_t(p[1]), p += 2;
    }
    if (flags & (1 << 3)) {
      // Scales are fixed point with 14 fraction bits: 8192 gives 0.5.
      matrix[0] = matrix[3] = S16(p) / 16384.0f;
    } else if (flags & (1 << 6)) {
      matrix[0] = S16(p) / 16384.0f, matrix[3] = S16(p + 2) / 16384.0f;
    } else if (flags & (1 << 7)) {
      for (int k = 0; k < 4; ++k) matrix[k] = S16(p + 2 * k) / 16384.0f;
    }
    // A fresh box for each component keeps its matrix off the points of its siblings.
    PointBox inner;
    if (!WalkGlyph(w, component, depth + 1, inner)) return false;
    // An empty box is skipped, since PlaceComponent adds the origin and would give a blank
    // component a point.
    if (!inner.Empty() && !PlaceComponent(inner, matrix, box)) return false;
    more = flags & (1 << 5);
  }
  return true;
}

}  // namespace

// The first entry with the tag decides, even if its range is bad. The offset counts from the start
// of data, not from the face, and both outputs may be written even when the result is false.
bool FindFaceTable(const uint8_t* data, size_t size, uint32_t face, const char tag[4],
                   uint32_t& offset, uint32_t& length) {
  if (uint64_t(face) + 12 > size) return false;
  const uint32_t tables = U16(data + face + 4);
  if (uint64_t(face) + 12 + 16 * uint64_t(tables) > size) return false;
  for (uint32_t i = 0; i < tables; ++i) {
    const uint8_t* entry = data + face + 12 + 16 * i;
    if (std::memcmp(entry, tag, 4) != 0) continue;
    offset = U32(entry + 8);
    length = U32(entry + 12);
    return uint64_t(offset) + length <= size;
  }
  return false;
}

// The layout is filled before the last tests, so use it only when this returns true.
bool CheckFace(const uint8_t* data, size_t size, uint32_t face, FaceLayout& layout) {
  if (!data || uint64_t(face) + 12 > size) return false;
  const uint32_t tables = U16(data + face + 4);
  if (uint64_t(face) + 12 + 16 * uint64_t(tables) > size) return false;
  // The parser trusts every directory entry it looks at.
  for (uint32_t i = 0; i < tables; ++i) {
    const uint8_t* entry = data + face + 12 + 16 * i;
    if (uint64_t(U32(entry + 8)) + U32(entry + 12) > size) return false;
  }
  Range head, hhea, maxp, hmtx, cmap, loca, glyf;
  if (!Table(data, size, face, "head", head) || !Table(data, size, face, "hhea", hhea) ||
      !Table(data, size, face, "maxp", maxp) || !Table(data, size, face, "hmtx", hmtx) ||
      !Table(data, size, face, "cmap", cmap) || !Table(data, size, face, "loca", loca) ||
      !Table(data, size, face, "glyf", glyf)) {
    return false;  // outlines other than TrueType ones are not read safely
  }
  if (!head.Has(0, 54) || !hhea.Has(0, 36) || !maxp.Has(0, 6)) return false;
  const uint16_t locaFormat = U16(head.data + 50);
  if (locaFormat > 1) return false;
  const uint32_t glyphs = U16(maxp.data + 4);
  const uint32_t longMetrics = U16(hhea.data + 34);
  if (glyphs == 0 || longMetrics == 0) return false;
  if (!hmtx.Has(0, 4 * uint64_t(longMetrics))) return false;
  // Glyphs past the long metrics have 2 bytes instead of 4: 10 glyphs with 4 long ones need 16 +
  // 12 = 28. The comparison keeps the subtraction from wrapping.
  if (glyphs > longMetrics &&
      !hmtx.Has(4 * uint64_t(longMetrics), 2 * uint64_t(glyphs - longMetrics)))
    return false;
  layout.numGlyphs = glyphs;
  layout.glyf = uint32_t(glyf.data - data);
  layout.glyfLength = glyf.length;
  layout.loca = uint32_t(loca.data - data);
  layout.longLoca = locaFormat == 1;
  // One entry more than there are glyphs: 100 glyphs take 202 bytes in the short form, 404 in the
  // long.
  if (!loca.Has(0, uint64_t(glyphs + 1) * (layout.longLoca ? 4 : 2))) return false;
  // Only the upper bound is tested here; WalkGlyph refuses a glyph whose end lies before its
  // start.
  for (uint32_t i = 0; i <= glyphs; ++i) {
    if (LocaEntry(layout, data, i) > glyf.length) return false;
  }
  return CheckCmap(cmap);
}

// Each call starts with a full budget. The box is dropped afterwards, as only the component range
// tests need it.
bool CheckGlyph(const uint8_t* data, size_t, const FaceLayout& layout, uint32_t glyph) {
  GlyphWalk walk{data, layout};
  PointBox box;
  return WalkGlyph(walk, glyph, 0, box);
}

std::string FaceName(const uint8_t* data, size_t size, uint32_t face, uint16_t nameId) {
  Range name;
  if (!Table(data, size, face, "name", name) || !name.Has(0, 6)) return {};
  const uint32_t count = U16(name.data + 2);
  const uint32_t strings = U16(name.data + 4);
  for (uint32_t i = 0; i < count && name.Has(6 + 12 * uint64_t(i), 12); ++i) {
    const uint8_t* r = name.data + 6 + 12 * i;
    if (U16(r) != 3 || U16(r + 2) != 1 || U16(r + 4) != 0x0409 || U16(r + 6) != nameId) continue;
    const uint32_t length = U16(r + 8), offset = U16(r + 10);
    if (!name.Has(uint64_t(strings) + offset, length)) return {};
    std::string text;
    const uint8_t* s = name.data + strings + offset;
    // The bound drops an odd last byte instead of reading past the string.
    for (uint32_t k = 0; k + 1 < length; k += 2) text.push_back(char(s[k + 1]));
    return text;
  }
  return {};
}

}  // namespace r6m
