#pragma once
// A glTF model on the GPU: triangle primitives, textures, the node hierarchy,
// one skin and its animations; and what turns it into a pose on screen.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/gfx.h"
#include "ui/kit/asset_loader.h"

namespace r6m {

struct Programs;

// Where a skinned draw finds its bone matrices.
struct SkinBinding {
  r6gfx::TextureHandle texture;  // the shared bone texture
  // The value of u_boneBase: first texel, texture width in texels, two zeros.
  float base[4] = {0, 1024, 0, 0};
  float* matrices = nullptr;  // the CPU copy at the first texel
};

// Sphere-map gloss of refined equipment.
struct Shine {
  float intensity = 0;
  r6gfx::TextureHandle sphereMap;
  std::string material;  // empty: every primitive, else only primitives of this name
  float offsetU = 0, offsetV = 0;
};

// Multiplies every shine; the graded composite sets it (1.8 while grading).
extern float gShineScale;

class Model {
 public:
  struct Node {
    int32_t parent = -1;
    float translation[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};  // x, y, z, w
    float scale[3] = {1, 1, 1};
  };

  struct Primitive {
    r6gfx::VertexBufferHandle vertexBuffer;
    r6gfx::IndexBufferHandle indexBuffer;  // 32-bit indices
    r6gfx::TextureHandle texture;          // base colour, or the model's white
    uint8_t imageless = 0;                 // texture is the model's white
    float baseColour[4] = {1, 1, 1, 1};    // the material's factor, times the texture
    std::string name;  // the base-colour image's file name, percent-decoded
    uint8_t skinned = 0;
    int32_t rigidJoint = -1;  // index into joints whose matrix moves it whole
    uint32_t vertexCount = 0;
    uint8_t doubleSided = 0;
    uint8_t alphaTested = 0;
    r6gfx::TextureHandle lightmap;
  };

  struct Channel {
    uint32_t node = 0;
    uint32_t kind = 0;  // 0 translation, 1 rotation, 2 scale
    std::vector<float> times;
    std::vector<float> values;  // 3 a key (4 for rotations)
  };

  struct Animation {
    std::string name;
    float duration = 0;      // seconds
    float loopDistance = 0;  // length of the extras' "loopTranslation"
    std::vector<Channel> channels;
  };

  struct JointAnchor {
    int32_t sourceNode = -1;
    int32_t ownJoint = -1;
  };

  // The cross-fade source handed to Pose.
  struct Blend {
    int32_t clip = -1;  // negative: no cross-fade
    float time = 0;
    bool loop = true;
    float weight = 1;  // of the current clip; 1 or more: the fade is over
  };

  // Path to the bytes of a named image; empty when missing.

  Model();
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // Replaces what the model held. False with one of "not a valid glTF
  // file", "glTF buffers are not embedded", "model has no triangle meshes".
  // The glTF reader never touches the file system: images come through
  // `loader` only, buffers only from inside the file.
  bool Load(const std::vector<uint8_t>& bytes, const AssetLoader& loader, std::string& error);
  // Frees every GPU object and empties the model.
  void Destroy();

  int FindAnimation(const std::string& name) const;
  float AnimationDuration(int index) const;
  int FindNode(const std::string& name) const;
  int FindBone(const std::string& name) const;  // passes over nodes with a mesh

  void Sample(int clip, float time, bool loop, std::vector<Node>& nodes) const;
  // Node matrices from the pose nodes, then 16 floats a joint into out.
  void Finish(float* out);
  void Pose(int clip, float time, float* out, bool loop);
  void Pose(int clip, float time, float* out, bool loop, const Blend& blend);
  // This model's joints on `source`'s current node matrices, matched by name.
  void SkinFrom(const Model& source, float* out);
  void Draw(r6gfx::ViewId view, const float* matrix, const Programs& programs,
            const SkinBinding* binding, const Shine* shine, bool cull) const;
  std::string Describe() const;

  float bounds[6];  // minimum x, y, z, then maximum x, y, z (mesh space)
  // The same box where the rest pose draws the vertices: skinned ones moved
  // by their joints (an armature's scale or turn), the others as they are.
  float restBounds[6];
  std::vector<Primitive> primitives;
  std::vector<r6gfx::TextureHandle> textures;  // every texture this model made
  std::vector<Node> restNodes;
  std::vector<std::string> nodeNames;
  std::vector<bool> nodeHasMesh;
  std::vector<int32_t> nodeOrder;  // each parent before its children
  std::vector<int32_t> joints;     // node of each joint of the skin
  std::vector<float> inverseBinds;  // 16 a joint, column-major
  std::vector<Animation> animations;
  std::vector<Node> poseNodes;
  std::vector<Node> blendNodes;
  std::vector<float> nodeMatrices;  // 16 a node, of the last pose
  std::unordered_map<const Model*, std::vector<JointAnchor>> skinMaps;
};

}  // namespace r6m
