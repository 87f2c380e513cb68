#pragma once
// A loaded binary glTF model: bounds, animations and the GPU objects of its meshes.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gfx.h"

namespace r6m {

class Model {
 public:
  struct Animation {
    std::string name;
    float duration = 0;  // seconds
  };

  Model() = default;
  ~Model();  // releases what it still holds (nothing after Destroy)
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // Reads a model from GLB bytes. False with `error` when it cannot.
  bool Load(const std::vector<uint8_t>& bytes, std::string& error);
  // Releases the model's GPU objects and forgets its content.
  void Destroy();
  // Index of the named animation, or -1.
  int FindAnimation(const std::string& name) const;
  bool Loaded() const { return loaded; }

  float bounds[6] = {0, 0, 0, 0, 0, 0};  // minimum x, y, z, then maximum x, y, z
  std::vector<Animation> animations;

 private:
  bool loaded = false;
  std::vector<r6gfx::VertexBufferHandle> vertexBuffers;
  std::vector<r6gfx::IndexBufferHandle> indexBuffers;
  std::vector<r6gfx::TextureHandle> textures;
};

}  // namespace r6m
