// The binary effect mesh file: a header, then per element a record and its
// frames of positions, texture coordinates and the indices into both.
// Every count is checked against the bytes left before anything is sized
// from it, so a damaged header fails the file instead of allocating.
#include <cstring>

#include "world/effect_data.h"

namespace r6m {

namespace {

struct Cursor {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;

  uint64_t Left() const { return bytes.size() - at; }
  bool Skip(uint64_t n) {
    if (n > Left()) return false;
    at += size_t(n);
    return true;
  }
  bool U32(uint32_t& v) {
    if (Left() < 4) return false;
    v = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
        uint32_t(bytes[at + 3]) << 24;
    at += 4;
    return true;
  }
  bool F32(float& f) {
    uint32_t v = 0;
    if (!U32(v)) return false;
    std::memcpy(&f, &v, 4);
    return true;
  }
  float FloatAt(size_t offset) const {
    const uint32_t v = uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
                       uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  uint32_t U32At(size_t offset) const {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 |
           uint32_t(bytes[offset + 2]) << 16 | uint32_t(bytes[offset + 3]) << 24;
  }
};

constexpr size_t kHeaderSize = 19;
constexpr size_t kRecordBase = 160;  // "MDEData002": no counts in the record
constexpr size_t kRecordCounts = 12;  // "EffectData": P, V, T follow

// One frame's arrays at the cursor into `frame`; P, V, T given.
bool ReadArrays(Cursor& c, uint64_t p, uint64_t v, uint64_t t, MeshElementData::Frame& frame) {
  const uint64_t need = 12 * p + 8 * v + 8 * t;
  if (need > c.Left()) return false;
  const size_t positions = c.at;
  const size_t positionIndices = positions + size_t(12 * p);
  const size_t coords = positionIndices + size_t(4 * v);
  const size_t coordIndices = coords + size_t(8 * t);
  frame.vertices.resize(size_t(v));
  for (size_t j = 0; j < v; ++j) {
    const uint32_t pi = c.U32At(positionIndices + 4 * j);
    const uint32_t ti = c.U32At(coordIndices + 4 * j);
    if (pi >= p || ti >= t) return false;
    MeshElementData::Vertex& out = frame.vertices[j];
    out.x = c.FloatAt(positions + 12 * size_t(pi));
    out.y = c.FloatAt(positions + 12 * size_t(pi) + 4);
    out.z = c.FloatAt(positions + 12 * size_t(pi) + 8);
    out.u = c.FloatAt(coords + 8 * size_t(ti));
    out.v = -c.FloatAt(coords + 8 * size_t(ti) + 4);
  }
  c.at += size_t(need);
  return true;
}

}  // namespace

bool ReadEffectMesh(const std::vector<uint8_t>& bytes, MeshSystemData& mesh) {
  if (bytes.size() < kHeaderSize) return false;
  const bool classic = std::memcmp(bytes.data(), "EffectData", 11) == 0;
  const bool packed = std::memcmp(bytes.data(), "MDEData002", 11) == 0;
  if (!classic && !packed) return false;
  Cursor c{bytes, 11};
  uint32_t rawElements = 0, rawFrames = 0;
  c.U32(rawElements);
  c.U32(rawFrames);
  const int32_t elements = int32_t(rawElements), frames = int32_t(rawFrames);
  if (elements < 0 || frames < 1) return false;
  const uint64_t recordSize = kRecordBase + (classic ? kRecordCounts : 0);
  const uint64_t minFrame = classic ? 4 : 17;
  // Every element needs at least its record and its frames' fixed parts.
  if (elements > 0 && (uint64_t(frames) * minFrame > c.Left() ||
                       uint64_t(elements) * (recordSize + uint64_t(frames) * minFrame) > c.Left())) {
    return false;
  }
  mesh.frameCount = frames;
  if (size_t(elements) > mesh.elements.size()) mesh.elements.resize(size_t(elements));
  for (int32_t e = 0; e < elements; ++e) {
    MeshElementData& element = mesh.elements[size_t(e)];
    const size_t record = c.at;
    if (!c.Skip(recordSize)) return false;
    const char* name = reinterpret_cast<const char*>(bytes.data() + record + 32);
    element.texture.assign(name, strnlen(name, 128));
    uint32_t p = 0, v = 0, t = 0;
    if (classic) {
      p = c.U32At(record + 160);
      v = c.U32At(record + 164);
      t = c.U32At(record + 168);
    }
    element.frames.assign(size_t(frames), MeshElementData::Frame());
    for (int32_t f = 0; f < frames; ++f) {
      MeshElementData::Frame& frame = element.frames[size_t(f)];
      if (packed && !c.Skip(1)) return false;
      if (!c.F32(frame.value)) return false;
      if (packed && !(c.U32(p) && c.U32(v) && c.U32(t))) return false;
      if (!ReadArrays(c, p, v, t, frame)) return false;
    }
  }
  return true;
}

}  // namespace r6m
