// Tree tables, SPTX models, pictures and the per-frame drawing of trees.
#include "world/tree_renderer.h"

#include <cmath>
#include <cstring>

#include "gfx/image/create_texture.h"
#include "world/map_text.h"

namespace r6m {

namespace {

// Loads tree tables and SPTX models, keeps their buffers and textures, and draws the trees around
// a point. Begin has to come first, because it stores the reader and fills the tables the lookups
// depend on. For each tree in range Draw asks ModelFor, which parses the file on first use with
// ReadPart and ReadLeaves over one shared Cursor. A kind without a model becomes a quad in the
// batch of its picture, and the batches are submitted after the loop. TextureFor serves both
// paths.
constexpr uint32_t kMaxPartVertices = 65536;
// A leaf takes four vertices, so the largest accepted count, 16383, gives 65532 vertices and still
// fits 16-bit indices.
constexpr uint32_t kMaxLeaves = 16384;

// A little-endian cursor that refuses to read past the end; once short it
// stays short, so one failure makes the rest of the file unreadable.
struct Cursor {
  // Only a reference is held, so the bytes must outlive the cursor.
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool ok = true;

  // Compares with what is left instead of adding to the position, so a huge count cannot overflow.
  // The position never passes the size, which keeps the subtraction valid.
  bool Has(uint64_t count) const { return ok && count <= bytes.size() - at; }
  uint32_t U32() {
    if (!Has(4)) {
      ok = false;
      return 0;
    }
    const uint8_t* p = &bytes[at];
    at += 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  float F32() {
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  uint16_t U16() {
    if (!Has(2)) {
      ok = false;
      return 0;
    }
    const uint16_t v = uint16_t(bytes[at] | bytes[at + 1] << 8);
    at += 2;
    return v;
  }
  void Skip(uint64_t count) {
    if (!Has(count)) {
      ok = false;
      return;
    }
    at += size_t(count);
  }
};

// One channel lifted into the range a part's colours keep.
uint8_t Lift(uint32_t channel, double floor, double span) {
  // The 0.5 rounds to nearest. With floor 0.4 and span 0.6, channel 0 becomes 102 and 255 stays
  // 255; with 0.62 and 0.2 the range is 158 to 209.
  return uint8_t((floor + span * channel / 255) * 255 + 0.5);
}

void Release(TreeRenderer::Part& part) {
  if (r6gfx::isValid(part.vertices)) r6gfx::destroy(part.vertices);
  if (r6gfx::isValid(part.indices)) r6gfx::destroy(part.indices);
  // Resetting the handles makes a second Release harmless.
  part = TreeRenderer::Part();
}

// Branches or fronds; false leaves the cursor short.
void ReadPart(Cursor& in, const r6gfx::VertexLayout& layout, const std::string& picture,
              TreeRenderer::Part& part) {
  const uint32_t count = in.U32();
  // Vertices take 24 bytes each, and the whole block is checked before anything is allocated.
  // Counts from 65536 up could not be addressed by the 16-bit indices.
  if (!in.ok || count >= kMaxPartVertices || !in.Has(uint64_t(count) * 24)) {
    in.ok = false;
    return;
  }
  std::vector<TreeRenderer::Vertex> vertices(count);
  for (TreeRenderer::Vertex& v : vertices) {
    const float x = in.F32(), y = in.F32(), z = in.F32();
    // Turns the file's z-up axes into y-up ones: (1, 2, 3) becomes (1, 3, -2). Negating y makes
    // this a rotation, not a mirroring, so the winding of triangles is kept.
    v.x = x;
    v.y = z;
    v.z = -y;
    v.u = in.F32();
    v.v = in.F32();
    const uint32_t colour = in.U32();
    for (int c = 0; c < 3; ++c) v.rgba[c] = Lift(colour >> (8 * c) & 0xFF, 0.4, 0.6);
    v.rgba[3] = 255;
  }
  const uint32_t strips = in.U32();
  std::vector<uint16_t> triangles;
  std::vector<uint16_t> strip;
  // Testing the cursor here ends the loop at the first short read, however large the strip count
  // claims to be.
  for (uint32_t s = 0; s < strips && in.ok; ++s) {
    const uint32_t length = in.U32();
    if (!in.Has(uint64_t(length) * 2)) {
      in.ok = false;
      break;
    }
    strip.resize(length);
    for (uint16_t& index : strip) index = in.U16();
    // Each run of three indices is a triangle, so 0 1 2 3 gives (0, 1, 2) and (1, 2, 3). Runs with
    // a repeated index have no area and are dropped, as are those pointing past the vertices.
    // Writing k + 2 on the left avoids an underflow for strips shorter than two.
    for (size_t k = 0; k + 2 < strip.size(); ++k) {
      const uint16_t a = strip[k], b = strip[k + 1], c = strip[k + 2];
      if (a == b || b == c || a == c || a >= count || b >= count || c >= count) continue;
      triangles.insert(triangles.end(), {a, b, c});
    }
  }
  // A part without triangles keeps its invalid handles but leaves the cursor good, so the next
  // section can still be read.
  if (!in.ok || triangles.empty()) return;
  part.vertices = r6gfx::createVertexBuffer(
      r6gfx::copy(vertices.data(), uint32_t(vertices.size() * sizeof(TreeRenderer::Vertex))),
      layout);
  part.indices = r6gfx::createIndexBuffer(
      r6gfx::copy(triangles.data(), uint32_t(triangles.size() * sizeof(uint16_t))));
  part.picture = picture;
}

void ReadLeaves(Cursor& in, const r6gfx::VertexLayout& layout, const std::string& picture,
                TreeRenderer::Part& part) {
  const uint32_t count = in.U32();
  // A leaf takes 80 bytes: 12 for the centre, 4 for the colour, and 32 each for texture
  // coordinates and offsets. The cursor need not be marked short on refusal, because ModelFor
  // reads nothing after the leaves.
  if (!in.ok || count < 1 || count >= kMaxLeaves || !in.Has(uint64_t(count) * 80)) return;
  std::vector<TreeRenderer::LeafVertex> vertices(size_t(count) * 4);
  std::vector<uint16_t> indexes;
  indexes.reserve(size_t(count) * 6);
  for (uint32_t leaf = 0; leaf < count; ++leaf) {
    const float x = in.F32(), y = in.F32(), z = in.F32();
    const uint32_t colour = in.U32();
    float uv[8], offsets[8];
    for (float& f : uv) f = in.F32();
    for (float& f : offsets) f = in.F32();
    // All four corners store the same centre and differ only in texture coordinates and offset, so
    // the card's shape comes entirely from dx and dy.
    for (int k = 0; k < 4; ++k) {
      TreeRenderer::LeafVertex& v = vertices[size_t(leaf) * 4 + size_t(k)];
      v.x = x;
      v.y = z;
      v.z = -y;
      v.u = uv[2 * k];
      v.v = uv[2 * k + 1];
      for (int c = 0; c < 3; ++c) v.rgba[c] = Lift(colour >> (8 * c) & 0xFF, 0.62, 0.2);
      v.rgba[3] = 255;
      v.dx = offsets[2 * k];
      v.dy = offsets[2 * k + 1];
    }
    // Leaf 2 starts at vertex 8 and gives the triangles (8, 9, 10) and (8, 10, 11).
    const uint16_t b = uint16_t(leaf * 4);
    indexes.insert(indexes.end(), {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2),
                                   uint16_t(b + 3)});
  }
  part.vertices = r6gfx::createVertexBuffer(
      r6gfx::copy(vertices.data(), uint32_t(vertices.size() * sizeof(TreeRenderer::LeafVertex))),
      layout);
  part.indices = r6gfx::createIndexBuffer(
      r6gfx::copy(indexes.data(), uint32_t(indexes.size() * sizeof(uint16_t))));
  part.picture = picture;
}


// Trees write depth and no blending is requested, so Draw does not sort them by distance.
constexpr uint64_t kTreeState = r6gfx::kStateWriteRgb | r6gfx::kStateWriteA |
                                r6gfx::kStateWriteZ | r6gfx::kStateDepthTestLess |
                                r6gfx::kStateMsaa;

}  // namespace

TreeRenderer::TreeRenderer() {
  // The order and sizes must follow the Vertex struct, whose bytes are uploaded as they are: 12 +
  // 8 + 4 = 24.
  vertexLayout.begin()
      .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::Color0, 4, r6gfx::AttribType::Uint8, true)
      .end();
  // The same as above plus the corner offset, which travels as a second pair of texture
  // coordinates and brings the size to 32.
  leafLayout.begin()
      .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::Color0, 4, r6gfx::AttribType::Uint8, true)
      .add(r6gfx::Attrib::TexCoord1, 2, r6gfx::AttribType::Float)
      .end();
}

TreeRenderer::~TreeRenderer() { Destroy(); }

void TreeRenderer::Begin(AssetLoader assetReader) {
  // Drops what came from the earlier reader, including remembered failures, before the new one is
  // used.
  Destroy();
  reader = std::move(assetReader);
  // The tokens are views, so the text is kept in a named variable for as long as they are read.
  const std::string speciesText = MapFileText(reader("trees/trees.txt"));
  const std::vector<std::string_view> tokens = MapTokens(speciesText);
  // Six tokens make one entry: kind, picture, left, top, right, bottom. An incomplete group at the
  // end is ignored, and a bad number ends the reading but keeps the entries before it.
  for (size_t at = 0; at + 6 <= tokens.size(); at += 6) {
    Species s;
    if (!MapNumber(tokens[at + 2], s.left) || !MapNumber(tokens[at + 3], s.top) ||
        !MapNumber(tokens[at + 4], s.right) || !MapNumber(tokens[at + 5], s.bottom)) {
      break;
    }
    s.picture.assign(tokens[at + 1]);
    species[std::string(tokens[at])] = std::move(s);
  }
  const std::string modelText = MapFileText(reader("trees/models.txt"));
  for (std::string_view line : MapLines(modelText)) {
    // A line needs two tabs: the kind, the branch picture, then the leaf picture up to the end of
    // the line. Others are skipped.
    const size_t first = line.find('\t');
    if (first == std::string_view::npos) continue;
    const size_t second = line.find('\t', first + 1);
    if (second == std::string_view::npos) continue;
    modelTable[std::string(line.substr(0, first))] = {
        std::string(line.substr(first + 1, second - first - 1)),
        std::string(line.substr(second + 1))};
  }
}

void TreeRenderer::Destroy() {
  for (auto& [name, texture] : pictures) {
    if (r6gfx::isValid(texture)) r6gfx::destroy(texture);
  }
  for (auto& [kind, model] : models) {
    Release(model.branches);
    Release(model.fronds);
    Release(model.leaves);
  }
  pictures.clear();
  models.clear();
  modelTable.clear();
  species.clear();
  batches.clear();
}

const TreeRenderer::TreeModel* TreeRenderer::ModelFor(const std::string& kind) {
  auto cached = models.find(kind);
  if (cached != models.end()) return cached->second.loaded ? &cached->second : nullptr;
  // The entry is created before anything can fail, so a kind without a usable file is remembered
  // as not loaded and is not read again each frame. Map entries do not move, so the returned
  // pointer holds until Destroy.
  TreeModel& model = models[kind];
  auto entry = modelTable.find(kind);
  if (entry == modelTable.end() || !reader) return nullptr;
  const std::vector<uint8_t> bytes = reader("trees/" + kind + ".sptx");
  if (bytes.size() < 8 || std::memcmp(bytes.data(), "SPTX", 4) != 0) return nullptr;
  Cursor in{bytes};
  // Skips a fixed 32 bytes, magic included, and then two blocks that each start with their own
  // length.
  in.Skip(32);
  in.Skip(in.U32());
  in.Skip(in.U32());
  // The calls must keep the file's order, since each section starts where the one before it ended.
  // Fronds and leaves share the second picture.
  ReadPart(in, vertexLayout, entry->second.first, model.branches);
  ReadPart(in, vertexLayout, entry->second.second, model.fronds);
  if (in.ok) ReadLeaves(in, leafLayout, entry->second.second, model.leaves);
  // One valid part is enough, so branches read before a damaged section are still drawn.
  model.loaded = r6gfx::isValid(model.branches.vertices) || r6gfx::isValid(model.fronds.vertices) ||
                 r6gfx::isValid(model.leaves.vertices);
  return model.loaded ? &model : nullptr;
}

r6gfx::TextureHandle TreeRenderer::TextureFor(const std::string& picture) {
  auto cached = pictures.find(picture);
  if (cached != pictures.end()) return cached->second;
  r6gfx::TextureHandle texture;
  if (reader) {
    const std::vector<uint8_t> bytes = reader("trees/" + picture);
    if (!bytes.empty()) texture.idx = CreateTexture(bytes, nullptr, nullptr, "trees/" + picture);
  }
  // An invalid handle is stored as well, which keeps a missing picture from being requested again
  // on every draw.
  pictures[picture] = texture;
  return texture;
}

void TreeRenderer::DrawPart(r6gfx::ViewId view, r6gfx::ProgramHandle program,
                            r6gfx::UniformHandle sampler, r6gfx::UniformHandle uniform,
                            const Part& part, const float matrix[16], float alphaCut) {
  if (!r6gfx::isValid(part.vertices) || part.picture.empty()) return;
  const r6gfx::TextureHandle texture = TextureFor(part.picture);
  if (!r6gfx::isValid(texture)) return;
  const float value[4] = {4, alphaCut, 1, 0};
  // The calls up to submit describe a single draw, so submit has to come last.
  r6gfx::setTransform(matrix);
  r6gfx::setVertexBuffer(0, part.vertices);
  r6gfx::setIndexBuffer(part.indices);
  r6gfx::setTexture(0, sampler, texture);
  r6gfx::setUniform(uniform, value);
  r6gfx::setState(kTreeState);
  r6gfx::submit(view, program);
}

void TreeRenderer::Draw(r6gfx::ViewId view, r6gfx::ProgramHandle branchProgram,
                        r6gfx::ProgramHandle leafProgram, r6gfx::UniformHandle sampler,
                        r6gfx::UniformHandle uniform, const std::vector<MapTree>& trees, float x,
                        float y, const float right[3], const float forward[3], float radius) {
  drawn = 0;
  const float length = std::sqrt(right[0] * right[0] + right[2] * right[2]);
  // Without a horizontal part of the right vector the quads have no direction to spread in. The
  // negated test also catches NaN, and in either case no tree is drawn.
  if (!(length >= 0.0001f)) return;
  const float rx = right[0] / length, ry = right[2] / length;
  const float cut = 84.0f / 255.0f;
  float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (const MapTree& tree : trees) {
    const float dx = tree.x - x, dy = tree.y - y;
    if (dx * dx + dy * dy > radius * radius) continue;
    // Trees well behind the camera are skipped, with a margin that grows with their size: for a
    // level forward vector of length 1, a tree of size 500 goes once it is more than 2000 behind.
    if (dx * forward[0] + dy * forward[2] < -1500 - tree.size) continue;
    if (const TreeModel* model = ModelFor(tree.name)) {
      // Only the translation changes between trees. The tree's z goes into the vertical slot and
      // stays absolute, while the other two are relative to (x, y).
      matrix[12] = dx;
      matrix[13] = tree.z;
      matrix[14] = dy;
      DrawPart(view, branchProgram, sampler, uniform, model->branches, matrix, 0);
      DrawPart(view, branchProgram, sampler, uniform, model->fronds, matrix, cut);
      DrawPart(view, leafProgram, sampler, uniform, model->leaves, matrix, cut);
      ++drawn;
      continue;
    }
    auto found = species.find(tree.name);
    if (found == species.end()) continue;
    const Species& s = found->second;
    // Half the width, from the proportions of the picture's rectangle: size 800 with a rectangle
    // 0.5 wide and 1 high gives 200. The lower limit prevents a division by zero.
    const float w = tree.size * 0.5f * (s.right - s.left) / std::max(s.bottom - s.top, 0.0001f);
    const float top = tree.z + tree.size;
    const Vertex bl{dx - rx * w, tree.z, dy - ry * w, s.left, s.bottom, {255, 255, 255, 255}};
    const Vertex br{dx + rx * w, tree.z, dy + ry * w, s.right, s.bottom, {255, 255, 255, 255}};
    const Vertex tl{dx - rx * w, top, dy - ry * w, s.left, s.top, {255, 255, 255, 255}};
    const Vertex tr{dx + rx * w, top, dy + ry * w, s.right, s.top, {255, 255, 255, 255}};
    std::vector<Vertex>& batch = batches[s.picture];
    // Two triangles without an index buffer, hence six vertices a tree and the division by 6 when
    // they are counted.
    batch.insert(batch.end(), {bl, br, tl, tl, br, tr});
  }
  const float billboard[4] = {3, 0.5f, 1, 0};
  for (auto& [picture, batch] : batches) {
    if (batch.empty()) continue;
    const r6gfx::TextureHandle texture = TextureFor(picture);
    const uint32_t count = uint32_t(batch.size());
    // When the frame's transient space is too small the whole picture is left out for this frame,
    // not drawn in part.
    if (!r6gfx::isValid(texture) ||
        r6gfx::getAvailTransientVertexBuffer(count, vertexLayout) < count) {
      batch.clear();
      continue;
    }
    r6gfx::TransientVertexBuffer tvb;
    r6gfx::allocTransientVertexBuffer(&tvb, count, vertexLayout);
    if (!tvb.data) {
      batch.clear();
      continue;
    }
    std::memcpy(tvb.data, batch.data(), batch.size() * sizeof(Vertex));
    // Every path empties the batch, or its quads would be drawn again next time. The map entry
    // stays, so the vector can reuse its memory.
    batch.clear();
    r6gfx::setVertexBuffer(0, &tvb);
    r6gfx::setTexture(0, sampler, texture);
    r6gfx::setUniform(uniform, billboard);
    r6gfx::setState(kTreeState);
    r6gfx::submit(view, branchProgram);
    drawn += int(count / 6);
  }
}

}  // namespace r6m
