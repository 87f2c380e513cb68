#pragma once
// An asset loader over files held in memory that counts the reads of each
// path, for tests of what is read once and what is tried again.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/kit/asset_loader.h"

namespace r6test {

// `files` and `reads` must outlive the loader.
inline r6m::AssetLoader CountingLoader(const std::map<std::string, std::string>& files,
                                       std::map<std::string, int>& reads) {
  return [&files, &reads](const std::string& path) {
    ++reads[path];
    const auto it = files.find(path);
    return it == files.end() ? std::vector<uint8_t>()
                             : std::vector<uint8_t>(it->second.begin(), it->second.end());
  };
}

}  // namespace r6test
