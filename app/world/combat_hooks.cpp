// The combat actors' eight hooks over the race models and clips, the
// terrain and the network client.
#include "app/world/combat_hooks.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "net/client/network_client.h"
#include "net/world_records.h"
#include "world/race_assets.h"
#include "world/terrain.h"

namespace r6app {

namespace {

// Entities of this type take their speed from the wardrobe or mount and have a fixed motion time;
// other types are measured by their model's clips.
constexpr int kPlayerKind = 6;

// Such a body part makes an unmounted character walk, with the WEDDING stance's clip.
bool Wedding(const r6net::Entity& e) { return e.parts[0] >= 11901 && e.parts[0] <= 11904; }

// The clip's own speed: its loop distance over its duration; 0 without one.
float ClipSpeed(const r6m::Model& model, int clip) {
  // A loop of 300 units in 0.6 s gives 500 units per second. Callers read 0 as unknown, and the
  // 0.01 floor keeps a clip without duration from dividing by zero.
  if (clip < 0 || size_t(clip) >= model.animations.size()) return 0;
  const r6m::Model::Animation& a = model.animations[size_t(clip)];
  if (!(a.loopDistance > 0)) return 0;
  return a.loopDistance / std::max(a.duration, 0.01f);
}

// The names are tried in order of preference, in the empty stance; -1 means that none of them
// exists.
int FirstClip(const r6m::Model& model, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const int clip = r6m::StanceClip(model, "", name);
    if (clip >= 0) return clip;
  }
  return -1;
}

}  // namespace

// Sets all eight hooks, after which HooksReady holds and CombatActors::Update begins to work.
void InstallCombatHooks(r6app::CombatActors& actors, r6m::RaceAssets& assets,
                        const r6m::Terrain& terrain, r6m::NetworkClient& network) {
  r6app::CombatActors::Host& host = actors;
  r6m::RaceAssets* a = &assets;
  host.blockedAt = [&terrain](float x, float y) { return TerrainBlocked(terrain, x, y); };
  host.knockDownTimes = [a](const r6net::Entity& e, bool fromBehind, double& fall, double& rise) {
    r6m::Model* model = r6m::RaceModel(*a, e.race);
    if (!model) return false;
    // A fall from behind may borrow the front clips, but not the other way round. Without a clip
    // for falling the hook returns false and Throw does nothing.
    const int down = fromBehind ? FirstClip(*model, {"BACK_KNOCKDOWN", "FRONT_KNOCKDOWN"})
                                : FirstClip(*model, {"FRONT_KNOCKDOWN"});
    if (down < 0) return false;
    const int up = fromBehind ? FirstClip(*model, {"BACK_STANDUP", "FRONT_STANDUP"})
                              : FirstClip(*model, {"FRONT_STANDUP"});
    fall = model->AnimationDuration(down);
    // A missing clip for standing up gives 0, so the actor is up as soon as the fall ends.
    rise = up >= 0 ? model->AnimationDuration(up) : 0;
    return true;
  };
  host.damageTime = [a](const r6net::Entity& e, bool fromBehind) -> double {
    r6m::Model* model = r6m::RaceModel(*a, e.race);
    if (!model) return 0;
    const int clip = fromBehind ? FirstClip(*model, {"BACK_DAMAGE", "DAMAGE", "FRONT_DAMAGE"})
                                : FirstClip(*model, {"DAMAGE", "FRONT_DAMAGE"});
    return clip >= 0 ? model->AnimationDuration(clip) : 0;
  };
  host.runSpeed = [a](const r6net::Entity& e) -> float {
    // movingSpeed is a percentage: 150 turns a clip speed of 450 into 675. The floor of 1 keeps
    // the scale above zero.
    const float scale = float(std::max(e.movingSpeed, 1)) / 100;
    const bool walk = e.mount == 0 && (e.walking || Wedding(e));
    if (e.type == kPlayerKind) {
      // Races above 7 have no wardrobe entry read here and start from 0, which ends as 450 unless
      // a clip below gives a speed.
      float speed = e.race <= 7 ? a->wardrobe.PartsOf(e.race).runSpeed : 0;
      if (e.mount == 0 && walk) {
        if (r6m::Model* model = r6m::RaceModel(*a, e.race)) {
          const float own =
              ClipSpeed(*model, r6m::StanceClip(*model, Wedding(e) ? "WEDDING" : "", "WALK"));
          if (own > 0) speed = own;
        }
      } else if (e.mount != 0) {
        // The mount's own run clip sets the pace of its rider; if it has none, the rider's run
        // speed remains.
        if (r6m::Model* mount = r6m::RaceModel(*a, int(e.mount))) {
          const float own = ClipSpeed(*mount, r6m::PickAnimation(*mount, true, "", false));
          if (own > 0) speed = own;
        }
      }
      return (speed > 0 ? speed : 450.0f) * scale;
    }
    r6m::Model* model = r6m::RaceModel(*a, e.race);
    // A result of 0 makes CombatActors::Advance fall back to the entity's own speed.
    if (!model) return 0;
    return ClipSpeed(*model, r6m::PickAnimation(*model, true, "", walk)) * scale;
  };
  // A negative motion means the normal attack. A missing model or clip counts as 1 s, so the
  // action still ends.
  host.motionTime = [a](const r6net::Entity& e, int motion) -> double {
    if (e.type == kPlayerKind) return 0.7;
    r6m::Model* model = r6m::RaceModel(*a, e.race);
    if (!model) return 1.0;
    const int clip = r6m::StanceClip(
        *model, "", motion < 0 ? std::string("NORMAL_ATTACK") : r6m::SpecialClip(motion));
    return clip >= 0 ? model->AnimationDuration(clip) : 1.0;
  };
  host.syncPosition = [&network](unsigned vid, float x, float y) {
    network.SyncPosition(vid, x, y);
  };
  host.actionFresh = [](const r6net::Entity& e, double now) {
    // A lastAttackMs of -1 stands for no attack and must not be taken for a time.
    return e.lastAttackMs >= 0 && now - double(e.lastAttackMs) / 1000 < 0.7;
  };
  host.usingSkill = [a](const r6net::Entity& e, double now) { return r6m::UsingSkill(*a, e, now); };
}

bool TerrainBlocked(const r6m::Terrain& terrain, float x, float y) {
  // The sectors are tested first, so an empty terrain is not asked and every slide path over it
  // counts as free.
  return !terrain.sectors.empty() && terrain.Blocked(x, y);
}

}  // namespace r6app
