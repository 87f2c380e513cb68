#pragma once
// The atlas window, as far as it is built: its toggle and its opening.
#include "features/atlas/atlas_state.h"

namespace r6app {

// The minimap's atlas button and the desktop's atlas key: open, else closed.
void ToggleAtlas(AtlasState& atlas);
// The atlas alert opens it.
void OpenAtlas(AtlasState& atlas);

}  // namespace r6app
