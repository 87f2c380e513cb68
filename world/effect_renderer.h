#pragma once
// Collects the triangles of a frame's running effects into batches of one
// material each and draws every batch with one call through the particle
// program. Owns the effects' texture cache.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "world/effect_data.h"

namespace r6m {

class EffectRenderer {
 public:
  struct Corner {
    float x, y, z, u, v;
  };
  struct Vertex {
    float x, y, z, u, v;
    uint32_t colour;  // red in the lowest byte
  };
  struct Batch {
    const EffectMaterial* material = nullptr;  // compared by address
    std::vector<Vertex> vertices;
  };

  EffectRenderer();

  // Drops the cache and keeps the reader.
  void Begin(const AssetLoader& read);
  // Destroys every cached texture; needs the renderer running.
  void Destroy();
  r6gfx::TextureHandle TextureFor(const std::string& name);
  void Triangle(const EffectMaterial& material, const Corner* corners, uint32_t colour);
  void Quad(const EffectMaterial& material, const Corner* corners, uint32_t colour);
  void Flush(r6gfx::ViewId view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler,
             r6gfx::UniformHandle particle);

  AssetLoader reader;
  r6gfx::VertexLayout layout;
  std::vector<Batch> batches;
  std::map<std::string, r6gfx::TextureHandle> textures;
  int32_t quads = 0;
};

// The render state of a material: blend codes as the effect scripts number them.
uint64_t EffectBlendState(const EffectMaterial& material);

}  // namespace r6m
