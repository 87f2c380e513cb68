/*
 * Builds a vertex description step by step: begin() resets it, add() and skip() advance the
 * stride, and end() hashes the result. The running stride doubles as the offset of the next
 * attribute, so the order of calls decides the memory layout. Call end() last, because add() and
 * skip() do not update the hash.
 */
#include "gfx/vertex_layout.h"

namespace r6gfx {
namespace {

// Bytes per component, in the order of AttribType.
constexpr uint8_t kTypeSize[] = {1, 2, 4};

uint32_t Fnv1a(uint32_t h, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    h ^= (value >> (8 * i)) & 0xFF;
    h *= 16777619u;
  }
  return h;
}

}  // namespace

const char* attribName(Attrib attrib) {
  static const char* const kNames[] = {
      "a_position",  "a_normal",    "a_tangent",   "a_bitangent", "a_color0",    "a_color1",
      "a_indices",   "a_weight",    "a_texcoord0", "a_texcoord1", "a_texcoord2", "a_texcoord3",
      "a_texcoord4", "a_texcoord5", "a_texcoord6", "a_texcoord7"};
  return uint8_t(attrib) < uint8_t(Attrib::Count) ? kNames[uint8_t(attrib)] : "";
}

VertexLayout& VertexLayout::begin() {
  *this = VertexLayout();
  return *this;
}

VertexLayout& VertexLayout::add(Attrib attrib, uint8_t count, AttribType attribType,
                                bool normalize) {
  const uint8_t a = uint8_t(attrib);
  // Invalid arguments leave the layout unchanged and report nothing.
  if (a >= uint8_t(Attrib::Count) || count < 1 || count > 4 ||
      uint8_t(attribType) >= uint8_t(AttribType::Count)) {
    return *this;
  }
  num[a] = count;
  type[a] = attribType;
  normalized[a] = normalize;
  // Position as 3 floats gets offset 0 and moves the stride to 12; 2 floats added next start at 12
  // and end at 20.
  offset[a] = stride;
  stride = uint16_t(stride + count * kTypeSize[uint8_t(attribType)]);
  return *this;
}

VertexLayout& VertexLayout::skip(uint8_t bytes) {
  stride = uint16_t(stride + bytes);
  return *this;
}

void VertexLayout::end() {
  uint32_t h = 2166136261u;
  h = Fnv1a(h, stride);
  // Absent attributes are hashed too, so the same data under another attribute feeds the hash at
  // another place.
  for (uint8_t a = 0; a < uint8_t(Attrib::Count); ++a) {
    h = Fnv1a(h, uint32_t(num[a]) | uint32_t(type[a]) << 8 | uint32_t(normalized[a]) << 16 |
                     uint32_t(offset[a]) << 17);
  }
  // 0 is kept for a layout that is not finished.
  hash = h == 0 ? 1 : h;
}

}  // namespace r6gfx
