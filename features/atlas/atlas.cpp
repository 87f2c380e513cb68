// The atlas window's toggle.
#include "features/atlas/atlas.h"

namespace r6app {

void ToggleAtlas(int32_t& atlasOpen) { atlasOpen = atlasOpen ? 0 : 1; }

void OpenAtlas(int32_t& atlasOpen) { atlasOpen = 1; }

}  // namespace r6app
