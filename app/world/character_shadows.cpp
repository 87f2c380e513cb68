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
#include "world/wardrobe.h"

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

// How far a model reaches from its origin at `scale`, in any direction: the
// largest of its mesh and rest-pose bounds; false for one without vertices.
bool Extent(const r6m::Model* m, float scale, float& extent) {
  extent = 0;
  if (!m) return false;
  bool any = false;
  for (const float* b : {m->bounds, m->restBounds}) {
    if (!(b[0] <= b[3]) || !(b[1] <= b[4]) || !(b[2] <= b[5])) continue;
    any = true;
    for (int i = 0; i < 6; ++i) extent = std::max(extent, std::fabs(b[i]));
  }
  extent *= scale;
  return any;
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
  // The shake of a blow moves a figure up to 9 units either way.
  constexpr float kShake = 9;
  auto add = [&](float x, float y, float z, float reach) {
    std::array<float, 4> one = {2, 2, -2, -2};
    for (int k = 0; k < 8; ++k) {
      const float across = reach + kShake;
      const float px = x + (k & 1 ? across : -across), pz = z + (k & 2 ? across : -across);
      const float py = k & 4 ? y + reach : y - reach;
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
    // entity pass draws at 0.3 in its place when the data holds one. Bounds
    // hold it at rest; a pose swings its parts about joints inside it, so no
    // part strays farther from the feet than its largest rest extent, in any
    // direction (down too: a figure lying on a slope).
    float reach = 0;
    bool casts = false;
    r6m::Model* m = r6m::RaceModel(assets, e.race);
    const bool dressed = e.type == 6 && m;
    if (BodyMayCast(e, own)) {
      casts = m ? Extent(m, 1, reach)
                : placeholder && Extent(&assets.placeholderModel, 0.3f, reach);
      if (casts && dressed) {
        // Armour, hair and sash are skinned onto the same bones; a weapon
        // hangs from a hand, so its length adds to the body's.
        const r6m::Outfit look = assets.wardrobe.Dress(e.race, e);
        float part = 0;
        if (Extent(look.body, 1, part)) reach = std::max(reach, part);
        if (Extent(look.hair, 1, part)) reach = std::max(reach, part);
        const float sash = std::max({look.sashScale[0], look.sashScale[1], look.sashScale[2]});
        if (Extent(look.sash, sash, part)) {
          part += std::max({std::fabs(look.sashOffset[0]), std::fabs(look.sashOffset[1]),
                            std::fabs(look.sashOffset[2])});
          reach = std::max(reach, part);
        }
        if (Extent(look.weapon, 1, part)) reach += part;
      }
    }
    // A mount is drawn only under a dressed character of a known race; the
    // rider sits on it, so the two reaches add.
    float mountReach = 0;
    r6m::Model* mount = dressed && e.mount != 0 ? r6m::RaceModel(assets, int(e.mount)) : nullptr;
    if (mount && Extent(mount, 1, mountReach)) casts = true;
    if (!casts) continue;
    const float y = own ? floor
                        : w.terrain.Contains(e.position[0], e.position[1])
                            ? w.terrain.FloorHeight(e.position[0], e.position[1])
                            : 0.0f;
    add(dx, y, dy, reach + mountReach);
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
