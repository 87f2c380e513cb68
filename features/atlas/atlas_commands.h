#pragma once
// The atlas's answer to a refused warp through an NPC, least until built.

namespace r6app {

inline void TellNpcWarpFail(int /*a*/, int /*b*/) {}

}  // namespace r6app
