/*
 * Steers automatic hunting: each StepAutoHunt call looks for reasons to stop, follows a death and
 * the rest after it, then turns the attack on, uses bag items and casts at most one skill. The
 * player's choices come from r6m::AutoHunt, while timers, deaths and the state of the rest stay in
 * w.hunt between calls. Attacking is steered through flags such as w.combat.autoAttack and
 * w.attackTarget. A hunt has to begin with SwitchAutoHunt, which records the character id that
 * every hunting step compares.
 */
#include "app/world/auto_hunt.h"

#include <algorithm>
#include <cmath>

#include "app/hud/auto_hunt_view.h"
#include "app/hud/item_cells.h"
#include "app/hud/window_context.h"
#include "app/world/melee_reach.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"
#include "ui/tables/skill_book.h"

namespace r6app {
namespace {

constexpr uint32_t kPremiumAffect = 706;
constexpr uint32_t kAffectItemType = 511;
constexpr uint32_t kStopColour = 0xFFC8C8, kNoteColour = 0xFFE0A0;
// These times are in seconds, the unit of `now`.
constexpr double kDeathsKept = 180;
constexpr double kRestLongest = 120;
constexpr int kRestedPercent = 95;
constexpr double kDamageWindow = 3;

enum PotionKind { kNothing = 0, kPotion = 1, kTimed = 2, kCape = 3, kAffectItem = 4 };

float Planar(const WorldFrame& w, const r6net::Entity& e) {
  return std::hypot(e.position[0] - w.playerX, e.position[1] - w.playerY);
}

// Points are 32-bit now but may come 64-bit: the products stay exact.
int LifePercent(const r6m::NetworkClient::Snapshot& s) {
  // Unknown points count as full life, so missing data cannot prolong a rest.
  if (!s.hasPoints || s.maxHp < 1) return 100;
  // The division rounds down: 949 of 1000 is 94, still short of the 95 that ends a rest.
  return int(__int128(s.hp) * 100 / s.maxHp);
}

// Clearing view.hunting makes the next step forget the rest and the death. Without dropTarget the
// current target is left as it is.
void Stop(WorldFrame& w, r6m::AutoHunt& a, const r6m::WindowContext& c, const char32_t* text,
          uint32_t colour, double now, bool dropTarget) {
  a.view.hunting = false;
  w.combat.autoAttack = false;
  if (dropTarget) w.attackTarget = false;
  r6m::PushNotice(c, text, colour, now);
}

bool LivingMonsterWithin(const WorldFrame& w, const r6m::WindowContext& c, float reach) {
  return std::any_of(c.snapshot->entities.begin(), c.snapshot->entities.end(),
                     [&](const r6net::Entity& e) {
                       return e.type == 0 && !e.dead && Planar(w, e) < reach;
                     });
}

// The first bag cell holding the item, in cell order; -1 none.
int BagCellOf(const r6m::WindowContext& c, uint32_t item) {
  const int bag = r6m::BagCellCount(c);
  for (const auto& [cell, held] : c.snapshot->inventory) {
    // Leaving early relies on the inventory running in ascending cell order.
    if (cell >= bag) break;
    if (cell >= 0 && held.vnum == item) return cell;
  }
  return -1;
}

bool HasAffect(const r6m::WindowContext& c, uint32_t type) {
  return std::any_of(c.snapshot->timedAffects.begin(), c.snapshot->timedAffects.end(),
                     [&](const auto& a) { return a.second.type == type; });
}

// The rest after a death: over once healed (and the skills ready) or after
// two minutes; the character stands unless something keeps hurting it.
void Rest(WorldFrame& w, const r6m::AutoHunt& a, const r6m::WindowContext& c, int life,
          double now) {
  AutoHuntRuntime& run = w.hunt;
  bool ready = true;
  // Only skills in the slots delay the end of the rest, and only while skills are switched on.
  if (a.view.toggles[r6m::kHuntSkills]) {
    for (int i = 0; i < 12 && ready; ++i) {
      const auto cool = w.skills.coolUntil.find(a.slots[size_t(i)]);
      if (a.slots[size_t(i)] != 0 && cool != w.skills.coolUntil.end() && cool->second > now) {
        ready = false;
      }
    }
  }
  // A negative recoverStart means no rest. StepAutoHunt reads it after this call, so the hunt goes
  // on within the same step.
  if ((life >= kRestedPercent && ready) || now - run.recoverStart > kRestLongest) {
    run.recoverStart = -1;
    return;
  }
  // A fall of more than two below the best percentage counts as a hit: after 60, 57 does and 58
  // does not. The best never drops during a rest, so life staying that low renews the time at each
  // step.
  if (life < run.recoverBest - 2) run.recoverHitTime = now;
  run.recoverBest = std::max(run.recoverBest, life);
  if (run.recoverHitTime >= 0 && now - run.recoverHitTime < 5 &&
      LivingMonsterWithin(w, c, 1000)) {
    run.underAttack = true;
  }
  // StepAutoHunt clears underAttack before each call, so fighting back ends once the hits are five
  // seconds old or no living monster is within 1000.
  if (run.underAttack) {
    w.combat.autoAttack = a.view.toggles[r6m::kHuntAttack];
  } else {
    w.combat.autoAttack = false;
    w.attackTarget = false;
  }
}

// No life potion of the item slots is left in the bag.
bool LifePotionsGone(const r6m::AutoHunt& a, const r6m::WindowContext& c) {
  bool any = false;
  for (int i = 0; i < 12; ++i) {
    const uint32_t item = a.slots[size_t(r6m::kAutoHuntItemSlot + i)];
    if (item == 0 || r6m::AutoHuntPotionKind(*c.tables, item) != kPotion) continue;
    const r6m::ItemInfo* info = r6m::FindItemInfo(*c.tables, item);
    if (!info || info->values[0] <= 0) continue;
    if (BagCellOf(c, item) >= 0) return false;
    any = true;
  }
  // True only if a life potion is in the slots and none of those is in the bag; with no life
  // potion in the slots the hunt is not stopped.
  return any;
}

// Due when the character has almost run out of close monsters but more stand around: one at 400
// and three at 2000 is due, two at 400 is not.
bool CapeDue(const WorldFrame& w, const r6m::WindowContext& c) {
  int near = 0, around = 0;
  for (const r6net::Entity& e : c.snapshot->entities) {
    if (e.type != 0 || e.dead) continue;
    const float d = Planar(w, e);
    if (d < 600) {
      ++near;
    } else if (d <= 5000) {
      ++around;
    }
  }
  return near <= 1 && around >= 3;
}

void UseItems(WorldFrame& w, const r6m::AutoHunt& a, const r6m::WindowContext& c, double now) {
  const r6m::NetworkClient::Snapshot& s = *c.snapshot;
  AutoHuntRuntime& run = w.hunt;
  for (int i = 0; i < 12; ++i) {
    const uint32_t item = a.slots[size_t(r6m::kAutoHuntItemSlot + i)];
    // Its meaning follows the item's kind: a percentage of life or spell points for a potion,
    // seconds between uses for timed items and capes.
    const int32_t value = a.view.cells[size_t(r6m::kAutoHuntItemSlot + i)].value;
    double& next = run.itemNextUse[size_t(i)];
    if (item == 0 || next > now) continue;
    const int kind = r6m::AutoHuntPotionKind(*c.tables, item);
    bool due = false;
    if (kind == kPotion) {
      const r6m::ItemInfo* info = r6m::FindItemInfo(*c.tables, item);
      due = info && ((info->values[0] > 0 && s.maxHp >= 1 && BelowPercent(s.hp, value, s.maxHp)) ||
                     (info->values[1] > 0 && s.maxSp >= 1 && BelowPercent(s.sp, value, s.maxSp)));
    } else if (kind == kTimed) {
      due = true;
    } else if (kind == kCape) {
      due = CapeDue(w, c);
    } else if (kind == kAffectItem) {
      due = !HasAffect(c, kAffectItemType);
    }
    if (!due) continue;
    const int cell = BagCellOf(c, item);
    // The timer stays untouched, so the item is used as soon as it turns up in the bag.
    if (cell < 0) continue;
    if (c.network) c.network->UseItem(cell);
    if (kind == kPotion) {
      next = now + 1;
    } else if (kind == kAffectItem) {
      next = now + 5;
    } else if (kind == kTimed) {
      const int own = AutoHuntPotionSeconds(*c.tables, item);
      // An interval longer than the item's own time is kept; otherwise the next use comes a second
      // after the effect ends. With own = 60, a value of 90 waits 90 and a value of 30 waits 61.
      next = value > own ? now + value : now + own + 1;
    } else {
      next = now + std::max(value, 1);
    }
  }
}

// The damage of the last three seconds would take the rest of the life
// within five.
bool HurtFast(AutoHuntRuntime& run, int64_t hp, double now) {
  while (!run.recentDamage.empty() && now - run.recentDamage.front().first > kDamageWindow) {
    run.recentDamage.pop_front();
  }
  double sum = 0;
  for (const auto& [at, amount] : run.recentDamage) sum += double(amount);
  return sum / 3 * 5 >= double(hp);
}

void UseSkills(WorldFrame& w, const WorldServices& g, const r6m::AutoHunt& a,
               const r6m::WindowContext& c, const r6net::Entity& self,
               const r6net::Entity* target, double now) {
  const r6m::NetworkClient::Snapshot& s = *c.snapshot;
  AutoHuntRuntime& run = w.hunt;
  // Slot order is priority: the first skill that passes every test is used and ends the step.
  for (int i = 0; i < 12; ++i) {
    const uint32_t skill = a.slots[size_t(i)];
    if (skill == 0) continue;
    const r6m::SkillInfo* info = c.tables->skillBook.Find(skill);
    double& next = run.skillNextUse[size_t(i)];
    if (!info || next > now) continue;
    // The size test must come first, as the skill number is the index.
    if (skill >= s.skillLevels.size() || s.skillLevels[skill].level < 1) continue;
    if (info->toggle && SkillActive(c, skill)) continue;
    bool reaches = false;
    if (target && Attackable(c, *target)) {
      float reach = 0;
      if (info->needTarget) {
        reach = info->range + 800;
      } else if (info->Has("MOVING_SKILL")) {
        reach = 600;
      } else {
        // For a skill around the character, 80 percent of its area counts unless melee reaches
        // further: an area of 500 gives at least 400.
        reach = std::max(MeleeReach(w, c, self, *target), 0.8f * info->area);
      }
      reaches = Planar(w, *target) < reach;
    }
    // Attack skills need a target in reach. The others need none, but wait while life is under 25
    // percent or falling fast.
    if (info->Has("ATTACK_SKILL")) {
      if (!reaches) continue;
    } else if (s.hasPoints && s.maxHp > 0 &&
               (BelowPercent(s.hp, 25, s.maxHp) || HurtFast(run, s.hp, now))) {
      next = now + 0.5;  // a buff waits until the fight calms down
      continue;
    }
    // No delay is set here, so the skill is tried again at the next step.
    if (SkillUnusable(w, g.assets, c, self, *info, now)) continue;
    const SkillSwing& sw = w.swing;
    r6m::LogHidden(false, "autohunt skill %u at %.2f (swing %d skill %d clip %d, %.2f of %.2f s)",
                   skill, now, int(sw.swinging), int(sw.swingSkill != 0), sw.swingClip,
                   now - sw.swingStart, sw.swingLength);
    UseSkill(w, g.assets, c, self, *info, now);
    const auto cool = w.skills.coolUntil.find(skill);
    const bool cooling = cool != w.skills.coolUntil.end() && cool->second > now;
    const int32_t seconds = a.view.cells[size_t(i)].value;
    // A running cooldown or a pending skill shows that the use took hold, and the slot then waits
    // its own seconds, at least one. Otherwise it is tried again after a second.
    next = cooling || w.skills.pendingSkill == skill ? now + std::max(seconds, 1) : now + 1;
    return;
  }
}

}  // namespace

// Multiplying across avoids the rounding of a division: at 25 percent of 1000, 249 is below and
// 250 is not. The 128-bit products cannot overflow.
bool BelowPercent(int64_t value, int64_t percent, int64_t max) {
  return __int128(value) * 100 < __int128(percent) * max;
}

// An end of 0 means the affect has no time limit, and `remaining` is then emptied. It is left
// unchanged when the result is false.
bool AutoHuntPremium(const r6m::WindowContext& c, double now, std::u32string* remaining) {
  if (!c.snapshot) return false;
  for (const auto& [key, affect] : c.snapshot->timedAffects) {
    if (affect.type != kPremiumAffect) continue;
    if (affect.untilMs == 0) {
      if (remaining) remaining->clear();
      return true;
    }
    const double end = double(affect.untilMs) / 1000;
    if (end > now) {
      if (remaining && c.tables) *remaining = r6m::SecondToDHM(c.tables->gameStrings, end - now);
      return true;
    }
  }
  return false;
}

int AutoHuntPotionSeconds(r6m::GameTables& tables, uint32_t item) {
  const r6m::ItemInfo* info = r6m::FindItemInfo(tables, item);
  if (!info) return 0;
  if (info->subtype == "USE_ABILITY_UP") return std::max(info->values[1], 0);
  if (info->subtype == "USE_AFFECT") return std::max(info->values[3], 0);
  return 0;
}

// An entry whose time has passed no longer counts, though it stays in the map.
bool AutoHuntSkipped(const WorldFrame& w, uint32_t vid, double now) {
  const auto it = w.hunt.skipUntil.find(vid);
  return it != w.hunt.skipUntil.end() && now < it->second;
}

void SwitchAutoHunt(WorldFrame& w, r6m::AutoHunt& hunt, const r6net::Entity& self, bool on) {
  hunt.view.hunting = on;
  if (on) {
    hunt.startId = self.vid;
    hunt.startX = w.playerX, hunt.startY = w.playerY;
    w.hunt.skillNextUse.fill(0);
    w.hunt.itemNextUse.fill(0);
  } else {
    w.combat.autoAttack = false;
    w.attackTarget = false;
  }
}

void StepAutoHunt(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const r6net::Entity& self, const r6net::Entity* target, bool steering,
                  double now) {
  AutoHuntRuntime& run = w.hunt;
  r6m::AutoHunt* a = c.autoHunt;
  // 1-2.
  if (a && a->view.open) r6m::RefreshAutoHunt(c, now);
  if (!a || !a->view.hunting || !c.snapshot || !c.tables) {
    // Forgets the rest and the death, so that a later hunt does not resume them.
    run.recoverStart = -1;
    run.wasDead = false;
    return;
  }
  const r6m::NetworkClient::Snapshot& s = *c.snapshot;
  const r6m::AutoHuntView& v = a->view;
  // 3.
  if (self.vid != a->startId || !AutoHuntPremium(c, now, nullptr)) {
    return Stop(w, *a, c, U"Autocaza detenida.", kStopColour, now, false);
  }
  // 4.
  if (self.dead) {
    // Counts each death once, however many steps the character lies dead.
    if (run.wasDead) return;
    // Added before the old ones are removed: the new entry has age 0, so the loop stops at it and
    // front() always has an element.
    run.huntDeaths.push_back(now);
    while (now - run.huntDeaths.front() > kDeathsKept) run.huntDeaths.pop_front();
    r6m::LogHidden(false, "autohunt: killed (%zu in 3 min)", run.huntDeaths.size());
    run.wasDead = true;
    // Lets every item be used again right after revival; the skill timers keep running.
    run.itemNextUse.fill(0);
    return;
  }
  // 5.
  const int life = LifePercent(s);
  // The first living step after a death starts the rest, measured from the life the character has
  // now.
  if (run.wasDead) {
    run.wasDead = false;
    run.recoverStart = now;
    run.recoverBest = life;
    run.recoverHitTime = -1;
    r6m::PushNotice(c, U"Autocaza: recuperando vida antes de seguir.", kNoteColour, now);
  }
  // 6.
  run.underAttack = false;
  if (run.recoverStart >= 0) Rest(w, *a, c, life, now);
  const bool resting = run.recoverStart >= 0;
  // 7-8.
  if (v.stopLevel > 0 && s.hasPoints && s.level >= v.stopLevel) {
    return Stop(w, *a, c, U"Autocaza detenida: alcanzaste el nivel elegido.", kNoteColour, now,
                true);
  }
  const bool potions = v.toggles[r6m::kHuntPotions] && s.hasPoints;
  // Checked whatever the current life is, and during a rest too.
  if (potions && LifePotionsGone(*a, c)) {
    return Stop(w, *a, c, U"Autocaza detenida: no quedan pociones de vida.", kStopColour, now,
                true);
  }
  // 9-11.
  if (v.toggles[r6m::kHuntAttack] && !resting) w.combat.autoAttack = true;
  if (potions) UseItems(w, *a, c, now);
  if (!v.toggles[r6m::kHuntSkills] || resting || self.mount != 0) return;
  if (w.skills.pendingSkill != 0 || steering) return;
  if (w.swing.swinging && w.swing.swingSkill != 0) return;
  UseSkills(w, g, *a, c, self, target, now);
}

}  // namespace r6app
