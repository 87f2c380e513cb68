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

void Application::LoadGameAssets() {
  // Sounds are heard from here on; the world's models, wardrobe, race and
  // effect tables load here too as the world content arrives.
  effects.Start();
  skillBook.Load(AssetLoader());
}

void Application::ReleaseWorldGpu() {
  showcaseModel.Destroy();
  touchControls.DestroyTextures();
  if (r6gfx::isValid(gfx.skinning)) r6gfx::destroy(gfx.skinning);
  gfx.skinning = {};
}

}  // namespace r6app
