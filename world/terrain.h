#pragma once
// The loaded map: ground, textures and the snow look.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace r6m {

class Terrain {
 public:
  using Reader = std::function<std::vector<uint8_t>(const std::string& path)>;

  ~Terrain() { Destroy(); }

  // Records the wanted snow look; a loaded map switches its ground textures.
  void SetSnow(const Reader& reader, bool on);
  // Releases the map's GPU objects.
  void Destroy();

  std::string mapName;  // folder name of the loaded map; empty before one is loaded
  bool snowWanted = false;
  bool snowApplied = false;
};

}  // namespace r6m
