// The world frame, and the application's share of the world content: what
// loading and releasing it needs of the sound mixer, the skill book, the
// network client and the combat actors.
#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/screens/create_screen.h"
#include "app/world/combat_hooks.h"
#include "base/log.h"

namespace r6app {

void Application::DrawWorld(double now, float) {
  StartNewCharacter(screens, Context(kViewHud, now));
  // The map around the main character is loaded once; when it cannot be, the
  // loading screen is told so that it does not wait for it.
  if (!snapshot.inGame || screens.terrainFailed) return;
  for (const r6net::Entity& e : snapshot.entities) {
    if (e.vid != snapshot.mainVid) continue;
    if (terrain.Contains(e.position[0], e.position[1])) return;
    std::string error;
    if (!terrain.LoadAt(AssetLoader(), e.position[0], e.position[1], error) ||
        !terrain.Contains(e.position[0], e.position[1])) {
      screens.terrainFailed = true;
      r6m::LogHidden(true, "terrain: %s", error.empty() ? "the map does not hold the character" : error.c_str());
    }
    return;
  }
  // Without the main character's place no map can be chosen.
  screens.terrainFailed = true;
  r6m::LogHidden(true, "terrain: the main character's place is not known");
}

void Application::ApplySnow() {
  terrain.SetSnow(AssetLoader(), settings.options.snow || snowEvent);
}

void Application::LoadGameAssets() {
  effects.Start();
  InstallCombatHooks(combatActors, raceAssets, terrain, network);
  r6m::LoadGameAssets(raceAssets, nameTags.effectTitleStyles);
  network.SetRunSpeeds(raceAssets.runSpeeds);
  tables.skillBook.Load(raceAssets.load);
}

void Application::ReleaseWorldGpu() {
  showcaseModel.Destroy();
  r6m::ReleaseWorldGpu(raceAssets);
  touchControls.DestroyTextures();
  if (r6gfx::isValid(gfx.models.skinning)) r6gfx::destroy(gfx.models.skinning);
  gfx.models.skinning = {};
}

}  // namespace r6app
