#pragma once
// Letting go of the inventory item held on the pointer over no receiver: the
// question whether to drop it (or, on the desktop, destroy it).
namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// Ends the pick and asks; the answer acts only while the cell still holds
// the item asked about.
void DropPicked(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);

}  // namespace r6app
