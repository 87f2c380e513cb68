#include "world/model.h"

#include <cstring>

namespace r6m {

namespace {
constexpr uint32_t kGlbMagic = 0x46546C67;  // "glTF"
}

Model::~Model() { Destroy(); }

bool Model::Load(const std::vector<uint8_t>& bytes, std::string& error) {
  Destroy();
  uint32_t magic = 0;
  if (bytes.size() < 12 || (std::memcpy(&magic, bytes.data(), 4), magic != kGlbMagic)) {
    error = "not a binary glTF file";
    return false;
  }
  // Meshes, skins and animations are read by the glTF reader of the world
  // content; until it is in place a model file is recognised but not read.
  error = "binary glTF meshes cannot be read yet";
  return false;
}

void Model::Destroy() {
  for (auto& h : vertexBuffers) r6gfx::destroy(h);
  for (auto& h : indexBuffers) r6gfx::destroy(h);
  for (auto& h : textures) r6gfx::destroy(h);
  vertexBuffers.clear();
  indexBuffers.clear();
  textures.clear();
  animations.clear();
  std::memset(bounds, 0, sizeof bounds);
  loaded = false;
}

int Model::FindAnimation(const std::string& name) const {
  for (size_t i = 0; i < animations.size(); ++i) {
    if (animations[i].name == name) return int(i);
  }
  return -1;
}

}  // namespace r6m
