#pragma once
// The desktop's mount key (Ctrl+J): off the mount while riding, else the
// first riding item of the bag is used.
namespace r6net {
struct Entity;
}
namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;

void PressMountKey(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& player,
                   double now);

}  // namespace r6app
