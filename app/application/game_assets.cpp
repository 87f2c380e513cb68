// The world assets that belong to no one map: LoadGameAssets in its fixed
// order, race models on demand, clip lookup with its fall-backs, the combat
// hooks and the effect tables.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "base/log.h"
#include "net/world_records.h"
#include "gfx/image/create_texture.h"

namespace r6app {

namespace {

// A "model.ref" chain longer than this counts as missing.
constexpr int kMaxShareDepth = 8;
constexpr double kRaceBudget = 0.012;  // seconds of race loading per frame, races 9 and up
constexpr int kPlayerKind = 6;

// Splits on '\n' alone, so a '\r' stays in the line. Blank lines come through as empty strings,
// but a final newline adds no extra entry.
std::vector<std::string> Lines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Adds the seconds since `start` to the frame's race-loading time, whatever
// way the load ends.
struct Spent {
  Application& app;
  double start;
  ~Spent() {
    // loadSeconds belongs to the frame stamped in loadFrame. The first load of a new frame
    // restarts the sum, so a reader must compare the stamp before trusting the total.
    if (app.loadFrame != app.frameCount) {
      app.loadFrame = app.frameCount;
      app.loadSeconds = 0;
    }
    app.loadSeconds += app.clock() - start;
  }
};

bool Wedding(const r6net::Entity& e) { return e.parts[0] >= 11901 && e.parts[0] <= 11904; }

// The clip's own speed: its loop distance over its duration; 0 without one.
float ClipSpeed(const r6m::Model& model, int clip) {
  // Takes the -1 of a failed clip lookup, so callers can pass a lookup's result straight in.
  if (clip < 0 || size_t(clip) >= model.animations.size()) return 0;
  const r6m::Model::Animation& a = model.animations[size_t(clip)];
  if (!(a.loopDistance > 0)) return 0;
  // The floor keeps a clip of zero duration from dividing by zero. A distance of 300 over 0.6 s
  // gives 500 units a second.
  return a.loopDistance / std::max(a.duration, 0.01f);
}

// The order of the names is the order of preference; -1 when the model has none of them.
int FirstClip(const r6m::Model& model, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const int clip = Application::StanceClip(model, "", name);
    if (clip >= 0) return clip;
  }
  return -1;
}

// Motion 0 has no number in its clip name: 0 gives "SPECIAL", 2 gives "SPECIAL2".
std::string SpecialClip(int motion) {
  return motion == 0 ? std::string("SPECIAL") : "SPECIAL" + std::to_string(motion);
}

}  // namespace

// The order matters: the effect tables come last because they look effects up through the reader
// set on effectLibrary here. A repeated call is allowed for, as the old ground and sphere textures
// are destroyed before new ones replace them.
void Application::LoadGameAssets() {
  effects.Start();
  LoadModel(placeholderModel, "spider_nipper.glb");
  InstallCombatHooks();
  MakeGround();
  r6m::Platform* p = &platform;
  // The libraries keep this reader after the function returns, so it captures the pointer to the
  // platform member by value rather than a reference to the local p.
  const r6m::EffectReader reader = [p](const std::string& path) { return ReadAsset(p, path); };
  wardrobe.Load(reader);
  for (int race = 0; race < 8; ++race) runSpeeds[race] = wardrobe.PartsOf(race).runSpeed;
  network.SetRunSpeeds(runSpeeds);
  tables.skillBook.Load(reader);
  effectLibrary.reader = reader;
  flyLibrary.reader = reader;
  flyLibrary.Clear();
  flyNames.clear();
  // The fly cache is gone: the loaded races read their fly events again.
  flyEvents.clear();
  for (const auto& [race, model] : raceModels) LoadRaceFlies(race, *model);
  for (const std::string& line : Lines(reader("effects/flies.txt"))) {
    const size_t tab = line.find('\t');
    // atoi stops at the tab, so the whole line can be passed for its leading number.
    if (tab != std::string::npos) flyNames[std::atoi(line.c_str())] = line.substr(tab + 1);
  }
  effectRenderer.Begin(reader);
  treeRenderer.Begin(reader);
  if (sphereMap != r6gfx::kInvalidHandle) r6gfx::destroy(r6gfx::TextureHandle{sphereMap});
  if (sphereMap01 != r6gfx::kInvalidHandle) r6gfx::destroy(r6gfx::TextureHandle{sphereMap01});
  sphereMap = r6m::CreateTexture(reader("special/spheremap.jpg"), nullptr, nullptr);
  sphereMap01 = r6m::CreateTexture(reader("special/spheremap01.jpg"), nullptr, nullptr);
  ReadEffectTables();
}

// Fills the tables from tab-separated text. The attachments hold pointers to effects found in
// effectLibrary, so these tables must be emptied whenever that library is, as ForgetEffects does.
// Entries already present are overwritten by key, not cleared first.
void Application::ReadEffectTables() {
  auto table = [&](const char* file, std::map<int, EffectAttachment>& out, bool titles) {
    for (const std::string& line : Lines(ReadAsset(&platform, file))) {
      const size_t first = line.find('\t');
      const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
      // One test covers both a missing first tab and a missing second, since npos is carried over.
      if (second == std::string::npos) continue;
      const r6m::EffectData* effect = effectLibrary.Find(line.substr(second + 1));
      // An effect that cannot be found leaves its key out, so the pointers stored are never null.
      if (!effect) continue;
      const int key = std::atoi(line.c_str());
      // For "5\thand\tglow" the tabs are at 1 and 6, so the middle field is the 4 characters from
      // 2, "hand", and the effect is looked up as "glow".
      out[key] = {line.substr(first + 1, second - first - 1), effect};
      if (titles) nameTags.effectTitleStyles.insert(key);
    }
  };
  table("effects/affects.txt", affectEffects, false);
  table("effects/weapons.txt", weaponEffects, false);
  table("effects/titles.txt", titleEffects, true);
  table("effects/auras.txt", auraEffects, false);
  table("effects/empire.txt", empireEffects, false);

  const std::vector<uint8_t> scales = ReadAsset(&platform, "effects/aura_scale.txt");
  // Reads six numbers a row, split by any whitespace, and ends at the first row that does not
  // parse; whatever follows it is ignored. The sixth is read just to reach the next row.
  std::istringstream in(std::string(scales.begin(), scales.end()));
  int item = 0, race = 0;
  float x = 0, y = 0, z = 0, unused = 0;
  while (in >> item >> race >> x >> y >> z >> unused) auraScales[{item, race}] = {x, y, z};

  for (const std::string& line : Lines(ReadAsset(&platform, "effects/refined.txt"))) {
    // Searches from the end, so the value is the last column and any columns between it and the
    // leading number are skipped.
    const size_t tab = line.rfind('\t');
    if (tab != std::string::npos) refineEffects[std::atoi(line.c_str())] = line.substr(tab + 1);
  }
}

void Application::MakeGround() {
  if (r6gfx::isValid(ground.texture)) r6gfx::destroy(ground.texture);
  // A 2 by 2 checker of two greens, equal along the diagonals; point sampling keeps the squares'
  // edges hard.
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

// The libraries and the tables that point into them are emptied together, so no table here is left
// with a pointer to a dropped effect. The raised generation lets a number remembered earlier be
// told from the current one.
void Application::ForgetEffects() {
  effectLibrary.Clear();
  flyLibrary.Clear();
  affectEffects.clear();
  weaponEffects.clear();
  titleEffects.clear();
  auraEffects.clear();
  empireEffects.clear();
  attachedEffects.clear();
  flyEvents.clear();
  targetEffects.clear();
  fishingEffects.clear();
  smokeEffects.clear();
  motionEffects.clear();
  effectSounds.clear();
  ++effectGeneration;
}

// Null has two meanings. A race put in missingRaces has failed for good and is not tried again;
// one whose files are not ready, or that exceeds the frame's budget, is left unrecorded so that a
// later call retries. raceModels shares ownership of the model, so callers get a plain pointer
// they must not delete.
r6m::Model* Application::RaceModel(int race) {
  std::vector<int> chain;
  // Recursion through "model.ref" is bounded by the chain's length.
  std::function<r6m::Model*(int)> lookup = [&](int r) -> r6m::Model* {
    auto found = raceModels.find(r);
    if (found != raceModels.end()) return found->second.get();
    if (missingRaces.count(r)) return nullptr;
    // The chain holds the races already visited in this call. With 20 referring to 21 and 21 back
    // to 20, the second visit to 20 stops here and both end up missing.
    if (std::find(chain.begin(), chain.end(), r) != chain.end() || int(chain.size()) >= kMaxShareDepth) {
      r6m::LogHidden(false, "race %d: %s, using a placeholder", r, "model.ref loops or runs too deep");
      missingRaces.insert(r);
      return nullptr;
    }
    chain.push_back(r);
    const std::string folder = "races/" + std::to_string(r) + "/";
    // With patching on, the folder must be ready before anything is read; otherwise an absent file
    // would mark the race missing for good.
    if (!netConfig.patch_url.empty()) {
      const bool ready = wantAssets ? wantAssets(folder) : screens.patcher.Want(folder);
      if (!ready) return nullptr;
    }
    // A model.ref takes precedence: when it has content, the race's own model.glb is not read.
    const std::vector<uint8_t> ref = ReadAsset(&platform, folder + "model.ref");
    if (!ref.empty()) {
      const int other = std::atoi(std::string(ref.begin(), ref.end()).c_str());
      // atoi gives 0 for text without a number, which this rejects too.
      if (other < 1 || other == r) {
        missingRaces.insert(r);
        return nullptr;
      }
      r6m::Model* shared = lookup(other);
      if (!shared) {
        // Passes on a lasting failure only. If the other race is merely delayed, this one stays
        // open for a retry as well.
        if (missingRaces.count(other)) missingRaces.insert(r);
        return nullptr;
      }
      r6m::LogHidden(false, "race %d: shares race %d's model", r, other);
      LoadRaceSounds(r, *shared);
      LoadRaceEffects(r, *shared);
      // Both races now own the same model object, while sounds and effects were loaded under this
      // race's own number.
      raceModels[r] = raceModels[other];
      return shared;
    }
    // Checked before a load, not during it, so one load may overrun. After loads of 5 ms and 10 ms
    // the total is 15 ms, and a third race from 9 up waits for a later frame. Lower races ignore
    // the limit but still add to the sum.
    if (r >= 9 && loadFrame == frameCount && loadSeconds >= kRaceBudget) return nullptr;
    // Built after the budget check, so a refused call adds no time, while the failing returns
    // below are still counted.
    Spent spent{*this, clock()};
    const std::vector<uint8_t> bytes = ReadAsset(&platform, folder + "model.glb");
    auto model = std::make_shared<r6m::Model>();
    if (bytes.empty()) {
      r6m::LogHidden(false, "race %d: %s, using a placeholder", r, "no model");
      missingRaces.insert(r);
      return nullptr;
    }
    r6m::Platform* p = &platform;
    auto images = [p, folder](const std::string& name) { return ReadAsset(p, folder + name); };
    std::string error;
    if (!model->Load(bytes, images, error)) {
      r6m::LogHidden(false, "race %d: %s, using a placeholder", r, error.c_str());
      missingRaces.insert(r);
      return nullptr;
    }
    r6m::LogHidden(false, "race %d: model loaded, %d animations", r, int(model->animations.size()));
    LoadRaceSounds(r, *model);
    LoadRaceEffects(r, *model);
    raceModels[r] = model;
    return model.get();
  };
  return lookup(race);
}

// Goes from the specific to the general: stance "HORSE_SWORD" with "WAIT" tries
// "HORSE_SWORD/WAIT", then "HORSE/WAIT", then "WAIT". The result is negative when none exists.
int Application::StanceClip(const r6m::Model& model, const std::string& stance,
                            const std::string& clip) {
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

int Application::PickAnimation(const r6m::Model& model, bool moving, const std::string& stance,
                               bool walk) {
  static const std::vector<const char*> walking = {"WALK", "RUN", "WAIT"};
  static const std::vector<const char*> running = {"RUN", "WALK", "WAIT"};
  static const std::vector<const char*> standing = {"WAIT", "WAIT1"};
  for (const char* name : moving ? (walk ? walking : running) : standing) {
    const int clip = StanceClip(model, stance, name);
    if (clip >= 0) return clip;
  }
  // Any clip is preferred to none, so -1 means that the model has no animations at all.
  return model.animations.empty() ? -1 : 0;
}

// The action's start is the last attack order's time, its motion the
// monster skill's argument and its skill the player skill's motion.
bool Application::UsingSkill(const r6net::Entity& entity, double now) {
  // A negative time stands for no attack order so far.
  if (entity.lastAttackMs < 0) return false;
  if (entity.mobSkillArg < 0 && entity.attackSkill < 0) return false;
  // Used for player skills, and for monster skills whose model or clip is not available. With an
  // order at 10000 ms, the skill lasts until now reaches 11.5.
  double limit = 1.5;
  if (entity.mobSkillArg >= 0) {
    if (r6m::Model* model = RaceModel(entity.race)) {
      const int clip = StanceClip(*model, "", SpecialClip(entity.mobSkillArg));
      if (clip >= 0) limit = model->AnimationDuration(clip);
    }
  }
  return now - double(entity.lastAttackMs) / 1000 < limit;
}

// The hooks capture this and are stored in combatActors, so the application must stay at its
// address while they can be called. Several go through RaceModel, which may load a model during
// the call and may return null; each of those has its own fall-back.
void Application::InstallCombatHooks() {
  r6m::CombatActors::Host& host = combatActors;
  host.blockedAt = [this](float x, float y) { return TerrainBlocked(x, y); };
  host.knockDownTimes = [this](const r6net::Entity& e, bool fromBehind, double& fall, double& rise) {
    r6m::Model* model = RaceModel(e.race);
    if (!model) return false;
    const int down = fromBehind ? FirstClip(*model, {"BACK_KNOCKDOWN", "FRONT_KNOCKDOWN"})
                                : FirstClip(*model, {"FRONT_KNOCKDOWN"});
    // Without a falling clip the hook returns false and leaves both times unset; a missing
    // stand-up clip only makes the rise 0.
    if (down < 0) return false;
    const int up = fromBehind ? FirstClip(*model, {"BACK_STANDUP", "FRONT_STANDUP"})
                              : FirstClip(*model, {"FRONT_STANDUP"});
    fall = model->AnimationDuration(down);
    rise = up >= 0 ? model->AnimationDuration(up) : 0;
    return true;
  };
  host.damageTime = [this](const r6net::Entity& e, bool fromBehind) -> double {
    r6m::Model* model = RaceModel(e.race);
    if (!model) return 0;
    const int clip = fromBehind ? FirstClip(*model, {"BACK_DAMAGE", "DAMAGE", "FRONT_DAMAGE"})
                                : FirstClip(*model, {"DAMAGE", "FRONT_DAMAGE"});
    return clip >= 0 ? model->AnimationDuration(clip) : 0;
  };
  host.runSpeed = [this](const r6net::Entity& e) -> float {
    // movingSpeed is a percentage, so 150 scales by 1.5. The minimum of 1 keeps the scale above
    // zero.
    const float scale = float(std::max(e.movingSpeed, 1)) / 100;
    // A mount overrides walking, including the forced walk of the wedding parts.
    const bool walk = e.mount == 0 && (e.walking || Wedding(e));
    if (e.type == kPlayerKind) {
      // The wardrobe's speed is the starting point for races up to 7. A usable walk clip, or the
      // mount's moving clip when riding, replaces it below.
      float speed = e.race <= 7 ? wardrobe.PartsOf(e.race).runSpeed : 0;
      if (e.mount == 0 && walk) {
        if (r6m::Model* model = RaceModel(e.race)) {
          const float own = ClipSpeed(*model, StanceClip(*model, Wedding(e) ? "WEDDING" : "", "WALK"));
          if (own > 0) speed = own;
        }
      } else if (e.mount != 0) {
        if (r6m::Model* mount = RaceModel(int(e.mount))) {
          const float own = ClipSpeed(*mount, PickAnimation(*mount, true, "", false));
          if (own > 0) speed = own;
        }
      }
      // Players never get a speed of 0: without any source it is 450, which at 150 percent gives
      // 675.
      return (speed > 0 ? speed : 450.0f) * scale;
    }
    r6m::Model* model = RaceModel(e.race);
    // Other entities have no such default; with no model, or no loop distance in the clip, their
    // speed is 0.
    if (!model) return 0;
    return ClipSpeed(*model, PickAnimation(*model, true, "", walk)) * scale;
  };
  host.motionTime = [this](const r6net::Entity& e, int motion) -> double {
    if (e.type == kPlayerKind) return 0.7;
    r6m::Model* model = RaceModel(e.race);
    if (!model) return 1.0;
    // A negative motion means the normal attack; 0 and up select the numbered special clips.
    const int clip = StanceClip(*model, "", motion < 0 ? std::string("NORMAL_ATTACK") : SpecialClip(motion));
    return clip >= 0 ? model->AnimationDuration(clip) : 1.0;
  };
  host.syncPosition = [this](unsigned vid, float x, float y) { network.SyncPosition(vid, x, y); };
  host.actionFresh = [](const r6net::Entity& e, double now) {
    return e.lastAttackMs >= 0 && now - double(e.lastAttackMs) / 1000 < 0.7;
  };
  host.usingSkill = [this](const r6net::Entity& e, double now) { return UsingSkill(e, now); };
}

bool Application::TerrainBlocked(float x, float y) {
  // Without loaded sectors nothing is blocked, and the terrain is not asked.
  return !terrain.sectors.empty() && terrain.Blocked(x, y);
}

}  // namespace r6app
