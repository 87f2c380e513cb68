/*
 * Decides whether a skill may be used now and on whom, and starts it. The UseSkill that takes a
 * WorldFrame runs the checks, settles the target, and then either leaves the skill in
 * `w.skills.pendingSkill` because the target is too far, or ends the plain swing and calls
 * StartSkill. StartSkill reports the motion, fills `w.swing` with the clip's times and target, and
 * starts the cooldown kept in `w.skills`. A refusal becomes a bubble over the player's head. The
 * entity lookups, the Attackable rules and the worn-item tests serve these steps and other world
 * code too.
 */
#include "app/world/skill_use.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include "app/hud/item_cells.h"
#include "app/hud/item_sound.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/world/melee_reach.h"
#include "app/world/riding_stance.h"
#include "app/world/world_frame.h"
#include "base/log.h"
#include "base/monotonic_clock.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {
namespace {

constexpr uint32_t kRefusalColour = 0xFFFFFF;
constexpr uint32_t kArrowsColour = 0xC8FFC8;
constexpr double kArrowRetry = 2;
constexpr double kNoArrowRepeat = 5;
constexpr double kHoldAfterDismount = 1.5;
constexpr float kSearchReach = 2000;  // SEARCH_TARGET looks this far ahead
constexpr float kTargetReach = 1500;  // a needed target is taken strictly nearer
constexpr uint32_t kEmptyBottle = 27995, kPoisonBottle = 27996;
// Worn positions a mount's own seal and its horse level depend on.
constexpr int kHorseGradeThree = 21;

// A formula's value as an integer: truncated, saturating, NaN as 0; the table
// can hold anything.
int SaturatingInt(double v) {
  if (std::isnan(v)) return 0;
  // Converting a double outside int's range is undefined behaviour, so both ends are tested before
  // the cast.
  if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(v);
}

const r6m::NetworkClient::Snapshot* Snap(const r6m::WindowContext& c) { return c.snapshot; }

// The mutex is not recursive: a caller already holding it must not come here, nor call BowWorn or
// HasArrows, which look up their wear positions this way.
int32_t ProfileConst(const r6m::WindowContext& c, const char* name, int32_t fallback) {
  if (!c.network) return fallback;
  std::lock_guard<std::mutex> lock(c.network->mutex);
  return c.network->profile.Const(name, fallback);
}

bool Holds(const r6m::WindowContext& c, uint32_t vnum) {
  if (!c.snapshot) return false;
  return std::any_of(c.snapshot->inventory.begin(), c.snapshot->inventory.end(),
                     [&](const auto& cell) { return cell.second.vnum == vnum; });
}

// The pointer borrows the table's own string, so it must not be kept past a change of the item
// tables. Null means vnum 0, no tables or an unknown item.
const char* SubTypeOf(const r6m::WindowContext& c, uint32_t vnum) {
  if (!c.tables || vnum == 0) return nullptr;
  const r6m::ItemInfo* info = r6m::FindItemInfo(*c.tables, vnum);
  return info ? info->subtype.c_str() : nullptr;
}

// A skill number past the end of the snapshot's list reads as level 0, grade 0, which
// SkillUnusable reports as not learnt.
int SkillLevel(const r6m::WindowContext& c, uint32_t skill, int& grade) {
  grade = 0;
  if (!c.snapshot || skill >= c.snapshot->skillLevels.size()) return 0;
  grade = c.snapshot->skillLevels[skill].masterType;
  return c.snapshot->skillLevels[skill].level;
}

float PlanarDistance(const WorldFrame& w, const r6net::Entity& e) {
  return std::hypot(e.position[0] - w.playerX, e.position[1] - w.playerY);
}

// Terrain::Safe is false wherever the map keeps no safe-zone data.
bool OnSafeGround(const WorldFrame& w, float x, float y) { return w.terrain.Safe(x, y); }

// Without assets the stance is the empty string, which WeaponMatches looks up as EMPTY_HAND.
std::string StanceOf(r6m::RaceAssets* assets, const r6net::Entity& self) {
  if (!assets) return {};
  return assets->wardrobe.Dress(self.race, self).stance;
}

bool IsHorse(uint32_t mount) { return mount >= 20101 && mount < 20110; }

}  // namespace

// Binary search first; when it misses, a full pass follows, so an absent vid costs the whole list.
// The result points into the list and lives no longer than it does.
const r6net::Entity* FindEntity(const std::vector<r6net::Entity>& list, uint32_t vid) {
  if (vid == 0) return nullptr;
  auto it = std::lower_bound(list.begin(), list.end(), vid,
                             [](const r6net::Entity& e, uint32_t v) { return e.vid < v; });
  if (it != list.end() && it->vid == vid) return &*it;
  // The list is kept in ascending order; a test or a stray copy may not be.
  for (const r6net::Entity& e : list) {
    if (e.vid == vid) return &e;
  }
  return nullptr;
}

const r6net::Entity* FindEntity(const r6m::WindowContext& c, uint32_t vid) {
  return c.snapshot ? FindEntity(c.snapshot->entities, vid) : nullptr;
}

// Walks from the back, so among entries sharing a vid the last one wins. With `living` set, dead
// entries are passed over: if vid 7 is listed alive and then dead, the earlier, living entry is
// returned.
const r6net::Entity* LastEntity(const std::vector<r6net::Entity>& list, uint32_t vid,
                                bool living) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->vid == vid && !(living && it->dead)) return &*it;
  }
  return nullptr;
}

const r6net::Entity* LastEntity(const r6m::WindowContext& c, uint32_t vid, bool living) {
  if (!c.snapshot || vid == 0) return nullptr;
  return LastEntity(c.snapshot->entities, vid, living);
}


namespace {

// Mounts 20101 to 20106 forbid skills and 20107 to 20109 allow them. Any other mount forbids them
// only while a seal is worn, the mount's own cell is empty and the horse level is 1 to 20.
bool MountForbidsSkills(const r6m::WindowContext& c, const r6net::Entity& self) {
  if (self.mount == 0) return false;
  if (IsHorse(self.mount)) return self.mount < 20107;
  const int bag = r6m::BagCellCount(c);
  if (!r6m::CellItem(c, bag + kWornMountSeal) || r6m::CellItem(c, bag + kWornMount)) return false;
  const int level = HorseLevel(c);
  return level > 0 && level < kHorseGradeThree;
}

bool WeaponMatches(r6m::RaceAssets* assets, const r6net::Entity& self,
                   const std::string& required) {
  static const std::map<std::string, std::string> kWeapons = {
      {"", "EMPTY_HAND"},        {"ONEHAND_SWORD", "SWORD"},
      {"TWOHAND_SWORD", "TWO_HANDED"}, {"DUALHAND_SWORD", "DAGGER|DOUBLE_SWORD"},
      {"BOW", "BOW"},            {"BELL", "BELL"},
      {"FAN", "FAN"},
  };
  auto it = kWeapons.find(StanceOf(assets, self));
  if (it == kWeapons.end()) return false;
  // Bars on both ends make whole words match: a SWORD stance looks for "|SWORD|", which is not
  // found in "|DOUBLE_SWORD|", though the bare word would be.
  const std::string all = "|" + required + "|";
  size_t from = 0;
  for (;;) {
    const size_t bar = it->second.find('|', from);
    // On the last word `bar` is npos, and the huge count simply makes substr take the rest of the
    // string.
    const std::string word = it->second.substr(from, bar - from);
    if (all.find("|" + word + "|") != std::string::npos) return true;
    if (bar == std::string::npos) return false;
    from = bar + 1;
  }
}

// Refused: the reason over the head, and no skill waits any more.
void Refuse(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
            const std::string& reason, double now) {
  CannotUseSkill(w, c, self, reason, now);
  // Cleared even for an empty reason, where CannotUseSkill shows nothing: pressing a passive skill
  // silently cancels the waiting one.
  w.skills.pendingSkill = 0;
}

void Chat(const r6m::WindowContext& c, std::u32string text, uint32_t colour, double now) {
  r6m::PushNotice(c, std::move(text), colour, now);
}

bool AreaOnUse(uint32_t skill) {
  return std::find(std::begin(kAreaOnUse), std::end(kAreaOnUse), skill) != std::end(kAreaOnUse);
}

// The clip of the skill and one motion's length in seconds.
int SkillClip(r6m::RaceAssets* assets, const r6net::Entity& self, const r6m::SkillInfo& skill,
              int grade, double& motion) {
  // One second stands in for the length when there is no model or clip, so StartSkill still gets a
  // usable swing time.
  motion = 1;
  r6m::Model* model = assets ? r6m::RaceModel(*assets, self.race) : nullptr;
  if (!model) return -1;
  int clip = -1;
  if (skill.horse) {
    clip = r6m::StanceClip(*model, RidingStance(self, StanceOf(assets, self)), skill.animation);
  } else {
    clip = model->FindAnimation(skill.AnimationFor(grade));
    // A grade without a clip of its own falls back to the clip of grade 0.
    if (clip < 0) clip = model->FindAnimation(skill.AnimationFor(0));
  }
  // Clips shorter than half a second count as 0.5 s.
  if (clip >= 0) motion = std::max<double>(model->AnimationDuration(clip), 0.5);
  return clip;
}

// The race's first blow time of the clip; negative when the clip has none.
double FirstHitTime(const r6m::RaceAssets& assets, int race, int clip) {
  auto r = assets.hitShapes.find(race);
  if (r == assets.hitShapes.end()) return -1;
  auto k = r->second.find(clip);
  if (k == r->second.end()) return -1;
  // Negative doubles as "nothing found yet", so the first sweep or sphere is taken whatever its
  // time and later ones only when earlier.
  double first = -1;
  for (const auto& sweep : k->second.sweeps) {
    if (first < 0 || sweep.s[1] < first) first = sweep.s[1];
  }
  for (const auto& sphere : k->second.spheres) {
    if (first < 0 || sphere.s[1] < first) first = sphere.s[1];
  }
  return first;
}

template <class T>
const T* ClipRow(const r6m::ByClip<T>& table, int race, int clip) {
  auto r = table.find(race);
  if (r == table.end()) return nullptr;
  auto k = r->second.find(clip);
  return k == r->second.end() ? nullptr : &k->second;
}

}  // namespace

// A dead actor in reaction 2 stays down without a time limit; a living one until its down and up
// times have passed. Started at 10 with 1.5 down and 1 up, it is free again at 12.5.
bool OwnActorDown(const WorldFrame& w, const r6net::Entity& self, double now) {
  const auto it = w.combatActors.actors.find(self.vid);
  if (it == w.combatActors.actors.end()) return false;
  const r6app::CombatActors::Actor& a = it->second;
  return a.reaction == 2 && (a.dead || now < a.reactionStart + a.downTime + a.upTime);
}

// A swing with skill 0 is a plain blow, which does not stop a new skill: UseSkill ends it through
// EndSwing.
bool SkillPrepared(const SkillSwing& swing) { return swing.swinging && swing.swingSkill != 0; }

// Starts nothing by itself: it only posts a request carrying the skill number as decimal text.
void UseSkill(const r6m::WindowContext& c, const r6net::Entity&, uint32_t skill, double) {
  r6m::Request(c, r6m::kRequestUseSkill, std::to_string(skill));
}

// Most reasons just gain a prefix, so NEED_TARGET becomes CANNOT_SKILL_NEED_TARGET; those in the
// table have keys that do not follow this pattern.
std::string RefusalKey(const std::string& reason) {
  static const std::map<std::string, std::string> kRenamed = {
      {"IN_SAFE", "CANNOT_SKILL_SELF_IN_SAFE"},
      {"CANNOT_USE_SELF", "CANNOT_SKILL_USE_SELF"},
      {"CANNOT_ATTACK_ENEMY_IN_SAFE_AREA", "CANNOT_SKILL_DEST_IN_SAFE"},
      {"CANNOT_APPROACH", "CANNOT_SKILL_APPROACH"},
      {"CANNOT_ATTACK", "CANNOT_SKILL_ATTACK"},
  };
  auto it = kRenamed.find(reason);
  return it != kRenamed.end() ? it->second : "CANNOT_SKILL_" + reason;
}

void CannotUseSkill(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                    const std::string& reason, double now) {
  if (reason.empty()) return;
  std::u32string text = r6m::GameString(c, RefusalKey(reason), 0);
  // The assignment replaces whatever bubble the player already had, so repeated refusals do not
  // pile up.
  w.bubbles[self.vid] = Bubble{now, self.vid, std::move(text), kRefusalColour};
}

// The first rule that applies decides, so their order matters. Types 0 and 2 can always be
// attacked, and of the rest only type 6 is looked at further. Death is not tested here: callers
// must sort out dead entities themselves.
bool Attackable(const r6m::WindowContext& c, const r6net::Entity& e) {
  if (e.type == 0 || e.type == 2) return true;
  if (e.type != 6) return false;
  const r6m::NetworkClient::Snapshot* s = Snap(c);
  if (!s || e.vid == s->mainVid) return false;
  // Party members are excluded before the war and duel rules, so a member whose guild is at war
  // with ours stays protected.
  if (std::any_of(s->party.begin(), s->party.end(),
                  [&](const auto& m) { return m.vid != 0 && m.vid == e.vid; })) {
    return false;
  }
  if (e.guild != 0 && s->atWar.count(e.guild) != 0) return true;
  if (auto p = s->pvp.find(e.vid); p != s->pvp.end() && p->second.state == 4) return true;
  const r6net::Entity* own = FindEntity(c, s->mainVid);
  if (!own) return false;
  // Comes before the `stateFlagB` rule: in mode 4 that flag does not open a member of the player's
  // own guild to attack.
  if (own->pkMode == 4 && own->guild != 0 && own->guild == e.guild) return false;
  if (e.stateFlagB) return true;
  if (own->pkMode == 2 && e.pkMode != 3) return true;
  if (own->pkMode == 4 && e.pkMode != 3 && own->guild != e.guild) return true;
  if (own->empire != e.empire) return true;
  // Only the signs are compared, and 0 counts with the positive side: -5 against 0 differs, 0
  // against 10 does not.
  return own->pkMode == 1 && e.pkMode != 3 && ((own->alignment < 0) != (e.alignment < 0));
}

const r6net::Entity* MonsterInFront(const WorldFrame& w, const r6m::WindowContext& c,
                                    float maxDistance) {
  if (!c.snapshot) return nullptr;
  // Rotation is in degrees, with 0 along +y and 90 along +x, the same convention FaceAndStand gets
  // from atan2(dx, dy).
  const float r = w.playerRotation * r6m::kPi / 180;
  const float fx = std::sin(r), fy = std::cos(r);
  const r6net::Entity* best = nullptr;
  float bestDistance = 0;
  for (const r6net::Entity& e : c.snapshot->entities) {
    if (e.dead || !Attackable(c, e)) continue;
    const float dx = e.position[0] - w.playerX, dy = e.position[1] - w.playerY;
    const float d = std::hypot(dx, dy);
    // Anything nearer than one unit is skipped, as it has no dependable direction and the next
    // test divides by the distance.
    if (d > maxDistance || d < 1) continue;
    // Exactly 60 degrees off stays in; the float sum is nudged by its rounding.
    if ((dx * fx + dy * fy) / d < 0.5f - 1e-6f) continue;
    // The `<=` lets the later entry win between two at equal distance.
    if (!best || d <= bestDistance) best = &e, bestDistance = d;
  }
  return best;
}

// A skill without a range of its own gets 200, and none but a charge reaches less far than a plain
// blow: range 0 with a melee reach of 250 gives 250. A charge has to come within melee reach
// whatever its range says.
float SkillReach(const WorldFrame& w, const r6m::WindowContext& c, const r6m::SkillInfo& skill,
                 const r6net::Entity& self, const r6net::Entity& target) {
  const float melee = MeleeReach(w, c, self, target);
  if (skill.Has("CHARGE_ATTACK")) return melee;
  return std::max(skill.range > 0 ? skill.range : 200.0f, melee);
}

// Timed affects are matched by type, which carries the skill's number for those a skill gives.
bool SkillActive(const r6m::WindowContext& c, uint32_t skill) {
  if (!c.snapshot) return false;
  return std::any_of(c.snapshot->timedAffects.begin(), c.snapshot->timedAffects.end(),
                     [&](const auto& a) { return a.second.type == skill; });
}

bool WornSubType(const r6m::WindowContext& c, int wearPosition,
                 std::initializer_list<const char*> subTypes) {
  if (!c.snapshot) return false;
  // Worn items share the inventory map with the bag and are numbered on from its last cell, so
  // wear position 4 is the bag's cell count plus 4.
  auto it = c.snapshot->inventory.find(r6m::BagCellCount(c) + wearPosition);
  if (it == c.snapshot->inventory.end()) return false;
  const char* sub = SubTypeOf(c, it->second.vnum);
  if (!sub) return false;
  return std::any_of(subTypes.begin(), subTypes.end(),
                     [&](const char* word) { return std::string(sub) == word; });
}

bool BowWorn(const r6m::WindowContext& c) {
  return WornSubType(c, ProfileConst(c, "WEAR_WEAPON", 4), {"WEAPON_BOW"});
}

bool HasArrows(const r6m::WindowContext& c) {
  return WornSubType(c, ProfileConst(c, "WEAR_ARROW", 9), {"WEAPON_ARROW", "WEAPON_QUIVER"});
}

void SayNoArrows(WorldFrame& w, const r6m::WindowContext& c, double now) {
  SkillUse& u = w.skills;
  // This gate also covers the notice below. With a call every frame from second 100, the bag is
  // searched at about 100, 102, 104 and 106, and the notice, held for 5 s, comes at 100 and again
  // at 106.
  if (now - u.arrowTryAt < kArrowRetry) return;
  u.arrowTryAt = now;
  if (c.snapshot) {
    const int bag = r6m::BagCellCount(c);
    for (const auto& [cell, item] : c.snapshot->inventory) {
      // Cells from `bag` on are worn positions, so only arrows still lying in the bag are put to
      // use.
      if (cell < 0 || cell >= bag || item.vnum == 0) continue;
      const char* sub = SubTypeOf(c, item.vnum);
      if (!sub) continue;
      const std::string word(sub);
      if (word != "WEAPON_ARROW" && word != "WEAPON_QUIVER") continue;
      r6m::ItemSound(c, cell, true);
      if (c.network) c.network->UseItem(cell);
      return Chat(c, U"Flechas equipadas en la casilla de flechas.", kArrowsColour, now);
    }
  }
  if (now - u.noArrowSaidAt < kNoArrowRepeat) return;
  u.noArrowSaidAt = now;
  Chat(c, U"Necesitas flechas para disparar con el arco: c\u00F3mpralas en la tienda de armas.",
       r6m::kNoticeColour, now);
}

// Null means the skill can be used. An empty string means it cannot, but without a message (a
// passive skill); any other text is a reason for RefusalKey. Callers must therefore test the
// pointer and not the text. Only the first failing check is reported.
const char* SkillUnusable(const WorldFrame& w, r6m::RaceAssets* assets,
                          const r6m::WindowContext& c, const r6net::Entity& self,
                          const r6m::SkillInfo& skill, double now) {
  if (self.mount != 0 && !skill.horseSkill) return "NOT_HORSE_SKILL";
  if (self.mount == 0 && skill.horseSkill) return "HAVE_TO_RIDE";
  if (skill.attackSkill && OnSafeGround(w, w.playerX, w.playerY)) return "IN_SAFE";
  if (skill.Has("PASSIVE")) return "";
  if (skill.Has("NEED_EMPTY_BOTTLE") && !Holds(c, kEmptyBottle)) return "NEED_EMPTY_BOTTLE";
  if (skill.Has("NEED_POISON_BOTTLE") && !Holds(c, kPoisonBottle)) return "NEED_POISON_BOTTLE";
  int grade = 0;
  const int level = SkillLevel(c, skill.vnum, grade);
  if (level <= 0) return "NOT_YET_LEARN";
  if (!skill.weapons.empty() && !WeaponMatches(assets, self, skill.weapons)) {
    return "NOT_MATCHABLE_WEAPON";
  }
  auto cool = w.skills.coolUntil.find(skill.vnum);
  if (now < (cool != w.skills.coolUntil.end() ? cool->second : 0)) return "WAIT_COOLTIME";
  const r6m::NetworkClient::Snapshot* s = Snap(c);
  // Until the snapshot carries the player's points the cost cannot be judged, and the skill is let
  // through.
  if (!s || !s->hasPoints) return nullptr;
  const int cost = SaturatingInt(
      r6m::SkillBook::Evaluate(skill.costFormula, r6m::SkillBook::Power(level)));
  // Having exactly the cost is enough. A skill marked CAN_USE_IF_NOT_ENOUGH needs just 1 SP
  // whatever it costs, and a cost of -1 skips the comparison.
  if (skill.Has("USE_HP")) return s->hp < cost ? "NOT_ENOUGH_HP" : nullptr;
  if (skill.Has("CAN_USE_IF_NOT_ENOUGH")) return s->sp < 1 ? "NOT_ENOUGH_SP" : nullptr;
  return cost != -1 && s->sp < cost ? "NOT_ENOUGH_SP" : nullptr;
}

void StartCoolTime(WorldFrame& w, const r6m::WindowContext& c, const r6m::SkillInfo& skill,
                   double now, double delay) {
  const int cast = c.snapshot ? c.snapshot->castSpeed : 100;
  // The factor is a percentage: cast speed 80 gives 120, 100 gives 100, 125 gives 80. The
  // formula's result is cut to whole seconds first, so 10.7 s at speed 125 becomes 80 * 10 / 100 =
  // 8 s.
  const double factor = cast <= 99 ? 100.0 - cast + 100 : cast == 100 ? 100 : 10000.0 / cast;
  int grade = 0;
  const int level = SkillLevel(c, skill.vnum, grade);
  double base =
      r6m::SkillBook::Evaluate(skill.cooldownFormula, r6m::SkillBook::Power(level));
  if (!(base > 0)) base = 0;  // NaN as well
  const double seconds = factor * std::floor(base) / 100;
  // `delay` moves only the end of the cooldown; the stored length leaves it out. So `coolUntil`
  // minus `coolLength` is the moment the cooldown proper begins, not the key press.
  w.skills.coolUntil[skill.vnum] = now + delay + seconds;
  w.skills.coolLength[skill.vnum] = seconds;
}

void FaceAndStand(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  const r6net::Entity* target) {
  if (target && target->vid != self.vid) {
    const float dx = target->position[0] - w.playerX, dy = target->position[1] - w.playerY;
    // Adding 360 before fmod keeps the angle from going negative: a target straight along -x gives
    // -90 and ends as 270.
    w.playerRotation = std::fmod(std::atan2(dx, dy) * 180 / r6m::kPi + 360, 360.0f);
  }
  if (w.moving) {
    // Sent after the turn, so the stop report already carries the new facing.
    if (c.network) c.network->ReportMovement(false, w.playerRotation, w.playerX, w.playerY);
    w.moving = false;
  }
}

void EndSwing(WorldFrame& w, const r6m::WindowContext& c) {
  SkillSwing& s = w.swing;
  // A skill's swing is left alone; only a plain blow is cut short here.
  if (!s.swinging || s.swingSkill != 0) return;
  s.swinging = false;
  s.swingEndedAt = r6m::MonotonicSeconds();
  // Once a lunge has been done the player's place is reported again, along with the facing.
  if (s.lungeDone != 0 && c.network) {
    c.network->ReportMovement(false, w.playerRotation, w.playerX, w.playerY);
  }
}

const r6m::AttackTiming* AttackRow(r6m::RaceAssets* assets, int race, int clip) {
  if (!assets || clip < 0) return nullptr;
  return ClipRow(assets->attackTimings, race, clip);
}

// Accepts the null that AttackRow gives for a missing clip or row: the kind is then 2 and the
// other values 0. A row whose kind is 0 gets 2 as well.
void TakeAttackRow(SkillSwing& s, const r6m::AttackTiming* row) {
  s.hitKind = row && row->d != 0 ? row->d : 2;
  s.hitParam = row ? row->e : 0;
  // The table keeps the lunge negated from its file; the stored value is the distance.
  s.lungeDistance = row ? row->g : 0;
  s.hideAfterHit = row ? row->h : 0;
}

void StartSkill(WorldFrame& w, r6m::RaceAssets* assets, const r6m::WindowContext& c,
                const r6net::Entity& self, const r6m::SkillInfo& skill,
                const r6net::Entity* target, double now) {
  // Tested before anything is sent or changed, so a bow skill without arrows costs neither a swing
  // nor a cooldown.
  if (skill.attackSkill && BowWorn(c) && !HasArrows(c)) {
    return SayNoArrows(w, c, now);
  }
  // Must come before ReportSkill, which sends the rotation set here.
  FaceAndStand(w, c, self, target);
  int grade = 0;
  const int level = SkillLevel(c, skill.vnum, grade);
  grade = std::clamp(grade, 0, 3);
  int repeat = 1;
  if (!skill.hitsFormula.empty()) {
    repeat = SaturatingInt(
        r6m::SkillBook::Evaluate(skill.hitsFormula, r6m::SkillBook::Power(level)));
  }
  // At most 15 so that the count fits the low four bits of the byte sent below, where 16 marks a
  // moving skill: 3 repeats while moving are sent as 19.
  repeat = std::clamp(repeat, 1, 15);
  const bool moving = skill.Has("MOVING_SKILL");
  if (c.network) {
    c.network->ReportSkill(uint8_t(skill.MotionFor(grade)), w.playerRotation, w.playerX,
                           w.playerY, uint8_t(repeat | (moving ? 16 : 0)));
  }
  SkillSwing& s = w.swing;
  // Skills listed in `kAreaOnUse` are not announced to the server yet; `useSent` stays false until
  // their use goes out, and PrepareDismount relies on it.
  s.useSent = !AreaOnUse(skill.vnum);
  if (s.useSent && c.network) c.network->UseSkill(skill.vnum, target ? target->vid : 0);

  double motion = 1;
  const int clip = SkillClip(assets, self, skill, grade, motion);
  s.swingClip = clip;
  // The swing lasts for all the repeats, 1.2 s three times being 3.6 s, while the hit time is
  // measured within the first motion. The 45 % is a fallback, replaced when the clip has a blow
  // time of its own.
  s.swingLength = s.nextAttackAt = motion * repeat;
  s.hitAt = motion * 0.45;
  s.swingSpeed = 1;
  if (assets && clip >= 0) {
    if (const double first = FirstHitTime(*assets, self.race, clip); first >= 0) s.hitAt = first;
  }
  TakeAttackRow(s, AttackRow(assets, self.race, clip));
  r6m::LogHidden(false, "skill %u started at %.2f: clip %d (%s), %.2f s", skill.vnum, now, clip,
                 skill.animation.c_str(), s.swingLength);
  s.swingStart = now;
  s.blowLanded = false;
  s.lungeDone = 0;
  // `w.swing` is reused from one swing to the next, so the marks of the previous blow have to go
  // or they would count for this one.
  s.struckIds.clear();
  w.blows.traceLast = -1;
  w.blows.traceLoop = 0;
  s.swinging = true;
  s.swingMount = self.mount;
  s.swingTarget = target ? target->vid : 0;
  s.swingSkill = skill.vnum;
  if (skill.Has("ONLY_FOR_ALLIANCE") && target && c.network) {
    c.network->FlyTarget(target->vid, target->position[0], target->position[1], false);
  }
  // The race tables keep no deferred-use times: a deferred use goes with the blow.
  s.deferredUseAt = s.useSent ? 0 : s.hitAt;
  s.movingSkill = moving;
  s.warped = s.warpAimed = false;
  auto cool = w.skills.coolUntil.find(skill.vnum);
  // UseSkill starts a charge's cooldown already when it leaves the skill waiting out of reach.
  // That cooldown is kept here, so the run to the target counts towards it.
  if (skill.Has("CHARGE_ATTACK") && cool != w.skills.coolUntil.end() && cool->second > now) return;
  // A deferred skill cools from its blow: with the hit at 0.8 s the cooldown ends 0.8 s later than
  // for a skill sent at once.
  StartCoolTime(w, c, skill, now, s.deferredUseAt);
}

void UseSkill(WorldFrame& w, r6m::RaceAssets* assets, const r6m::WindowContext& c,
              const r6net::Entity& self, const r6m::SkillInfo& skill, double now) {
  SkillUse& u = w.skills;
  // These first checks return without a word and leave a waiting skill as it is, unlike Refuse.
  if (SkillPrepared(w.swing) || self.dead || OwnActorDown(w, self, now)) return;
  if ((self.affectFlags >> 5) & 1) return;  // stunned
  if (self.parts[0] >= 11901 && self.parts[0] <= 11904) return;  // wedding clothes
  if (c.snapshot && c.snapshot->observerMode && w.terrain.mapName.rfind("sarnu2_map_t", 0) == 0) {
    return;
  }
  if (MountForbidsSkills(c, self)) return;
  // A skill without an animation has no swing to run: it goes straight to the server, skipping the
  // checks below, and no cooldown is started here.
  if (skill.animation.empty()) {
    if (c.network) c.network->UseSkill(skill.vnum, 0);
    return r6m::UiSound(c, "click");
  }
  // Stands before SkillUnusable so that neither a running cooldown nor missing SP can block a
  // press on a toggle that is already active.
  if (skill.toggle && SkillActive(c, skill.vnum)) {
    if (c.network) c.network->UseSkill(skill.vnum, 0);
    u.pendingSkill = 0;
    return;
  }
  // Pressing the waiting skill again changes nothing, so a charge is not announced twice during
  // the approach.
  if (u.pendingSkill == skill.vnum) return;
  if (const char* reason = SkillUnusable(w, assets, c, self, skill, now)) {
    return Refuse(w, c, self, reason, now);
  }

  const r6net::Entity* target = FindEntity(c, w.targetVid);
  if (target && target->dead) target = nullptr;
  bool searched = false;
  if (skill.Has("SEARCH_TARGET") && (!target || !Attackable(c, *target))) {
    target = MonsterInFront(w, c, kSearchReach);
    if (!target) return Refuse(w, c, self, "NEED_TARGET", now);
    SetPlayerTarget(w, c, target->vid);
    // Remembered because a searched target can be up to 2000 units away: the reach test below then
    // applies even to a skill that does not need a target.
    searched = true;
  }
  const auto use = [&](const r6net::Entity* on) {
    // Has to run before StartSkill overwrites `w.swing`; otherwise the position report owed after
    // a plain blow's lunge would be lost.
    EndSwing(w, c);
    StartSkill(w, assets, c, self, skill, on, now);
  };

  // This branch always returns. The player or a type 6 entity that cannot be attacked is taken as
  // the target; with anything else selected, or nothing, the skill falls back on the player if
  // CAN_USE_FOR_ME allows it and is refused if not.
  if (skill.Has("ONLY_FOR_ALLIANCE")) {
    const bool forMe = skill.Has("CAN_USE_FOR_ME");
    const bool himself = target && target->vid == self.vid;
    if (himself && !forMe) return Refuse(w, c, self, "CANNOT_USE_SELF", now);
    if (himself || (target && target->type == 6 && !Attackable(c, *target))) {
      const float d = himself ? 0 : PlanarDistance(w, *target);
      if (d > SkillReach(w, c, skill, self, *target)) {
        u.pendingSkill = skill.vnum;
        return;
      }
      return use(himself ? &self : target);
    }
    if (forMe) return use(&self);
    return Refuse(w, c, self, target ? "ONLY_FOR_ALLIANCE" : "NEED_TARGET", now);
  }

  // A target already selected is judged as it stands: if it cannot be attacked the skill is
  // refused, and no other is looked for.
  if (skill.needTarget && target) {
    if (!Attackable(c, *target)) return Refuse(w, c, self, "CANNOT_ATTACK", now);
    if (OnSafeGround(w, target->position[0], target->position[1])) {
      return Refuse(w, c, self, "CANNOT_ATTACK_ENEMY_IN_SAFE_AREA", now);
    }
  }
  if (skill.needTarget && !target) {
    const r6net::Entity* nearest = nullptr;
    // Starting from the limit itself makes the comparison strict: an entity at exactly 1500 is not
    // taken. Unlike MonsterInFront, this search ignores which way the player faces.
    float nearestDistance = kTargetReach;
    if (c.snapshot) {
      for (const r6net::Entity& e : c.snapshot->entities) {
        if (e.dead || e.vid == self.vid || !Attackable(c, e)) continue;
        const float d = PlanarDistance(w, e);
        if (d < nearestDistance) nearest = &e, nearestDistance = d;
      }
    }
    if (!nearest) return Refuse(w, c, self, "NEED_TARGET", now);
    target = nearest;
    SetPlayerTarget(w, c, target->vid);
  }
  // The target cannot be null here: either the search above found one or the skill was refused.
  if (skill.needTarget || searched) {
    if (PlanarDistance(w, *target) > SkillReach(w, c, skill, self, *target)) {
      // A charge is announced when the run begins, with target 0, and its cooldown starts at that
      // moment instead of at the blow.
      if (skill.Has("CHARGE_ATTACK") && u.pendingSkill != skill.vnum) {
        if (c.network) c.network->UseSkill(skill.vnum, 0);
        StartCoolTime(w, c, skill, now, 0);
      }
      u.pendingSkill = skill.vnum;
      return;
    }
    return use(target);
  }
  // The skills left here need no target. They turn towards a selected one only if it may be
  // attacked and is off safe ground; otherwise they start in the current facing with no target.
  const bool turnTo = skill.Has("CAN_CHANGE_DIRECTION") && target && Attackable(c, *target) &&
                      !OnSafeGround(w, target->position[0], target->position[1]);
  use(turnTo ? target : nullptr);
}

// Leaves `pendingSkill` as it is; DropTargetAndChase is what clears that.
void ForgetSkillState(WorldFrame& w) {
  w.swing = SkillSwing{};
  w.skills.coolUntil.clear();
  w.skills.coolLength.clear();
}

void DropTargetAndChase(WorldFrame& w) {
  w.targetVid = 0;
  w.attackTarget = false;
  w.skills.pendingSkill = 0;
}

void PrepareDismount(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                     double now) {
  SkillSwing& s = w.swing;
  // A deferred use would otherwise wait for the blow, so it is sent ahead of the stop report, and
  // marking it sent keeps it from going out twice. This happens even when the player is not
  // riding.
  if (SkillPrepared(s) && !s.useSent) {
    if (c.network) c.network->UseSkill(s.swingSkill, s.swingTarget);
    s.useSent = true;
  }
  if (self.mount == 0) return;
  if (c.network) c.network->ReportMovement(false, w.playerRotation, w.playerX, w.playerY);
  // The hold runs for 1.5 s from `now`, and a second call while still mounted starts it afresh.
  w.correctionUntil = now + kHoldAfterDismount;
}

}  // namespace r6app
