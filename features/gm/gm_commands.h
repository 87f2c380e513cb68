#pragma once
// The game-master panel's and the mercenaries' server words. No design of
// these windows exists beyond their handlers' names, so they read nothing.
#include <istream>
#include <string>

namespace r6app {

inline void BotAdminCommand(const std::string& /*word*/, std::istream& /*in*/, double /*now*/) {}
inline void MercCommand(std::istream& /*in*/, double /*now*/) {}
inline void MercMessagesCommand(std::istream& /*in*/) {}
inline void MercGuildCommand(const std::string& /*word*/, std::istream& /*in*/, double /*now*/) {}

}  // namespace r6app
