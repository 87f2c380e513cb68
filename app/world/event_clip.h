#pragma once
// The clip a character's events call for (its own swing, death, spawn,
// emotion, fishing, hit reactions, others' attacks and skills, hurt) with its
// start and speed.
#include <cstdint>
#include <string>

#include "app/world/combat_actors.h"

namespace r6m {
class Model;
class SkillBook;
}  // namespace r6m
namespace r6net {
struct Entity;
}

namespace r6app {

struct SkillSwing;
struct Emote;

// A fisher's pose: the last fishing event with its time, and whether the
// line is out waiting.
struct FishingPose {
  std::string event;
  double eventTime = -1;  // seconds
  bool waiting = false;
};

// What the clip choice reads beside the entity; null members are absent.
struct ClipInputs {
  const SkillSwing* swing = nullptr;  // the player's, for the own character
  const r6app::CombatActors::Actor* combat = nullptr;
  const Emote* emote = nullptr;
  const FishingPose* fishing = nullptr;
  const r6m::SkillBook* skills = nullptr;
  bool moving = false;        // the own character: the player's flag; others: the entity's
  int64_t lastDamageMs = -1;  // the own character: the player's; others: the entity's
};

// -1 while no event calls for a clip: the idle or moving choice stands.
// Fills `start` (seconds) and `speed` for an event clip.
int EventClip(const r6m::Model& model, const r6net::Entity& entity, bool own,
              const ClipInputs& in, const std::string& stance, double now, double& start,
              float& speed);
// "SPECIAL" for motion 0 or less, else "SPECIAL" and the motion number.
std::string MobSkillClip(int motion);

}  // namespace r6app
