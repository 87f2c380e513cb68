#pragma once
// Body radii by race or mount number: how much room a character takes when
// the player walks among others and when others step.
#include <cstdint>
#include <map>

namespace r6net {
struct Entity;
}

namespace r6app {

// Race or mount number to radius in world units.
using BodyTable = std::map<uint32_t, float>;

// The mount's radius while mounted, else the race's; 0 when the table has none.
float BodyRadius(const BodyTable& table, const r6net::Entity& entity);

}  // namespace r6app
