#pragma once
// The world frame: what it keeps from frame to frame (the one record the
// application holds for this folder) and its steps as free functions.
#include "app/world/combat_actors.h"
#include "app/world/map_environment.h"
#include "net/client/network_client.h"
#include "world/terrain.h"

namespace r6m {
class Platform;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct Screens;

struct WorldFrame {
  r6m::Terrain terrain;
  MapEnvironment mapEnvironment;
  bool snowEvent = false;
  r6m::CombatActors combatActors;
};

// One world frame: the per-character start, then the map around the main
// character, loaded once; when it cannot be, the loading screen is told so
// that it does not wait for it for ever.
void DrawWorld(WorldFrame& w, Screens& s, const r6m::WindowContext& c);
// The loading screen gives way to the world once the terrain holds the main character.
bool MapAroundCharacterLoaded(const WorldFrame& w, const r6m::NetworkClient::Snapshot& s);
// Snow on the terrain: the player's option or the server's snow event.
void ApplySnow(WorldFrame& w, r6m::Platform* platform, bool optionSnow);

}  // namespace r6app
