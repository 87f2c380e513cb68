#include "features/quests/quests_commands.h"

namespace r6app {

bool OnMissionCommand(const std::string& /*word*/, std::istream& /*in*/) { return false; }

}  // namespace r6app
