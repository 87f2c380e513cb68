#pragma once
// The stance a rider's clips are looked up in.
#include <string>

namespace r6net {
struct Entity;
}

namespace r6app {

// Unchanged on foot or on a mount of the 1000 numbers from 40000 on, which
// keep the rider's own clips; else "HORSE", or "HORSE_" + stance.
std::string RidingStance(const r6net::Entity& entity, const std::string& stance);

}  // namespace r6app
