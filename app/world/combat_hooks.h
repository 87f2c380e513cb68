#pragma once
// The combat actors' eight hooks, installed with the game assets: what they
// ask of the race models and clips, the terrain and the network client.
#include "app/world/combat_actors.h"

namespace r6m {
class NetworkClient;
class Terrain;
struct RaceAssets;
}  // namespace r6m

namespace r6app {

// The hooks keep references to all four; they must outlive the actors' use.
void InstallCombatHooks(r6app::CombatActors& actors, r6m::RaceAssets& assets,
                        const r6m::Terrain& terrain, r6m::NetworkClient& network);
// What the blocked hook asks of the terrain: never blocked while no map is loaded.
bool TerrainBlocked(const r6m::Terrain& terrain, float x, float y);

}  // namespace r6app
