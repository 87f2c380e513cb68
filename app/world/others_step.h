#pragma once
// Whether another character's clip-driven step would walk into something.
#include <vector>

namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;

// True when moving `who` by (dx, dy) would enter another body (the player's
// taken at its local place) without moving away from it.
bool OthersStepBlocked(const WorldFrame& w, const std::vector<r6net::Entity>& entities,
                       const r6net::Entity& who, float dx, float dy);

}  // namespace r6app
