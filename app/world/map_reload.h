#pragma once
// Loading the map around the player when the player stands outside the
// loaded one. A map that failed is remembered and not tried again; the
// atlas is asked again only once the player reaches another sector square,
// so a failure never turns into a load attempt every frame.
#include <cstdint>
#include <set>
#include <string>

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct MapReload {
  // The last load failed (the loading screen stops waiting for the map).
  bool failed = false;
  // Maps that failed; an empty name stands for a place the atlas names no map for.
  std::set<std::string> failedMaps;
  // The sector square last looked up after a failure.
  bool checked = false;
  int64_t checkedCell[2] = {0, 0};
};

// Step 13 of the frame: loads the map holding the player when it is not the
// loaded one, logging "terrain: <map> loaded" and loading its environment;
// a failure is logged once with its reason.
void ReloadMap(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);

// Graphics stop: every map may be tried again.
void ForgetMapFailures(MapReload& reload);

}  // namespace r6app
