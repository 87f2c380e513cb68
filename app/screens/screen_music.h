#pragma once
// The background track of the pre-game screens.
#include <string>


namespace r6m {
struct WindowContext;
}  // namespace r6m

namespace r6m {

// The screen's track from "bgm/" through the context's music player, at half
// the music option; nothing without a player.
void PlayScreenMusic(const r6m::WindowContext& c, const std::string& name);

}  // namespace r6m
