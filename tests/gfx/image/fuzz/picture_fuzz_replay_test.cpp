// The picture fuzz entry under g++: every seed (the written ones and the Python oracle's
// PNG and JPEG files), then a fixed number of seeded mutations. The libFuzzer build of the
// same entry runs where clang is found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gfx/image/fuzz/picture_fuzz.h"
#include "tests/gfx/image/fuzz/picture_fuzz_seeds.h"
#include "tests/support/mutation_loop.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> Corpus() {
  std::vector<std::string> corpus;
  for (const auto& seed : r6fuzz::PictureSeeds())
    corpus.emplace_back(seed.bytes.begin(), seed.bytes.end());
  r6test::TempDir dir;
  const r6test::ProcessResult made =
      r6test::RunPython(R6M_TEST_SOURCE_DIR "/image_oracle.py", {"make", dir.path()});
  EXPECT_EQ(made.exitCode, 0) << "python3-pil is needed";
  for (auto& file : r6fuzz::ReadCorpus(dir.path())) corpus.push_back(std::move(file));
  return corpus;
}

void Feed(const std::string& input) {
  r6fuzz::RunPictureInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(PictureFuzzReplay, EverySeed) {
  const auto corpus = Corpus();
  ASSERT_GE(corpus.size(), 60u);
  for (const auto& input : corpus) Feed(input);
}

TEST(PictureFuzzReplay, SeededMutations) {
  r6fuzz::MutationRun run;
  run.seed = 20261215;
  run.inputs = 3000;
  run.interesting = {0, 1, 3, 4, 0x7f, 0x80, 0xff, 'D', 'X', 0xAB, 0xD9};
  EXPECT_EQ(r6fuzz::RunMutations(Corpus(), run, Feed), run.inputs);
}

}  // namespace
