/*
 * Picks one background track per call from the scene's candidates and hands its bytes to the music
 * player when the name differs from what plays. MusicMemory carries state between calls: the last
 * failed name keeps a broken file from being read every frame, and the kept server track lets the
 * player's own pick outrank the map's.
 */
#include "app/audio/music_choice.h"

#include <algorithm>
#include <vector>

#include "app/files/asset_reader.h"
#include "app/audio/music_player.h"
#include "base/log.h"
#include "ui/kit/text_codec.h"

namespace r6m {
namespace {

constexpr const char* kDefaultFieldMusic = "r6bg.mp3";
constexpr size_t kOptionsTextBytes = 25;

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

bool XmasSongMap(const std::string& mapName) {
  return mapName == "sarnu2_map_a1" || mapName == "sarnu2_map_b1" || mapName == "sarnu2_map_c1";
}

void UpdateMusic(const MusicScene& scene, MusicMemory& memory, r6m::MusicPlayer& player,
                 r6m::Platform* platform) {
  if (scene.fieldMusic == kDefaultFieldMusic) {
    memory.optionsMusicText.clear();
  } else {
    memory.optionsMusicText = r6m::DecodeUtf8(scene.fieldMusic.substr(0, kOptionsTextBytes));
  }
  // Once the map names another track the mark is dropped, so the earlier one counts again if it
  // returns.
  if (!memory.keptServerTrack.empty() && memory.keptServerTrack != scene.serverTrack) {
    memory.keptServerTrack.clear();
  }

  // An ordered track outranks the snow song, which outranks the map's track; the player's pick
  // remains when none applies.
  const std::string* chosen = &scene.fieldMusic;
  static const std::string kXmas = "xmas.mp3";
  if (!scene.orderedTrack.empty()) {
    chosen = &scene.orderedTrack;
  } else if (scene.snowEvent == 1 && XmasSongMap(scene.mapName)) {
    chosen = &kXmas;
  } else if (!scene.serverTrack.empty() && scene.serverTrack != memory.keptServerTrack) {
    chosen = &scene.serverTrack;
  }
  std::string name = LowerAscii(*chosen);
  if (name == player.name || name == memory.failedTrack) return;

  // A server volume of 0 or less counts as not given: option 0.8 with volume 0.5 gives 0.2, with
  // volume 0 it gives 0.4.
  float factor = scene.serverVolume > 0 ? std::min(scene.serverVolume, 1.0f) : 1.0f;
  float volume = scene.musicOption * 0.5f * factor;
  // ReadAsset never looks up a path that leaves the data folders, so a
  // server-sent name such as "../x" finds nothing.
  std::vector<uint8_t> bytes = r6app::ReadAsset(platform, "bgm/" + name);
  if (!player.Play(name, std::move(bytes), volume)) {
    r6m::LogHidden(false, "music: cannot play %s", name.c_str());
    memory.failedTrack = name;
  }
}

}  // namespace r6m
