#pragma once
// The item windows' readers of their own server words, least until the
// windows are built: the aura workshop's answer and the cube's word read
// nothing, and the 6th/7th-bonus item's time left has no text yet.
#include <istream>
#include <string>

namespace r6app {

inline void AuraAnswer(const std::string& /*kind*/, int /*value*/) {}
inline void CubeCommand(std::istream& /*in*/) {}
inline std::u32string Attr67TimeLeft(int /*seconds*/) { return {}; }

}  // namespace r6app
