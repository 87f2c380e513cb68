// Background music: the pre-game screens' own tracks and the world's choice,
// both through the one music player.
#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "base/log.h"

namespace r6app {

void Application::PlayIntroMusic(const std::string& name) {
  // A track that could not start is not read again every frame.
  if (name == music.name || name == introMusicFailed) return;
  if (!music.Play(name, ReadAsset(&platform, "bgm/" + name), settings.options.music * 0.5f)) {
    r6m::LogHidden(false, "music: cannot play %s", name.c_str());
    introMusicFailed = name;
  }
}

void Application::UpdateMusic() {
  // The map's track and volume as the server named them when the character entered.
  const MusicScene scene{settings.field_music, snapshot.music, snapshot.musicVolume, orderedTrack,
                         uint8_t(snowEvent),   terrain.mapName, settings.options.music};
  r6app::UpdateMusic(scene, musicMemory, music, &platform);
  settings.options.music_name = musicMemory.optionsMusicText;
}

}  // namespace r6app
