/*
 * Turns a loaded model into plain text lines and fetches the matching lines from the Python
 * reader, so that a test can compare the two one by one. The comparison is by exact text, so
 * floats share one six-digit format and textures are named by their place in the model, not by
 * handle. Index buffers are read back from the recording renderer, which therefore has to be
 * running while a model is described; RecordingRenderer starts it before each test and stops it
 * afterwards. The shader sets made here come from the same renderer and go back through
 * DestroyModelPrograms.
 */
#include "tests/world/model_test_support.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "gfx/recording.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace r6test {

namespace {

// Six significant digits hide the float's own rounding: 0.1f widened to double prints as 0.1, not
// as 0.10000000149.
std::string G(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

std::string Join(const float* v, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += (i ? "," : "") + G(v[i]);
  return out;
}

// A handle's value says nothing to another reader, so the position in m.textures stands for it; -1
// means the handle is not in that list.
int TextureOrdinal(const r6m::Model& m, r6gfx::TextureHandle t) {
  for (size_t i = 0; i < m.textures.size(); ++i) {
    if (m.textures[i] == t) return int(i);
  }
  return -1;
}

void Quiet(bool, const char*) {}

}  // namespace

std::string FixtureModels() {
  // A variable that is set but empty counts as unset.
  const char* env = std::getenv("R6M_FIXTURES_DIR");
  return std::string(env && *env ? env : R6M_FIXTURES_DIR) + "/models";
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  const std::string s = ReadWholeFile(path);
  return std::vector<uint8_t>(s.begin(), s.end());
}

void RecordingRenderer::SetUp() {
  r6gfx::Init init;
  init.type = r6gfx::RendererType::Recording;
  init.log = Quiet;
  // A misuse is counted instead of ending the process, so TearDown can fail the one test that
  // caused it.
  init.abortOnMisuse = false;
  std::string error;
  ASSERT_TRUE(r6gfx::init(init, error)) << error;
}

void RecordingRenderer::TearDown() {
  // This last frame comes before the count, so a misuse it reports still fails the test; the
  // shutdown waits until count and text are read.
  r6gfx::frame();
  EXPECT_EQ(r6gfx::misuseCount(), 0u) << r6gfx::lastError();
  r6gfx::shutdown();
}

std::vector<std::string> DescribeLikeOracle(const r6m::Model& m) {
  std::vector<std::string> out;
  for (size_t i = 0; i < m.restNodes.size(); ++i) {
    const r6m::Model::Node& n = m.restNodes[i];
    out.push_back("node " + std::to_string(i) + " " + m.nodeNames[i] + " parent " +
                  std::to_string(n.parent) + " mesh " + std::to_string(int(m.nodeHasMesh[i])) +
                  " t " + Join(n.translation, 3) + " r " + Join(n.rotation, 4) + " s " +
                  Join(n.scale, 3));
  }
  // inverseBinds holds 16 floats a joint in joint order: joint 2 starts at float 32.
  for (size_t j = 0; j < m.joints.size(); ++j) {
    out.push_back("joint " + std::to_string(j) + " node " + std::to_string(m.joints[j]) + " ibm " +
                  Join(&m.inverseBinds[j * 16], 16));
  }
  for (size_t a = 0; a < m.animations.size(); ++a) {
    const r6m::Model::Animation& anim = m.animations[a];
    out.push_back("animation " + std::to_string(a) + " " + anim.name + " duration " +
                  G(anim.duration) + " loop " + G(anim.loopDistance) + " channels " +
                  std::to_string(anim.channels.size()));
    for (const r6m::Model::Channel& c : anim.channels) {
      // At most eight values are printed. A channel without keys shows "-", as back() on an empty
      // vector is undefined.
      out.push_back("  channel node " + std::to_string(c.node) + " kind " + std::to_string(c.kind) +
                    " keys " + std::to_string(c.times.size()) + " last " +
                    (c.times.empty() ? std::string("-") : G(c.times.back())) + " values " +
                    Join(c.values.data(), std::min<size_t>(8, c.values.size())));
    }
  }
  for (size_t i = 0; i < m.primitives.size(); ++i) {
    const r6m::Model::Primitive& p = m.primitives[i];
    const r6gfx::rec::BufferData* indices = r6gfx::rec::buffer(p.indexBuffer);
    uint64_t sum = 0;
    uint32_t count = 0;
    if (indices) {
      count = indices->count;
      for (uint32_t k = 0; k < count; ++k) {
        uint32_t v;
        std::memcpy(&v, indices->data.data() + 4 * k, 4);
        sum += v;
      }
    }
    // The index sum is cut to 32 bits, so 2^32 + 5 prints as 5. A sum does not show a changed
    // order of the indices.
    out.push_back("primitive " + std::to_string(i) + " vertices " + std::to_string(p.vertexCount) +
                  (p.skinned ? " skinned" : " static") + " rigid " + std::to_string(p.rigidJoint) +
                  " indices " + std::to_string(count) + " sum " + std::to_string(sum % (1ull << 32)) +
                  " name " + p.name + " texture " + std::to_string(TextureOrdinal(m, p.texture)) +
                  " colour " + Join(p.baseColour, 4) + " double " + std::to_string(int(p.doubleSided)) + " masked " +
                  std::to_string(int(p.alphaTested)) + " lightmap " +
                  std::to_string(TextureOrdinal(m, p.lightmap)));
  }
  out.push_back("textures " + std::to_string(m.textures.size()));
  if (!m.primitives.empty()) out.push_back("bounds " + Join(m.bounds, 6));
  return out;
}

std::vector<std::string> OracleLines(const std::string& file,
                                     const std::vector<std::string>& loadable) {
  std::vector<std::string> args = {"describe", file};
  args.insert(args.end(), loadable.begin(), loadable.end());
  const ProcessResult r = RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/gltf_oracle.py", args);
  // An ASSERT cannot stand in a function that returns a value; after a failure the lines printed
  // so far are still returned.
  EXPECT_EQ(r.exitCode, 0) << file;
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace r6test

#include "world/world_shaders.h"

namespace r6test {

ModelPrograms MakeModelPrograms() {
  std::string error;
  EXPECT_TRUE(r6m::RegisterWorldShaders(error)) << error;
  ModelPrograms sets;
  EXPECT_TRUE(r6m::CreateModelPrograms(sets.scene, sets.shadow, sets.made, error)) << error;
  return sets;
}

void DestroyModelPrograms(ModelPrograms& sets) {
  r6m::DestroyShaderObjects(sets.made);
  sets = ModelPrograms();
}

}  // namespace r6test
