// libFuzzer entry of the client's small data files: the first byte picks the body radii
// (whose format the defend radii share), the combo chains, the countries, the empire
// descriptions, the studio scene or a map environment; the rest is the file. What each reader keeps is then
// used as the program uses it, and a broken promise of the reader traps.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/screens/countries.h"
#include "app/screens/empire_text.h"
#include "app/screens/studio_scene.h"
#include "app/world/body_radius.h"
#include "app/world/combo_steps.h"
#include "app/world/environment_text.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Bodies(const std::string& file) {
  r6app::BodyTable table;
  r6app::ReadBodies(file, table);
  for (const auto& [key, radius] : table) Check(std::isfinite(radius));
  r6app::BodyTable again = table;
  r6app::ReadBodies(file, again);  // reading twice replaces, never adds
  Check(again == table);
}

void Combos(const std::string& file) {
  std::map<std::string, std::vector<int>> table;
  r6app::ReadCombos(file, table);
  for (const auto& [key, steps] : table) Check(key.size() >= 5);  // "job/stance/level"
}

void Countries(const std::string& file) {
  for (const auto& [code, name] : r6m::ParseCountries(file)) {
    const std::u32string folded = r6m::FoldName(name);
    Check(folded.size() == name.size());
    Check(r6m::FoldName(folded) == folded);
  }
}

size_t Characters(const r6m::EmpirePage& page) {
  size_t count = 0;
  for (const auto& line : page) count += line.size() + 1;
  return count;
}

void Empire(const std::string& file) {
  for (const r6m::EmpirePage& page : r6m::ParseEmpireDescription(file)) {
    Check(!page.empty());
    const size_t all = Characters(page);
    bool complete = true;
    Check(r6m::RevealPage(page, 0, complete).empty() && !complete);
    for (float revealed : {1.0f, 0.5f, float(all) / 2, float(all) - 1.5f}) {
      const r6m::EmpirePage shown = r6m::RevealPage(page, revealed, complete);
      Check(shown.size() <= page.size());
    }
    Check(r6m::RevealPage(page, float(all) + 1, complete) == page && complete);
  }
}

void Studio(const std::string& file) {
  const r6m::StudioScene scene = r6m::ParseStudioScene(file);
  Check(!scene.assetsLoaded && scene.startTime < 0);
  (void)r6m::StudioCombo(file.c_str());
}

// "nan" and "inf" are no numbers: every field read stays finite.
void Environment(const std::string& file) {
  r6app::MapEnvironment env;
  r6app::ParseEnvironment(file, env);
  std::vector<float> fields = env.gradient;
  for (float v : {env.fogNear, env.fogFar, env.fogFourth, env.cloudHeight}) fields.push_back(v);
  for (const float* triple : {env.fogColor, env.lightDirection, env.backgroundDiffuse,
                              env.backgroundAmbient, env.characterDiffuse, env.characterAmbient,
                              env.materialDiffuse, env.materialAmbient, env.materialEmissive}) {
    fields.insert(fields.end(), triple, triple + 3);
  }
  for (const float* pair : {env.cloudScale, env.cloudTextureScale, env.cloudSpeed}) {
    fields.insert(fields.end(), pair, pair + 2);
  }
  for (float v : fields) Check(std::isfinite(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  // '0' to '5' pick the reader; every other byte picks one too.
  switch ((int(data[0]) - '0' + 600) % 6) {
    case 0:
      Bodies(file);
      break;
    case 1:
      Combos(file);
      break;
    case 2:
      Countries(file);
      break;
    case 3:
      Empire(file);
      break;
    case 4:
      Studio(file);
      break;
    default:
      Environment(file);
      break;
  }
  return 0;
}
