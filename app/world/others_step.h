#pragma once
// Whether another character's clip-driven step would walk into something.

namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;

bool OthersStepBlocked(const WorldFrame& w, const r6net::Entity& entity, float dx, float dy);

}  // namespace r6app
