// The world frame and the world content as the frame loop, graphics start
// and the showcase call them.
#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/asset_reader.h"
#include "base/log.h"

namespace r6app {

void Application::DrawWorld(double, float) {}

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
