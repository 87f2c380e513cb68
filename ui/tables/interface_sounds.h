#pragma once
// Short interface sounds, "ui/sounds/<name>.mp3", decoded once per name and
// played on the effect mixer. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/sound_samples.h"
#include "ui/kit/asset_loader.h"

namespace r6m {

struct InterfaceSounds {
  AssetLoader load;  // set by the owner
  // The effect mixer's decoder and player, set by the owner; while unset,
  // nothing decodes or plays.
  std::function<SoundSamples(const std::vector<uint8_t>& bytes)> decode;
  std::function<void(const SoundSamples& samples, float volume)> play;
  std::map<std::string, SoundSamples> cache;  // every name ever asked for, null included
};

// Plays the named sound at `volume` (the "sound" setting, 0 to 1). A missing
// or undecodable file is silent and is not read again.
void UiSound(InterfaceSounds& sounds, const std::string& name, float volume);

}  // namespace r6m
