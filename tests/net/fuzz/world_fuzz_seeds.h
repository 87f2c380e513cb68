#pragma once
// Seed inputs of the world-state fuzzing: for each branch, entities in view and then one
// plausible packet of that branch, under a few profile layouts.
#include <cstdint>
#include <string>
#include <vector>

namespace r6fuzz {

struct WorldSeed {
  std::string name;  // file name
  std::vector<uint8_t> input;
};

std::vector<WorldSeed> WorldSeeds();

}  // namespace r6fuzz
