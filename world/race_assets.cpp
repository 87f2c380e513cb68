// The world assets that belong to no one map: their share of LoadGameAssets
// in its fixed order, race models on demand, clip lookup with its
// fall-backs and the effect tables.
#include "world/race_assets.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "base/log.h"
#include "gfx/image/create_texture.h"
#include "net/world_records.h"
#include "world/race_tables.h"

namespace r6m {

namespace {

// A "model.ref" chain longer than this counts as missing.
constexpr int kMaxShareDepth = 8;
constexpr double kRaceBudget = 0.012;  // seconds of race loading per frame, races 9 and up

// Adds the seconds since `start` to the frame's race-loading time, whatever
// way the load ends.
struct Spent {
  RaceAssets& assets;
  double start;
  ~Spent() {
    // The first load to end in a new frame sets the sum to zero before adding its own time;
    // otherwise the seconds of an earlier frame would count against this one.
    if (assets.loadFrame != assets.frameCount) {
      assets.loadFrame = assets.frameCount;
      assets.loadSeconds = 0;
    }
    assets.loadSeconds += assets.clock() - start;
  }
};

}  // namespace

void LoadGameAssets(RaceAssets& assets, std::set<int>& effectTitleStyles) {
  LoadModel(assets, assets.placeholderModel, "spider_nipper.glb");
  MakeGround(assets);
  const AssetLoader& reader = assets.load;
  assets.wardrobe.Load(reader);
  for (int race = 0; race < 8; ++race)
    assets.runSpeeds[race] = assets.wardrobe.PartsOf(race).runSpeed;
  // The libraries need their reader before anything is looked up in them: the fly events below go
  // through flyLibrary, and ReadEffectTables at the end goes through effectLibrary.
  assets.effectLibrary.reader = reader;
  assets.flyLibrary.reader = reader;
  assets.flyLibrary.Clear();
  assets.flyNames.clear();
  // The fly cache is gone: the loaded races read their fly events again.
  assets.flyEvents.clear();
  for (const auto& [race, model] : assets.raceModels) LoadRaceFlies(assets, race, *model);
  ForEachLineOf(assets, "effects/flies.txt", [&](const std::string& line) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) assets.flyNames[std::atoi(line.c_str())] = line.substr(tab + 1);
  });
  assets.effectRenderer.Begin(reader);
  assets.treeRenderer.Begin(reader);
  if (assets.sphereMap != r6gfx::kInvalidHandle)
    r6gfx::destroy(r6gfx::TextureHandle{assets.sphereMap});
  if (assets.sphereMap01 != r6gfx::kInvalidHandle)
    r6gfx::destroy(r6gfx::TextureHandle{assets.sphereMap01});
  assets.sphereMap =
      CreateTexture(reader("special/spheremap.jpg"), nullptr, nullptr, "special/spheremap.jpg");
  assets.sphereMap01 = CreateTexture(reader("special/spheremap01.jpg"), nullptr, nullptr,
                                     "special/spheremap01.jpg");
  ReadEffectTables(assets, effectTitleStyles);
}

void LoadModel(const RaceAssets& assets, Model& model, const std::string& path) {
  // A caller with no name to give says why itself; a lookup would only log a nameless miss.
  if (path.empty()) {
    LogHidden(true, "model asked for without a file name");
    return;
  }
  const std::vector<uint8_t> bytes = assets.load(path);
  if (bytes.empty()) {
    LogHidden(true, "asset %s not found", path.c_str());
    return;
  }
  // Images named by the model are read like any other asset, name unchanged.
  const AssetLoader& images = assets.load;
  std::string error;
  if (!model.Load(bytes, images, error)) {
    LogHidden(true, "cannot load %s: %s", path.c_str(), error.c_str());
    return;
  }
  LogHidden(false, "model %s loaded, %d animations", path.c_str(), int(model.animations.size()));
}

void ReadEffectTables(RaceAssets& assets, std::set<int>& effectTitleStyles) {
  // Rows are key, bone and effect name, parted by tabs. With "12", "hand" and "glow" the tabs
  // stand at 2 and 7, so the bone is the 4 characters from 3 and the effect name starts at 8.
  auto table = [&](const char* file, std::map<int, EffectAttachment>& out, bool titles) {
    ForEachLineOf(assets, file, [&](const std::string& line) {
      const size_t first = line.find('\t');
      const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
      if (second == std::string::npos) return;
      const EffectData* effect = assets.effectLibrary.Find(line.substr(second + 1));
      if (!effect) return;
      const int key = std::atoi(line.c_str());
      out[key] = {line.substr(first + 1, second - first - 1), effect};
      if (titles) effectTitleStyles.insert(key);
    });
  };
  table("effects/affects.txt", assets.affectEffects, false);
  table("effects/weapons.txt", assets.weaponEffects, false);
  table("effects/titles.txt", assets.titleEffects, true);
  table("effects/auras.txt", assets.auraEffects, false);
  table("effects/empire.txt", assets.empireEffects, false);

  // The scales are a plain stream of numbers, six to a row. Reading ends at the first that does
  // not parse, and the sixth has to be there although its value is dropped.
  const std::vector<uint8_t> scales = assets.load("effects/aura_scale.txt");
  std::istringstream in(std::string(scales.begin(), scales.end()));
  int item = 0, race = 0;
  float x = 0, y = 0, z = 0, unused = 0;
  while (in >> item >> race >> x >> y >> z >> unused) assets.auraScales[{item, race}] = {x, y, z};

  ForEachLineOf(assets, "effects/refined.txt", [&](const std::string& line) {
    const size_t tab = line.rfind('\t');
    if (tab != std::string::npos)
      assets.refineEffects[std::atoi(line.c_str())] = line.substr(tab + 1);
  });
}

void MakeGround(RaceAssets& assets) {
  Ground& ground = assets.ground;
  if (r6gfx::isValid(ground.texture)) r6gfx::destroy(ground.texture);
  const uint8_t texels[16] = {60, 74, 60, 255, 50, 64, 50, 255, 50, 64, 50, 255, 60, 74, 60, 255};
  ground.texture = r6gfx::createTexture2D(2, 2, false, 1, r6gfx::TextureFormat::RGBA8,
                                          r6gfx::kSamplerMinPoint | r6gfx::kSamplerMagPoint,
                                          r6gfx::copy(texels, sizeof texels));
  ground.layout.begin()
      .add(r6gfx::Attrib::Position, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::Normal, 3, r6gfx::AttribType::Float)
      .add(r6gfx::Attrib::TexCoord0, 2, r6gfx::AttribType::Float)
      .end();
}

// The tables hold bare pointers to effects and flies kept by the two libraries, so both have to be
// emptied together. The aura scales, refine effects, fly names and decoded sounds hold no such
// pointers and stay.
void ForgetEffects(RaceAssets& assets) {
  assets.effectLibrary.Clear();
  assets.flyLibrary.Clear();
  assets.affectEffects.clear();
  assets.weaponEffects.clear();
  assets.titleEffects.clear();
  assets.auraEffects.clear();
  assets.empireEffects.clear();
  assets.attachedEffects.clear();
  assets.flyEvents.clear();
  assets.targetEffects.clear();
  assets.fishingEffects.clear();
  assets.smokeEffects.clear();
  assets.motionEffects.clear();
  // The key is the effect's address: an entry left behind could be taken for the sounds of a new
  // effect placed at the same address.
  assets.effectSounds.clear();
  ++assets.effectGeneration;
}

void ReleaseWorldGpu(RaceAssets& assets) {
  assets.placeholderModel.Destroy();
  assets.raceModels.clear();
  assets.missingRaces.clear();
  assets.wardrobe.Clear();
  assets.effectRenderer.Destroy();
  assets.treeRenderer.Destroy();
  ForgetEffects(assets);
  for (uint16_t* handle : {&assets.sphereMap, &assets.sphereMap01, &assets.ground.texture.idx}) {
    // The invalid value written back keeps a later LoadGameAssets or a second release from
    // destroying the same handle twice.
    if (*handle != r6gfx::kInvalidHandle) r6gfx::destroy(r6gfx::TextureHandle{*handle});
    *handle = r6gfx::kInvalidHandle;
  }
}

// Null has two meanings: the race is in missingRaces and stays without a model until
// ReleaseWorldGpu, or its folder or loading time is not there yet and the caller can ask again in
// a later frame. The pointer belongs to raceModels.
Model* RaceModel(RaceAssets& assets, int race) {
  std::vector<int> chain;
  // Recursion through "model.ref" is bounded by the chain's length.
  std::function<Model*(int)> lookup = [&](int r) -> Model* {
    auto found = assets.raceModels.find(r);
    if (found != assets.raceModels.end()) return found->second.get();
    if (assets.missingRaces.count(r)) return nullptr;
    // With races 20 and 21 naming each other, 20 comes up a second time and is marked missing,
    // then 21 is marked on the way back. A ninth race in a row meets a chain of 8 and is refused
    // the same way.
    if (std::find(chain.begin(), chain.end(), r) != chain.end() ||
        int(chain.size()) >= kMaxShareDepth) {
      LogHidden(false, "race %d: %s, using a placeholder", r, "model.ref loops or runs too deep");
      assets.missingRaces.insert(r);
      return nullptr;
    }
    chain.push_back(r);
    const std::string folder = "races/" + std::to_string(r) + "/";
    // Not marked missing, since the folder may still arrive: the next call asks again.
    if (assets.wantAssets && !assets.wantAssets(folder)) return nullptr;
    const std::vector<uint8_t> ref = assets.load(folder + "model.ref");
    if (!ref.empty()) {
      const int other = std::atoi(std::string(ref.begin(), ref.end()).c_str());
      if (other < 1 || other == r) {
        assets.missingRaces.insert(r);
        return nullptr;
      }
      Model* shared = lookup(other);
      if (!shared) {
        // A miss is passed on, but a delay is not: while the other race waits for its folder or
        // for the time budget, this one stays open to another try.
        if (assets.missingRaces.count(other)) assets.missingRaces.insert(r);
        return nullptr;
      }
      LogHidden(false, "race %d: shares race %d's model", r, other);
      // The sound and effect rows come from this race's own folder; the clip names in them are
      // matched against the shared model.
      LoadRaceSounds(assets, r, *shared);
      LoadRaceEffects(assets, r, *shared);
      assets.raceModels[r] = assets.raceModels[other];
      return shared;
    }
    // The time is checked before a load, not during it. With 0.011 seconds spent another race
    // still starts, and if it takes 0.030 the sum is 0.041, so the next race from 9 up waits for a
    // later frame. Lower numbers are not held back, though their time counts too.
    if (r >= 9 && assets.loadFrame == assets.frameCount && assets.loadSeconds >= kRaceBudget)
      return nullptr;
    // Declared ahead of the model read so that the early returns below are timed as well.
    Spent spent{assets, assets.clock()};
    const std::vector<uint8_t> bytes = assets.load(folder + "model.glb");
    auto model = std::make_shared<Model>();
    if (bytes.empty()) {
      LogHidden(false, "race %d: %s, using a placeholder", r, "no model");
      assets.missingRaces.insert(r);
      return nullptr;
    }
    const AssetLoader& read = assets.load;
    auto images = [&read, folder](const std::string& name) { return read(folder + name); };
    std::string error;
    if (!model->Load(bytes, images, error)) {
      LogHidden(false, "race %d: %s, using a placeholder", r, error.c_str());
      assets.missingRaces.insert(r);
      return nullptr;
    }
    LogHidden(false, "race %d: model loaded, %d animations", r, int(model->animations.size()));
    LoadRaceSounds(assets, r, *model);
    LoadRaceEffects(assets, r, *model);
    assets.raceModels[r] = model;
    return model.get();
  };
  return lookup(race);
}

// For stance "HORSE_SWORD" and clip "RUN" the tries are "HORSE_SWORD/RUN", "HORSE/RUN" and "RUN",
// in that order; an empty stance goes straight to the last. The result is negative when none
// exists.
int StanceClip(const Model& model, const std::string& stance, const std::string& clip) {
  if (!stance.empty()) {
    const int hit = model.FindAnimation(stance + "/" + clip);
    if (hit >= 0) return hit;
  }
  if (stance.compare(0, 5, "HORSE") == 0) {
    const int hit = model.FindAnimation("HORSE/" + clip);
    if (hit >= 0) return hit;
  }
  return model.FindAnimation(clip);
}

// The order of names outranks the stance, because StanceClip falls back to the plain clip before
// the next name is tried: while walking, a plain "WALK" wins over a "RUN" of the stance.
int PickAnimation(const Model& model, bool moving, const std::string& stance, bool walk) {
  static const std::vector<const char*> walking = {"WALK", "RUN", "WAIT"};
  static const std::vector<const char*> running = {"RUN", "WALK", "WAIT"};
  static const std::vector<const char*> standing = {"WAIT", "WAIT1"};
  for (const char* name : moving ? (walk ? walking : running) : standing) {
    const int clip = StanceClip(model, stance, name);
    if (clip >= 0) return clip;
  }
  return model.animations.empty() ? -1 : 0;
}

std::string SpecialClip(int motion) {
  return motion == 0 ? std::string("SPECIAL") : "SPECIAL" + std::to_string(motion);
}

// The action's start is the last attack order's time, its motion the
// monster skill's argument and its skill the player skill's motion.
bool UsingSkill(RaceAssets& assets, const r6net::Entity& entity, double now) {
  if (entity.lastAttackMs < 0) return false;
  if (entity.mobSkillArg < 0 && entity.attackSkill < 0) return false;
  // Holds for player skills, and for monster skills whose model or clip is not to be had.
  double limit = 1.5;
  if (entity.mobSkillArg >= 0) {
    if (Model* model = RaceModel(assets, entity.race)) {
      const int clip = StanceClip(*model, "", SpecialClip(entity.mobSkillArg));
      if (clip >= 0) limit = model->AnimationDuration(clip);
    }
  }
  // The attack time is in milliseconds and `now` in seconds: with 10000 and the 1.5 limit, 11.2
  // still counts as using the skill and 11.5 no longer does.
  return now - double(entity.lastAttackMs) / 1000 < limit;
}

}  // namespace r6m
