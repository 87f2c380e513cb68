// libFuzzer entry of the client's small data files: the first byte picks the body radii
// (whose format the defend radii share), the combo chains, the countries, the empire
// descriptions, the studio scene, a map environment, the wardrobe's tables or the titles' texts; the rest is
// the file (the wardrobe's seven files apart by NULs). What each reader keeps is then
// used as the program uses it, and a broken promise of the reader traps.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/screens/countries.h"
#include "app/screens/empire_text.h"
#include "app/screens/studio_scene.h"
#include "app/screens/title_texts.h"
#include "app/world/body_radius.h"
#include "app/world/combo_steps.h"
#include "app/world/environment_text.h"
#include "ui/kit/text_codec.h"
#include "world/wardrobe.h"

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

// Each text is one field, decoded alone: the decoding of a run of the file's bytes
// between TABs and line ends (a line's CR dropped). The decoder is lenient, so an
// overlong form may still give a TAB inside a field.
void Titles(const std::string& file) {
  std::set<std::u32string> fields = {U""};
  size_t from = 0;
  while (from <= file.size()) {
    const size_t end = std::min(file.find_first_of("\t\n", from), file.size());
    const std::string field = file.substr(from, end - from);
    fields.insert(r6m::DecodeUtf8(field));
    if (!field.empty() && field.back() == '\r') {
      fields.insert(r6m::DecodeUtf8(field.substr(0, field.size() - 1)));
    }
    from = end + 1;
  }
  for (const auto& [id, title] : r6m::ParseTitleTexts(file)) {
    Check(id >= 0 && id <= 999999999 && title.style >= 0);
    Check(fields.count(title.name) == 1 && fields.count(title.description) == 1);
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

// The item, shining, sash and sash fit tables, then race 1's shapes, hairs and parts,
// through the asset reader; models are not loaded, and the tables are read without the
// load's log line (one line per load would flood the log here).
void Wardrobe(const std::string& file) {
  static const char* const kFiles[] = {
      "items/items.txt",          "effects/shining.txt",         "items/sashes.txt",
      "items/sash_scale.txt",     "races/1/shapes/shapes.txt",   "races/1/hair/hairs.txt",
      "races/1/parts.txt"};
  std::map<std::string, std::string> files;
  size_t start = 0;
  for (const char* name : kFiles) {
    if (start > file.size()) break;
    const size_t nul = std::min(file.find('\0', start), file.size());
    files[name] = file.substr(start, nul - start);
    start = nul + 1;
  }
  r6m::Wardrobe wardrobe;
  wardrobe.ReadTables([&](const std::string& path) {
    const auto it = files.find(path);
    return it == files.end() ? std::vector<uint8_t>()
                             : std::vector<uint8_t>(it->second.begin(), it->second.end());
  });
  for (const auto& [item, weapon] : wardrobe.weapons) {
    Check(wardrobe.DropFile(item) == "items/weapons/" + weapon.modelFile);
  }
  for (const auto& [item, drop] : wardrobe.drops) (void)wardrobe.DropFile(item);
  for (int race : {1, 2}) {
    const r6m::Wardrobe::RaceParts& parts = wardrobe.PartsOf(race);
    Check(&wardrobe.PartsOf(race) == &parts);
    for (const auto& [number, part] : parts.shapes) {
      Check(part.shineMaterial.empty() || part.substitutions.count(part.shineMaterial) == 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  // '0' to '7' pick the reader; every other byte picks one too.
  switch ((int(data[0]) - '0' + 800) % 8) {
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
    case 5:
      Environment(file);
      break;
    case 6:
      Wardrobe(file);
      break;
    default:
      Titles(file);
      break;
  }
  return 0;
}
