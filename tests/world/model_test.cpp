// Model::Load against an independent glTF reader (tests/world/gltf_oracle.py):
// the public-domain fixtures, the small files the reader writes for the edge
// cases, and damaged files that must be refused with the right text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "gfx/recording.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/world/model_test_support.h"
#include "world/model.h"

namespace {

using r6test::FileBytes;
using r6test::TempDir;

class ModelLoad : public r6test::RecordingRenderer {
 protected:
  void SetUp() override {
    RecordingRenderer::SetUp();
    const auto r = r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/gltf_oracle.py",
                                     {"write", files.path()});
    ASSERT_EQ(r.exitCode, 0);
  }

  // A loader that serves the files of `files` by name and counts the asks.
  r6m::AssetLoader Serve(const std::vector<std::string>& names) {
    return [this, names](const std::string& name) {
      ++asked[name];
      for (const std::string& n : names) {
        if (n == name) return FileBytes(files / "lit.png");
      }
      return std::vector<uint8_t>();
    };
  }

  void ExpectLikeOracle(const std::string& path, const std::vector<std::string>& loadable = {}) {
    SCOPED_TRACE(path);
    r6m::Model model;
    std::string error;
    ASSERT_TRUE(model.Load(FileBytes(path), Serve(loadable), error)) << error;
    const std::vector<std::string> ours = r6test::DescribeLikeOracle(model);
    const std::vector<std::string> theirs = r6test::OracleLines(path, loadable);
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(ours[i], theirs[i]);
    model.Destroy();
    EXPECT_TRUE(r6gfx::liveResources().empty());
  }

  TempDir files;
  std::map<std::string, int> asked;
};

TEST_F(ModelLoad, FixturesReadLikeTheIndependentReader) {
  const std::string folder = r6test::FixtureModels();
  if (access((folder + "/robot.glb").c_str(), R_OK) != 0) GTEST_SKIP() << "no fixtures in " << folder;
  for (const char* name : {"robot.glb", "greenman.glb", "greenman_hat.glb", "greenman_shield.glb",
                           "greenman_sword.glb"}) {
    ExpectLikeOracle(folder + "/" + name);
  }
  // Their pictures are stored inside without a name: nothing is asked, all white.
  EXPECT_TRUE(asked.empty());
}

TEST_F(ModelLoad, EdgeCaseFilesReadLikeTheIndependentReader) {
  // Skins (first only), names and loop distances of animations, rigid pieces
  // and their merging, shared and missing images, clamped joints, and the
  // primitives a damaged accessor or index leaves out.
  for (const char* name : {"data_uri.gltf", "two_skins.glb", "animations.glb", "images.glb",
                           "index_outside.glb", "past_buffer.glb", "short_channel.glb",
                           "empty_positions.glb"}) {
    ExpectLikeOracle(files / name, {"lit.png"});
  }
  ExpectLikeOracle(files / "rigid_pieces.glb", {"blade steel.png"});
}

TEST_F(ModelLoad, EdgeCasesHoldTheirValues) {
  r6m::Model model;
  std::string error;
  ASSERT_TRUE(model.Load(FileBytes(files / "animations.glb"), Serve({}), error)) << error;
  ASSERT_EQ(model.animations.size(), 2u);
  EXPECT_EQ(model.animations[1].name, "animation 1");
  EXPECT_FLOAT_EQ(model.animations[0].loopDistance, 3);
  EXPECT_FLOAT_EQ(model.animations[1].loopDistance, 0);  // only two numbers

  ASSERT_TRUE(model.Load(FileBytes(files / "images.glb"), Serve({"lit.png"}), error)) << error;
  EXPECT_EQ(asked["lit.png"], 1);  // two primitives, one load
  EXPECT_EQ(asked["missing.png"], 1);
  ASSERT_EQ(model.primitives.size(), 3u);
  EXPECT_EQ(model.primitives[0].texture, model.primitives[1].texture);
  const r6gfx::rec::TextureData* white = r6gfx::rec::texture(model.primitives[2].texture);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(white->data, std::vector<uint8_t>(4, 0xFF));
  EXPECT_EQ(model.primitives[2].name, "missing.png");
  // Only the white's primitive may draw without a texture read.
  EXPECT_FALSE(model.primitives[0].imageless);
  EXPECT_TRUE(model.primitives[2].imageless);
  // Joint 7 of a two-joint skin is the last joint.
  const r6gfx::rec::BufferData* v = r6gfx::rec::buffer(model.primitives[2].vertexBuffer);
  float joint;
  std::memcpy(&joint, v->data.data() + 8 * 4, 4);
  EXPECT_EQ(joint, 1.0f);

  ASSERT_TRUE(model.Load(FileBytes(files / "short_channel.glb"), Serve({}), error)) << error;
  EXPECT_EQ(model.animations[0].channels[0].times.size(), 3u);  // four times, three values
}

TEST_F(ModelLoad, DamagedFilesAreRefusedWithTheirText) {
  const std::string notGltf = "not a valid glTF file";
  std::vector<uint8_t> deep;
  const std::string head = R"({"asset":{"version":"2.0"},"extras":)";
  deep.assign(head.begin(), head.end());
  deep.insert(deep.end(), 100000, '[');
  deep.insert(deep.end(), 100000, ']');
  deep.push_back('}');
  std::vector<uint8_t> cut = FileBytes(files / "images.glb");
  cut.resize(cut.size() / 2);
  const std::string garbage = "glTF\x02\0\0\0\xff\xff\xff\xff";
  // Found by the model fuzzing: a binary chunk claiming every byte after the JSON chunk,
  // 8 more than follow its own header.
  std::vector<uint8_t> longBinary = FileBytes(files / "images.glb");
  size_t binaryAt = 20;
  for (int i = 0; i < 4; ++i) binaryAt += size_t(longBinary[12 + size_t(i)]) << (8 * i);
  const size_t claimed = longBinary.size() - binaryAt;
  for (int i = 0; i < 4; ++i) longBinary[binaryAt + size_t(i)] = uint8_t(claimed >> (8 * i));
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string error;
  } cases[] = {
      {"an external buffer", FileBytes(files / "external.gltf"), "glTF buffers are not embedded"},
      {"only a line strip and no indices", FileBytes(files / "no_triangles.glb"),
       "model has no triangle meshes"},
      {"a parent cycle", FileBytes(files / "cycle.glb"), notGltf},
      {"a child outside the file", FileBytes(files / "child_outside.glb"), notGltf},
      {"a joint outside the file", FileBytes(files / "joint_outside.glb"), notGltf},
      {"nothing", {}, notGltf},
      {"a cut-off file", cut, notGltf},
      {"a lying header", std::vector<uint8_t>(garbage.begin(), garbage.end()), notGltf},
      {"JSON nested past any model", deep, notGltf},
      {"a binary chunk reaching past the file", longBinary, notGltf},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    r6m::Model model;
    std::string error;
    EXPECT_FALSE(model.Load(k.bytes, Serve({}), error));
    EXPECT_EQ(error, k.error);
    EXPECT_TRUE(model.primitives.empty());
  }
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(r6gfx::liveResources().empty());
}

TEST_F(ModelLoad, ExternalFilesAreNeverRead) {
  // The buffer's file exists beside the test's working folder: still refused.
  const std::string here = files / "outside.bin";
  r6test::WriteWholeFile(here, std::string(36, '\0'));
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(files.path().c_str()), 0);
  r6m::Model model;
  std::string error;
  EXPECT_FALSE(model.Load(FileBytes(files / "external.gltf"), Serve({}), error));
  EXPECT_EQ(error, "glTF buffers are not embedded");
  ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(ModelLoad, APictureNamedByTheFileDrawsTextured) {
  const std::string folder = r6test::FixtureModels();
  if (access((folder + "/greenman.glb").c_str(), R_OK) != 0) GTEST_SKIP() << "no fixtures in " << folder;
  const std::string named = files / "greenman_named.glb";
  ASSERT_EQ(r6test::RunPython(std::string(R6M_TEST_SOURCE_DIR) + "/gltf_oracle.py",
                              {"named", folder + "/greenman.glb", named})
                .exitCode,
            0);
  ExpectLikeOracle(named, {"green man.png"});
  asked.clear();
  r6m::Model model;
  std::string error;
  ASSERT_TRUE(model.Load(FileBytes(named), Serve({"green man.png"}), error)) << error;
  ASSERT_FALSE(model.primitives.empty());
  const r6gfx::rec::TextureData* t = r6gfx::rec::texture(model.primitives[0].texture);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 2);  // the served picture, not the white fallback
  EXPECT_EQ(model.primitives[0].name, "green man.png");
  EXPECT_EQ(asked["green man.png"], 1);
}

}  // namespace
