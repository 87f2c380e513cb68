#include "ui/tables/interface_sounds.h"

namespace r6m {

void UiSound(InterfaceSounds& sounds, const std::string& name, float volume) {
  // Without a decoder nothing is remembered, so names work once one is set.
  if (!sounds.decode) return;
  auto entry = sounds.cache.find(name);
  if (entry == sounds.cache.end()) {
    SoundSamples samples;
    if (sounds.load) {
      const std::vector<uint8_t> file = sounds.load("ui/sounds/" + name + ".mp3");
      if (!file.empty()) samples = sounds.decode(file);
    }
    entry = sounds.cache.emplace(name, std::move(samples)).first;
  }
  // The mixer ignores these too; checked here so an unset player is never asked.
  if (!entry->second || !(volume > 0.01f) || !sounds.play) return;
  sounds.play(entry->second, volume);
}

}  // namespace r6m
