#pragma once
// Whether the player may pick a ground item up now.
namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
struct GroundItem;
}  // namespace r6net

namespace r6app {

struct WorldFrame;

bool CanPick(WorldFrame& w, const r6m::WindowContext& c, const r6net::GroundItem& item,
             const r6net::Entity& self, double now);

}  // namespace r6app
