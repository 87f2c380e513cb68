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

namespace r6m {
struct WindowContext;
struct OptionsView;
}  // namespace r6m
namespace r6net {
struct Entity;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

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
bool HiddenByOptions(const WorldFrame& w, const r6m::OptionsView& options, const r6net::Entity& e);
// Drops the drawing state of vids that left the list, and mount actors of
// vids that no longer ride.
void CleanUpEntities(WorldFrame& w, const WorldServices& g, const std::vector<r6net::Entity>& list);

}  // namespace r6app
