#pragma once
// What drawing models in a frame shares: the bone texture with its CPU copy
// and the texels used so far, the scene and shadow-cast shader sets, and the
// views models draw on; and one model drawn in one pose.
#include <cstdint>
#include <vector>

#include "gfx/gfx.h"
#include "world/bone_texture.h"
#include "world/model.h"
#include "world/shader_sets.h"

namespace r6m {

// The views models draw on. Their numbers belong to whoever orders the
// frame's views and are handed down here.
struct ModelViews {
  r6gfx::ViewId scene = 0;     // the 3D scene
  r6gfx::ViewId hudModel = 0;  // models inside a HUD window
  r6gfx::ViewId shadow = 0;    // characters into the shadow target
};

struct ModelDraw {
  ModelViews views;
  r6gfx::ViewId sceneView = 0;   // views.scene; views.hudModel while a HUD window draws
  uint8_t characterShadows = 0;  // 1: models are also drawn into views.shadow
  r6gfx::TextureHandle skinning;
  std::vector<float> skinningBuffer;  // the CPU copy, kSkinningTexels × 4 floats once made
  uint32_t skinningTexels = 0;        // written this frame; the frame loop sets it back to 0
  Programs scene;
  Programs shadow;
  // What this frame's draws into views.shadow depend on, in the order drawn:
  // equal records draw equal shadow maps. Whoever sets up the shadow view
  // empties it; the frame loop too, for drawing outside the world.
  std::vector<uint8_t> shadowCasters;
};

// Room for the model's bone matrices in this frame's bone texture.
bool ReserveTexels(ModelDraw& draw, const Model& model, SkinBinding& binding);

// The model into the shadow view with the shadow set, and what decides its
// pixels into draw.shadowCasters.
void DrawShadowCaster(ModelDraw& draw, const Model& model, const float* matrix,
                      const SkinBinding* binding);

// A model in one pose into the scene view (and the shadow view while
// character shadows are drawn). Skinned models share the frame's bone
// texture; one that does not fit is not drawn.
void DrawPosed(ModelDraw& draw, Model& model, const float* matrix, int clip, float time, bool loop,
               const Shine* shine, bool cull);

}  // namespace r6m
