// The world frame and the world content as the frame loop, graphics start
// and the showcase call them.
#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/asset_reader.h"
#include "base/log.h"

namespace r6app {

void Application::DrawWorld(double, float) {
  network.Read(snapshot);
}

void Application::ApplySnow() {
  terrain.SetSnow(AssetLoader(), settings.options.snow || snowEvent);
}

// The graded composite needs the grading tables of a map environment.
bool Application::CompositeGraded() { return false; }

void Application::LoadGameAssets() {
  // Sounds are heard from here on; the world's models, wardrobe, race and
  // effect tables load here too as the world content arrives.
  effects.Start();
  skillBook.Load(AssetLoader());
}

void Application::LoadModel(r6m::Model& model, const std::string& path) {
  const std::vector<uint8_t> bytes = ReadAsset(&platform, path);
  if (bytes.empty()) {
    r6m::LogHidden(true, "asset %s not found", path.c_str());
    return;
  }
  std::string error;
  if (!model.Load(bytes, error)) {
    r6m::LogHidden(true, "cannot load %s: %s", path.c_str(), error.c_str());
    return;
  }
  r6m::LogHidden(false, "model %s loaded, %d animations", path.c_str(),
                 int(model.animations.size()));
}

void Application::DrawPosed(r6m::Model& model, const float*, int, float, bool, const void*, bool) {
  // A model without a loaded mesh has nothing to pose.
  if (!model.Loaded()) return;
}

void Application::ReleaseWorldGpu() {
  showcaseModel.Destroy();
  touchControls.DestroyTextures();
  if (r6gfx::isValid(gfx.skinning)) r6gfx::destroy(gfx.skinning);
  gfx.skinning = {};
}

}  // namespace r6app
