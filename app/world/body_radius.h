#pragma once
// Body radii by race or mount number: how much room a character takes when
// the player walks among others, when others step and when the player's
// blows reach.
#include <cstdint>
#include <map>
#include <string>

namespace r6m {
class Platform;
}
namespace r6net {
struct Entity;
}

namespace r6app {

// Race or mount number to radius in world units; the key -1 marks a table
// that was read, so a missing or empty file is asked for once.
using BodyTable = std::map<int64_t, float>;

// Adds the pairs of a "text/bodies.txt" text: a whole number and a radius,
// separated by white space, up to the first pair that does not read. A later
// pair of a number replaces the earlier one.
void ReadBodies(const std::string& text, BodyTable& table);

// Reads "text/bodies.txt" through the asset reader unless the table was read.
void LoadBodies(BodyTable& table, r6m::Platform* platform);

// The mount's radius while mounted, else the race's; 0 when the table has none.
float BodyRadius(const BodyTable& table, const r6net::Entity& entity);

}  // namespace r6app
