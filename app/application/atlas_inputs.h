#pragma once
// What the atlas reads of the application each frame, gathered in one place.
#include "features/atlas/atlas.h"

namespace r6app {

class Application;

// The player's place and facing, the loaded map, the quest targets' first
// sightings, the asset reader and the name tags' monster names and guild marks.
AtlasInputs AtlasInputsOf(Application& a);
// The finder's part: the layout, names, loot and levels from the wiki, and
// the world's direction arrow.
void FinderInputsOf(Application& a, AtlasInputs& in);

}  // namespace r6app
