#pragma once
// The sound an item makes when it is used or moved.
#include <cstdint>

namespace r6m {

struct GameTables;
struct WindowContext;

// The interface sound of item `itemNumber`, used (`use`) or only moved;
// null when it makes none (a potion drunk). Unknown items sound "drop".
const char* ItemSoundName(GameTables& tables, uint32_t itemNumber, bool use);
// Plays the sound of the bag item at `position`; nothing for an empty cell.
void ItemSound(const WindowContext& c, int32_t position, bool use);

}  // namespace r6m
