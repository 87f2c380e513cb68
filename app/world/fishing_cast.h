#pragma once
// The attack press while the player holds the fishing look: the rod is cast
// toward the nearest water around the facing, or pulled in.
namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;

// Casts, or pulls in when the player is already fishing.
void CastOrPull(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                double now);
// A new attack press, or a held one not yet used, casts or pulls once.
void FishingPress(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  double now);

}  // namespace r6app
