// The folder's steps the application calls on its record.
#include "features/gm/gm_hooks.h"

#include "features/gm/gm_state.h"
#include "features/gm/gm_windows.h"

namespace r6app {

// The deleter is set here, where GmState is complete, so holders that see only its declaration can
// still free it.
GmStateHolder MakeGmState() {
  return GmStateHolder(new GmState(), [](GmState* s) { delete s; });
}

bool MercenariesOffered(const GmState& gm) { return gm.mercenaries; }

// The second call runs only if the first closed nothing, so with both open the menu goes now and
// the guild at the next call.
bool CloseMercWindows(GmState& gm) {
  return CloseMercMenu(gm.mercMenu) || CloseMercGuild(gm.mercGuild);
}

bool WheelMercGuildOf(GmState& gm, float x, float y, float delta) {
  return WheelMercGuild(gm.mercGuild, x, y, delta);
}

bool MercRightDownOf(GmState& gm, float x, float y) { return MercRightDown(gm.mercMenu, x, y); }

bool MercRightUpOf(GmState& gm, float x, float y) { return MercRightUp(gm.mercMenu, x, y); }

bool MercTakesRightClickOf(GmState& gm, float x, float y) {
  return MercTakesRightClick(gm.mercMenu, x, y);
}

}  // namespace r6app
