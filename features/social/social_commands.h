#pragma once
// The social windows' server words: party and friend requests asked as
// questions, the block mode, and the community window's share (own status,
// blocked names, settings, the lover's log-in, guild members' places).
#include <istream>
#include <string>

namespace r6app {
struct SocialState;
}  // namespace r6app

namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6m {
struct HudState;
}  // namespace r6m

namespace r6app {


// One social word with the rest of its line in `args`; any other word does
// nothing. The requests are asked in `hud`'s question box.
void SocialCommand(r6app::SocialState& social, r6m::HudState& hud, const r6m::WindowContext& c,
                   const std::string& word, std::istream& args);

}  // namespace r6app
