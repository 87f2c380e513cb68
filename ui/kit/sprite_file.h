#pragma once
// Where a sprite sheet's picture lies in the packs: a file name with a
// folder is under "ui/", a bare one under "ui/client/".
#include <string>

namespace r6m {

inline std::string SpriteFilePath(const std::string& file) {
  return (file.find('/') != std::string::npos ? "ui/" : "ui/client/") + file;
}

}  // namespace r6m
