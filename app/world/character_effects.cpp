/*
 * Resolves effect names to effect data and tells which races have no model to draw, keeping what
 * it read from text files in the caller's cache.
 */
#include "app/world/character_effects.h"

#include <sstream>
#include <vector>

#include "world/race_assets.h"
#include "world/race_tables.h"

namespace r6app {

namespace {

std::string Text(r6m::RaceAssets& assets, const std::string& path) {
  if (!assets.load) return {};
  const std::vector<uint8_t> bytes = assets.load(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

const r6m::EffectData* CharacterEffect(CharacterEffects& cache, r6m::RaceAssets& assets,
                                       const std::string& name) {
  auto it = cache.files.find(name);
  if (it == cache.files.end()) {
    const std::string text = Text(assets, "effects/" + name + ".txt");
    // Without a line break find gives npos, and substr then takes the whole text.
    std::string file = text.substr(0, text.find('\n'));
    if (!file.empty() && file.back() == '\r') file.pop_back();
    it = cache.files.emplace(name, file.empty() ? "-" : file).first;
  }
  if (it->second == "-") return nullptr;
  return r6m::FindEffect(assets, it->second);
}

bool Shapeless(CharacterEffects& cache, r6m::RaceAssets& assets, uint16_t race) {
  if (!cache.shapesRead) {
    // Set before reading, so a missing or empty list is not asked for again.
    cache.shapesRead = true;
    std::istringstream in(Text(assets, "text/shapes.txt"));
    for (int listed; in >> listed;) cache.shapes.insert(listed);
  }
  if (cache.shapes.empty() || cache.shapes.count(race)) return false;
  // The model itself is not used; asking for it first lets the lookup note a missing race before
  // missingRaces is read.
  r6m::RaceModel(assets, race);
  return assets.missingRaces.count(race) != 0;
}

}  // namespace r6app
