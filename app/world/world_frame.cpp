// The world frame and the world content as the frame loop, graphics start
// and the showcase call them.
#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/files/asset_reader.h"
#include "base/log.h"

namespace r6app {

void Application::DrawWorld(double, float) {
  StartNewCharacter();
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

void Application::ReleaseWorldGpu() {
  showcaseModel.Destroy();
  placeholderModel.Destroy();
  raceModels.clear();
  missingRaces.clear();
  wardrobe.Clear();
  effectRenderer.Destroy();
  treeRenderer.Destroy();
  ForgetEffects();
  for (uint16_t* handle : {&sphereMap, &sphereMap01, &ground.texture.idx}) {
    if (*handle != r6gfx::kInvalidHandle) r6gfx::destroy(r6gfx::TextureHandle{*handle});
    *handle = r6gfx::kInvalidHandle;
  }
  touchControls.DestroyTextures();
  if (r6gfx::isValid(gfx.skinning)) r6gfx::destroy(gfx.skinning);
  gfx.skinning = {};
}

}  // namespace r6app
