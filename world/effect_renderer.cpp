// Batching by material address, the effect texture cache and one draw per
// batch through a transient vertex buffer.
#include "world/effect_renderer.h"

#include <cstring>

#include "gfx/image/create_texture.h"

namespace r6m {

namespace {

// Blend factor codes 1 to 11 in the scripts' numbering; anything else is one.
uint64_t Factor(int32_t code) {
  // Valid codes go through unchanged as r6gfx factor values, so both numberings must agree from 1
  // to 11. Codes 12 and 13 come out as one here, and EffectBlendState then replaces them.
  return code >= 1 && code <= 11 ? uint64_t(code) : r6gfx::kBlendOne;
}

}  // namespace

// An opaque material writes alpha too, while a blended one leaves the target's alpha alone.
// Neither state carries a depth-write flag.
uint64_t EffectBlendState(const EffectMaterial& m) {
  constexpr uint64_t common = r6gfx::kStateDepthTestLess | r6gfx::kStateMsaa;
  if (!m.blending) return common | r6gfx::kStateWriteRgb | r6gfx::kStateWriteA;
  uint64_t src = Factor(m.sourceBlend), dst = Factor(m.destinationBlend);
  // Source codes 12 and 13 set both factors, so the destination code is ignored: 12 with
  // destination 2 still blends source alpha against its inverse.
  if (m.sourceBlend == 12) {
    src = r6gfx::kBlendSrcAlpha;
    dst = r6gfx::kBlendInvSrcAlpha;
  } else if (m.sourceBlend == 13) {
    src = r6gfx::kBlendInvSrcAlpha;
    dst = r6gfx::kBlendSrcAlpha;
  }
  return common | r6gfx::kStateWriteRgb | r6gfx::stateBlendFunc(src, dst) |
         r6gfx::stateBlendEquation(r6gfx::kBlendEquationAdd);
}

EffectRenderer::EffectRenderer() {
  // Order and sizes must match Vertex: 12 bytes of position, 8 of coordinates and 4 of colour make
  // its 24.
  layout.begin()
      .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::Color0, 4, r6gfx::AttribType::Uint8, true)
      .end();
}

void EffectRenderer::Begin(const AssetLoader& read) {
  // Textures loaded through the old reader would otherwise still answer for the same names.
  Destroy();
  reader = read;
}

void EffectRenderer::Destroy() {
  for (auto& [name, handle] : textures) {
    if (r6gfx::isValid(handle)) r6gfx::destroy(handle);
  }
  textures.clear();
  batches.clear();
}

r6gfx::TextureHandle EffectRenderer::TextureFor(const std::string& name) {
  auto it = textures.find(name);
  if (it != textures.end()) return it->second;
  r6gfx::TextureHandle handle;
  if (name == "#white") {
    const uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    handle = r6gfx::createTexture2D(1, 1, false, 1, r6gfx::TextureFormat::RGBA8,
                                    r6gfx::kSamplerPoint, r6gfx::copy(white, 4));
  } else if (reader) {
    // The name comes from data; the reader refuses paths that leave the data folders.
    const std::vector<uint8_t> bytes = reader(name);
    if (!bytes.empty()) handle.idx = CreateTexture(bytes, nullptr, nullptr, name);
  }
  // A failed load is cached as well, so a missing file is read once and not again each frame.
  textures.emplace(name, handle);
  return handle;
}

void EffectRenderer::Triangle(const EffectMaterial& material, const Corner* c, uint32_t colour) {
  // Only the last batch is compared, which keeps the drawing order that blending depends on:
  // materials A, A, B, A give three batches. Flush reads the material through this pointer, so it
  // must live until then.
  if (batches.empty() || batches.back().material != &material) {
    batches.push_back(Batch{&material, {}});
  }
  std::vector<Vertex>& v = batches.back().vertices;
  for (int i = 0; i < 3; ++i) v.push_back({c[i].x, c[i].y, c[i].z, c[i].u, c[i].v, colour});
}

void EffectRenderer::Quad(const EffectMaterial& material, const Corner* c, uint32_t colour) {
  // Corners come in strip order; both triangles share the edge 1-2 and wind the same way.
  const Corner first[3] = {c[0], c[1], c[2]};
  const Corner second[3] = {c[2], c[1], c[3]};
  Triangle(material, first, colour);
  Triangle(material, second, colour);
}

void EffectRenderer::Flush(r6gfx::ViewId view, r6gfx::ProgramHandle program,
                           r6gfx::UniformHandle sampler, r6gfx::UniformHandle particle) {
  static_assert(sizeof(Vertex) == 24);
  quads = 0;
  for (const Batch& batch : batches) {
    const r6gfx::TextureHandle texture = TextureFor(batch.material->texture);
    const uint32_t n = uint32_t(batch.vertices.size());
    if (n == 0 || !r6gfx::isValid(texture)) continue;
    // A batch that does not fit whole is dropped, yet a smaller one after it may still be drawn.
    if (r6gfx::getAvailTransientVertexBuffer(n, layout) < n) continue;
    r6gfx::TransientVertexBuffer tvb;
    r6gfx::allocTransientVertexBuffer(&tvb, n, layout);
    if (!tvb.data) continue;
    std::memcpy(tvb.data, batch.vertices.data(), size_t(n) * sizeof(Vertex));
    // With an identity transform the corners must already be in world space.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    r6gfx::setTransform(identity);
    r6gfx::setVertexBuffer(0, &tvb);
    r6gfx::setTexture(0, sampler, texture);
    const float op[4] = {float(batch.material->colorOperation), 0, 0, 0};
    r6gfx::setUniform(particle, op);
    r6gfx::setState(EffectBlendState(*batch.material));
    r6gfx::submit(view, program, 0, r6gfx::kDiscardAll);
    // Six vertices make a quad; skipped batches do not count.
    quads += int32_t(n / 6);
  }
  batches.clear();
}

}  // namespace r6m
