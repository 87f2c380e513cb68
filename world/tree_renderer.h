#pragma once
// The trees of the loaded map: kinds with a model drawn from their SPTX file
// (branches, fronds, camera-facing leaf cards), other kinds as one
// camera-facing picture, batched per picture. Models and pictures load on
// first use and stay cached, failures included, until Destroy.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "ui/kit/asset_loader.h"
#include "world/terrain.h"

namespace r6m {

class TreeRenderer {
 public:

  struct Vertex {
    float x, y, z;
    float u, v;
    uint8_t rgba[4];
  };
  static_assert(sizeof(Vertex) == 24);

  struct LeafVertex {
    float x, y, z;  // the leaf card's centre
    float u, v;
    uint8_t rgba[4];
    float dx, dy;  // where the corner lies from the centre, in view space
  };
  static_assert(sizeof(LeafVertex) == 32);

  struct Part {
    r6gfx::VertexBufferHandle vertices;  // none when the part is empty
    r6gfx::IndexBufferHandle indices;
    std::string picture;
  };

  struct TreeModel {
    bool loaded = false;
    Part branches, fronds, leaves;
  };

  // A picture's rectangle in texture coordinates.
  struct Species {
    std::string picture;
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  TreeRenderer();
  ~TreeRenderer();
  TreeRenderer(const TreeRenderer&) = delete;
  TreeRenderer& operator=(const TreeRenderer&) = delete;

  // Keeps the reader and reads "trees/trees.txt" and "trees/models.txt".
  void Begin(AssetLoader assetReader);
  // Destroys every cached texture and model buffer; empties all tables.
  void Destroy();

  // The kind's model, or null when it has no usable one.
  const TreeModel* ModelFor(const std::string& kind);
  // The picture "trees/<name>" as a texture; none when it cannot be loaded.
  r6gfx::TextureHandle TextureFor(const std::string& picture);
  void DrawPart(r6gfx::ViewId view, r6gfx::ProgramHandle program, r6gfx::UniformHandle sampler,
                r6gfx::UniformHandle uniform, const Part& part, const float matrix[16],
                float alphaCut);
  // The trees within radius of (x, y), drawn relative to it; right and
  // forward are the camera's directions in the drawing frame (x and the
  // third component used).
  void Draw(r6gfx::ViewId view, r6gfx::ProgramHandle branchProgram,
            r6gfx::ProgramHandle leafProgram, r6gfx::UniformHandle sampler,
            r6gfx::UniformHandle uniform, const std::vector<MapTree>& trees, float x, float y,
            const float right[3], const float forward[3], float radius);

  AssetLoader reader;
  r6gfx::VertexLayout vertexLayout, leafLayout;
  std::map<std::string, std::pair<std::string, std::string>> modelTable;  // branch, leaf picture
  std::map<std::string, TreeModel> models;
  std::map<std::string, Species> species;
  std::map<std::string, r6gfx::TextureHandle> pictures;
  std::map<std::string, std::vector<Vertex>> batches;  // empty between calls of Draw
  int drawn = 0;  // the trees the last Draw submitted
};

}  // namespace r6m
