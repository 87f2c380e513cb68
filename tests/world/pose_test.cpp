// Posing and skinning against GLM: node chains, skin matrices, the sampling
// table, cross-fades, skinning one model on another; and what Draw submits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "tests/support/glm.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "gfx/recording.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/world/model_test_support.h"
#include "world/model.h"
#include "world/shader_sets.h"
#include "world/world_shaders.h"

namespace {

using Node = r6m::Model::Node;

glm::mat4 Trs(const Node& n) {
  const glm::quat q(n.rotation[3], n.rotation[0], n.rotation[1], n.rotation[2]);
  return glm::translate(glm::mat4(1), glm::make_vec3(n.translation)) * glm::mat4_cast(q) *
         glm::scale(glm::mat4(1), glm::make_vec3(n.scale));
}

void ExpectNear(const float* ours, const glm::mat4& theirs, float tolerance = 1e-4f) {
  const float* t = glm::value_ptr(theirs);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(ours[i], t[i], tolerance) << "element " << i;
}

Node RandomNode(std::mt19937& rng, int parent) {
  std::uniform_real_distribution<float> u(-2, 2), s(0.5f, 1.5f);
  Node n;
  n.parent = parent;
  for (float& t : n.translation) t = u(rng);
  glm::quat q = glm::normalize(glm::quat(u(rng), u(rng), u(rng), u(rng)));
  n.rotation[0] = q.x, n.rotation[1] = q.y, n.rotation[2] = q.z, n.rotation[3] = q.w;
  for (float& k : n.scale) k = s(rng);
  return n;
}

// A model by hand: a chain of nodes given children first, so the node order
// has to be worked out, with a joint on every node.
void Chain(r6m::Model& m, int count, std::mt19937& rng) {
  m.restNodes.clear();
  for (int i = 0; i < count; ++i) m.restNodes.push_back(RandomNode(rng, i + 1 < count ? i + 1 : -1));
  m.nodeNames.assign(size_t(count), "");
  for (int i = 0; i < count; ++i) m.nodeNames[size_t(i)] = "bone" + std::to_string(i);
  m.nodeHasMesh.assign(size_t(count), false);
  for (int i = count - 1; i >= 0; --i) m.nodeOrder.push_back(i);
  m.joints.clear();
  m.inverseBinds.clear();
  for (int i = 0; i < count; ++i) {
    m.joints.push_back(i);
    const glm::mat4 ibm = glm::inverse(Trs(RandomNode(rng, -1)));
    m.inverseBinds.insert(m.inverseBinds.end(), glm::value_ptr(ibm), glm::value_ptr(ibm) + 16);
  }
  m.poseNodes = m.restNodes;
}

TEST(Pose, NodeChainsAndSkinMatricesMatchGlm) {
  std::mt19937 rng(7);
  r6m::Model m;
  Chain(m, 6, rng);
  std::vector<float> out(6 * 16);
  m.Pose(-1, 0, out.data(), true);  // no clip: the rest pose
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    glm::mat4 world(1);
    for (int n = i; n >= 0; n = m.restNodes[size_t(n)].parent) world = Trs(m.restNodes[size_t(n)]) * world;
    ExpectNear(&m.nodeMatrices[size_t(i) * 16], world);
    ExpectNear(&out[size_t(i) * 16], world * glm::make_mat4(&m.inverseBinds[size_t(i) * 16]));
  }
}

TEST(Pose, SamplingFollowsTheKeyTable) {
  r6m::Model m;
  m.restNodes.resize(1);
  m.nodeOrder = {0};
  r6m::Model::Animation a;
  a.duration = 2;
  r6m::Model::Channel moving;  // x from 0 to 2 over two seconds
  moving.times = {0, 1, 2};
  moving.values = {0, 0, 0, 1, 0, 0, 2, 0, 0};
  r6m::Model::Channel held;  // one key: the scale at every time
  held.kind = 2;
  held.times = {0.5f};
  held.values = {3, 3, 3};
  a.channels = {moving, held};
  m.animations.push_back(a);
  const struct {
    float time;
    bool loop;
    float x;
  } table[] = {{5, true, 1}, {5, false, 2}, {-1, false, 0}, {1, true, 1}, {0.25f, true, 0.25f},
               {1.5f, false, 1.5f}, {-0.5f, true, 0}};
  std::vector<Node> nodes;
  for (const auto& k : table) {
    SCOPED_TRACE(k.time);
    m.Sample(0, k.time, k.loop, nodes);
    EXPECT_FLOAT_EQ(nodes[0].translation[0], k.x);
    EXPECT_FLOAT_EQ(nodes[0].scale[1], 3);
  }
  m.Sample(4, 1, true, nodes);  // a clip outside the list leaves the rest pose
  EXPECT_FLOAT_EQ(nodes[0].scale[0], 1);
}

TEST(Pose, CrossFadesBlendAlongTheShortArc) {
  r6m::Model m;
  m.restNodes.resize(1);
  m.nodeOrder = {0};
  // Clip 0 turns 80° about y, clip 1 holds the same turn given with the
  // opposite sign (the other hemisphere) but moves up by 2.
  const glm::quat turn = glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 1, 0));
  const glm::quat start = glm::angleAxis(glm::radians(-40.0f), glm::vec3(0, 1, 0));
  for (int clip = 0; clip < 2; ++clip) {
    r6m::Model::Animation a;
    r6m::Model::Channel r, t;
    r.kind = 1;
    r.times = t.times = {0};
    const glm::quat q = clip == 0 ? turn : -start;
    r.values = {q.x, q.y, q.z, q.w};
    t.values = {0, clip == 1 ? 2.0f : 0.0f, 0};
    a.channels = {r, t};
    m.animations.push_back(a);
  }
  std::vector<float> out;
  for (float w : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(w);
    r6m::Model::Blend blend;
    blend.clip = 1;
    blend.weight = w;
    m.Pose(0, 0, out.data(), true, blend);
    // GLM: the current clip against the previous one, short arc, linear and normalised.
    glm::quat previous = -start, current = turn;
    if (glm::dot(previous, current) < 0) current = -current;
    const glm::quat q = glm::normalize(previous * (1 - w) + current * w);
    const Node& n = m.poseNodes[0];
    const float sign = glm::dot(q, glm::quat(n.rotation[3], n.rotation[0], n.rotation[1], n.rotation[2])) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(n.rotation[0], sign * q.x, 1e-5f);
    EXPECT_NEAR(n.rotation[1], sign * q.y, 1e-5f);
    EXPECT_NEAR(n.rotation[3], sign * q.w, 1e-5f);
    EXPECT_NEAR(n.translation[1], 2 * (1 - w), 1e-6f);
    // Halfway the turn is the mean angle, 20°: never the long way round.
    if (w == 0.5f) {
      EXPECT_NEAR(glm::degrees(glm::angle(q)), 20.0f, 1e-3f);
    }
  }
}

TEST(Pose, PartsFollowTheBodyByBoneName) {
  std::mt19937 rng(11);
  r6m::Model body, hair;
  Chain(body, 4, rng);
  body.nodeNames = {"head", "neck", "spine", "pelvis"};
  body.nodeHasMesh = {false, false, false, false};
  std::vector<float> bodyOut(4 * 16);
  body.Pose(-1, 0, bodyOut.data(), true);
  // The hair: a "head" joint, a "braid" joint the body lacks under it, and a
  // mesh node named like a bone, which FindBone passes over.
  hair.restNodes = {RandomNode(rng, -1), RandomNode(rng, 0), RandomNode(rng, -1)};
  hair.nodeNames = {"head", "braid", "head"};
  hair.nodeHasMesh = {false, false, true};
  hair.nodeOrder = {0, 1, 2};
  hair.joints = {0, 1};
  for (int j = 0; j < 2; ++j) {
    const glm::mat4 ibm = glm::inverse(Trs(RandomNode(rng, -1)));
    hair.inverseBinds.insert(hair.inverseBinds.end(), glm::value_ptr(ibm), glm::value_ptr(ibm) + 16);
  }
  EXPECT_EQ(hair.FindNode("head"), 0);
  EXPECT_EQ(body.FindBone("pelvis"), 3);
  hair.nodeHasMesh = {true, false, false};
  EXPECT_EQ(hair.FindBone("head"), 2);  // the mesh node of that name is passed over
  hair.nodeHasMesh = {false, false, true};
  std::vector<float> out(2 * 16);
  hair.SkinFrom(body, out.data());
  const glm::mat4 head = glm::make_mat4(&body.nodeMatrices[0]);
  ExpectNear(&out[0], head * glm::make_mat4(&hair.inverseBinds[0]));
  ExpectNear(&out[16], head * glm::make_mat4(&hair.inverseBinds[0]));  // with its parent
  ASSERT_EQ(hair.skinMaps.size(), 1u);
  // A source without the bones leaves the part in its bind pose.
  r6m::Model bare;
  bare.restNodes.resize(1);
  bare.nodeNames = {"tail"};
  bare.nodeHasMesh = {false};
  bare.nodeOrder = {0};
  bare.Pose(-1, 0, nullptr, true);
  hair.SkinFrom(bare, out.data());
  ExpectNear(&out[0], glm::mat4(1));
}

class Draw : public r6test::RecordingRenderer {
 protected:
  void SetUp() override {
    RecordingRenderer::SetUp();
    std::string error;
    ASSERT_TRUE(r6m::RegisterWorldShaders(error)) << error;
    ASSERT_TRUE(r6m::CreateModelPrograms(set, shadow, made, error)) << error;
    const auto r = r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/gltf_oracle.py",
                                     {"write", files.path()});
    ASSERT_EQ(r.exitCode, 0);
    bones = r6gfx::createTexture2D(1024, 4, false, 1, r6gfx::TextureFormat::RGBA32F,
                                   r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp);
    sphere = r6gfx::createTexture2D(1, 1, false, 1, r6gfx::TextureFormat::RGBA8);
  }
  void TearDown() override {
    model.Destroy();
    r6m::DestroyShaderObjects(made);
    r6gfx::destroy(bones);
    r6gfx::destroy(sphere);
    RecordingRenderer::TearDown();
  }

  std::vector<const r6gfx::rec::Draw*> Submit(const r6m::SkinBinding* binding, const r6m::Shine* shine,
                                              bool cull) {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    model.Draw(0, identity, set, binding, shine, cull);
    r6gfx::frame();
    return r6gfx::rec::lastFrame()->drawsIn(0);
  }

  r6test::TempDir files;
  r6m::Programs set, shadow;
  r6m::ShaderObjects made;
  r6m::Model model;
  r6gfx::TextureHandle bones, sphere;
};

TEST_F(Draw, PrimitivesGetTheirProgramStateAndValues) {
  std::string error;
  // The hilt's image loads; the blade's does not, so it draws from the white.
  const r6m::AssetLoader hilt = [this](const std::string& name) {
    return name == "hilt.png" ? r6test::FileBytes(files / "lit.png") : std::vector<uint8_t>();
  };
  ASSERT_TRUE(model.Load(r6test::FileBytes(files / "rigid_pieces.glb"), hilt, error)) << error;
  std::vector<float> matrices(model.joints.size() * 16);
  model.Pose(0, 0.5f, matrices.data(), true);
  r6m::SkinBinding binding;
  binding.texture = bones;
  binding.base[0] = 1020;  // near a row end
  binding.matrices = matrices.data();
  r6m::Shine shine;
  shine.intensity = 0.5f;
  shine.sphereMap = sphere;
  shine.material = "blade steel.png";
  shine.offsetU = 0.25f;
  r6m::gShineScale = 1.8f;
  auto draws = Submit(&binding, &shine, true);
  r6m::gShineScale = 1.0f;
  ASSERT_EQ(draws.size(), model.primitives.size());
  int plain = 0, lit = 0;
  for (size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    const r6m::Model::Primitive& p = model.primitives[i];
    const r6gfx::rec::Draw& d = *draws[i];
    const bool shines = p.name == "blade steel.png";
    // The lit-only shader where there is neither shine nor a light map, without
    // its texture read where there is no image either.
    const int k = p.skinned ? 1 : 0;
    const bool full = shines || r6gfx::isValid(p.lightmap);
    EXPECT_EQ(d.program, full ? set.programs[k] : p.imageless ? set.plain[k] : set.lit[k]);
    plain += !full && p.imageless;
    lit += !full && !p.imageless;
    EXPECT_EQ(bool(d.state & r6gfx::kStateCullCw), !p.doubleSided);
    EXPECT_EQ(d.state & r6gfx::kStateBlendMask, 0u);
    const float* alpha = d.uniform("u_alpha")->data;
    EXPECT_EQ(alpha[0], 1.0f);
    EXPECT_EQ(alpha[1], p.alphaTested ? 0.5f : 0.0f);
    if (shines || r6gfx::isValid(p.lightmap)) {  // the lit-only shader reads neither
      const float* specular = d.uniform("u_specular")->data;
      EXPECT_FLOAT_EQ(specular[0], shines ? 0.9f : 0.0f);
      EXPECT_EQ(d.texture(2)->texture, shines ? sphere : p.texture);
    }
    if (p.skinned) {
      EXPECT_EQ(d.uniform("u_boneBase")->data[0], 1020.0f);
      EXPECT_EQ(d.texture(1)->texture, bones);
    }
    if (p.rigidJoint >= 0) {  // moved whole by its joint's matrix
      for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(d.model[k], matrices[size_t(p.rigidJoint) * 16 + k]);
    }
  }
  EXPECT_GT(plain, 0);  // the primitive without a material
  EXPECT_GT(lit, 0);    // the hilt
  // The shadow set has no lit-only programs: every primitive casts with its own.
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  model.Draw(0, identity, shadow, &binding, nullptr, true);
  r6gfx::frame();
  draws = r6gfx::rec::lastFrame()->drawsIn(0);
  ASSERT_EQ(draws.size(), model.primitives.size());
  for (size_t i = 0; i < draws.size(); ++i) {
    EXPECT_EQ(draws[i]->program, shadow.programs[model.primitives[i].skinned ? 1 : 0]) << i;
  }
  // Without a binding the skinned primitives are left out; half alpha blends
  // with depth writes; alpha 0 draws nothing.
  set.alpha = 0.5f;
  draws = Submit(nullptr, nullptr, false);
  size_t skinned = 0;
  for (const auto& p : model.primitives) skinned += p.skinned;
  ASSERT_EQ(draws.size(), model.primitives.size() - skinned);
  for (const auto* d : draws) {
    EXPECT_EQ(d->state & r6gfx::kStateBlendMask, r6gfx::kStateBlendAlpha);
    EXPECT_TRUE(d->state & r6gfx::kStateWriteZ);
    EXPECT_FALSE(d->state & r6gfx::kStateCullCw);
  }
  set.alpha = 0;
  EXPECT_TRUE(Submit(&binding, nullptr, true).empty());
  set.alpha = 1;
}

TEST_F(Draw, DescribeNamesBoundsJointsAndPrimitives) {
  std::string error;
  ASSERT_TRUE(model.Load(r6test::FileBytes(files / "two_skins.glb"), {}, error)) << error;
  std::vector<float> matrices(model.joints.size() * 16);
  model.Pose(-1, 0, matrices.data(), true);
  EXPECT_EQ(model.Describe(),
            "bounds 0.0,0.0,0.0..1.0,1.0,0.0 joints 2; prim v3 skinned-1 tex1; joint0 1 0 0 0 0 1 0 "
            "0 0 0 1 0 0 0 0 1");
}

}  // namespace
