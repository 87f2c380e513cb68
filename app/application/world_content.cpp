// The application's share of the world content: what loading and releasing
// it needs of the sound mixer, the skill book, the network client and the
// combat actors.
#include "app/application/application.h"
#include "app/hud/hud_state.h"
#include "app/world/combat_hooks.h"
#include "app/world/world_frame.h"
#include "features/wiki/wiki_hooks.h"

namespace r6app {

void Application::LoadGameAssets() {
  effects.Start();
  InstallCombatHooks(world.combatActors, raceAssets, world.terrain, network);
  r6m::LoadGameAssets(raceAssets, nameTags.effectTitleStyles);
  network.SetRunSpeeds(raceAssets.runSpeeds);
  tables.skillBook.Load(raceAssets.load);
  // The patch may have brought a table that was missing when first asked for.
  r6m::RetryMissingTables(tables);
  ForgetWikiSearchOf(wiki);
}

void Application::ReleaseWorldGpu() {
  showcaseModel.Destroy();
  r6m::ReleaseWorldGpu(raceAssets);
  hudState.touchControls.DestroyTextures();
  if (r6gfx::isValid(gfx.models.skinning)) r6gfx::destroy(gfx.models.skinning);
  gfx.models.skinning = {};
}

}  // namespace r6app
