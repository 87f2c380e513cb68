/*
 * Runs the server's snow. ServerSnow stores the server's word and updates the terrain's snow
 * ground; while that word holds, DrawSnow moves, drops and refills a pool of flakes around the
 * player, and DrawFlakes turns them into quads facing the camera. FollowCharacter ties the snow to
 * the character it was announced for. The snow option affects only the ground, never the flakes.
 */
#include "app/world/snow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "app/files/asset_reader.h"
#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "gfx/image/create_texture.h"
#include "world/billboard_vertex.h"
#include "world/effect_instance.h"
#include "world/posed.h"

namespace r6app {

namespace {

constexpr size_t kMaxFlakes = 3000;

float Uniform01() { return float(double(std::rand()) / 2147483648.0); }

enum class Spawn { Fill, Top };

// Fill spreads flakes over the full column, floor - 500 to floor + 2000, so new snow is already
// falling everywhere; Top uses only the highest 500 units, for flakes that replace fallen ones.
SnowFlake NewFlake(Spawn mode, float playerX, float playerY, float floor) {
  SnowFlake f;
  const float angle = 6.2831853f * Uniform01();
  const float distance = 7000 * Uniform01();  // uniform in distance: denser near the player
  f.x = playerX + distance * std::sin(angle);
  f.y = playerY + distance * std::cos(angle);
  f.height = mode == Spawn::Fill ? floor - 500 + 2500 * Uniform01()
                                  : floor + 1500 + 500 * Uniform01();
  f.fallSpeed = 50 + 150 * Uniform01();
  f.size = 2 + 5 * Uniform01();
  f.swayFrequency = 1.5f + 3.5f * Uniform01();
  f.swayPhase = 3.2f * Uniform01() - 1.6f;
  return f;
}

// The own character changed: a snow announced more than 5 s before ends.
void FollowCharacter(WorldFrame& w, const r6m::WindowContext& c, uint32_t ownVid, double now) {
  SnowState& s = w.snow;
  if (ownVid == 0 || ownVid == s.serverSnowVid) return;
  const bool old = s.serverSnow && now - s.serverSnowTime > 5;
  if (s.serverSnowVid != 0 && old) {
    s.serverSnow = false;
    r6m::Platform* platform = c.platform;
    // serverSnow is already false here, so the option alone decides the ground.
    w.terrain.SetSnow([platform](const std::string& path) { return ReadAsset(platform, path); },
                      c.settings && c.settings->options.snow);
  }
  // A snow at most 5 s old passes to the new character, as does the state without snow. The id
  // then matches, and the next frames return early.
  if (!(s.serverSnow && now - s.serverSnowTime > 5)) s.serverSnowVid = ownVid;
}

void DrawFlakes(WorldFrame& w, const WorldServices& g) {
  const r6gfx::VertexLayout& layout = r6m::BillboardLayout();
  // Dividing by 6 keeps whole quads only. When the transient buffer is short, the flakes at the
  // end of the list are not drawn this frame.
  const uint32_t room = r6gfx::getAvailTransientVertexBuffer(uint32_t(w.snow.flakes.size()) * 6,
                                                             layout) / 6;
  const uint32_t n = std::min(uint32_t(w.snow.flakes.size()), room);
  if (n == 0) return;
  r6gfx::TransientVertexBuffer tvb;
  r6gfx::allocTransientVertexBuffer(&tvb, n * 6, layout);
  if (!tvb.data) return;
  const float* r = w.camera.effectCamera.right;
  const float* v = w.camera.effectCamera.up;
  auto* out = reinterpret_cast<r6m::BillboardVertex*>(tvb.data);
  for (uint32_t i = 0; i < n; ++i) {
    const SnowFlake& f = w.snow.flakes[i];
    // Positions are relative to the player across the ground but absolute in height; the flake's y
    // is the scene's third axis.
    const float c[3] = {f.x - w.playerX, f.height, f.y - w.playerY};
    const float k = f.size;
    auto corner = [&](float a, float b, float u, float tv) {
      // c + (a r + b v) size
      r6m::BillboardVertex q;
      q.x = c[0] + (a * r[0] + b * v[0]) * k;
      q.y = c[1] + (a * r[1] + b * v[1]) * k;
      q.z = c[2] + (a * r[2] + b * v[2]) * k;
      q.u = u;
      q.v = tv;
      q.rgba[0] = q.rgba[1] = q.rgba[2] = q.rgba[3] = 255;
      return q;
    };
    const r6m::BillboardVertex q00 = corner(-1, -1, 0, 0), q10 = corner(1, -1, 1, 0);
    const r6m::BillboardVertex q11 = corner(1, 1, 1, 1), q01 = corner(-1, 1, 0, 1);
    const r6m::BillboardVertex quad[6] = {q00, q10, q11, q00, q11, q01};
    std::memcpy(out + i * 6, quad, sizeof quad);
  }
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  r6gfx::setTransform(identity);
  r6gfx::setVertexBuffer(0, &tvb);
  r6gfx::setTexture(0, g.models->scene.texColor, w.snow.texture);
  const float particle[4] = {0, 0, 1, 0};
  r6gfx::setUniform(g.particle, particle);
  // Depth is tested but not written, so the scene hides flakes while flakes do not cut holes into
  // each other.
  r6gfx::setState(r6gfx::kStateWriteRgb | r6gfx::kStateDepthTestLess | r6gfx::kStateBlendAlpha);
  r6gfx::submit(g.views.scene, g.particleProgram);
}

}  // namespace

bool NoSnowMap(const std::string& map) {
  static const std::set<std::string> kNoSnow = {
      "sarnu2_map_n_flame_01", "sarnu2_map_n_desert_01", "sarnu2_map_spiderdungeon",
      "sarnu2_map_deviltower1"};
  return kNoSnow.count(map) != 0;
}

void DrawSnow(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c, float dt,
              float floor) {
  SnowState& s = w.snow;
  if (c.snapshot) FollowCharacter(w, c, c.snapshot->mainVid, c.now);
  if (!s.serverSnow || w.terrain.sectors.empty() || NoSnowMap(w.terrain.mapName)) {
    // Emptying the list makes the next snow start with a full column again.
    s.flakes.clear();
    return;
  }
  if (!r6gfx::isValid(s.texture)) {
    // A missing picture is asked for again next frame.
    s.texture = r6gfx::TextureHandle{r6m::CreateTexture(
        ReadAsset(c.platform, "special/snow.png"), nullptr, nullptr, "special/snow.png")};
    if (!r6gfx::isValid(s.texture)) return;
  }
  // The sway step keeps the 0.1 s size of a slow frame; the fall takes all of dt.
  const float step = std::min(dt, 0.1f) * 60;
  const float* r = w.camera.effectCamera.right;
  for (size_t i = 0; i < s.flakes.size();) {
    SnowFlake& f = s.flakes[i];
    f.height -= f.fallSpeed * dt;
    // At 60 frames a second step is 1, so a flake of size 5 moves sideways by at most 0.5 units a
    // frame, along the camera's right.
    const float sway = step * f.size * std::sin(f.swayPhase) / 10;
    f.x += r[0] * sway;
    f.y += r[2] * sway;
    f.swayPhase += f.swayFrequency * dt;
    // The fall ends at the lowest height Fill uses. The limit of 8000 leaves 1000 units beyond the
    // spawn distance, so a new flake is not dropped at once when the player moves.
    if (f.height < floor - 500 || std::fabs(f.x - w.playerX) > 8000 ||
        std::fabs(f.y - w.playerY) > 8000) {
      // The last flake takes the free place, and i stays so that it is moved this frame too.
      f = s.flakes.back();
      s.flakes.pop_back();
      continue;
    }
    ++i;
  }
  if (s.flakes.empty()) {
    s.flakes.reserve(kMaxFlakes);
    while (s.flakes.size() < kMaxFlakes)
      s.flakes.push_back(NewFlake(Spawn::Fill, w.playerX, w.playerY, floor));
  }
  // 600 flakes a second are owed, 10 in a frame of 1/60 s, and the fraction waits for the next
  // frame. The cap of 60 prevents a burst after a long frame or while the list is full.
  s.carry = std::min(s.carry + 600 * dt, 60.0f);
  while (s.carry >= 1 && s.flakes.size() < kMaxFlakes) {
    s.flakes.push_back(NewFlake(Spawn::Top, w.playerX, w.playerY, floor));
    s.carry -= 1;
  }
  // DrawFlakes reads g.models without a test of its own.
  if (g.models) DrawFlakes(w, g);
}

void ApplySnow(WorldFrame& w, r6m::Platform* platform, bool optionSnow) {
  w.terrain.SetSnow([platform](const std::string& path) { return ReadAsset(platform, path); },
                    optionSnow || w.snow.serverSnow);
}

void ServerSnow(WorldFrame& w, r6m::Platform* platform, bool optionSnow, int n, double now,
                uint32_t ownVid) {
  // Set before ApplySnow, which reads it to choose the ground.
  w.snow.serverSnow = n != 0;
  ApplySnow(w, platform, optionSnow);
  w.snow.serverSnowTime = now;
  w.snow.serverSnowVid = ownVid;
}

void ReleaseSnow(WorldFrame& w) {
  if (r6gfx::isValid(w.snow.texture)) r6gfx::destroy(w.snow.texture);
  // With the handle and the flakes gone, the next DrawSnow loads the picture and fills the column
  // anew; the server's word itself is kept.
  w.snow.texture = {};
  w.snow.flakes.clear();
  w.mapEffects = MapEffects();
}

}  // namespace r6app
