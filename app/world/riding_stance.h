#pragma once
// The stance a rider's clips are looked up in.
#include <string>

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
}

namespace r6app {

// Unchanged on foot or on a mount of the 1000 numbers from 40000 on, which
// keep the rider's own clips; else "HORSE", or "HORSE_" + stance.
std::string RidingStance(const r6net::Entity& entity, const std::string& stance);

// The worn cells, after the bag's, of a mount seal and of the mount it called.
inline constexpr int kWornMountSeal = 35, kWornMount = 21;
// The player's horse riding level; 0 before the server says.
int HorseLevel(const r6m::WindowContext& c);

}  // namespace r6app
