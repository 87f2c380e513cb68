// Models as the showcase, objects and equipment draw them: bone-texel
// reservation and one pose a draw.
#include "world/posed.h"

namespace r6m {

bool ReserveTexels(ModelDraw& draw, const Model& model, SkinBinding& binding) {
  const uint64_t n = uint64_t(model.joints.size()) * 4;
  if (draw.skinningTexels + n > kSkinningTexels) return false;
  binding.texture = draw.skinning;
  binding.base[0] = float(draw.skinningTexels);
  binding.base[1] = float(kSkinningWidth);
  binding.base[2] = binding.base[3] = 0;
  const bool mirrored = draw.skinningBuffer.size() >= size_t(kSkinningTexels) * 4;
  binding.matrices =
      mirrored ? draw.skinningBuffer.data() + size_t(draw.skinningTexels) * 4 : nullptr;
  draw.skinningTexels += uint32_t(n);
  return mirrored;
}

void DrawPosed(ModelDraw& draw, Model& model, const float* matrix, int clip, float time, bool loop,
               const Shine* shine, bool cull) {
  SkinBinding binding;
  const SkinBinding* bound = nullptr;
  if (!model.joints.empty()) {
    if (!ReserveTexels(draw, model, binding)) return;
    model.Pose(clip, time, binding.matrices, loop);
    bound = &binding;
  }
  model.Draw(draw.sceneView, matrix, draw.scene, bound, shine, cull);
  if (draw.characterShadows == 1)
    model.Draw(draw.views.shadow, matrix, draw.shadow, bound, nullptr, false);
}

}  // namespace r6m
