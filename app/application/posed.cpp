// Models as the showcase, objects and equipment draw them: loading through
// the asset reader, bone-texel reservation and one pose a draw.
#include "app/application/application.h"
#include "app/application/frame_math.h"
#include "app/files/asset_reader.h"
#include "base/log.h"

namespace r6app {

// Failure is only logged and nothing is returned, so a caller learns of it from the model itself.
// An empty read stops before the model is touched.
void Application::LoadModel(r6m::Model& model, const std::string& path) {
  const std::vector<uint8_t> bytes = ReadAsset(&platform, path);
  if (bytes.empty()) {
    r6m::LogHidden(true, "asset %s not found", path.c_str());
    return;
  }
  // Images named by the model are read like any other asset, name unchanged.
  auto images = [this](const std::string& name) { return ReadAsset(&platform, name); };
  std::string error;
  if (!model.Load(bytes, images, error)) {
    r6m::LogHidden(true, "cannot load %s: %s", path.c_str(), error.c_str());
    return;
  }
  r6m::LogHidden(false, "model %s loaded, %d animations", path.c_str(),
                 int(model.animations.size()));
}

bool Application::ReserveTexels(const r6m::Model& model, r6m::SkinBinding& binding) {
  // Each joint takes four texels, so 30 joints take 120. The sum is made in 64 bits, and a model
  // that does not fit reserves nothing.
  const uint64_t n = uint64_t(model.joints.size()) * 4;
  if (gfx.skinningTexels + n > kSkinningTexels) return false;
  binding.texture = gfx.skinning;
  binding.base[0] = float(gfx.skinningTexels);
  binding.base[1] = float(kSkinningWidth);
  binding.base[2] = binding.base[3] = 0;
  const bool mirrored = gfx.skinningBuffer.size() >= size_t(kSkinningTexels) * 4;
  // A texel is four floats: with 40 texels already taken, this model's matrices start at float
  // 160.
  binding.matrices = mirrored ? gfx.skinningBuffer.data() + size_t(gfx.skinningTexels) * 4 : nullptr;
  gfx.skinningTexels += uint32_t(n);
  return mirrored;
}

void Application::DrawPosed(r6m::Model& model, const float* matrix, int clip, float time, bool loop,
                            const r6m::Shine* shine, bool cull) {
  r6m::SkinBinding binding;
  const r6m::SkinBinding* bound = nullptr;
  // A model without joints needs no texels and is drawn with a null binding. For a jointed one the
  // reservation must come before the pose, since it supplies the memory the pose writes to; if it
  // fails, the model is not drawn this time.
  if (!model.joints.empty()) {
    if (!ReserveTexels(model, binding)) return;
    model.Pose(clip, time, binding.matrices, loop);
    bound = &binding;
  }
  model.Draw(gfx.sceneView, matrix, gfx.scene, bound, shine, cull);
  // The shadow pass reuses the binding just posed, so it costs no second pose or reservation.
  // Shine and culling are left out here.
  if (gfx.characterShadows == 1) model.Draw(kViewShadow, matrix, gfx.shadow, bound, nullptr, false);
}

}  // namespace r6app
