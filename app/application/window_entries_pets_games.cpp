// The pets and games folder's entries in the window table: none until its
// windows (the automatic hunt, the pets, the mini-games) land.
#include "app/application/window_table.h"

namespace r6app {

std::vector<WindowEntry> PetsGamesWindowEntries() { return {}; }

}  // namespace r6app
