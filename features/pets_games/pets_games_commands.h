#pragma once
// The pet and mini-game windows' readers of their own server words, least
// until the windows are built: they read nothing and open nothing.
#include <istream>
#include <string>

namespace r6app {

inline void CardsCommand(std::istream& /*in*/, double /*now*/) {}
inline void PetOfficialCommand(const std::string& /*word*/, std::istream& /*in*/,
                               double /*now*/) {}
inline void OpenFishGame(int /*id*/, double /*now*/) {}
inline void CloseFishGame(bool /*sendResult*/) {}

}  // namespace r6app
