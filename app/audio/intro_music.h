#pragma once
// The pre-game screens' own background track, through the one music player
// that the world's choice also uses.
#include <string>

namespace r6m {
class MusicPlayer;
class Platform;
}  // namespace r6m

namespace r6m {

struct MusicMemory;

// Starts "bgm/<name>" at half the music option (0 to 1); nothing when that
// track already plays or is the last screen track that could not start.
void PlayIntroMusic(r6m::MusicPlayer& player, MusicMemory& memory, r6m::Platform* platform,
                    const std::string& name, float musicOption);

}  // namespace r6m
