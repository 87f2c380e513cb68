// The real-time character shadows: a shadow map rendered from a fixed light
// aimed at the player's floor point, which the entity pass fills and the
// terrain shader samples.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/entity_pass.h"
#include "app/world/map_objects.h"
#include "app/world/world_frame.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "world/posed.h"
#include "world/model.h"
#include "world/race_assets.h"
#include "world/shader_sets.h"

namespace r6app {

namespace {

// Makes the frame buffer of `size` texels a side, or keeps the one there.
bool ShadowTarget(ShadowState& s, uint32_t size) {
  if (r6gfx::isValid(s.frameBuffer) && s.size == size) return true;
  if (r6gfx::isValid(s.frameBuffer)) r6gfx::destroy(s.frameBuffer);
  s.frameBuffer = {};
  s.size = 0;
  s.mapHeld = false;  // a new target holds nothing yet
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

// A drawn body's widest reach across and its top, from its bounds at
// `scale`; false for a body without vertices.
bool Reach(const r6m::Model& m, float scale, float& across, float& top) {
  const float* b = m.bounds;
  if (!(b[0] <= b[3]) || !(b[1] <= b[4]) || !(b[2] <= b[5])) return false;
  across = scale * std::max({std::fabs(b[0]), std::fabs(b[2]), std::fabs(b[3]), std::fabs(b[5])});
  top = scale * std::max(b[4], 0.0f);
  return true;
}

}  // namespace

void CasterReach(const WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 float floor, const float* shadowMatrix, float size, float box[4],
                 std::vector<std::array<float, 4>>* each) {
  box[0] = box[1] = 2;
  box[2] = box[3] = -2;
  if (each) each->clear();
  if (!c.snapshot || !g.assets) return;
  r6m::RaceAssets& assets = *g.assets;
  static const r6app::OptionsView kDefaults;
  const r6app::OptionsView& o = c.settings ? c.settings->options : kDefaults;
  // The four reads reach a texel and a half past the point read.
  const float reads = 4 / size;
  // Bounds hold the model at rest: poses, weapons and the shake of a blow
  // reach past them, so each figure gets twice its bounds and a margin.
  constexpr float kMargin = 150;
  auto add = [&](float x, float y, float z, float across, float top) {
    std::array<float, 4> one = {2, 2, -2, -2};
    for (int k = 0; k < 8; ++k) {
      const float px = x + (k & 1 ? across : -across), pz = z + (k & 2 ? across : -across);
      const float py = k & 4 ? y + top : y - kMargin;
      const float sx = px * shadowMatrix[0] + py * shadowMatrix[4] + pz * shadowMatrix[8] +
                       shadowMatrix[12];
      const float sy = px * shadowMatrix[1] + py * shadowMatrix[5] + pz * shadowMatrix[9] +
                       shadowMatrix[13];
      one[0] = std::min(one[0], sx), one[1] = std::min(one[1], sy);
      one[2] = std::max(one[2], sx), one[3] = std::max(one[3], sy);
    }
    one[0] -= reads, one[1] -= reads, one[2] += reads, one[3] += reads;
    box[0] = std::min(box[0], one[0]), box[1] = std::min(box[1], one[1]);
    box[2] = std::max(box[2], one[2]), box[3] = std::max(box[3], one[3]);
    if (each) each->push_back(one);
  };
  const bool placeholder = !assets.placeholderModel.primitives.empty();
  for (const r6net::Entity& e : c.snapshot->entities) {
    const bool own = e.vid == c.snapshot->mainVid;
    if (!own && o.shadows <= 2) continue;
    const float dx = own ? 0 : e.position[0] - w.playerX, dy = own ? 0 : e.position[1] - w.playerY;
    if (std::fabs(dx) >= kShadowReach || std::fabs(dy) >= kShadowReach) continue;
    if (!own && HiddenByOptions(w, o, e)) continue;
    // Only a drawn body casts: the race's model, else the placeholder the
    // entity pass draws at 0.3 in its place when the data holds one.
    float across = 0, top = 0;
    bool casts = false;
    r6m::Model* m = r6m::RaceModel(assets, e.race);
    if (BodyMayCast(e, own)) {
      casts = m ? Reach(*m, 1, across, top)
                : placeholder && Reach(assets.placeholderModel, 0.3f, across, top);
      if (casts) {
        across = 2 * across + kMargin;
        top = 2 * top + kMargin;
      }
    }
    // A mount is drawn only under a dressed character of a known race.
    float mountAcross = 0, mountTop = 0;
    r6m::Model* mount = e.type == 6 && m && e.mount != 0 ? r6m::RaceModel(assets, int(e.mount))
                                                         : nullptr;
    if (mount && Reach(*mount, 1, mountAcross, mountTop)) {
      mountAcross = 2 * mountAcross + kMargin;
      mountTop = 2 * mountTop + kMargin;
      casts = true;
    }
    if (!casts) continue;
    const float y = own ? floor
                        : w.terrain.Contains(e.position[0], e.position[1])
                            ? w.terrain.FloorHeight(e.position[0], e.position[1])
                            : 0.0f;
    add(dx, y, dy, std::max(across, mountAcross), top + mountTop);
  }
}

float SetUpCharacterShadows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                            float floor) {
  ShadowState& s = w.shadows;
  s.characterShadows = false;
  // The last pass was set up and never finished: what it left is unknown.
  if (s.awaitingFinish) s.mapHeld = false;
  s.awaitingFinish = false;
  if (g.models) g.models->shadowCasters.clear();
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
  CasterReach(w, g, c, floor, t->shadowMatrix, float(size), t->shadowBoxValues, &t->casterBoxes);
  std::copy_n(w.camera.view, 16, t->sceneView);
  std::copy_n(w.camera.projection, 16, t->sceneProjection);
  if (g.models) {
    // The frame's share of what the map is drawn from; the casters follow.
    // The casters' box only tells the ground where to read: not part of it.
    std::vector<uint8_t>& record = g.models->shadowCasters;
    auto add = [&record](const void* data, size_t bytes) {
      const auto* b = static_cast<const uint8_t*>(data);
      record.insert(record.end(), b, b + bytes);
    };
    add(&s.frameBuffer.idx, sizeof s.frameBuffer.idx);
    add(&size, sizeof size);
    add(view, sizeof view);
    add(projection, sizeof projection);
  }
  s.awaitingFinish = true;
  s.characterShadows = true;
  return 1.0f / float(size);
}

void FinishCharacterShadows(WorldFrame& w, const WorldServices& g) {
  ShadowState& s = w.shadows;
  const bool setUp = s.awaitingFinish;
  s.awaitingFinish = false;
  if (!setUp || !s.characterShadows || !g.models) {
    s.mapHeld = false;
    return;
  }
  std::vector<uint8_t>& casters = g.models->shadowCasters;
  // A GPU draws the small map every frame: there it costs next to nothing.
  if (g.softwareRasteriser && s.mapHeld && casters == s.drawnFrom) {
    r6gfx::dropView(g.views.shadow);
    return;
  }
  s.drawnFrom.swap(casters);
  casters.clear();
  s.mapHeld = g.softwareRasteriser;
}

}  // namespace r6app
