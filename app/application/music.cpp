// Background music: the world's choice through the one music player that the
// pre-game screens' own tracks also use.
#include "app/application/application.h"
#include "app/world/world_frame.h"

namespace r6app {

void Application::UpdateMusic() {
  // The map's track and volume as the server named them when the character entered.
  const r6m::MusicScene scene{settings.field_music, snapshot.music, snapshot.musicVolume, orderedTrack,
                         uint8_t(world.snow.serverSnow),   world.terrain.mapName, settings.options.music};
  r6m::UpdateMusic(scene, musicMemory, music, &platform);
  settings.options.music_name = musicMemory.optionsMusicText;
}

}  // namespace r6app
