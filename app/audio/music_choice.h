#pragma once
// Which background track plays while the player is in the world: a track the
// server orders, the winter song in the first villages during the snow event,
// the server's track for the map, or the player's pick from the music list.
#include <cstdint>
#include <string>

namespace r6m {
class MusicPlayer;
class Platform;
}  // namespace r6m

namespace r6m {

// What the world says this frame.
struct MusicScene {
  const std::string& fieldMusic;    // setting "field_music": the player's pick
  const std::string& serverTrack;   // the map's track named by the server
  float serverVolume = 1.0f;        // the map's volume named by the server
  const std::string& orderedTrack;  // ordered by the server; empty when none
  uint8_t snowEvent = 0;            // 1 while the snow event is on
  const std::string& mapName;       // the loaded map
  float musicOption = 1.0f;         // setting "music", 0 to 1
};

// What the choice keeps from frame to frame, owned by the application.
struct MusicMemory {
  // The server track current when the player picked the field music; set by
  // the music list, cleared here once the server names another track.
  std::string keptServerTrack;
  std::string failedTrack;  // the last name whose start failed
  // The last pre-game screen track that could not start, apart from the
  // world's so that neither choice forgets the other's failure.
  std::string introFailedTrack;
  // Shown by the options window instead of its default theme text when not empty.
  std::u32string optionsMusicText;
};

// True for the first village of each kingdom (exact, case-sensitive).
bool XmasSongMap(const std::string& mapName);

// Once per world frame on the main thread: starts the chosen track from
// "bgm/" when it is neither playing nor the last one that failed.
void UpdateMusic(const MusicScene& scene, MusicMemory& memory, r6m::MusicPlayer& player,
                 r6m::Platform* platform);

}  // namespace r6m
