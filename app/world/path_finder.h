#pragma once
// The way round obstacles for the automatic hunt's chase: the solid bodies in
// the way, an A* search over 100-unit cells of the ground, its path cut down
// to the corners that the straight line cannot skip, and the per-frame choice
// between walking straight and walking the way.
#include <cstdint>
#include <vector>

#include "net/client/network_client.h"

namespace r6m {
class Terrain;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;

struct WayPoint {
  float x = 0, y = 0;
};

// A body the way goes round: its centre and the room it takes, the player's
// own radius included.
struct WayBody {
  float x = 0, y = 0, radius = 0;
};

// What the chase keeps between frames.
struct WayState {
  std::vector<WayBody> bodies;    // rebuilt by GatherWayBodies
  std::vector<WayPoint> corners;  // still to walk, first corner first
  double checkTime = -100;        // last straight-line test (frame clock, s)
  bool direct = false;            // that test found the straight line free
  double searchTime = -100;       // last search
  uint32_t vid = 0;               // the entity the way leads to
  WayPoint goal;                  // where it stood at the search
};

constexpr float kWayCell = 100;
constexpr int kWayMaxCells = 139;  // a goal further away on an axis is not searched
constexpr int kWayMargin = 30;     // cells around the box of start and goal
constexpr int kWayMaxExpansions = 30000;

// True when neither blocked ground nor the inside of a body lies on the
// segment, tested every 30 units or less; the start point itself is not tested.
bool WayLineClear(const r6m::Terrain& terrain, const std::vector<WayBody>& bodies, float ax,
                  float ay, float bx, float by);

// What a search did, for the tests and the benchmark: the cells it closed
// and the centres of the cells of its path after the start cell.
struct WaySearchStats {
  int expansions = 0;
  std::vector<WayPoint> cells;
};

// The search from (px, py) to the goal (gx, gy); on success `way` holds the
// corners (none when the start cell already counts as the goal). False leaves
// `way` alone.
bool SearchWay(const r6m::Terrain& terrain, const std::vector<WayBody>& bodies, float px, float py,
               float gx, float gy, std::vector<WayPoint>& way, WaySearchStats* stats = nullptr);

// The bodies of monsters, NPCs and players (kinds 2, 4 and 5) that are alive,
// other than `vid`, the one chased, which never blocks the way to itself.
void GatherWayBodies(WorldFrame& w, const r6m::NetworkClient::Snapshot& s, uint32_t vid);

// SearchWay from the player's place over the frame's terrain and bodies.
bool FindWay(const WorldFrame& w, float x, float y, std::vector<WayPoint>& way);

// 0: walk straight at the target (free line, or nothing left of the way);
// 1: `dir` holds the unit direction to the next corner; 2: no way round.
int AutoPathSteer(WorldFrame& w, const r6m::NetworkClient::Snapshot& s, const r6net::Entity& target,
                  float* dir, double now);

}  // namespace r6app
