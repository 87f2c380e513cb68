#pragma once
// Items lying on the ground: their pop-up and tumble when first seen, the
// landing sound by item kind, the labels the name tags draw later in the
// frame, and whether the player may pick one up.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/sound_samples.h"
#include "world/name_tags.h"

namespace r6m {
struct WindowContext;
struct ItemInfo;
}  // namespace r6m
namespace r6net {
struct GroundItem;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct DropSeen {
  double firstSeen = 0;  // frame clock
  bool soundPlayed = false;
};

struct GroundItems {
  std::map<uint32_t, DropSeen> dropSeen;                // by ground-item vid
  std::map<std::string, r6m::SoundSamples> dropSounds;  // by name; empty: did not decode
  std::map<std::string, std::string> loggedDropModels;  // drop model file to its log text
  std::vector<r6m::ItemLabel> labels;                   // this frame's
  // The Option key (physical 57) is held; the desktop step copies it in.
  bool optionHeld = false;
};

// Lift above the floor and tumble angle (radians) `age` seconds after the
// item was first seen.
struct DropPose {
  float lift = 0;
  float tumble = 0;
};
DropPose DropAnimation(double age);

// The label of one item: `name` is its display name (empty for an unknown
// item), `wallClock` seconds since the epoch; x, height, z its anchor.
r6m::ItemLabel GroundLabel(const r6net::GroundItem& item, const std::u32string& name,
                           const std::string& playerName, int64_t wallClock, float x,
                           float height, float z);

// The landing sound of an item by its table record (null: none).
std::string DropSoundName(const r6m::ItemInfo* info);
void PlayDropSound(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   uint32_t item, float x, float y);

// The model's world matrix: centred, its smallest extent upright, turned by
// the vid, tumbled, and stood on the floor at (x, floor, z) lifted by `lift`.
void DropModelMatrix(float out[16], const float bounds[6], uint32_t vid, const DropPose& pose,
                     float x, float floor, float z);

// Whether the player may pick the item up; a refusal shows over the player.
bool CanPick(WorldFrame& w, const r6m::WindowContext& c, const r6net::GroundItem& item);

void DrawGroundItems(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);

}  // namespace r6app
