#include "features/atlas/atlas_hooks.h"

#include "features/atlas/atlas_state.h"

namespace r6app {

AtlasStateHolder MakeAtlasState() { return AtlasStateHolder(new AtlasState(), [](AtlasState* s) { delete s; }); }

bool AtlasShown(const AtlasState& s) { return s.atlasOpen == 1; }

}  // namespace r6app
