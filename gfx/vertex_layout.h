#pragma once
// Description of one vertex: which attributes, in which types, at which offsets.
#include <cstdint>

namespace r6gfx {

// Shaders name these a_position, a_normal, ..., a_texcoord7.
enum class Attrib : uint8_t {
  Position, Normal, Tangent, Bitangent, Color0, Color1, Indices, Weight,
  TexCoord0, TexCoord1, TexCoord2, TexCoord3, TexCoord4, TexCoord5, TexCoord6, TexCoord7,
  Count
};
enum class AttribType : uint8_t { Uint8, Int16, Float, Count };

const char* attribName(Attrib attrib);

struct VertexLayout {
  VertexLayout& begin();
  // num is 1 to 4 components; normalized maps integers to 0..1 (or -1..1).
  VertexLayout& add(Attrib attrib, uint8_t num, AttribType type, bool normalized = false);
  VertexLayout& skip(uint8_t bytes);
  void end();

  bool has(Attrib attrib) const { return num[uint8_t(attrib)] != 0; }
  uint16_t getOffset(Attrib attrib) const { return offset[uint8_t(attrib)]; }
  uint16_t getStride() const { return stride; }
  uint32_t getSize(uint32_t vertices) const { return uint32_t(stride) * vertices; }

  uint32_t hash = 0;  // set by end(); 0 means not finished
  uint16_t stride = 0;
  uint16_t offset[uint8_t(Attrib::Count)] = {};
  uint8_t num[uint8_t(Attrib::Count)] = {};  // 0: absent
  AttribType type[uint8_t(Attrib::Count)] = {};
  bool normalized[uint8_t(Attrib::Count)] = {};
};

}  // namespace r6gfx
