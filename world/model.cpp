/*
 * Defines the two vertex layouts and the parts of Model that set up its bounds, release its data
 * and look things up by name. Destroy frees the GPU handles before it empties the lists holding
 * them, and the destructor calls it, so the renderer must still be running when a loaded model
 * dies. The lookups are linear and return an index, or -1 when nothing matches.
 */
#include "world/model.h"

#include <limits>

#include "world/model_layouts.h"

namespace r6m {

float gShineScale = 1.0f;

const r6gfx::VertexLayout& StaticLayout() {
  // Built on the first call and shared afterwards; a vertex takes 40 bytes.
  static const r6gfx::VertexLayout layout = [] {
    r6gfx::VertexLayout l;
    l.begin()
        .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::Normal, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::TexCoord1, 2, r6gfx::AttribType::Float)
        .end();
    return l;
  }();
  return layout;
}

const r6gfx::VertexLayout& SkinnedLayout() {
  // Joint indices are floats here, like the weights, which makes 64 bytes a vertex.
  static const r6gfx::VertexLayout layout = [] {
    r6gfx::VertexLayout l;
    l.begin()
        .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::Normal, 3, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::Indices, 4, r6gfx::AttribType::Float)
        .add(r6gfx::Attrib::Weight, 4, r6gfx::AttribType::Float)
        .end();
    return l;
  }();
  return layout;
}

Model::Model() {
  for (int k = 0; k < 3; ++k) {
    // The box starts inside out, so the first point merged by minimum and maximum sets both ends.
    bounds[k] = restBounds[k] = std::numeric_limits<float>::max();
    bounds[3 + k] = restBounds[3 + k] = std::numeric_limits<float>::lowest();
  }
}

Model::~Model() { Destroy(); }

void Model::Destroy() {
  for (Primitive& p : primitives) {
    r6gfx::destroy(p.vertexBuffer);
    r6gfx::destroy(p.indexBuffer);
  }
  for (r6gfx::TextureHandle t : textures) r6gfx::destroy(t);
  // Emptying the lists makes a second call harmless, such as the destructor's after an explicit
  // one.
  primitives.clear();
  textures.clear();
  restNodes.clear();
  nodeNames.clear();
  nodeHasMesh.clear();
  skinMaps.clear();
  nodeOrder.clear();
  joints.clear();
  inverseBinds.clear();
  animations.clear();
  poseNodes.clear();
  blendNodes.clear();
  nodeMatrices.clear();
}

int Model::FindAnimation(const std::string& name) const {
  for (size_t i = 0; i < animations.size(); ++i) {
    if (animations[i].name == name) return int(i);
  }
  return -1;
}

float Model::AnimationDuration(int index) const {
  // Accepts the -1 of a failed FindAnimation and gives 0.
  if (index < 0 || size_t(index) >= animations.size()) return 0;
  return animations[size_t(index)].duration;
}

int Model::FindNode(const std::string& name) const {
  for (size_t i = 0; i < nodeNames.size(); ++i) {
    if (nodeNames[i] == name) return int(i);
  }
  return -1;
}

int Model::FindBone(const std::string& name) const {
  for (size_t i = 0; i < nodeNames.size(); ++i) {
    // Passes over mesh nodes, so one sharing a bone's name cannot hide it; nodeHasMesh must be as
    // long as nodeNames.
    if (nodeNames[i] == name && !nodeHasMesh[i]) return int(i);
  }
  return -1;
}

}  // namespace r6m
