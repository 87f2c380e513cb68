// The real-time character shadows: a shadow map rendered from a fixed light
// aimed at the player's floor point, which the entity pass fills and the
// terrain shader samples.
#include <algorithm>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/map_objects.h"
#include "app/world/world_frame.h"
#include "gfx/math.h"
#include "world/posed.h"
#include "world/shader_sets.h"

namespace r6app {

namespace {

// Makes the frame buffer of `size` texels a side, or keeps the one there.
bool ShadowTarget(ShadowState& s, uint32_t size) {
  if (r6gfx::isValid(s.frameBuffer) && s.size == size) return true;
  if (r6gfx::isValid(s.frameBuffer)) r6gfx::destroy(s.frameBuffer);
  s.frameBuffer = {};
  s.size = 0;
  const auto side = uint16_t(size);
  r6gfx::TextureHandle targets[2] = {
      r6gfx::createTexture2D(side, side, false, 1, r6gfx::TextureFormat::RGBA8,
                             r6gfx::kTextureRt | r6gfx::kSamplerUClamp | r6gfx::kSamplerVClamp),
      r6gfx::createTexture2D(side, side, false, 1, r6gfx::TextureFormat::D16,
                             r6gfx::kTextureRt | r6gfx::kTextureRtWriteOnly)};
  if (!r6gfx::isValid(targets[0]) || !r6gfx::isValid(targets[1])) {
    for (r6gfx::TextureHandle t : targets) {
      if (r6gfx::isValid(t)) r6gfx::destroy(t);
    }
    return false;
  }
  s.frameBuffer = r6gfx::createFrameBuffer(2, targets, true);
  if (!r6gfx::isValid(s.frameBuffer)) {
    for (r6gfx::TextureHandle t : targets) r6gfx::destroy(t);
    return false;
  }
  s.size = size;
  return true;
}

}  // namespace

float SetUpCharacterShadows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                            float floor) {
  w.shadows.characterShadows = false;
  r6m::TerrainShaders* t = g.terrainShaders;
  const int option = c.settings ? c.settings->options.shadows : 0;
  if (t) {
    t->shadowInfoValues[0] = 0;
    // Option 1 keeps the terrain's baked shadows; 0 and below show none.
    t->shadowInfoValues[3] = option >= 1 ? 0.0f : 1.0f;
  }
  if (option < 2 || w.terrain.sectors.empty() || !t) return 0;
  const int quality = std::clamp(c.settings->options.shadow_quality, 0, 2);
  const uint32_t size = 512u << quality;
  if (!ShadowTarget(w.shadows, size)) return 0;
  t->charShadowTexture = r6gfx::getTexture(w.shadows.frameBuffer, 0);

  const float eye[3] = {-2165, floor + 4330, 1250}, at[3] = {0, floor, 0}, up[3] = {0, 1, 0};
  float view[16], projection[16];
  r6gfx::mtxLookAt(view, eye, at, up, r6gfx::Handedness::Left);
  r6gfx::mtxOrtho(projection, -1275, 1275, -1275, 1275, 1, 15000, g.homogeneousDepth,
                  r6gfx::Handedness::Left);
  const r6gfx::ViewId v = g.views.shadow;
  r6gfx::setViewFrameBuffer(v, w.shadows.frameBuffer);
  r6gfx::setViewRect(v, 0, 0, uint16_t(size), uint16_t(size));
  r6gfx::setViewClear(v, r6gfx::kClearColor | r6gfx::kClearDepth, 0xFFFFFFFF, 1.0f, 0);
  r6gfx::setViewTransform(v, view, projection);
  r6gfx::touch(v);

  r6gfx::mtxMul(t->shadowMatrix, view, projection);
  t->shadowInfoValues[0] = 1;
  t->shadowInfoValues[1] = g.originBottomLeft ? 0.0f : 1.0f;
  t->shadowInfoValues[2] = 1.0f / float(size);
  t->shadowInfoValues[3] = 0;
  w.shadows.characterShadows = true;
  return 1.0f / float(size);
}

}  // namespace r6app
