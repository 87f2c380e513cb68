#pragma once
// Character effects by name (hit marks, emoticons) read from their small
// files once, and the races with no shape to draw.
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace r6m {
struct EffectData;
struct RaceAssets;
}  // namespace r6m

namespace r6app {

struct CharacterEffects {
  std::map<std::string, std::string> files;  // name -> effect file; "-": none
  bool shapesRead = false;
  std::set<int> shapes;  // races listed as having shapes
};

// The effect named by "effects/<name>.txt"'s first line; the file is read
// on the first use of the name only, so a missing one costs nothing after.
const r6m::EffectData* CharacterEffect(CharacterEffects& cache, r6m::RaceAssets& assets,
                                       const std::string& name);
// A race outside the shapes list whose model is known to be missing; with no
// list no race is shapeless.
bool Shapeless(CharacterEffects& cache, r6m::RaceAssets& assets, uint16_t race);

}  // namespace r6app
