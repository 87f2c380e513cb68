#include "app/world/world_frame.h"

#include <string>

#include "app/files/asset_reader.h"
#include "app/hud/window_context.h"
#include "app/screens/create_screen.h"
#include "app/screens/screens.h"
#include "base/log.h"
#include "net/world_records.h"

namespace r6app {

namespace {

r6m::Terrain::Reader AssetsOf(r6m::Platform* platform) {
  return [platform](const std::string& path) { return ReadAsset(platform, path); };
}

}  // namespace

void DrawWorld(WorldFrame& w, Screens& s, const r6m::WindowContext& c) {
  StartNewCharacter(s, c);
  const r6m::NetworkClient::Snapshot& snapshot = *c.snapshot;
  if (!snapshot.inGame || s.terrainFailed) return;
  for (const r6net::Entity& e : snapshot.entities) {
    if (e.vid != snapshot.mainVid) continue;
    if (w.terrain.Contains(e.position[0], e.position[1])) return;
    std::string error;
    if (!w.terrain.LoadAt(AssetsOf(c.platform), e.position[0], e.position[1], error) ||
        !w.terrain.Contains(e.position[0], e.position[1])) {
      s.terrainFailed = true;
      r6m::LogHidden(true, "terrain: %s", error.empty() ? "the map does not hold the character" : error.c_str());
    }
    return;
  }
  // Without the main character's place no map can be chosen.
  s.terrainFailed = true;
  r6m::LogHidden(true, "terrain: the main character's place is not known");
}

void WorldFrameStart(WorldFrame&, const WorldServices&, const r6m::WindowContext&,
                     r6m::NetworkClient::Snapshot&, double, float) {}

bool WorldFramePrepare(WorldFrame&, const WorldServices&, const r6m::WindowContext&,
                       r6m::NetworkClient::Snapshot&) {
  return false;
}

void WorldFrameCombat(WorldFrame&, const WorldServices&, const r6m::WindowContext&,
                      r6m::NetworkClient::Snapshot&, double, float) {}

void DrawWorldScene(WorldFrame&, const WorldServices&, const r6m::WindowContext&,
                    r6m::NetworkClient::Snapshot&, double, float) {}

void DrawWorldOverlays(WorldFrame&, const WorldServices&, const r6m::WindowContext&,
                       r6m::NetworkClient::Snapshot&, double, float) {}

void EndWorldFrame(WorldFrame&, const WorldServices&, const r6m::WindowContext&,
                   r6m::NetworkClient::Snapshot&) {}

bool MapAroundCharacterLoaded(const WorldFrame& w, const r6m::NetworkClient::Snapshot& s) {
  for (const r6net::Entity& e : s.entities) {
    if (e.vid == s.mainVid) return w.terrain.Contains(e.position[0], e.position[1]);
  }
  return false;
}

}  // namespace r6app
