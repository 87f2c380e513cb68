// Models as the showcase, objects and equipment draw them: bone-texel
// reservation and one pose a draw.
#include "world/posed.h"

namespace r6m {

// Draws a model in one pose into the scene view and, while characterShadows is 1, into the shadow
// view too. ReserveTexels hands out four texels a joint from the frame's shared bone texture and
// returns false when they do not fit or the CPU copy is not full size. DrawPosed must reserve
// before it poses, because the pose is written straight into that copy.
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
  // Stays null for a model without joints, which needs no texels.
  const SkinBinding* bound = nullptr;
  if (!model.joints.empty()) {
    if (!ReserveTexels(draw, model, binding)) return;
    model.Pose(clip, time, binding.matrices, loop);
    bound = &binding;
  }
  model.Draw(draw.sceneView, matrix, draw.scene, bound, shine, cull);
  if (draw.characterShadows == 1) DrawShadowCaster(draw, model, matrix, bound);
}

void DrawShadowCaster(ModelDraw& draw, const Model& model, const float* matrix,
                      const SkinBinding* binding) {
  std::vector<uint8_t>& record = draw.shadowCasters;
  auto add = [&record](const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    record.insert(record.end(), bytes, bytes + size);
  };
  const Model* identity = &model;
  // The model's address, not its contents, goes into the record. Whatever else comes to affect the
  // shadow's pixels must be added too, or differing shadows would compare equal.
  add(&identity, sizeof identity);
  const uint32_t primitives = uint32_t(model.primitives.size());
  add(&primitives, sizeof primitives);
  for (const Model::Primitive& p : model.primitives) {
    const uint16_t handles[3] = {p.vertexBuffer.idx, p.indexBuffer.idx, p.texture.idx};
    add(handles, sizeof handles);
  }
  const Programs& set = draw.shadow;
  const uint16_t programs[2] = {set.programs[0].idx, set.programs[1].idx};
  add(programs, sizeof programs);
  add(&set.alpha, sizeof set.alpha);
  add(matrix, 16 * sizeof(float));
  // Recorded even when false, so the bytes tell a model with bones from one without.
  const bool bones = binding && binding->matrices;
  add(&bones, sizeof bones);
  if (bones) add(binding->matrices, model.joints.size() * 16 * sizeof(float));
  model.Draw(draw.views.shadow, matrix, set, binding, nullptr, false);
}

}  // namespace r6m
