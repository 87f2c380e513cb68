// The test run of a fuzz entry under the ordinary compiler: every seed input, then a fixed
// number of seeded mutations of them, through the entry's LLVMFuzzerTestOneInput. It reads
// libFuzzer's spelling of the options it shares (-runs=, -seed=, -max_len=, -seed_inputs=)
// and passes over the others, so one test command serves this build and the libFuzzer one.
// Arguments without a dash are seed folders; a folder that is empty adds nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/mutation_loop.h"
#include "tests/support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool Option(const char* arg, const char* name, std::string& value) {
  const size_t length = std::strlen(name);
  if (std::strncmp(arg, name, length) != 0) return false;
  value = arg + length;
  return true;
}

void Feed(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> seeds;
  r6fuzz::MutationRun run;
  run.interesting = {0, 1, 2, 4, 0x7f, 0x80, 0xff, '\n', ' ', '-', '%', ',', '"', '{'};
  for (int i = 1; i < argc; ++i) {
    std::string value;
    if (Option(argv[i], "-runs=", value)) {
      run.inputs = std::atoi(value.c_str());
    } else if (Option(argv[i], "-seed=", value)) {
      run.seed = uint32_t(std::strtoul(value.c_str(), nullptr, 10));
    } else if (Option(argv[i], "-max_len=", value)) {
      run.maxLength = size_t(std::strtoul(value.c_str(), nullptr, 10));
    } else if (Option(argv[i], "-seed_inputs=", value)) {
      size_t start = 0;
      while (start <= value.size()) {
        size_t end = value.find(',', start);
        if (end == std::string::npos) end = value.size();
        if (end > start) seeds.push_back(r6test::ReadWholeFile(value.substr(start, end - start)));
        start = end + 1;
      }
    } else if (argv[i][0] != '-') {
      for (auto& input : r6fuzz::ReadCorpus(argv[i])) seeds.push_back(std::move(input));
    }
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "no seed inputs: name a seed folder or -seed_inputs=\n");
    return 1;
  }
  for (const auto& input : seeds) Feed(input);
  const int mutated = r6fuzz::RunMutations(seeds, run, Feed);
  std::printf("replayed %zu seed inputs and %d mutated inputs (seed %u)\n", seeds.size(), mutated,
              unsigned(run.seed));
  return 0;
}
