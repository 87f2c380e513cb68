#pragma once
// The world assets that belong to no one map: the wardrobe, the effect and
// fly libraries with the effect and tree renderers, race models loaded on
// demand with their motion tables, the effect tables, the plain ground and
// the sphere maps; and what the owner hands in to read game data, ask for
// missing folders, tell the time and play sounds.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/sound_samples.h"
#include "gfx/gfx.h"
#include "ui/kit/asset_loader.h"
#include "world/effect_instance.h"
#include "world/effect_renderer.h"
#include "world/flight.h"
#include "world/model.h"
#include "world/tree_renderer.h"
#include "world/wardrobe.h"

namespace r6net {
struct Entity;
}  // namespace r6net

namespace r6m {

// Race motion tables: what happens at which moment of a race's clips.
struct AttackTiming {
  float a = 0, b = 0, c = 0;
  int32_t d = 0;
  float e = 0, g = 0, h = 0;  // g is stored negated
};
struct WeaponSweep {
  int32_t i1 = 0, i2 = 0;
  float s[6] = {0, 0, 0, 0, 0, 0};
};
struct SplashSphere : WeaponSweep {
  bool flag = true;
};
struct MotionHits {
  std::vector<WeaponSweep> sweeps;
  std::vector<SplashSphere> spheres;
};
struct MotionSound {
  float time = 0;
  SoundSamples samples;
};
struct FlyEvent {
  float time = 0;
  std::string bone;  // empty: none
  const FlyData* fly = nullptr;
};
struct TargetEffectEvent {
  float time = 0;
  bool follow = false;
  float x = 0, y = 0, z = 0;
  const EffectData* effect = nullptr;
};
struct MotionEffectEvent {
  float time = 0;
  std::string bone;  // empty: none
  bool follow = false;
  float x = 0, y = 0, z = 0;
  const EffectData* effect = nullptr;
};
template <class T>
using ByRace = std::map<int, T>;
template <class T>
using ByClip = std::map<int, std::map<int, T>>;  // race, then clip index

// An effect shown on a model: at a bone, or at the origin when empty.
struct EffectAttachment {
  std::string bone;
  const EffectData* effect = nullptr;  // held by the effect library
};

// The plain ground drawn while no terrain is loaded: a 2 x 2 checker of two
// dark greens and the layout of its vertices.
struct Ground {
  r6gfx::TextureHandle texture;
  r6gfx::VertexLayout layout;
};

struct RaceAssets {
  // Handed in by the owner before the first use.
  AssetLoader load;  // game data by relative path
  // Asks the patcher for a race folder; null: every folder is there.
  std::function<bool(const std::string& folder)> wantAssets;
  std::function<double()> clock;  // seconds of the monotonic clock
  // The effect mixer's decoder and player, and the sound setting (0 to 1);
  // while unset nothing decodes or plays, and the setting counts as 1.
  std::function<SoundSamples(const std::vector<uint8_t>& bytes)> decodeSound;
  std::function<void(const SoundSamples& samples, float volume)> playSound;
  std::function<float()> soundVolume;
  // The owner's frame: its number, one up each frame, and the seconds the
  // effects advance by in it.
  int64_t frameCount = 0;
  float frameStep = 0;

  Wardrobe wardrobe;
  EffectLibrary effectLibrary;
  FlyLibrary flyLibrary;
  EffectRenderer effectRenderer;
  TreeRenderer treeRenderer;
  EffectCamera effectCamera;
  Model placeholderModel;
  std::map<int, std::shared_ptr<Model>> raceModels;
  std::set<int> missingRaces;
  // The frame whose race-loading time loadSeconds holds.
  int64_t loadFrame = -1;
  double loadSeconds = 0;
  std::map<int, EffectAttachment> affectEffects, weaponEffects, titleEffects, auraEffects,
      empireEffects;
  std::map<std::pair<int, int>, std::array<float, 3>> auraScales;  // (item, race)
  std::map<int, std::string> refineEffects;
  std::map<int, std::string> flyNames;
  uint16_t sphereMap = r6gfx::kInvalidHandle, sphereMap01 = r6gfx::kInvalidHandle;
  Ground ground;
  float shineOffset = 0;
  float viewOrigin[2] = {0, 0};  // the view's floating origin (x, z)
  bool suppressEffects = false;
  float runSpeeds[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // the player races', for the network client
  ByClip<AttackTiming> attackTimings;
  ByClip<float> warpTimes;
  ByClip<std::pair<float, float>> hideWindows;
  ByClip<MotionHits> hitShapes;
  ByClip<std::vector<MotionSound>> motionSounds;
  ByRace<std::vector<EffectAttachment>> attachedEffects;
  ByClip<std::vector<FlyEvent>> flyEvents;
  ByClip<std::vector<TargetEffectEvent>> targetEffects;
  ByClip<std::vector<std::pair<float, const EffectData*>>> fishingEffects;
  ByRace<std::map<int, EffectAttachment>> smokeEffects;
  ByClip<std::vector<MotionEffectEvent>> motionEffects;
  std::map<const EffectData*, std::vector<SoundSamples>> effectSounds;
  std::map<std::string, SoundSamples> soundCache;  // null: did not decode
  // Grows whenever the effect caches are emptied: an actor drawn under an
  // older number stops its effects before touching them.
  uint32_t effectGeneration = 1;
};

// The world's share of loading the game assets, in its fixed order: the
// placeholder model, the plain ground, the wardrobe with the run speeds of
// the player races, the readers of the effect and fly libraries and of the
// effect and tree renderers, the fly names, the sphere maps and the effect
// tables. Safe to repeat. The title styles that have an effect go into
// `effectTitleStyles`.
void LoadGameAssets(RaceAssets& assets, std::set<int>& effectTitleStyles);
void LoadModel(const RaceAssets& assets, Model& model, const std::string& path);
void MakeGround(RaceAssets& assets);
void ReadEffectTables(RaceAssets& assets, std::set<int>& effectTitleStyles);
// Empties everything that points into the effect and fly caches.
void ForgetEffects(RaceAssets& assets);
// Frees every GPU object of the assets and empties the model and effect
// caches with everything that points into them; the renderer must run.
void ReleaseWorldGpu(RaceAssets& assets);

// Race models and clips.
Model* RaceModel(RaceAssets& assets, int race);
int StanceClip(const Model& model, const std::string& stance, const std::string& clip);
int PickAnimation(const Model& model, bool moving, const std::string& stance, bool walk);
// The clip of a monster skill motion: "SPECIAL" for 0, else "SPECIAL<n>".
std::string SpecialClip(int motion);
bool UsingSkill(RaceAssets& assets, const r6net::Entity& entity, double now);

}  // namespace r6m
