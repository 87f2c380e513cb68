#pragma once
// The asset reader as the kit's loaders take it: a relative game-data path to
// the file's bytes, empty when the file is missing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace r6m {

using AssetLoader = std::function<std::vector<uint8_t>(const std::string& path)>;

}  // namespace r6m
