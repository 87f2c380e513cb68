// Skinning on the GPU against skinning on the CPU: the robot in one pose
// drawn through its bone texture, and the same triangles skinned here with
// GLM and drawn rigid, give the same picture but for a few edge pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "tests/support/glm.h"
#include <glm/gtc/type_ptr.hpp>

#include "gfx/math.h"
#include "gfx/readback.h"
#include "gfx/recording.h"
#include "tests/world/model_test_support.h"
#include "world/model_layouts.h"

namespace {

// Width and height of both pictures; the coverage limit at the end scales with it.
constexpr uint16_t kSkinSize = 128;

// One primitive's buffers copied out of the renderer. Position in the list is the only link to
// model.primitives, so meshes[k] pairs with primitives[k] as long as both loads list them in the
// same order.
struct Mesh {
  std::vector<float> vertices;  // 16 a vertex (skinned layout), 10 (static) on one joint
  std::vector<uint32_t> indices;
  int rigidJoint = -1;  // a piece on one joint: moved whole by that joint's matrix
};

void Quiet(bool, const char*) {}

// Misuse is counted instead of aborting, which lets the test check the count at its end. The test
// shuts one renderer down before starting the next.
bool Start(r6gfx::RendererType type) {
  r6gfx::Init init;
  init.type = type;
  init.resolution.width = init.resolution.height = kSkinSize;
  init.log = Quiet;
  init.abortOnMisuse = false;
  std::string error;
  return r6gfx::init(init, error);
}

// Runs in two stages: a load on the recording renderer supplies the vertices in their unposed
// form, then one OpenGL session draws both pictures with the same view, target and bone matrices,
// so that skinning is what can differ.
TEST(SkinningRender, GpuSkinningMatchesCpuSkinning) {
  const std::string path = r6test::FixtureModels() + "/robot.glb";
  if (access(path.c_str(), R_OK) != 0) GTEST_SKIP() << "no fixture at " << path;
  const std::vector<uint8_t> bytes = r6test::FileBytes(path);

  // The skinned triangles as loaded, read back from the recording renderer.
  std::vector<Mesh> meshes;
  ASSERT_TRUE(Start(r6gfx::RendererType::Recording));
  {
    r6m::Model model;
    std::string error;
    ASSERT_TRUE(model.Load(bytes, {}, error)) << error;
    for (const auto& p : model.primitives) {
      ASSERT_TRUE(p.skinned || p.rigidJoint >= 0);
      Mesh m;
      if (!p.skinned) m.rigidJoint = p.rigidJoint;
      const auto* vb = r6gfx::rec::buffer(p.vertexBuffer);
      const auto* ib = r6gfx::rec::buffer(p.indexBuffer);
      m.vertices.resize(vb->data.size() / 4);
      std::memcpy(m.vertices.data(), vb->data.data(), vb->data.size());
      // The copy relies on 32-bit indices: count entries of four bytes have to equal the buffer's
      // byte size.
      m.indices.resize(ib->count);
      std::memcpy(m.indices.data(), ib->data.data(), ib->data.size());
      meshes.push_back(std::move(m));
    }
  }
  // The copies in meshes are plain vectors, so they outlive this renderer and its buffers.
  r6gfx::shutdown();

  if (!Start(r6gfx::RendererType::OpenGL)) GTEST_SKIP() << "no headless OpenGL context";
  r6test::ModelPrograms sets = r6test::MakeModelPrograms();
  const r6m::Programs& set = sets.scene;
  r6m::Model model;
  std::string error;
  ASSERT_TRUE(model.Load(bytes, {}, error)) << error;
  const int clip = model.FindAnimation("Robot_Dance");
  ASSERT_GE(clip, 0);
  // Four floats for each texel of the 1024 x 4 texture made below.
  std::vector<float> bones(1024 * 4 * 4, 0.0f);
  // Counted in texels. A matrix takes four, so joints 0 to 5 fill texels 1000 to 1023 and joint 6
  // begins the second row; a shader that failed to wrap would show up as a wrong picture.
  const size_t first = 1000;  // matrices start near a row end
  model.Pose(clip, 0.7f, bones.data() + first * 4, true);
  // Created after Pose, since the upload takes what bones holds now. Point sampling keeps
  // neighbouring matrix values from being blended.
  const r6gfx::TextureHandle boneTexture = r6gfx::createTexture2D(
      1024, 4, false, 1, r6gfx::TextureFormat::RGBA32F, r6gfx::kSamplerPoint | r6gfx::kSamplerUvwClamp,
      r6gfx::copy(bones.data(), uint32_t(bones.size() * 4)));
  r6gfx::TextureHandle targets[2] = {
      r6gfx::createTexture2D(kSkinSize, kSkinSize, false, 1, r6gfx::TextureFormat::RGBA8,
                             r6gfx::kTextureRt | r6gfx::kSamplerUvwClamp),
      r6gfx::createTexture2D(kSkinSize, kSkinSize, false, 1, r6gfx::TextureFormat::D24S8,
                             r6gfx::kTextureRt | r6gfx::kTextureRtWriteOnly)};
  // The last argument hands both targets to the frame buffer: the teardown destroys only the frame
  // buffer, yet expects no live resources.
  const r6gfx::FrameBufferHandle frameBuffer = r6gfx::createFrameBuffer(2, targets, true);
  float view[16], proj[16];
  const float eye[3] = {4, 6, 10}, at[3] = {0, 2.2f, 0}, up[3] = {0, 1, 0};
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Right);
  r6gfx::mtxProj(proj, 45, 1, 0.5f, 50, r6gfx::getCaps()->homogeneousDepth, r6gfx::Handedness::Right);
  r6gfx::setViewFrameBuffer(0, frameBuffer);
  r6gfx::setViewRect(0, 0, 0, kSkinSize, kSkinSize);
  // The grey 0x20 in each colour channel is what the comparison below takes for background.
  r6gfx::setViewClear(0, r6gfx::kClearColor | r6gfx::kClearDepth, 0x202020FF, 1.0f);
  r6gfx::setViewTransform(0, view, proj);
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float fog[4] = {0, 100, 0, 0};
  const r6gfx::UniformHandle fogUniform = r6gfx::createUniform("u_fog", r6gfx::UniformType::Vec4);
  r6gfx::setUniform(fogUniform, fog);

  // Ends the frame, then reads the colour target, so each call shows just the draws submitted
  // since the one before.
  auto picture = [&] {
    r6gfx::frame();
    std::vector<uint8_t> data;
    std::string why;
    EXPECT_TRUE(r6gfx::readTexture(targets[0], 0, data, why)) << why;
    return data;
  };

  r6m::SkinBinding binding;
  binding.texture = boneTexture;
  // Texture base and CPU pointer must name the same matrix: texel 1000 here, float 4000 on the
  // next line.
  binding.base[0] = float(first);
  binding.matrices = bones.data() + first * 4;
  model.Draw(0, identity, set, &binding, nullptr, false);
  const std::vector<uint8_t> gpu = picture();

  // The same triangles skinned with GLM, drawn without bones.
  std::vector<r6gfx::VertexBufferHandle> vbs;
  std::vector<r6gfx::IndexBufferHandle> ibs;
  r6m::Programs rigid = set;
  for (size_t k = 0; k < meshes.size(); ++k) {
    std::vector<float> out;
    const Mesh& m = meshes[k];
    // A piece on one joint has no weights to blend; its ten floats are moved by that joint's
    // matrix alone.
    if (m.rigidJoint >= 0) {
      const glm::mat4 s = glm::make_mat4(binding.matrices + size_t(m.rigidJoint) * 16);
      for (size_t v = 0; v < m.vertices.size() / 10; ++v) {
        const float* in = &m.vertices[v * 10];
        const glm::vec4 p = s * glm::vec4(in[0], in[1], in[2], 1);
        // With w at 0 the joint's translation leaves the normal alone.
        const glm::vec4 n = s * glm::vec4(in[3], in[4], in[5], 0);
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, in[6], in[7], 0, 0});
      }
    }
    // The rigidJoint test makes this loop do nothing for pieces already handled above.
    for (size_t v = 0; m.rigidJoint < 0 && v < m.vertices.size() / 16; ++v) {
      const float* in = &m.vertices[v * 16];
      // Starts from zero, not identity, because the weights supply the whole sum. Joints are at
      // floats 8 to 11 and weights at 12 to 15: joint 2 at 0.75 and joint 5 at 0.25 give 0.75
      // times the matrix at float 32 plus 0.25 times the one at float 80.
      glm::mat4 s(0.0f);
      for (int b = 0; b < 4; ++b) {
        s += in[12 + b] * glm::make_mat4(binding.matrices + size_t(in[8 + b]) * 16);
      }
      const glm::vec4 p = s * glm::vec4(in[0], in[1], in[2], 1);
      const glm::vec4 n = s * glm::vec4(in[3], in[4], in[5], 0);
      out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, in[6], in[7], 0, 0});
    }
    vbs.push_back(r6gfx::createVertexBuffer(r6gfx::copy(out.data(), uint32_t(out.size() * 4)),
                                            r6m::StaticLayout()));
    ibs.push_back(r6gfx::createIndexBuffer(r6gfx::copy(m.indices.data(), uint32_t(m.indices.size() * 4)),
                                           r6gfx::kBufferIndex32));
    r6gfx::setVertexBuffer(0, vbs.back());
    r6gfx::setIndexBuffer(ibs.back());
    // This pass bypasses model.Draw, so textures, uniforms and state are set by hand; a value
    // unlike the one Draw uses would show as a colour difference unrelated to skinning.
    r6gfx::setTexture(0, set.texColor, model.primitives[k].texture);
    r6gfx::setTexture(2, set.sphere, model.primitives[k].texture);
    r6gfx::setTexture(3, set.lightmap, model.primitives[k].texture);
    const float none[4] = {0, 0, 0, 0}, alpha[4] = {1, 0, 0, 0};
    r6gfx::setUniform(set.specular, none);
    r6gfx::setUniform(set.alphaUniform, alpha);
    r6gfx::setUniform(set.light, set.lightDirection);
    r6gfx::setUniform(set.lightDiffuse, set.diffuseColour);
    r6gfx::setUniform(set.lightAmbient, set.ambientColour);
    r6gfx::setUniform(set.baseColour, model.primitives[k].baseColour);
    r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateWriteA | r6gfx::kStateWriteZ |
                    r6gfx::kStateDepthTestLess);
    // No model matrix is set: the vertices are already posed, and the GPU pass drew with identity.
    r6gfx::submit(0, rigid.programs[0]);
  }
  const std::vector<uint8_t> cpu = picture();

  size_t covered = 0, differing = 0;
  for (size_t i = 0; i < gpu.size(); i += 4) {
    // Coverage is judged on the GPU picture alone.
    const bool background = gpu[i] == 0x20 && gpu[i + 1] == 0x20 && gpu[i + 2] == 0x20;
    if (!background) ++covered;
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(gpu[i + c]) - int(cpu[i + c])));
    // The worst of the three colour channels decides and alpha is ignored: a green of 50 against
    // 59 counts as differing, 50 against 58 does not.
    if (worst > 8) ++differing;
  }
  RecordProperty("covered", int(covered));
  RecordProperty("differing", int(differing));
  // At least 820 of the 16384 pixels must be covered; otherwise two empty pictures would agree and
  // pass.
  EXPECT_GT(covered, size_t(kSkinSize) * kSkinSize / 20) << "the robot is not in the picture";
  // One pixel in a hundred plus four may differ: 2000 covered pixels allow 24.
  EXPECT_LE(differing, covered / 100 + 4) << differing << " of " << covered << " pixels differ";

  // These buffers are kept until here because the draws using them run only when picture ends the
  // frame.
  for (auto h : vbs) r6gfx::destroy(h);
  for (auto h : ibs) r6gfx::destroy(h);
  model.Destroy();
  r6gfx::destroy(frameBuffer);
  r6gfx::destroy(boneTexture);
  r6gfx::destroy(fogUniform);
  r6test::DestroyModelPrograms(sets);
  r6gfx::frame();
  EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
  EXPECT_TRUE(r6gfx::liveResources().empty());
  r6gfx::shutdown();
}

}  // namespace
