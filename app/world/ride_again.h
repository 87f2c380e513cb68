#pragma once
// Getting back on the mount once what the mount button asked for happened.
namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;

// Each of the three waits sends "/ride" at most once, or runs out.
void RideAgain(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
               double now);

}  // namespace r6app
