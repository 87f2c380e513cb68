/*
 * Draws the finder arrow at the player's feet, then the mark effect on the floor at the quest
 * targets whose point lies on the terrain, and last aims the arrow anew from those points. What
 * lasts from frame to frame is in w.questMarks: the effect name, one marker for each target id,
 * and the arrow with its running instance. ArrowHeight and ArrowMatrix fit the arrow to the
 * ground, the first giving the slope that the second tilts by.
 */
#include "app/world/quest_marks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/hud/window_context.h"
#include "app/world/later_steps.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "gfx/math.h"
#include "world/dressed_model_draw.h"
#include "world/race_tables.h"
#include "base/math_constants.h"

namespace r6app {

namespace {

// The two samples on an axis lie 2 * 150 = 300 units apart, which is the divisor in ArrowHeight;
// change them together.
constexpr float kSlopeReach = 150;  // units either side for the slope
constexpr float kMaxBump = 100, kArrowLift = 4;

// A quest target's point: its character in view, else its stored place.
bool TargetPoint(const r6m::WindowContext& c, const r6net::World::QuestTarget& t, float& x,
                 float& y) {
  if (const r6net::Entity* e = t.vid ? FindEntity(c, t.vid) : nullptr) {
    x = e->position[0];
    y = e->position[1];
    return true;
  }
  x = t.x;
  y = t.y;
  // False leaves x and y filled in but not to be used.
  return t.placed;
}

// The floor under the player with the ground's slope, lifted over bumps
// around it, so that the arrow lies on the ground and clears small rises.
float ArrowHeight(const WorldFrame& w, float x, float y, float slope[2]) {
  const float base = FloorAt(w, x, y);
  slope[0] = (FloorAt(w, x + kSlopeReach, y) - FloorAt(w, x - kSlopeReach, y)) / 300;
  slope[1] = (FloorAt(w, x, y + kSlopeReach) - FloorAt(w, x, y - kSlopeReach)) / 300;
  // Starting from 0 means that hollows never lower the arrow.
  float bump = 0;
  for (int k = 0; k < 8; ++k) {
    const float a = k * 45 * r6m::kRadiansPerDegree;
    for (float r : {75.0f, 150.0f}) {
      const float dx = r * std::sin(a), dy = r * std::cos(a);
      // Bumps are measured from the sloped plane, so an even hillside adds nothing. With base 200
      // and slope 0.1 along x, the plane 150 units out is at 215; a floor of 240 there is a bump
      // of 25, and the arrow lies at 200 + 25 + 4 = 229.
      const float plane = base + slope[0] * dx + slope[1] * dy;
      bump = std::max(bump, FloorAt(w, x + dx, y + dy) - plane);
    }
  }
  return base + std::min(bump, kMaxBump) + kArrowLift;
}

void DrawFinderArrow(WorldFrame& w, const WorldServices& g, QuestMarks& q) {
  if (!KeepFinderArrow(q.arrow, w.terrain.mapName, w.playerX, w.playerY)) return;
  const r6m::EffectData* effect =
      CharacterEffect(w.characterEffects, *g.assets, "npc_location_direction");
  if (!effect) return;
  // Started once only; Update carries the same instance on in later frames.
  if (!q.arrowStarted) {
    q.arrowInstance.Start(effect);
    q.arrowStarted = true;
  }
  float slope[2];
  const float height = ArrowHeight(w, w.playerX, w.playerY, slope);
  float m[16];
  ArrowMatrix(m, ArrowYaw(w.playerX, w.playerY, q.arrow.x, q.arrow.y), slope, w.playerX, height,
              w.playerY);
  const float origin[3] = {w.playerX, 0, w.playerY};
  q.arrowInstance.Update(w.camera.effectDt, m);
  q.arrowInstance.Render(g.assets->effectRenderer, m, w.camera.effectCamera, origin);
}

}  // namespace

// The order matters: the arrow is turned in the effect's own axes, brought into the scene's axes,
// sheared, and moved last, so that the shear works around the arrow's own middle. The shear
// changes heights alone and keeps the heading: with slope[0] = 0.1, a point 50 units along x rises
// by 5.
void ArrowMatrix(float* out, float yaw, const float slope[2], float x, float height, float y) {
  float turn[16], turned[16], shear[16], sheared[16], move[16];
  r6gfx::mtxRotateZ(turn, -yaw * r6m::kRadiansPerDegree);
  r6gfx::mtxMul(turned, turn, r6m::kEffectBasis);
  r6gfx::mtxIdentity(shear);
  shear[1] = slope[0];  // height grows with x
  shear[9] = slope[1];  // and with y (the scene's z)
  r6gfx::mtxMul(sheared, turned, shear);
  r6gfx::mtxTranslate(move, x, height, y);
  r6gfx::mtxMul(out, sheared, move);
}

void UpdateQuestTargets(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  QuestMarks& q = w.questMarks;
  if (!g.assets || !c.snapshot) return;
  DrawFinderArrow(w, g, q);

  if (!q.effectRead) {
    // Set before the load, so a file that is absent or empty is not asked for again each frame.
    q.effectRead = true;
    const std::vector<uint8_t> bytes =
        g.assets->load ? g.assets->load("effects/target.txt") : std::vector<uint8_t>();
    const std::string text(bytes.begin(), bytes.end());
    const std::string first = text.substr(0, text.find('\n'));
    q.effectName = first.empty() ? std::string("-") : first;
  }
  const auto& targets = c.snapshot->targets;
  // Markers of targets that are gone are dropped; the loop after adds one for a new id and leaves
  // a running one as it is.
  std::erase_if(q.markers, [&](const auto& m) { return !targets.count(m.first); });
  for (const auto& [id, t] : targets) q.markers[id];

  const r6m::EffectData* effect =
      q.effectName == "-" ? nullptr : r6m::FindEffect(*g.assets, q.effectName);
  std::vector<QuestPoint> points;
  const float origin[3] = {w.playerX, 0, w.playerY};
  for (const auto& [id, t] : targets) {
    float x, y;
    if (!TargetPoint(c, t, x, y) || !w.terrain.Contains(x, y)) continue;
    // Added before the effect is checked, so the arrow can be aimed even when there is no mark to
    // draw.
    points.push_back({id, t.name, x, y});
    if (!effect) continue;
    QuestMarks::Marker& m = q.markers[id];
    // A finished effect starts over, which keeps the mark going as long as its target is listed.
    if (!m.started || m.instance.Finished()) {
      m.instance.Start(effect);
      m.started = true;
    }
    float at[16];
    r6gfx::mtxTranslate(at, x, w.terrain.FloorHeight(x, y), y);
    r6gfx::mtxMul(m.matrix, r6m::kEffectBasis, at);
    m.instance.Update(w.camera.effectDt, m.matrix);
    m.instance.Render(g.assets->effectRenderer, m.matrix, w.camera.effectCamera, origin);
  }
  AimAtQuestHorse(q.arrow, points, w.terrain.mapName, w.playerX, w.playerY);
}

}  // namespace r6app
