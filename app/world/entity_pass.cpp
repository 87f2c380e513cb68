// The entity pass: every entity of the frame's list drawn in list order, with
// the clip-driven moves of other characters, and the clean-up of the drawing
// state of entities that left.
#include "app/world/entity_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/event_clip.h"
#include "app/world/fishing.h"
#include "app/world/later_steps.h"
#include "app/world/others_step.h"
#include "app/world/pick_targets.h"
#include "app/world/riding_stance.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "app/world/worn_aura.h"
#include "base/log.h"
#include "gfx/math.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "world/auras.h"
#include "world/dressed_model_draw.h"
#include "world/motion_events.h"
#include "world/name_tags.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {

namespace {

// Walks the snapshot's entities once per frame and draws those that pass the distance and option
// filters. DrawEntities resets the per-frame lists and hands each entity to DrawOne, which picks a
// clip, has PlayClip time it on the entity's lasting Actor, then draws mount, body, motion events
// and auras, since the later steps use the matrices and clip time of the earlier ones. State that
// outlives a frame sits in w.entities under the vid, and CleanUpEntities drops actors whose vid is
// no longer listed. Steps that a clip causes go through Shift to the network and the combat
// actors.
constexpr uint64_t kHiddenAffects = 0x8040002;  // bits 1, 18 and 27
constexpr float kCut = 6000;
constexpr float kWarpShort = 270;

bool IsShop(int race) { return race >= 30000 && race < 30021; }

// The result points into the table itself, so it holds only while that entry stays there; a
// missing race and a missing clip both give null.
template <class T>
const T* Lookup(const r6m::ByClip<T>& table, int race, int clip) {
  auto byRace = table.find(race);
  if (byRace == table.end()) return nullptr;
  auto byClip = byRace->second.find(clip);
  return byClip == byRace->second.end() ? nullptr : &byClip->second;
}

// The step another character's clip made: to the server's copy and to its
// combat actor, which the own movement does not drive.
void Shift(WorldFrame& w, const r6m::WindowContext& c, uint32_t vid, float sx, float sy) {
  if (c.network) c.network->Accumulate(vid, sx, sy);
  auto found = w.combatActors.actors.find(vid);
  // The network has already received the step here; an actor in mode 2 keeps its own position
  // untouched.
  if (found == w.combatActors.actors.end() || found->second.mode == 2) return;
  r6app::CombatActors::Actor& a = found->second;
  a.position[0] += sx;
  a.position[1] += sy;
  // A standing actor's walk target moves along with it, so the step leaves no distance to walk
  // back. A walking actor keeps its destination.
  if (!a.walking) {
    a.walkTarget[0] = a.position[0];
    a.walkTarget[1] = a.position[1];
  }
}

// The model's bounds, or a point at the origin for a model without vertices.
void BoundsOf(const r6m::Model& m, float b[6]) {
  // Written as negated comparisons so that NaN bounds count as empty too, not only a minimum above
  // its maximum. Zeroes keep the head height and pick radius finite.
  const bool empty = !(m.bounds[0] <= m.bounds[3]) || !(m.bounds[1] <= m.bounds[4]) ||
                     !(m.bounds[2] <= m.bounds[5]);
  for (int i = 0; i < 6; ++i) b[i] = empty ? 0.0f : m.bounds[i];
}

}  // namespace

// DrawOne applies the same two conditions through its alpha and its shop test, so a change here
// has to be matched there.
bool BodyMayCast(const r6net::Entity& e, bool own) {
  // A half-seen player is drawn blended, and a blended body casts nothing.
  return !IsShop(e.race) && !(own && (e.affectFlags & kHiddenAffects));
}

// All timing hangs on actor.clipStart: it is set when the clip changes, and the clip time is
// derived from it anew each frame. The travel and jump steps below read c.snapshot, which
// DrawEntities has checked before coming here.
float PlayClip(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               const r6net::Entity& e, bool own, bool moving, bool dressed, r6m::Model& model,
               r6m::Actor& actor, int clip, double start, float eventSpeed, double now) {
  r6m::RaceAssets& assets = *g.assets;
  const uint32_t ownVid = c.snapshot ? c.snapshot->mainVid : 0;
  const auto fighter = w.combatActors.actors.find(e.vid);
  const int skillMotion =
      fighter == w.combatActors.actors.end() ? -1 : fighter->second.skillMotion;
  const float radians = (own ? w.playerRotation : e.rotation) * r6m::kRadiansPerDegree;

  // Clip change.
  if (clip != actor.clip || &model != actor.model || (start >= 0 && start != actor.clipStart)) {
    // Read before the actor is overwritten: its clip and loop still describe the previous frame.
    // Coming from a loop or from no clip, an idle is shifted back by a phase fixed by the vid, so
    // a crowd does not move in step: vid 100 gives 3 * 0.173 = 0.519 seconds. After an event clip
    // the idle begins at its first frame.
    const bool idleOffset = (actor.clip < 0 || actor.loop) && !moving;
    actor.clip = clip;
    actor.model = &model;
    actor.clipStart = start >= 0 ? start
                      : idleOffset ? now - double(e.vid % 97) * 0.173
                                   : now;
    actor.clipPosition[0] = e.position[0];
    actor.clipPosition[1] = e.position[1];
    // Travel and jump are counted per clip, so a new one starts with nothing covered and its jump
    // still to come.
    actor.attackTravel = 0;
    actor.warped = false;
    if (!own && start >= 0 && clip >= 0 && size_t(clip) < model.animations.size() &&
        skillMotion >= 0) {
      const std::string& name = model.animations[size_t(clip)].name;
      r6m::LogHidden(false, "others: skill clip vid=%u motion=%d %s", e.vid, skillMotion,
                     name.c_str());
      // The clip's real end, shortened by its speed; the floor of 0.1 avoids a division by zero. A
      // 1.2 second clip started at 10 with speed 1.5 ends at 10.8, so at 10.1 orders are held for
      // 0.7 seconds.
      const double end = start + model.AnimationDuration(clip) / std::max(eventSpeed, 0.1f);
      if (c.network) c.network->HoldOrders(e.vid, std::max(end - now, 0.0));
    }
  }

  // A weapon change restarts the idle.
  if (dressed && int64_t(e.parts[1]) != actor.lastWeapon) {
    // A negative lastWeapon means none was recorded yet, so the first sight of a character
    // restarts nothing. Event clips, riders and movers keep their timing, but the new weapon is
    // recorded for them as well.
    if (actor.lastWeapon >= 0 && start < 0 && e.mount == 0 && !moving) actor.clipStart = now;
    actor.lastWeapon = int64_t(e.parts[1]);
  }

  // Timing.
  const bool loop = start < 0;
  float speed = 1;
  if (start >= 0) {
    speed = eventSpeed;
  } else if (moving && e.movingSpeed > 0) {
    // The moving speed is a percentage: 150 plays the clip at 1.5. A speed of zero leaves the
    // normal rate.
    speed = float(e.movingSpeed) / 100;
  }
  actor.loop = loop;
  actor.speed = speed;
  const float t = speed * float(now - actor.clipStart);

  // Another character's attack clip carries it forward.
  if (!own && start >= 0 && !moving && clip >= 0) {
    // The travel is the attack row's advance (its negated column), not its
    // swing length.
    const r6m::AttackTiming* timing = Lookup(assets.attackTimings, e.race, clip);
    if (timing && timing->g != 0) {
      const float duration = model.AnimationDuration(clip);
      // The distance that should be covered by now, out of the row's whole advance; a clip without
      // length counts as finished. With an advance of 100 and a quarter of the clip played this is
      // 25, and if 10 were covered before, the step is 15.
      const float progress = (duration > 0 ? std::min(t / duration, 1.0f) : 1.0f) * timing->g;
      const float step = progress - actor.attackTravel;
      // Smaller steps are not lost: attackTravel stays as it is, so they add up until they exceed
      // half a unit.
      if (std::fabs(step) > 0.5f) {
        // Advanced even when the step turns out blocked, so the blocked part is dropped and not
        // made up in one leap once the way is free.
        actor.attackTravel = progress;
        const float sx = std::sin(radians) * step, sy = std::cos(radians) * step;
        // Only plain attacks are tested for obstacles; a clip belonging to a skill motion carries
        // the character regardless.
        const bool blocked =
            skillMotion < 0 && OthersStepBlocked(w, c.snapshot->entities, e, sx, sy);
        if (!blocked) Shift(w, c, e.vid, sx, sy);
      }
    }
  }

  // Another character's skill jumps it next to its target.
  if (!own && start >= 0 && clip >= 0 && !actor.warped) {
    const float* warpAt = Lookup(assets.warpTimes, e.race, clip);
    if (warpAt && t >= *warpAt) {
      // Set before the target is looked up, so each clip tries its jump once, even when there is
      // no aim or the landing place is blocked.
      actor.warped = true;
      auto aim = c.snapshot->flyAims.find(e.vid);
      if (aim != c.snapshot->flyAims.end()) {
        float tx = float(aim->second.x), ty = float(aim->second.y);
        // The player's current place is in the frame, not taken from the snapshot. For others the
        // listed position wins, and the aim's own coordinates serve when the target is not in the
        // list.
        if (aim->second.targetVid == ownVid) {
          tx = w.playerX;
          ty = w.playerY;
        } else {
          for (const r6net::Entity& other : c.snapshot->entities) {
            if (other.vid != aim->second.targetVid) continue;
            tx = other.position[0];
            ty = other.position[1];
          }
        }
        const float vx = tx - e.position[0], vy = ty - e.position[1];
        const float length = std::sqrt(vx * vx + vy * vy);
        // Closer than one unit there is no usable direction, and the division by the length would
        // blow up.
        if (length >= 1) {
          // A target 1000 units away gives a jump of 730. One only 100 away moves the character
          // back by 170, so it still ends 270 from the target. The terrain test looks at the
          // landing point alone, not at the path.
          const float nx = tx - kWarpShort * vx / length, ny = ty - kWarpShort * vy / length;
          if (w.terrain.sectors.empty() || !w.terrain.Blocked(nx, ny))
            Shift(w, c, e.vid, nx - e.position[0], ny - e.position[1]);
        }
      }
    }
  }

  return t;
}

namespace {

struct PassContext {
  const r6app::OptionsView& options;
  uint32_t ownVid;
  double now;
  float floor;
  bool frameShadows;
};

// Needs c.snapshot, g.assets and g.models to be set. Everything is placed relative to the player,
// whose own dx and dy therefore stay zero.
void DrawOne(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
             const PassContext& p, const r6net::Entity& e) {
  r6m::RaceAssets& assets = *g.assets;
  EntityDrawing& d = w.entities;
  const r6app::OptionsView& o = p.options;
  const double now = p.now;
  const bool own = e.vid == p.ownVid;

  // Place and filter; nothing below looks at a model before this.
  float dx = 0, dy = 0;
  bool moving = false;
  if (own) {
    d.hideEquipmentEffects = EquipmentEffectsHidden(o.effect_level, e.type, true);
    moving = w.moving;
  } else {
    dx = e.position[0] - w.playerX;
    dy = e.position[1] - w.playerY;
    // Leaving here or at the option filter means no tag anchor and no pick body this frame, so the
    // entity can be neither labelled nor picked through them; its actor is kept.
    if (double(dx) * dx + double(dy) * dy > double(kCut) * kCut) return;
    if (HiddenByOptions(w, o, e)) return;
    d.hideEquipmentEffects = EquipmentEffectsHidden(o.effect_level, e.type, false);
    moving = e.moving;
  }
  // The flag is shared by all entities through the assets, so it is set anew for each one and
  // cleared when the pass ends.
  assets.suppressEffects = d.hideEquipmentEffects;
  if (moving) d.emotes.erase(e.vid);

  const auto fighter = w.combatActors.actors.find(e.vid);
  const r6app::CombatActors::Actor* combat =
      fighter == w.combatActors.actors.end() ? nullptr : &fighter->second;

  // An emotion ends once the character acts after it began: the player by a
  // swing of its own (the actors never start actions for it), others by an
  // action of their combat actor.
  auto emote = d.emotes.find(e.vid);
  // Combat actions are stamped in milliseconds and emotes in seconds, hence the division: an
  // action at 12500 ends an emote begun at 12.0.
  if (emote != d.emotes.end() &&
      ((own && w.swing.swinging && w.swing.swingStart >= emote->second.start) ||
       (combat && combat->actionStart >= 0 &&
        double(combat->actionStart) / 1000 >= emote->second.start))) {
    d.emotes.erase(emote);
  }

  // Facing and model.
  const float rotation = own ? w.playerRotation : e.rotation;
  r6m::Model* m = r6m::RaceModel(assets, e.race);
  // Without a race model the placeholder is drawn at 0.3 of its size, and the null m also switches
  // off dressing, motion events and auras below.
  r6m::Model& model = m ? *m : assets.placeholderModel;
  const float scale = m ? 1.0f : 0.3f;

  // Light.
  const float worldX = own ? w.playerX : e.position[0];
  const float worldY = own ? w.playerY : e.position[1];
  const float shade =
      w.terrain.sectors.empty() || o.shadows < 1 ? 1.0f : w.terrain.Shadow(worldX, worldY);
  SetCharacterLight(w, g.models->scene, shade);

  // Dress, and seat riders.
  const bool dressed = e.type == 6 && m;
  r6m::Outfit look;
  r6m::Model* mountModel = nullptr;
  if (dressed) {
    look = assets.wardrobe.Dress(e.race, e);
    if (e.mount != 0) mountModel = r6m::RaceModel(assets, int(e.mount));
    // The riding stance depends on the mount's model being there; without it the rider keeps the
    // stance its outfit gave.
    if (mountModel) look.stance = RidingStance(e, look.stance);
  }

  // A new mount starts the clip state over.
  r6m::Actor& actor = d.actors[e.vid];
  if (actor.mount != e.mount) {
    actor.mount = e.mount;
    // -2 is no clip index and also differs from the -1 of "no clip", so PlayClip is bound to see a
    // change. The old mount's actor goes too, or the new mount would inherit its clip state.
    actor.clip = -2;
    d.mountActors.erase(e.vid);
    d.emotes.erase(e.vid);
  }

  // Clip choice.
  double start = -1;
  float eventSpeed = 1;
  ClipInputs clipIn;
  clipIn.swing = own ? &w.swing : nullptr;
  clipIn.combat = combat;
  const auto playing = d.emotes.find(e.vid);
  clipIn.emote = playing != d.emotes.end() ? &playing->second : nullptr;
  clipIn.skills = c.tables ? &c.tables->skillBook : nullptr;
  clipIn.moving = own ? w.moving : e.moving;
  // The own hurt clip waits for the blow to land, not for the report.
  clipIn.lastDamageMs = own ? w.blows.hurtAtMs : e.lastDamagedMs;
  const Fisher* fisher = FisherOf(w, e.vid);
  FishingPose pose;
  if (fisher) {
    pose.event = fisher->clip;
    pose.eventTime = fisher->start;
    pose.waiting = fisher->active;
    clipIn.fishing = &pose;
  }
  // start stays -1 unless an event clip is chosen; from here on a negative start means a looping
  // clip.
  int clip = EventClip(model, e, own, clipIn, look.stance, now, start, eventSpeed);
  if (clip == -1) {
    // On mounts 40000 to 40999 the rider's clip is picked as if it were not moving, even while the
    // mount travels.
    const bool ownClips = mountModel && e.mount >= 40000 && e.mount < 41000;
    const bool slow =
        e.mount == 0 && (e.walking || (e.parts[0] >= 11901 && e.parts[0] <= 11904));
    clip = r6m::PickAnimation(model, moving && !ownClips, look.stance, slow);
  }

  const float t =
      PlayClip(w, g, c, e, own, moving, dressed, model, actor, clip, start, eventSpeed, now);
  const bool loop = start < 0;
  const float speed = actor.speed;
  const float radians = rotation * r6m::kRadiansPerDegree;

  // Floor, shake and matrix.
  const float floor = own ? p.floor
                          : w.terrain.Contains(e.position[0], e.position[1])
                              ? w.terrain.FloorHeight(e.position[0], e.position[1])
                              : 0.0f;
  float shakeX = 0, shakeZ = 0;
  if (combat && combat->shakeUntil > now) {
    // A whole number from -9 to 9, drawn anew each frame. It goes into the base matrix, so mount,
    // rider, events and auras shake together.
    shakeX = float(std::rand() % 19 - 9);
    shakeZ = float(std::rand() % 19 - 9);
  }
  // The map's x and y become the drawing's x and z, with the floor height as y. The translation
  // sits in elements 12 to 14, and the facing turns about the vertical axis.
  const float cr = std::cos(radians) * scale, sr = std::sin(radians) * scale;
  const float base[16] = {cr, 0, -sr, 0, 0, scale, 0, 0, sr, 0, cr, 0,
                          dx + shakeX, floor, dy + shakeZ, 1};
  float matrix[16];
  std::copy(base, base + 16, matrix);

  const bool near = std::fabs(dx) < kShadowReach && std::fabs(dy) < kShadowReach;
  const bool shadowAllowed = p.frameShadows && near && (own || o.shadows > 2);

  // The mount, and the rider on its saddle.
  if (mountModel) {
    RiderState rider;
    rider.model = &model;
    rider.clip = clip;
    rider.start = actor.clipStart;
    rider.speed = speed;
    rider.loop = loop;
    rider.moving = moving;
    rider.matrix = base;
    rider.dx = dx;
    rider.dy = dy;
    rider.castShadow = shadowAllowed;
    // Must come before the saddle is read, because drawing the mount poses it and fills
    // nodeMatrices.
    DrawMount(w, g, c, e, *mountModel, rider, now);
    const int saddle = mountModel->FindNode("saddle");
    // A dead rider stays at the ground matrix, as does one whose mount has no saddle node or no
    // posed matrix for it.
    if (!e.dead && saddle >= 0 && size_t(saddle + 1) * 16 <= mountModel->nodeMatrices.size())
      r6gfx::mtxMul(matrix, &mountModel->nodeMatrices[size_t(saddle) * 16], base);
  }

  // Visibility and shadow, then the draw.
  float alpha = own && (e.affectFlags & kHiddenAffects) ? 0.5f : 1.0f;
  bool castShadow = false;
  const std::pair<float, float>* hide = Lookup(assets.hideWindows, e.race, clip);
  // Only one-shot clips hide the body, from the window's start up to but not including its end. A
  // hidden body casts no shadow either.
  if (!loop && clip >= 0 && hide && hide->first <= t && t < hide->second) {
    alpha = 0;
  } else {
    castShadow = alpha >= 1 && shadowAllowed && !IsShop(e.race);
  }
  r6m::ModelDraw& draw = *g.models;
  draw.scene.alpha = alpha;
  draw.characterShadows = castShadow ? 1 : 0;
  if (dressed) {
    r6m::DrawDressedModel(assets, draw, model, look, matrix, actor, t);
  } else {
    r6m::DrawPosed(draw, model, matrix, clip, t, loop, nullptr, false);
  }
  // Alpha and the shadow switch are shared drawing state; left as they are, the next thing drawn
  // would inherit this entity's fade or shadow.
  draw.scene.alpha = 1;
  draw.characterShadows = 0;

  // Motion events.
  if (m) {
    const float distance = own ? 0.0f : std::sqrt(dx * dx + dy * dy);
    r6m::MotionScene scene;
    scene.origin[0] = w.playerX;
    scene.origin[1] = w.playerY;
    // Others aim at the target of their fly target, when the server sent one.
    uint32_t aim = 0;
    if (own) {
      // A skill's swing aims at its own target; a plain swing only with a bow,
      // whose arrow flies at the swing's victim.
      const SkillSwing& s = w.swing;
      const bool swingAim = s.swinging && s.swingTarget != 0 && (s.swingSkill != 0 || BowWorn(c));
      aim = swingAim ? s.swingTarget : w.targetVid;
    }
    const auto flyAim = c.snapshot->flyAims.find(e.vid);
    if (!own && flyAim != c.snapshot->flyAims.end()) aim = flyAim->second.targetVid;
    const r6net::Entity* aimed = aim ? FindEntity(c, aim) : nullptr;
    if (aimed) {
      scene.hasTarget = true;
      scene.targetVid = aim;
      scene.target[0] = aimed->vid == p.ownVid ? w.playerX : aimed->position[0];
      scene.target[1] = aimed->vid == p.ownVid ? w.playerY : aimed->position[1];
      scene.targetFloor = FloorAt(w, scene.target[0], scene.target[1]);
    }
    if (fisher) {
      scene.hasFisher = true;
      scene.fisherFloat[0] = fisher->floatX;
      scene.fisherFloat[1] = fisher->floatY;
      scene.fisherFloat[2] = fisher->floatHeight;
    }
    scene.bursts = w.flights.bursts.size();
    scene.projectiles = w.flights.projectiles.size();
    r6m::PlayMotionEvents(assets, e.race, *m, actor, t, distance, matrix, base, scene);
    TakeMotionShots(w, g, scene, e.vid);
  }

  // Head anchor: riders follow the head bone, smoothed.
  float bounds[6];
  BoundsOf(model, bounds);
  // The tag sits 10 units above the model's top: bounds reaching 180 at full scale give the floor
  // plus 190.
  float head = bounds[4] * scale + floor + 10;
  const int headNode = mountModel ? model.FindNode("Bip01 Head") : -1;
  if (headNode >= 0 && size_t(headNode + 1) * 16 <= model.nodeMatrices.size()) {
    const float* n = &model.nodeMatrices[size_t(headNode) * 16];
    // The head bone's height taken through the rider's matrix, plus 45, measured from the floor.
    // Keeping it relative to the floor means rising ground moves the tag at once and only the
    // bobbing is smoothed.
    const float y = matrix[1] * n[12] + matrix[5] * n[13] + matrix[9] * n[14] + matrix[13] + 45 -
                    floor;
    auto kept = d.headHeights.find(e.vid);
    // A gap over 150 is taken over directly; otherwise 3 percent of it is closed per frame, so 200
    // heading for 210 becomes 200.3.
    if (kept == d.headHeights.end() || std::fabs(kept->second - y) > 150) {
      d.headHeights[e.vid] = y;
    } else {
      kept->second += (y - kept->second) * 0.03f;
    }
    head = floor + d.headHeights[e.vid];
  }

  // Auras.
  if (m) {
    r6m::AuraScene auras;
    auras.origin[0] = w.playerX;
    auras.origin[1] = w.playerY;
    auras.own = own;
    auras.targetVid = w.targetVid;
    if (const r6net::Entity* self = FindEntity(c, p.ownVid)) {
      auras.ownEmpire = self->empire;
      auras.ownAffects = self->affectFlags;
    }
    auras.targetGlow = TargetGlow(w, g).effect;
    const auto shown = d.auraShown.find(e.vid);
    if (own) auras.auraItem = OwnAuraItem(c);
    if (!own && shown != d.auraShown.end()) auras.auraItem = shown->second;
    auras.stance = look.stance;
    r6m::UpdateAuras(assets, e, *m, actor, matrix, base, head - floor, auras);
  }

  // Anchor and pick body.
  d.tagAnchors.push_back({&e, dx, head, dy});
  const float extent = std::max({std::fabs(bounds[0]), std::fabs(bounds[2]), std::fabs(bounds[3]),
                                 std::fabs(bounds[5])});
  PickBody& body = d.pickBodies[e.vid];
  body.x = dx;
  body.z = dy;
  body.base = floor;
  // The 10 units of tag gap are taken off again, and low models still get a body 60 high to hit.
  body.height = std::max(head - 10 - floor, 60.0f);
  // Seven tenths of the widest horizontal reach, within limits: a reach of 50 gives 35, while 20
  // would give 14 and is raised to 25.
  body.radius = std::clamp(0.7f * scale * extent, 25.0f, 400.0f);
  ++d.drawn;
  if (moving) ++d.moving;
}

}  // namespace

// The lists are emptied before the early return, so a frame without a snapshot leaves no anchors
// pointing at old entities.
void DrawEntities(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c, double now,
                  float floor) {
  EntityDrawing& d = w.entities;
  d.tagAnchors.clear();
  d.pickBodies.clear();
  d.drawn = d.moving = 0;
  if (!c.snapshot || !g.assets || !g.models) return;
  static const r6app::OptionsView kDefaults;
  const PassContext p{c.settings ? c.settings->options : kDefaults, c.snapshot->mainVid, now,
                      floor, w.shadows.characterShadows};
  for (const r6net::Entity& e : c.snapshot->entities) DrawOne(w, g, c, p, e);
  d.hideEquipmentEffects = false;
  g.assets->suppressEffects = false;
  g.models->characterShadows = 0;
}

// An entity that is listed but too far away or filtered keeps its state and resumes it when drawn
// again.
void CleanUpEntities(WorldFrame& w, const WorldServices& g,
                     const std::vector<r6net::Entity>& list) {
  EntityDrawing& d = w.entities;
  std::set<uint32_t> present, riding;
  for (const r6net::Entity& e : list) {
    present.insert(e.vid);
    if (e.mount != 0) riding.insert(e.vid);
  }
  for (auto it = d.actors.begin(); it != d.actors.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    d.auraShown.erase(it->first);
    if (g.nameTags) {
      g.nameTags->shownTitles.erase(it->first);
      g.nameTags->anchors.erase(it->first);
    }
    it = d.actors.erase(it);
  }
  for (auto it = d.mountActors.begin(); it != d.mountActors.end();) {
    // Riders come from the same list, so a vid that left it loses its mount actor here as well as
    // one that dismounted.
    it = riding.count(it->first) ? std::next(it) : d.mountActors.erase(it);
  }
}

}  // namespace r6app
