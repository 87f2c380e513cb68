/*
 * Draws the terrain's placed objects around the player and owns their model cache. DrawMapObjects
 * drops objects by distance before asking MapObjectModel for a model, then tests again with the
 * model's size and the camera before drawing. Models load on first need and stay in
 * w.objects.cache until ReleaseMapObjects, which also frees the shadow frame buffer.
 */
#include "app/world/map_objects.h"

#include <algorithm>
#include <cmath>

#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/placement.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "world/model.h"
#include "world/posed.h"

namespace r6app {

// An option of 0.5 gives 12800; with far fog at 10000 the result is 10000, and without fog 6000.
float ObjectViewLimit(const MapEnvironment& environment, float objectDistance) {
  const float far =
      environment.fogEnabled ? std::clamp(environment.fogFar, 6000.0f, 20000.0f) : 6000.0f;
  return std::min(std::clamp(objectDistance, 0.0f, 1.0f) * 25600.0f, far);
}

void DrawMapObjects(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  w.objects.drawn = 0;
  if (!g.models || !c.settings) return;
  const float limit = ObjectViewLimit(w.mapEnvironment, c.settings->options.object_distance);
  // Objects never cast into the character shadow view.
  const uint8_t shadows = g.models->characterShadows;
  g.models->characterShadows = 0;
  for (const r6m::MapObject& object : w.terrain.objects) {
    const float dx = object.x - w.playerX, dy = object.y - w.playerY;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A coarse test made before the model is loaded, so far objects cost no file read. The extra
    // 10000 leaves room for large objects, whose size is not known yet.
    if (!(d <= limit + 10000)) continue;  // NaN positions are skipped too
    r6m::Model* model = MapObjectModel(w, g, c, object.name);
    if (!model) continue;
    const float* b = model->bounds;
    const float h = std::max({b[3] - b[0], b[4] - b[1], b[5] - b[2]});
    // Half the largest extent counts as reach: with a limit of 6000 and an extent of 2000, an
    // object at 6900 is drawn and one at 7100 is not.
    if (d - h / 2 > limit) continue;
    // Positions here and in the matrix are relative to the player on the ground plane, while
    // height stays absolute; the point tested is the middle of the model's height.
    if (OffScreen(w.camera, dx, object.z + (b[1] + b[4]) / 2, dy, h)) continue;
    float matrix[16];
    PlacementMatrix(matrix, object.angles, dx, object.z, dy);
    r6m::DrawPosed(*g.models, *model, matrix, -1, 0, true, nullptr, true);
    ++w.objects.drawn;
  }
  // Put back for whatever draws after the objects; any early return added to the loop must restore
  // it too.
  g.models->characterShadows = shadows;
}

r6m::Model* MapObjectModel(WorldFrame& w, const WorldServices&, const r6m::WindowContext& c,
                           const std::string& name) {
  auto found = w.objects.cache.find(name);
  // A remembered failure returns null from here, without reading the file again.
  if (found != w.objects.cache.end()) return found->second.get();
  r6m::Platform* platform = c.platform;
  const std::vector<uint8_t> bytes = ReadAsset(platform, "objects/" + name + ".glb");
  // Textures sit beside the model: under the name's folder part.
  const size_t slash = name.rfind('/');
  // For the name "a/b/tree" this gives "objects/a/b/"; a name without a slash gives "objects/".
  const std::string folder =
      "objects/" + (slash == std::string::npos ? std::string() : name.substr(0, slash + 1));
  auto model = std::make_unique<r6m::Model>();
  std::string error = "missing";
  const bool loaded =
      !bytes.empty() &&
      model->Load(bytes,
                  [platform, folder](const std::string& path) {
                    return ReadAsset(platform, folder + path);
                  },
                  error);
  if (!loaded) {
    r6m::LogHidden(true, "object %s: %s", name.c_str(), error.c_str());
    model->Destroy();
    model.reset();
  }
  // Taken before the move empties `model`. The cache owns the object, so callers may use the
  // pointer only until ReleaseMapObjects.
  r6m::Model* result = model.get();
  w.objects.cache[name] = std::move(model);
  return result;
}

void ReleaseMapObjects(WorldFrame& w) {
  for (auto& [name, model] : w.objects.cache) {
    if (model) model->Destroy();
  }
  w.objects.cache.clear();
  if (r6gfx::isValid(w.shadows.frameBuffer)) r6gfx::destroy(w.shadows.frameBuffer);
  // Also clears the size and the held-map flags, so nothing still claims a map in the destroyed
  // target.
  w.shadows = ShadowState();
}

}  // namespace r6app
