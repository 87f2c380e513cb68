// The quests folder's entries in the window table: the quest dialog, the
// quest letters' notices and the mission book join here as they land.
#include "app/application/application.h"
#include "app/application/window_table.h"
#include "features/quests/quests_state.h"

namespace r6app {

std::vector<WindowEntry> QuestWindowEntries() { return {}; }

}  // namespace r6app
