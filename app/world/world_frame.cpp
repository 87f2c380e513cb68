// The world frame's steps in their fixed order; each concern's work lives
// in its own file, the phases here only order it and check its conditions.
#include "app/world/world_frame.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/files/languages.h"
#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/screens/options_window.h"
#include "app/world/character_effects.h"
#include "app/world/debug_lines.h"
#include "app/world/ground_cover.h"
#include "app/world/later_steps.h"
#include "app/world/name_tags_pass.h"
#include "app/world/pick_targets.h"
#include "app/world/player_combat.h"
#include "app/world/scene_light.h"
#include "base/log.h"
#include "net/world_records.h"
#include "ui/kit/text_codec.h"
#include "world/posed.h"
#include "world/race_assets.h"
#include "world/shader_sets.h"

namespace r6app {

namespace {

// Other players under these affects are not shown at all.
constexpr uint64_t kHiddenAffects = 0x8040002;

// The pointer leads into the snapshot's own list, so it must not be kept across a change of that
// list, such as the filter in WorldFrameStart. Null when the main character is not listed.
const r6net::Entity* OwnEntity(const r6m::NetworkClient::Snapshot& snapshot) {
  for (const r6net::Entity& e : snapshot.entities) {
    if (e.vid == snapshot.mainVid) return &e;
  }
  return nullptr;
}

// Maps whose terrain mesh is not drawn; their objects, trees and water are.
bool BlockDungeon(const std::string& map) {
  static const std::set<std::string> kBlockDungeons = {
      "sarnu2_map_spiderdungeon", "sarnu2_map_monkeydungeon", "sarnu2_map_monkeydungeon_02",
      "sarnu2_map_monkeydungeon_03", "sarnu2_map_deviltower1"};
  return kBlockDungeons.count(map) != 0;
}

// The defaults are static, so the reference stays valid after the call even without settings.
const r6app::OptionsView& OptionsOf(const r6m::WindowContext& c) {
  static const r6app::OptionsView kDefaults;
  return c.settings ? c.settings->options : kDefaults;
}

// Where this frame's ground will cover the window (the sky's strips there
// would be painted over), from the camera the frame draws with; nothing
// when the ground might not be drawn.
float GroundCover(const WorldFrame& w, const WorldServices& g) {
  if (!g.terrainShaders || !r6gfx::isValid(g.terrainShaders->program) ||
      BlockDungeon(w.terrain.mapName)) {
    return -2;
  }
  DrawnGround d;
  if (!w.terrain.DrawnArea(w.playerX, w.playerY, d.minX, d.minZ, d.maxX, d.maxZ, d.lowest)) {
    return -2;
  }
  // The eye and target are relative to the player, so the area is shifted to match; the map's y is
  // the scene's z here. The lowest height needs no shift.
  d.minX -= w.playerX, d.maxX -= w.playerX;
  d.minZ -= w.playerY, d.maxZ -= w.playerY;
  // The last argument comes to about 39820, a little short of the far plane at 40000.
  return GroundCoverLine(w.camera.eye, w.camera.target, w.camera.fov, w.camera.aspect, d,
                         kCameraFar / 1.002f - 100);
}

void DrawGroundAndMap(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                      double now) {
  // With no sector loaded only the plain ground is drawn, and the return skips objects, trees and
  // water as well.
  if (w.terrain.sectors.empty()) {
    if (g.assets && g.models) {
      DrawGround(g.assets->ground, g.views.scene, g.models->scene, w.playerX, w.playerY);
    }
    return;
  }
  if (!BlockDungeon(w.terrain.mapName) && g.terrainShaders) {
    // Seen from the frame's camera, which stands relative to the player.
    const r6m::Terrain::WaterSight sight = SightOf(w.camera);
    w.terrain.Draw(g.views.scene, *g.terrainShaders, w.playerX, w.playerY, w.playerX, w.playerY,
                   w.showCollisions, &sight);
  }
  DrawMapObjects(w, g, c);
  const r6app::OptionsView& o = OptionsOf(c);
  if (o.trees && g.assets && g.models) {
    const MapEnvironment& env = w.mapEnvironment;
    const float fogDistance = env.fogEnabled ? std::clamp(env.fogFar, 6000.0f, 20000.0f) : 6000;
    // The shorter of the option's distance and the fog's wins. An object_distance of 0.5 asks for
    // 12800; with fogFar at 9000 the trees end at 9000. With fog off the limit is 6000, so raising
    // the option above about 0.23 changes nothing.
    const float reach = std::min(std::clamp(o.object_distance, 0.0f, 1.0f) * 25600, fogDistance);
    const r6m::EffectCamera& ec = w.camera.effectCamera;
    g.assets->treeRenderer.Draw(g.views.scene, g.particleProgram, g.treeLeafProgram,
                                g.models->scene.texColor, g.particle, w.terrain.trees, w.playerX,
                                w.playerY, ec.right, ec.forward, reach);
  } else if (g.assets) {
    // The renderer is not called in this case, so its count is reset here and does not keep an
    // earlier frame's number.
    g.assets->treeRenderer.drawn = 0;
  }
  DrawWater(w, g, c, now);
}

// The scale the client picks for the scene, decided at a frame's end.
// Frames under the loading screen (in the game and the map around the
// character not yet read) are not measured.
void DecideSceneScale(WorldFrame& w, const r6m::WindowContext& c,
                      const r6m::NetworkClient::Snapshot& snapshot) {
  if (!c.settings) return;
  SceneScalePick& p = w.sceneScale;
  // Both are read before StepSceneScale works on the pick: the comparison below needs the earlier
  // value of active to notice the frame in which picking ends.
  const bool probe = p.probed >= 0, picking = p.active;
  // A failed reload counts as settled too; otherwise a map that never comes to hold the character
  // would put off measuring for good.
  const bool settled =
      snapshot.inGame && (w.reload.failed || MapAroundCharacterLoaded(w, snapshot));
  const int inUse = c.settings->options.resolution;
  const int option = StepSceneScale(p, c.now, ProcessCpuMs(), inUse, settled);
  // The player's scale from here on is saved as any choice.
  if (picking && !p.active) c.settings->pickedResolution = -1;
  if (option < 0) return;
  // Only noted here; ApplySceneScale puts it into use at the next frame's start. The option in use
  // now is kept beside it, so that a change made in between can be noticed.
  p.pending = option;
  p.pendingFrom = inUse;
  p.pendingFromProbe = probe;
}

// The decided scale, before anything of the frame is drawn: the buffer is
// made again at once, so the scene is never drawn at one size into a buffer
// of another. A scale the player set in between wins.
void ApplySceneScale(WorldFrame& w, const r6m::WindowContext& c) {
  SceneScalePick& p = w.sceneScale;
  // Runs before pending is read, so a scale it leaves pending is applied in this same frame.
  if (c.settings) ResumeSceneScale(p, c.settings->options.resolution, c.settings->pickedResolution);
  const int option = p.pending;
  const bool resumes = p.pendingResumes;
  // Taken out before the checks below, so a choice they turn down is not tried again next frame.
  p.pending = -1;
  p.pendingResumes = false;
  if (option < 0 || !c.settings || !p.active) return;
  // If the choice was made from option 1 and the setting now reads 3, the choice is dropped and
  // picking stops.
  if (c.settings->options.resolution != p.pendingFrom) {
    p.active = false;
    c.settings->pickedResolution = -1;
    return;
  }
  c.settings->options.resolution = option;
  // Holding the same option here marks the scale as the client's pick; -1 marks it as the player's
  // own.
  c.settings->pickedResolution = option;
  const float s = OptionsView::kSceneScales[option];
  // These sizes serve only the log lines below.
  const auto width = uint32_t(s * c.windowWidth), height = uint32_t(s * c.windowHeight);
  const double from = 100 * OptionsView::kSceneScales[std::clamp(p.pendingFrom, 0, 3)];
  if (resumes) {
    r6m::LogHidden(false, "scene scale: %.0f %% again on coming back to the world, as it was "
                   "left (%.1f ms of processor time a frame measured there, -1 none); scene at "
                   "%ux%u", 100 * s, p.measuredAt[option], width, height);
  } else if (p.pendingFromProbe) {
    r6m::LogHidden(false, "scene scale: %.0f %% on entering the world, as the start probe "
                   "chose; scene at %ux%u", 100 * s, width, height);
  } else if (p.beside >= 0) {
    r6m::LogHidden(false, "scene scale: %.0f %% (%.1f ms of processor time a frame over %.0f s "
                   "at %.0f %%, no less than %.1f ms at %.0f %%); scene at %ux%u", 100 * s,
                   p.measuredMs, kScaleWindowSeconds, from, p.measuredAt[p.beside],
                   100 * OptionsView::kSceneScales[p.beside], width, height);
  } else {
    r6m::LogHidden(false, "scene scale: %.0f %% (%.1f ms of processor time a frame over %.0f s "
                   "at %.0f %%, %.0f ms wanted); scene at %ux%u", 100 * s, p.measuredMs,
                   kScaleWindowSeconds, from, p.budgetMs, width, height);
  }
  // Must follow the write of options.resolution, since the new buffer is to have the new scale.
  r6m::Request(c, r6m::kRequestRefreshSceneBuffer);
}

}  // namespace

void WorldFrameStart(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                     r6m::NetworkClient::Snapshot& snapshot, double now, float) {
  ApplySceneScale(w, c);
  // The combat actors are given the full list; the entities that are not shown are erased only
  // afterwards.
  w.combatActors.Update(now, snapshot.entities, snapshot.orders, snapshot.shoves, snapshot.mainVid);
  // Entities of type 6 are judged by their affects alone, where any one of the three bits is
  // enough, and the main character is exempt. All other types are judged by whether their race has
  // a shape, and stay listed while there are no assets.
  auto hidden = [&](const r6net::Entity& e) {
    if (e.type != 6) return g.assets && Shapeless(w.characterEffects, *g.assets, e.race);
    return e.vid != snapshot.mainVid && (e.affectFlags & kHiddenAffects) != 0;
  };
  auto& list = snapshot.entities;
  // The erase changes the frame's snapshot itself, so the later phases that are handed it work on
  // the shortened list.
  list.erase(std::remove_if(list.begin(), list.end(), hidden), list.end());
}

bool WorldFramePrepare(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                       r6m::NetworkClient::Snapshot& snapshot) {
  DrawStatusLine(g, c);
  if (snapshot.entities.empty()) return false;
  const int language = c.settings ? c.settings->language : 0;
  // A language setting outside the table falls back to its first entry.
  const int ownLanguage =
      kLanguages[language >= 0 && language < kLanguageCount ? language : 0].number;
  for (const r6net::Entity& e : snapshot.entities) {
    if (e.name.empty()) continue;
    int number = e.language;
    // Another character without a language number is passed over, which leaves any number noted
    // earlier for that name. The player's own character takes the client's language instead.
    if (number <= 0) {
      if (e.vid != snapshot.mainVid) continue;
      number = ownLanguage;
    }
    w.nameLanguages[r6m::DecodeCp1252(e.name)] = number;
  }
  return OwnEntity(snapshot) != nullptr;
}

void WorldFrameCombat(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                      r6m::NetworkClient::Snapshot& snapshot, double now, float dt) {
  if (const r6net::Entity* own = OwnEntity(snapshot)) UpdateCombat(w, g, c, *own, now, dt);
}

void DrawWorldScene(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                    r6m::NetworkClient::Snapshot&, double now, float dt) {
  if (c.touch) HandleDebugTaps(w, g.debug, *c.touch, c.windowWidth);
  ReloadMap(w, g, c);
  // Read after ReloadMap, so that it belongs to the map now held; the camera, the shadows and the
  // entity pass below all take this value.
  w.floor = FloorAt(w, w.playerX, w.playerY);

  CameraInput in;
  if (c.touch) {
    in.dragX = c.touch->dragDelta.x;
    in.dragY = c.touch->dragDelta.y;
    in.zoom = c.touch->zoom;
    // The gesture is used up here, or the next frame would turn and zoom by it again. Zoom is a
    // factor, so its neutral value is 1.
    c.touch->dragDelta = {};
    c.touch->zoom = 1;
  }
  const r6app::OptionsView& o = OptionsOf(c);
  in.sensitivity = o.camera_sens;
  in.longCamera = o.camera != 0;
  in.fov = o.fov;
  // Each side counts as at least one pixel, so a drawable of 0 by 0 gives an aspect of 1 and no
  // division by zero.
  in.aspect = float(std::max<uint32_t>(g.width, 1)) / float(std::max<uint32_t>(g.height, 1));
  in.homogeneousDepth = g.homogeneousDepth;
  in.floor = w.floor;
  in.dt = dt;
  in.playerX = w.playerX;
  in.playerY = w.playerY;
  in.groundAt = [&w](float x, float y, float& height) {
    if (!w.terrain.Contains(x, y)) return false;
    height = w.terrain.FloorHeight(x, y);
    return true;
  };
  WorldCamera& cam = w.camera;
  PlaceCamera(cam, in);
  r6gfx::setViewTransform(g.views.scene, cam.view, cam.projection);
  if (g.assets) {
    // Copied after PlaceCamera, so that effects drawn later in the frame face this frame's camera
    // and not the last one's.
    g.assets->effectCamera = cam.effectCamera;
    g.assets->viewOrigin[0] = w.playerX;
    g.assets->viewOrigin[1] = w.playerY;
  }

  ApplyFog(w, g, c);
  w.sky.groundCover = GroundCover(w, g);
  if (DrawSky(w, g, c, cam.skyAngle, cam.view, cam.eye, dt)) {
    // Once a sky is drawn the scene view clears depth only; clearing colour too would wipe out the
    // sky behind it.
    r6gfx::setViewClear(g.views.scene, r6gfx::kClearDepth, 0, 1.0f, 0);
    // The sky above the ground's line and the ground below it paint every
    // pixel: a clear would be drawn over whole.
    if (w.sky.paintsEveryPixel) r6gfx::setViewClear(g.views.backdrop, r6gfx::kClearNone);
  }
  ApplySceneLight(w, g);
  SetUpCharacterShadows(w, g, c, w.floor);
  DrawGroundAndMap(w, g, c, now);

  // Emptied before the entity pass, so that picking and name tags, which run later in
  // DrawWorldOverlays, find nothing left from the last frame.
  w.entities.tagAnchors.clear();
  w.entities.pickBodies.clear();
  DrawEntities(w, g, c, now, w.floor);
  // The flag holds for one entity pass at most; whoever wants the effects hidden for longer must
  // set it again each frame.
  w.entities.hideEquipmentEffects = false;
  DrawGroundItems(w, g, c);
}

void DrawWorldOverlays(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                       r6m::NetworkClient::Snapshot& snapshot, double, float dt) {
  UpdateMapEffects(w, g, c);
  UpdateProjectiles(w, g, c);
  UpdateQuestTargets(w, g, c);
  if (g.assets && g.models) {
    // Comes after the three updates above, so that particles they add are drawn in this frame.
    g.assets->effectRenderer.Flush(g.views.scene, g.particleProgram, g.models->scene.texColor,
                                   g.particle);
  }
  DrawSnow(w, g, c, dt, w.floor);
  PickTargets(w, g, c, w.camera.viewProjection);
  // DrawNameTags takes a reference, so an empty entity is passed when the main character is not
  // listed.
  static const r6net::Entity kNone;
  const r6net::Entity* own = OwnEntity(snapshot);
  DrawNameTags(w, g, c, w.camera.view, w.camera.projection, own ? *own : kNone);
}

void EndWorldFrame(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   r6m::NetworkClient::Snapshot& snapshot) {
  DrawDebugLines(w, g, c);
  FinishCharacterShadows(w, g);
  // This is the list WorldFrameStart shortened, so characters hidden there are absent here as
  // well.
  CleanUpEntities(w, g, snapshot.entities);
  DecideSceneScale(w, c, snapshot);
}

// Tests the server's position of the main character, not playerX and playerY. False while that
// character is not in the list.
bool MapAroundCharacterLoaded(const WorldFrame& w, const r6m::NetworkClient::Snapshot& s) {
  for (const r6net::Entity& e : s.entities) {
    if (e.vid == s.mainVid) return w.terrain.Contains(e.position[0], e.position[1]);
  }
  return false;
}

void ChangeWorldStay(WorldFrame& w) {
  DropTargetAndChase(w);
  w.picking.worldPresses.clear();
}

void SetPlayerTarget(WorldFrame& w, const r6m::WindowContext& c, uint32_t vid) {
  // The target is kept even without a network. With one, every call sends, also when the vid is
  // unchanged.
  w.targetVid = vid;
  if (c.network) c.network->Target(vid);
}

}  // namespace r6app
