// Writes the picture seed files into the folder named by its argument.
#include <cstdio>
#include <fstream>

#include "tests/gfx/image/fuzz/picture_fuzz_seeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (const auto& seed : r6fuzz::PictureSeeds()) {
    std::ofstream out(std::string(argv[1]) + "/" + seed.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()), std::streamsize(seed.bytes.size()));
    if (!out) return 1;
  }
  return 0;
}
