// Background music: the pre-game screens' own tracks and the world's choice,
// both through the one music player.
#include "app/application/application.h"
#include "app/audio/intro_music.h"

namespace r6app {

void Application::PlayIntroMusic(const std::string& name) {
  r6app::PlayIntroMusic(music, musicMemory, &platform, name, settings.options.music);
}

void Application::UpdateMusic() {
  // The map's track and volume as the server named them when the character entered.
  const MusicScene scene{settings.field_music, snapshot.music, snapshot.musicVolume, orderedTrack,
                         uint8_t(snowEvent),   terrain.mapName, settings.options.music};
  r6app::UpdateMusic(scene, musicMemory, music, &platform);
  settings.options.music_name = musicMemory.optionsMusicText;
}

}  // namespace r6app
