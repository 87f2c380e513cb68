#pragma once
// The per-race motion tables read after a race model loads, and the effect
// lookup that loads each effect's sound list once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/sound_samples.h"
#include "base/text_lines.h"
#include "world/race_assets.h"

namespace r6m {

// Calls take(line) for each line of the game-data file, as every table
// reader here cuts its file.
template <class F>
void ForEachLineOf(const RaceAssets& assets, const std::string& path, F&& take) {
  const std::vector<uint8_t> bytes = assets.load(path);
  ForEachLine(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
              [&](std::string_view line) { take(std::string(line)); });
}

// Attack timings, warps, hides, hit shapes and sounds of the race's clips.
void LoadRaceSounds(RaceAssets& assets, int race, const Model& model);
// Attached, target, fishing, motion and smoke effects, and the fly events.
void LoadRaceEffects(RaceAssets& assets, int race, const Model& model);
// The fly events alone, read again when the fly cache was emptied.
void LoadRaceFlies(RaceAssets& assets, int race, const Model& model);
const EffectData* FindEffect(RaceAssets& assets, const std::string& name);
// Decoded once per path; null when it does not decode.
SoundSamples DecodeSound(RaceAssets& assets, const std::string& path);

}  // namespace r6m
