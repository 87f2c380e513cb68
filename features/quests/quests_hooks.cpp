#include "features/quests/quests_hooks.h"

#include "features/quests/missions.h"
#include "features/quests/quests_state.h"

namespace r6app {

bool WheelMissionsOf(QuestsState& q, float x, float y, float delta) {
  return WheelMissions(q.missions, x, y, delta);
}

}  // namespace r6app
