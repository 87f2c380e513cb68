// A plain attack's swing: whether it may start, its combo step and clip, its
// times at the attack speed, and its report to the server.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/hud/item_cells.h"
#include "app/hud/window_context.h"
#include "app/world/combo_clip.h"
#include "app/world/player_combat.h"
#include "app/world/riding_stance.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "world/race_assets.h"

namespace r6app {
namespace {

constexpr uint32_t kFirstHorse = 20101;
constexpr uint8_t kComboBase = 13;
constexpr int kPlainSteps = 5;  // combo clips tried without a chain

bool Refused(const WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self) {
  if (self.mount != 0) {
    // The first-grade horses carry no fight.
    if (self.mount >= kFirstHorse && self.mount < kFirstHorse + 3) return true;
    const bool horse = self.mount >= kFirstHorse && self.mount < kFirstHorse + 9;
    const int bag = r6m::BagCellCount(c);
    const int level = HorseLevel(c);
    if (!horse && r6m::CellItem(c, bag + kWornMountSeal) && !r6m::CellItem(c, bag + kWornMount) &&
        level >= 1 && level <= 10) {
      return true;
    }
  }
  if (self.parts[0] >= 11901 && self.parts[0] <= 11904) return true;  // wedding clothes
  return c.snapshot && c.snapshot->observerMode &&
         w.terrain.mapName.rfind("sarnu2_map_t", 0) == 0;
}

// A swing from or onto a safe zone says why over the player's head.
bool SafeRefusal(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                 const r6net::Entity* target, bool bow, double now) {
  if (!target && !bow) return false;
  const char* key = nullptr;
  if (w.terrain.Safe(w.playerX, w.playerY)) {
    key = "CANNOT_ATTACK_SELF_IN_SAFE";
  } else if (target && w.terrain.Safe(target->position[0], target->position[1])) {
    key = "CANNOT_ATTACK_DEST_IN_SAFE";
  }
  if (!key) return false;
  w.bubbles[self.vid] = Bubble{now, self.vid, r6m::GameString(c, key, 0), 0xFFFFFF};
  w.attackTarget = false;
  return true;
}

}  // namespace

void StartSwing(WorldFrame& w, r6m::RaceAssets* assets, const r6m::WindowContext& c,
                const r6net::Entity& self, const r6net::Entity* target, double now) {
  if (Refused(w, c, self)) return;
  r6m::Model* model = assets ? r6m::RaceModel(*assets, self.race) : nullptr;
  const std::string look = assets ? assets->wardrobe.Dress(self.race, self).stance : "";
  const std::string stance = RidingStance(self, look);
  if (self.mount != 0 && model && ComboClip(*model, stance, 0) < 0) return;
  const bool bow = BowWorn(c);
  if (bow && !HasArrows(c)) return SayNoArrows(w, c, now);
  if (SafeRefusal(w, c, self, target, bow, now)) return;

  FaceAndStand(w, c, self, target);

  SkillSwing& s = w.swing;
  const std::vector<int>* steps = ComboSteps(w.combos, c.platform, self.race, stance);
  const bool playing = s.swinging && s.swingSkill == 0;
  int i = playing ? s.comboIndex + 1 : 0;
  const auto clipFor = [&](int step) {
    if (!model || step < 0) return -1;
    if (steps) {
      if (size_t(step) >= steps->size() || (*steps)[size_t(step)] <= 0) return -1;
      return ComboClip(*model, stance, (*steps)[size_t(step)] - 1);
    }
    return step < kPlainSteps ? ComboClip(*model, stance, step) : -1;
  };
  int clip = clipFor(i);
  if (clip < 0 && i > 0 && model) {
    if (self.mount != 0) {
      i = clipFor(1) >= 0 ? 1 : 0;
    } else if (s.swinging) {
      return;  // the combo waits for the swing that plays
    } else {
      i = 0;
    }
    clip = clipFor(i);
  }
  s.comboIndex = i;
  if (steps) {
    s.comboMotion = size_t(i) < steps->size() ? std::max((*steps)[size_t(i)], 1) : 1;
  } else {
    s.comboMotion = i < kPlainSteps ? std::max(i + 1, 1) : 1;
  }

  // The race's attack row of the clip overrides the times it gives; the
  // defaults follow the swing's length, the row's own one included.
  double f = clip >= 0 && model ? std::max<double>(model->AnimationDuration(clip), 0.4) : 0.8;
  const r6m::AttackTiming* row = AttackRow(assets, self.race, clip);
  if (row && row->a > 0) f = row->a;
  s.swingLength = f;
  s.hitAt = row && row->b >= 0 ? double(row->b) : f * 0.45;
  s.nextAttackAt = row && row->c > 0 ? std::min(f, double(row->c)) : f * 0.9;
  TakeAttackRow(s, row);

  s.lungeDone = 0;
  s.swingSpeed = self.attackSpeed < 1 ? 1.0f : float(self.attackSpeed) / 100;
  s.swingLength /= s.swingSpeed;
  s.hitAt /= s.swingSpeed;
  s.nextAttackAt /= s.swingSpeed;

  s.swingClip = clip;
  s.swingStart = now;
  s.blowLanded = false;
  s.struckIds.clear();
  w.blows.traceLast = -1;
  w.blows.traceLoop = 0;
  s.swinging = true;
  s.swingMount = self.mount;
  if (target) {
    s.swingTarget = target->vid;
  } else {
    const r6net::Entity* front = bow ? MonsterInFront(w, c, 2200) : nullptr;
    s.swingTarget = front ? front->vid : 0;
  }
  s.swingSkill = 0;
  s.movingSkill = false;
  // A plain swing has no skill use to send later.
  s.useSent = true;
  s.deferredUseAt = 0;
  if (c.network) {
    c.network->ReportCombo(uint8_t(kComboBase + s.comboMotion), w.playerRotation, w.playerX,
                           w.playerY);
  }
}

}  // namespace r6app
