#pragma once
// What the model tests share: the recording renderer, the fixture folder and
// the independent glTF reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "world/model.h"
#include "world/shader_sets.h"

namespace r6test {

// The public-domain models; R6M_FIXTURES_DIR in the environment wins over
// the folder beside the source tree.
std::string FixtureModels();
std::vector<uint8_t> FileBytes(const std::string& path);

// The recording renderer for the life of a test.
class RecordingRenderer : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The model as the lines the independent reader prints (gltf_oracle.py).
std::vector<std::string> DescribeLikeOracle(const r6m::Model& model);
// The reader's lines for a file; `loadable` names the images that load.
std::vector<std::string> OracleLines(const std::string& file,
                                     const std::vector<std::string>& loadable = {});

}  // namespace r6test

namespace r6test {

// The model shader sets made the way graphics start makes them.
struct ModelPrograms {
  r6m::Programs scene, shadow;
  r6m::ShaderObjects made;
};
ModelPrograms MakeModelPrograms();
void DestroyModelPrograms(ModelPrograms& sets);

}  // namespace r6test
