// The wardrobe: equipment tables, race part lists, the model cache with its
// texture substitutions, ground models and Dress.
#include "world/wardrobe.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "base/log.h"
#include "net/world_records.h"
#include "base/text_lines.h"

namespace r6m {

namespace {

using Fields = std::vector<std::string>;

// Lines at line feeds, one trailing carriage return removed, empty ones skipped.
std::vector<std::string> Lines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ForEachLine(text, [&](std::string_view line) {
    // Done before the test for emptiness, so a line holding only a carriage return is skipped as
    // well.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
  });
  return lines;
}

// A separator at the end adds no field.
Fields Split(const std::string& line, char separator) {
  Fields fields;
  size_t start = 0;
  while (true) {
    const size_t at = line.find(separator, start);
    if (at == std::string::npos) {
      // "a,b," gives two fields and "a,,b" three with an empty one in the middle. An empty line
      // gives one empty field, so field 0 can be read without a check.
      if (start < line.size() || fields.empty()) fields.push_back(line.substr(start));
      break;
    }
    fields.push_back(line.substr(start, at - start));
    start = at + 1;
  }
  return fields;
}

// Reads the leading digits and gives 0 for text that is not a number, so callers that must tell
// the two apart check the text first.
uint32_t Unsigned(const std::string& s) { return uint32_t(std::strtoul(s.c_str(), nullptr, 10)); }
float Decimal(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

std::string Upper(std::string s) {
  // The cast is needed because toupper is undefined for negative char values.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// "shapes.txt" and "hairs.txt": number, model file, optional substitutions.
void ReadPartList(const std::vector<uint8_t>& bytes, std::map<uint32_t, Wardrobe::Part>& out) {
  for (const std::string& line : Lines(bytes)) {
    const Fields f = Split(line, '\t');
    if (f.size() < 2) continue;
    // A number that appears twice reuses its entry: the later model file wins, and the
    // substitutions of both rows are merged.
    Wardrobe::Part& part = out[Unsigned(f[0])];
    part.modelFile = f[1];
    if (f.size() < 3) continue;
    for (const std::string& item : Split(f[2], ',')) {
      const size_t eq = item.find('=');
      if (eq == std::string::npos) continue;
      const std::string written = item.substr(0, eq);
      // The first name with a substitution also becomes the shine material: "a=b,c=d" gives "a".
      // Testing both members keeps later items from replacing it.
      if (part.substitutions.empty() && part.shineMaterial.empty()) part.shineMaterial = written;
      part.substitutions[written] = item.substr(eq + 1);
    }
  }
}

}  // namespace

Wardrobe::~Wardrobe() = default;

void Wardrobe::Load(const AssetLoader& read) {
  ReadTables(read);
  LogHidden(false, "wardrobe: %zu armors, %zu weapons, %zu sashes", armours.size(), weapons.size(),
            sashes.size());
}

void Wardrobe::ReadTables(const AssetLoader& read) {
  // Old rows must not mix with the new tables. This also frees the cached models, so model
  // pointers handed out earlier, such as those in an Outfit, must no longer be used.
  Clear();
  reader = read;
  for (const std::string& line : Lines(reader("items/items.txt"))) {
    const Fields f = Split(line, '\t');
    // The second field is a one-letter type that decides how the rest of the row is read: armour,
    // weapon or ground model.
    if (f.size() < 3 || f[1].size() != 1) continue;
    // A row whose number does not start with a digit is skipped.
    if (f[0].empty() || !std::isdigit(static_cast<unsigned char>(f[0][0]))) continue;
    const uint32_t item = Unsigned(f[0]);
    if (f[1] == "A") {
      Armor a;
      a.shape = Unsigned(f[2]);
      // Shine is written in percent, so 40 becomes 0.4. The shine and refine columns may be
      // absent, which leaves the defaults.
      if (f.size() > 3) a.shine = Decimal(f[3]) / 100;
      if (f.size() > 4) a.refine = Unsigned(f[4]);
      armours[item] = a;
    } else if (f[1] == "W" && f.size() >= 4) {
      Weapon w;
      w.kind = f[2];
      w.modelFile = f[3];
      if (f.size() > 4) w.shine = Decimal(f[4]) / 100;
      if (f.size() > 5) w.refine = Unsigned(f[5]);
      weapons[item] = w;
    } else if (f[1] == "D") {
      drops[item] = f[2];
    }
  }
  for (const std::string& line : Lines(reader("effects/shining.txt"))) {
    const Fields f = Split(line, '\t');
    // The key joins value and kind with a space and has to match the one Shining builds.
    if (f.size() >= 4 && !f[0].empty()) shinings[f[0] + " " + f[2]] = f[3];
  }
  for (const std::string& line : Lines(reader("items/sashes.txt"))) {
    const Fields f = Split(line, '\t');
    if (f.size() >= 2 && !f[0].empty()) sashes[Unsigned(f[0])] = f[1];
  }
  for (const std::string& line : Lines(reader("items/sash_scale.txt"))) {
    const Fields f = Split(line, '\t');
    if (f.size() < 9) continue;
    // The key is item, job and sex separated by spaces, in the form Dress puts together. Scales
    // are percentages, while offsets are taken as written.
    SashFit& fit = sashFits[f[0] + " " + f[1] + " " + f[2]];
    for (int i = 0; i < 3; ++i) {
      fit.scale[i] = Decimal(f[3 + i]) / 100;
      fit.offset[i] = Decimal(f[6 + i]);
    }
  }
}

void Wardrobe::Clear() {
  armours.clear();
  weapons.clear();
  drops.clear();
  sashes.clear();
  sashFits.clear();
  raceParts.clear();
  models.clear();
}

const Wardrobe::RaceParts& Wardrobe::PartsOf(int race) {
  auto it = raceParts.find(race);
  if (it != raceParts.end()) return it->second;
  // The entry is made before reading, so a race's files are requested once even if they hold
  // nothing. Clear is what makes them be read again.
  RaceParts& parts = raceParts[race];
  if (!reader) return parts;
  const std::string folder = "races/" + std::to_string(race) + "/";
  ReadPartList(reader(folder + "shapes/shapes.txt"), parts.shapes);
  ReadPartList(reader(folder + "hair/hairs.txt"), parts.hairs);
  for (const std::string& line : Lines(reader(folder + "parts.txt"))) {
    const Fields f = Split(line, ' ');
    // Exactly two fields are needed, so a line with a doubled space is ignored.
    if (f.size() != 2) continue;
    if (f[0] == "weapon_bone") {
      parts.weaponBone = f[1];
    } else if (f[0] == "weapon_left_bone") {
      parts.leftWeaponBone = f[1];
    } else if (f[0] == "run_speed") {
      parts.runSpeed = Decimal(f[1]);
    }
  }
  return parts;
}

Model* Wardrobe::LoadModel(const std::string& folder, const Part& part) {
  std::string key = folder + part.modelFile;
  // Substitutions belong to the key because the same file with other textures is a different
  // model: "x.glb" with a replaced by b is cached as "x.glb|a=b" after its folder.
  for (const auto& [written, replacement] : part.substitutions) key += "|" + written + "=" + replacement;
  auto it = models.find(key);
  if (it != models.end()) return it->second.get();
  std::unique_ptr<Model> model;
  // The reason logged when there are no bytes. It is cleared before loading so that only the
  // loader's own message can follow.
  std::string error = "missing";
  // Names from the tables and the model go through the reader, which keeps
  // them inside the data folders.
  const std::vector<uint8_t> bytes = reader ? reader(folder + part.modelFile) : std::vector<uint8_t>();
  if (!bytes.empty()) {
    // Called with the texture names the model asks for. A name in the part's substitutions is
    // swapped for its replacement, and both are looked up in the model's own folder.
    auto images = [&](const std::string& name) {
      auto sub = part.substitutions.find(name);
      return reader(folder + (sub != part.substitutions.end() ? sub->second : name));
    };
    model = std::make_unique<Model>();
    error.clear();
    if (!model->Load(bytes, images, error)) model.reset();
  }
  if (!model) LogHidden(false, "wardrobe: %s%s: %s", folder.c_str(), part.modelFile.c_str(), error.c_str());
  // A null result is stored too, so a broken model is logged once and not retried until Clear. The
  // cache keeps ownership and callers get a plain pointer.
  return models.emplace(key, std::move(model)).first->second.get();
}

// Tries the weapon table, then the ground models, then the common bag. A ground model that fails
// to load also ends up as the bag.
Model* Wardrobe::DropModel(uint32_t item) {
  auto weapon = weapons.find(item);
  if (weapon != weapons.end()) return LoadModel("items/weapons/", Part{weapon->second.modelFile, {}, {}});
  auto drop = drops.find(item);
  if (drop != drops.end()) {
    if (Model* m = LoadModel("items/drops/", Part{drop->second, {}, {}})) return m;
  }
  return LoadModel("items/", Part{"item_bag.glb", {}, {}});
}

// Follows the same order as DropModel but only from the tables: it loads nothing, so it names a
// listed file even if that file turns out to be unusable.
std::string Wardrobe::DropFile(uint32_t item) const {
  auto weapon = weapons.find(item);
  if (weapon != weapons.end()) return "items/weapons/" + weapon->second.modelFile;
  auto drop = drops.find(item);
  if (drop != drops.end()) return "items/drops/" + drop->second;
  return "items/item_bag.glb";
}

std::string Wardrobe::Shining(uint32_t value, const std::string& kind) const {
  // Zero means no effect; a value without a row gives the same empty string.
  if (value == 0) return {};
  auto it = shinings.find(std::to_string(value) + " " + kind);
  return it == shinings.end() ? std::string() : it->second;
}

Outfit Wardrobe::Dress(int race, const r6net::Entity& entity) {
  Outfit look;
  const RaceParts& parts = PartsOf(race);
  const std::string d = "races/" + std::to_string(race) + "/";
  const uint32_t armourNumber = entity.parts[0];
  // This armour range limits which weapons may be shown and, at the end, overrides the stance.
  const bool wedding = armourNumber >= 11901 && armourNumber <= 11904;

  auto armour = armours.find(armourNumber);
  // An armour number missing from the table is used directly as the shape number.
  const uint32_t shape = armour != armours.end() ? armour->second.shape : armourNumber;
  auto body = parts.shapes.find(shape);
  if (body != parts.shapes.end()) {
    look.body = LoadModel(d + "shapes/", body->second);
    look.armourShineMaterial = body->second.shineMaterial;
  }
  if (armour != armours.end()) {
    look.armourShine = armour->second.shine;
    // Refine levels 7, 8 and 9 give glows 16, 17 and 18; higher levels count as 9 and lower ones
    // add none.
    if (armour->second.refine >= 7) look.armourRefineGlow = std::min(armour->second.refine, 9u) + 9;
  }
  if (armourNumber >= 12010 && armourNumber <= 12049) {
    look.armourExtraGlow1 = 19;
    look.armourExtraGlow2 = 20;
  }

  auto hair = parts.hairs.find(entity.parts[3]);
  // An unknown hair number falls back to hair 0, and without that entry the hair stays unset.
  if (hair == parts.hairs.end()) hair = parts.hairs.find(0);
  if (hair != parts.hairs.end()) look.hair = LoadModel(d + "hair/", hair->second);

  if (entity.parts[4] != 0) {
    // The entity carries the sash as a small number: 5 stands for item 85005 in the tables.
    const uint32_t item = entity.parts[4] + 85000;
    auto sash = sashes.find(item);
    if (sash != sashes.end()) {
      look.sash = LoadModel("items/sashes/", Part{sash->second, {}, {}});
      // Races 0 to 3 and 4 to 7 share the same four jobs, so race 5 uses job 1. The clamp keeps
      // the index into kJobs valid for any race number.
      int j = std::min(std::max(race, 0), 7);
      if (race >= 4) j -= 4;
      const bool male = race == 0 || race == 2 || race == 5 || race == 7;
      auto fit = sashFits.find(std::to_string(item) + " " + kJobs[j] + (male ? " M" : " F"));
      if (fit != sashFits.end()) {
        for (int i = 0; i < 3; ++i) {
          // A scale of zero or less leaves the outfit's default, so an empty column cannot shrink
          // the sash to nothing.
          if (fit->second.scale[i] > 0) look.sashScale[i] = fit->second.scale[i];
          look.sashOffset[i] = fit->second.offset[i];
        }
      }
    }
  }

  look.bodyShiningEffect1 = Shining(entity.shining[1], "*");
  look.bodyShiningEffect2 = Shining(entity.shining[2], "*");

  uint32_t weaponNumber = entity.parts[1];
  // With wedding armour only weapons 50201 to 50204 are kept; any other is looked up as number 0.
  if (wedding && !(weaponNumber >= 50201 && weaponNumber <= 50204)) weaponNumber = 0;
  auto weapon = weapons.find(weaponNumber);
  if (weapon != weapons.end()) {
    const Weapon& w = weapon->second;
    look.weapon = LoadModel("items/weapons/", Part{w.modelFile, {}, {}});
    look.stance = w.kind == "general" ? std::string() : Upper(w.kind);
    const bool bow = w.kind == "bow";
    const bool twoHanded = w.kind == "dualhand_sword";
    const bool fanRiding = w.kind == "fan" && entity.mount != 0;
    look.handGrip = race == 1 && w.kind == "onehand_sword";
    look.flipWeapon = race == 5 && (w.kind == "onehand_sword" || w.kind == "fishing");
    // A bow hangs on the left bone only. Two-handed swords, and fans while riding, use both bones,
    // and the rest only the right one.
    if (!bow) look.weaponBone = parts.weaponBone;
    if (bow || twoHanded || fanRiding) look.leftWeaponBone = parts.leftWeaponBone;
    look.weaponShine = w.shine;
    const std::string e = Shining(entity.shining[0], w.kind);
    // An effect goes only to a hand that was given a bone, so this has to follow the bone choice
    // above.
    if (!look.weaponBone.empty()) look.rightShiningEffect = e;
    if (!look.leftWeaponBone.empty()) look.leftShiningEffect = e;
    // Glows start at level 7 and stop growing at 9. For levels 7 to 9 a two-handed sword gets 10
    // to 12 on the right and 13 to 15 on the left, a bow 4 to 6, a fan 7 to 9, a bell 10 to 12 and
    // other kinds 1 to 3.
    const uint32_t r = std::min(w.refine, 9u);
    if (r >= 7) {
      if (twoHanded) {
        look.rightRefineGlow = r + 3;
        look.leftRefineGlow = r + 6;
      } else if (bow) {
        look.leftRefineGlow = r - 3;
      } else if (w.kind == "fan") {
        look.rightRefineGlow = r;
      } else if (w.kind == "bell") {
        look.rightRefineGlow = r + 3;
      } else {
        look.rightRefineGlow = r - 6;
      }
    }
  }
  // Set last so that it replaces the stance taken from the weapon.
  if (wedding) look.stance = "WEDDING";
  return look;
}

}  // namespace r6m
