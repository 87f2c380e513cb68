#include "app/world/map_reload.h"

#include <cmath>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "base/log.h"

namespace r6app {

void ReloadMap(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  const float x = w.playerX, y = w.playerY;
  if (w.terrain.Contains(x, y)) return;
  MapReload& r = w.reload;
  const int64_t cell[2] = {int64_t(std::floor(double(x) / r6m::Terrain::kSectorSize)),
                           int64_t(std::floor(double(y) / r6m::Terrain::kSectorSize))};
  // After a failure nothing is asked again, of the patcher or the atlas, until
  // the player reaches another square.
  const bool sameSquare = r.checked && cell[0] == r.checkedCell[0] && cell[1] == r.checkedCell[1];
  if (!r.failedMaps.empty() && sameSquare) return;
  if (!MapDownloaded(w, g, c)) return;
  r6m::Platform* platform = c.platform;
  const r6m::AssetLoader reader = [platform](const std::string& path) {
    return ReadAsset(platform, path);
  };
  const auto remember = [&r, &cell] {
    r.checked = true;
    r.checkedCell[0] = cell[0];
    r.checkedCell[1] = cell[1];
  };
  if (!r.failedMaps.empty()) {
    remember();
    if (r.failedMaps.count(r6m::Terrain::MapAt(reader, x, y)) != 0) return;
  }
  std::string error;
  if (w.terrain.LoadAt(reader, x, y, error) && w.terrain.Contains(x, y)) {
    r.failed = false;
    r.checked = false;
    r6m::LogHidden(false, "terrain: %s loaded", w.terrain.mapName.c_str());
    LoadEnvironment(w, g, c, w.terrain.mapName);
    return;
  }
  // A map that loads but does not hold the player would be loaded again every frame.
  if (error.empty()) error = "the map does not hold the player's place";
  const std::string name = r6m::Terrain::MapAt(reader, x, y);
  w.terrain.Destroy();
  r.failed = true;
  r.failedMaps.insert(name);
  remember();
  r6m::LogHidden(true, "terrain: %s", error.c_str());
}

void ForgetMapFailures(MapReload& reload) { reload = MapReload(); }

}  // namespace r6app
