/*
 * Hands the server's mission words, with their arguments, to the mission book in the quests
 * record.
 */
#include "features/quests/quests_hooks.h"

#include "features/quests/missions.h"
#include "features/quests/quests_state.h"

namespace r6app {

bool OnMissionCommand(QuestsState& q, const r6m::WindowContext& c, const std::string& word,
                      std::istream& in) {
  return MissionCommand(q.missions, c, word, in);
}

}  // namespace r6app
