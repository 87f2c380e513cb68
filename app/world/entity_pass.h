#pragma once
// Every entity of the frame drawn in list order: placed, lit, dressed,
// seated on its mount, its clip chosen and timed, drawn with its shadow, its
// motion events and auras run; leaves a name-tag anchor and a pick body.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/actor.h"

namespace r6app {
struct OptionsView;
}  // namespace r6app

namespace r6m {
class Model;
struct Programs;
struct WindowContext;
}  // namespace r6m
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// Figures cast shadows within this many units of the player, along x and y.
constexpr float kShadowReach = 1575;

// What picking tests a drawn entity against, relative to the player.
struct PickBody {
  float x = 0, z = 0;
  float base = 0;  // the floor
  float height = 0;
  float radius = 0;
};

// Where a drawn entity's name tag goes, relative to the player.
struct TagAnchor {
  const r6net::Entity* entity = nullptr;
  float x = 0, head = 0, z = 0;
};

// An emotion playing on a character.
struct Emote {
  std::string clip;
  double start = 0;  // seconds
  int repeats = 0;
};

// Rider clip -> the mount's clip played with it from the same start.
extern const std::map<std::string, std::string> kSteed;
// Shops farther than this are hidden, by the shop_range option 0..4.
inline constexpr float kShopRanges[5] = {10000, 6000, 4000, 2000, 1000};

struct EntityDrawing {
  std::map<uint32_t, r6m::Actor> actors;       // by vid
  std::map<uint32_t, r6m::Actor> mountActors;  // the mount under a rider, by vid
  std::map<uint32_t, size_t> mountSoundIndex;  // the next sound of a mount's dying clip
  std::map<uint32_t, float> headHeights;       // smoothed, riders only
  std::map<uint32_t, Emote> emotes;
  std::map<uint32_t, uint32_t> auraShown;  // vid -> the "AuraShow" choice
  std::vector<TagAnchor> tagAnchors;        // this frame
  std::unordered_map<uint32_t, PickBody> pickBodies;  // this frame
  bool hideEquipmentEffects = false;
  int drawn = 0, moving = 0;  // this frame, for the debug line
};

// The entity pass (list order), after the frame's camera and light.
void DrawEntities(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c, double now,
                  float floor);
// Pets with the pets option off, shops beyond the shop range.
bool HiddenByOptions(const WorldFrame& w, const r6app::OptionsView& options, const r6net::Entity& e);
// Whether an entity's own body may cast a shadow this frame, before its
// clip is chosen (a clip may still hide it): no shop, no half-seen player.
bool BodyMayCast(const r6net::Entity& e, bool own);
// Whether the effects an entity's equipment carries are kept from the screen
// at this effect_level (0 all shown .. 4 none).
bool EquipmentEffectsHidden(int effectLevel, int kind, bool own);
// The clip chosen for an entity (`start` >= 0: an event clip from then, at
// `eventSpeed`) taken by its actor, whose start, loop and speed
// it sets; others' skill clips hold their next orders; another character's
// attack clip carries it and its skill's jump places it 270 units short of
// its fly target. The clip's time now.
float PlayClip(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               const r6net::Entity& e, bool own, bool moving, bool dressed, r6m::Model& model,
               r6m::Actor& actor, int clip, double start, float eventSpeed, double now);

// The character light of one entity into the model programs' light block:
// the environment's character colours (or the defaults) dimmed by `shade`,
// the terrain's baked shadow at its place (1: full light).
void SetCharacterLight(const WorldFrame& w, r6m::Programs& programs, float shade);

// What the mount under a rider is drawn with: the rider's clip state this
// frame and the place shared by both.
struct RiderState {
  const r6m::Model* model = nullptr;
  int clip = -1;
  double start = 0;
  float speed = 1;
  bool loop = true;
  bool moving = false;
  const float* matrix = nullptr;  // the entity's place on the ground
  float dx = 0, dy = 0;          // relative to the player
  bool castShadow = false;       // the distance rules of character shadows hold
};
// Draws the rider's mount `mount` and poses it; its posed node matrices then
// hold the saddle. Plays the mount's clip sounds and runs its auras.
void DrawMount(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               const r6net::Entity& e, r6m::Model& mount, const RiderState& rider, double now);

// Drops the drawing state of vids that left the list, and mount actors of
// vids that no longer ride.
void CleanUpEntities(WorldFrame& w, const WorldServices& g, const std::vector<r6net::Entity>& list);

}  // namespace r6app
