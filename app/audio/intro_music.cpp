#include "app/audio/intro_music.h"

#include "app/audio/music_choice.h"
#include "app/audio/music_player.h"
#include "app/files/asset_reader.h"
#include "base/log.h"

namespace r6m {

void PlayIntroMusic(r6m::MusicPlayer& player, MusicMemory& memory, r6m::Platform* platform,
                    const std::string& name, float musicOption) {
  // A track that could not start is not read again every frame.
  if (name == player.name || name == memory.introFailedTrack) return;
  if (!player.Play(name, r6app::ReadAsset(platform, "bgm/" + name), musicOption * 0.5f)) {
    r6m::LogHidden(false, "music: cannot play %s", name.c_str());
    memory.introFailedTrack = name;
  }
}

}  // namespace r6m
