// The atlas window's toggle.
#include "features/atlas/atlas.h"

namespace r6app {

void ToggleAtlas(AtlasState& atlas) { atlas.atlasOpen = atlas.atlasOpen ? 0 : 1; }

void OpenAtlas(AtlasState& atlas) { atlas.atlasOpen = 1; }

}  // namespace r6app
