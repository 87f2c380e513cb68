// Writes the world-state seed corpus into the folder named by its argument.
#include <cstdio>
#include <fstream>

#include "tests/net/fuzz/world_fuzz_seeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (const auto& seed : r6fuzz::WorldSeeds()) {
    std::ofstream out(std::string(argv[1]) + "/" + seed.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.input.data()), std::streamsize(seed.input.size()));
    if (!out) return 1;
  }
  return 0;
}
