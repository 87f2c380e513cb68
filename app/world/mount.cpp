// The mount under a rider: its clip follows the rider's blows (kSteed), holds
// the last frame of its death, idles or runs otherwise; its clip sounds play
// with the rider's blow and through its death.
#include <algorithm>
#include <cmath>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/entity_pass.h"
#include "app/world/world_frame.h"
#include "app/world/world_services.h"
#include "net/world_records.h"
#include "world/auras.h"
#include "world/posed.h"
#include "world/race_assets.h"

namespace r6app {

// The rider's clip name, without its folder, to the mount's clip for the same blow. A rider's clip
// not listed here leaves the mount idling or running.
const std::map<std::string, std::string> kSteed = {
    {"SKILL_WILDATTACK", "SKILL1"}, {"SKILL_CHARGE", "SKILL2"},   {"SKILL_SPLASH", "SKILL3"},
    {"COMBO_1", "COMBO_ATTACK"},    {"COMBO_2", "COMBO_ATTACK1"}, {"COMBO_3", "COMBO_ATTACK2"},
    {"DAMAGE", "FRONT_DAMAGE"},
};

namespace {

constexpr float kHearing = 2500;

// Null when the race or the clip has no sounds.
const std::vector<r6m::MotionSound>* ClipSounds(const r6m::RaceAssets& assets, int race, int clip) {
  auto byRace = assets.motionSounds.find(race);
  if (byRace == assets.motionSounds.end()) return nullptr;
  auto byClip = byRace->second.find(clip);
  return byClip == byRace->second.end() ? nullptr : &byClip->second;
}

}  // namespace

void DrawMount(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               const r6net::Entity& e, r6m::Model& M, const RiderState& rider, double now) {
  r6m::RaceAssets& assets = *g.assets;
  EntityDrawing& d = w.entities;
  r6m::Actor& actor = d.mountActors[e.vid];
  const int mountRace = int(e.mount);
  const bool riderEvent = !rider.loop && rider.clip >= 0;

  // A standing mount's start is shifted back by its vid so that a group does not idle in step: vid
  // 100 gives 3 * 0.173, about 0.52 seconds.
  double start = rider.moving ? now : now - double(e.vid % 97) * 0.173;
  int clip = -1;
  float speed = 1;
  bool fromRider = false, held = false;
  if (riderEvent && rider.model && size_t(rider.clip) < rider.model->animations.size()) {
    const std::string& full = rider.model->animations[size_t(rider.clip)].name;
    // A name such as "x/COMBO_1" is looked up as "COMBO_1"; one without a slash is used whole.
    const size_t slash = full.rfind('/');
    auto steed = kSteed.find(slash == std::string::npos ? full : full.substr(slash + 1));
    if (steed != kSteed.end()) {
      const int found = M.FindAnimation(steed->second);
      if (found >= 0) {
        clip = found;
        start = rider.start;
        speed = rider.speed;
        fromRider = true;
      }
    }
  }
  // Checked after the rider's blow, so death overrides it.
  if (e.dead) {
    int death = M.FindAnimation("DEAD");
    if (death < 0) death = M.FindAnimation("FRONT_DEAD");
    if (death >= 0) {
      // Once the death plays, its own start is kept. Taking `now` each frame would hold it at its
      // first frame.
      start = actor.clip == death && actor.model == &M ? actor.clipStart : now;
      clip = death;
      speed = 1;
      held = true;
      fromRider = false;
    }
  }
  if (clip < 0) {
    clip = r6m::PickAnimation(M, rider.moving, "", false);
    speed = rider.moving ? rider.speed : 1;
  }

  const float distance = std::sqrt(rider.dx * rider.dx + rider.dy * rider.dy);
  const bool audible = distance <= kHearing && assets.playSound;
  const float volume = (c.settings ? c.settings->options.sound : 1.0f) * 0.8f;
  // For a looping clip `start` changes every frame and must not restart it; for a blow a new start
  // means the same blow struck again. actor.loop still holds the last frame's value here, so it
  // may only be set further down.
  if (clip != actor.clip || &M != actor.model || (start != actor.clipStart && !actor.loop)) {
    actor.clip = clip;
    actor.model = &M;
    actor.clipStart = start;
    // The mount's own sounds of the blow it shares with its rider.
    if (start == rider.start && riderEvent && audible) {
      if (const auto* sounds = ClipSounds(assets, mountRace, clip)) {
        for (const r6m::MotionSound& s : *sounds) {
          if (s.time <= 0.05f && s.samples) assets.playSound(s.samples, volume);
        }
      }
    }
  }
  actor.loop = held ? false : fromRider ? rider.loop : true;
  actor.speed = speed;
  float time = speed * float(now - actor.clipStart);
  // Stopping at the clip's length is what holds the last frame of a death or a finished blow.
  if (!actor.loop && clip >= 0) time = std::min(M.AnimationDuration(clip), time);

  if (held) {
    size_t& next = d.mountSoundIndex[e.vid];
    if (const auto* sounds = ClipSounds(assets, mountRace, clip)) {
      // The index moves on even when the mount is out of hearing, so a sound missed far away is
      // not played late on coming near.
      for (; next < sounds->size() && (*sounds)[next].time <= time; ++next) {
        if (audible && (*sounds)[next].samples) assets.playSound((*sounds)[next].samples, volume);
      }
    }
  } else {
    // Forgetting the index lets the sounds of a next death start from the first.
    d.mountSoundIndex.erase(e.vid);
  }

  r6m::ModelDraw& draw = *g.models;
  draw.characterShadows = rider.castShadow ? 1 : 0;
  r6m::DrawPosed(draw, M, rider.matrix, clip, time, actor.loop, nullptr, false);
  // The switch is shared by later draws, so it is put back at once.
  draw.characterShadows = 0;
  // A rigid mount is not posed by its drawing; the saddle is read from the pose.
  if (M.joints.empty()) M.Pose(clip, time, nullptr, actor.loop);

  if (assets.attachedEffects.count(mountRace)) {
    // The effects are updated on a copy that carries the mount's race, with the vid and affect
    // flags cleared so that the rider's own affects do not show on the mount.
    r6net::Entity steed = e;
    steed.vid = 0;
    steed.race = uint16_t(e.mount);
    steed.affectFlags = 0;
    r6m::UpdateAuras(assets, steed, M, actor, rider.matrix, rider.matrix, 0);
  }
}

}  // namespace r6app
