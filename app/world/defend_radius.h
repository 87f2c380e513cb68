#pragma once
// How near a blow must pass a character to touch it: by race from
// "text/defends.txt", else from the body radius.
#include <string>

#include "app/world/body_radius.h"

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;

// Race to radius; the key -1 marks a table that was read (once, even empty).
// The format is that of the body radii.
using DefendTable = BodyTable;

// Reads "text/defends.txt" through the asset reader unless the table was read.
void LoadDefends(DefendTable& table, const r6m::WindowContext& c);
// The race's radius from the table, else the body radius but at least 50.
float DefendRadius(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& entity);

}  // namespace r6app
