#pragma once
// The marks on the ground under the server's quest targets, and the finder
// arrow at the player's feet pointing at the aimed target.
#include <cstdint>
#include <map>
#include <string>

#include "app/world/name_tag_rules.h"
#include "world/effect_instance.h"

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct QuestMarks {
  struct Marker {
    r6m::EffectInstance instance;
    bool started = false;
    float matrix[16];
  };
  bool effectRead = false;
  std::string effectName;  // "-": none
  std::map<int32_t, Marker> markers;  // by quest-target id
  FinderArrow arrow;
  r6m::EffectInstance arrowInstance;
  bool arrowStarted = false;
};

// Marks the quest targets and aims the arrow at the nearest "@horse"; the
// arrow is drawn first, as it stood since the last frame.
void UpdateQuestTargets(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c);
// The arrow's world matrix: turned to `yaw`, tilted with the ground's slope
// (`slope` x and y), at (x, height, y).
void ArrowMatrix(float* out, float yaw, const float slope[2], float x, float height, float y);

}  // namespace r6app
