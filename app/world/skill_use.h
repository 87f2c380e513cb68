#pragma once
// The player's skill use: the swing every attack and skill plays, the checks a
// skill passes before it starts, the target it takes, its reports and its cool
// time. Refusals show over the player's head and never reach the server.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace r6net {
struct Entity;
}
namespace r6m {
struct AttackTiming;
struct RaceAssets;
struct SkillInfo;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WorldFrame;

// The player's current attack or skill motion; plain attacks start it too.
struct SkillSwing {
  bool swinging = false;    // a swing (plain attack or skill) plays
  uint32_t swingSkill = 0;  // 0 for a plain attack
  uint32_t swingTarget = 0;
  bool useSent = false;  // the skill's use was reported to the server
  uint32_t swingMount = 0;
  double swingStart = 0;    // frame time the swing began
  double swingLength = 0;   // seconds after swingStart at which it ends
  double hitAt = 0;         // seconds after swingStart
  double nextAttackAt = 0;  // seconds after swingStart
  double swingEndedAt = 0;
  float swingSpeed = 1;
  int swingClip = -1;
  int comboIndex = 0, comboMotion = 0;
  int hitKind = 2;
  float hitParam = 0, lungeDistance = 0, hideAfterHit = 0;
  float lungeDone = 0;  // how much of the lunge the movement already covered
  bool blowLanded = false;
  double deferredUseAt = 0;  // seconds after swingStart; 0 once the use is sent
  bool movingSkill = false;
  bool warped = false, warpAimed = false;
  std::set<std::pair<int, uint32_t>> struckIds;  // (blow event, victim)
};

// What outlives one skill: the skill waiting for the walk into reach, the
// cool times and the arrow messages' clocks.
struct SkillUse {
  uint32_t pendingSkill = 0;
  std::map<uint32_t, double> coolUntil;   // frame seconds
  std::map<uint32_t, double> coolLength;  // seconds of the last cool time
  double arrowTryAt = -1e9;               // long ago
  double noArrowSaidAt = -1e9;
};

// Skills whose use is sent at the blow rather than at the start.
constexpr uint32_t kAreaOnUse[] = {18, 62, 77, 139};

// The player's own combat actor lies knocked down or is still getting up.
bool OwnActorDown(const WorldFrame& w, const r6net::Entity& self, double now);
// The snapshot's entity of an id; null for 0 or none.
const r6net::Entity* FindEntity(const std::vector<r6net::Entity>& entities, uint32_t vid);
const r6net::Entity* FindEntity(const r6m::WindowContext& c, uint32_t vid);
// The snapshot's last entity of an id (or its last living one), as the blows
// read a list that may hold an id twice; null for none.
const r6net::Entity* LastEntity(const r6m::WindowContext& c, uint32_t vid, bool living = false);
// The same over a list, for any id (0 included).
const r6net::Entity* LastEntity(const std::vector<r6net::Entity>& entities, uint32_t vid,
                                bool living = false);
// The player's horse level from the server's horse words (0 = none).
int HorseLevel(const r6m::WindowContext& c);
// A skill use is prepared while a skill swing plays.
bool SkillPrepared(const SkillSwing& swing);
// Uses `skill` for the player: asked of the application by name ("UseSkill",
// the number as argument), which calls the player's skill use below.
void UseSkill(const r6m::WindowContext& c, const r6net::Entity& player, uint32_t skill,
              double now);

// The one entry every skill press ends in; `self` is the player's own entity
// and `assets` may be null (no clips: one second a motion).
void UseSkill(WorldFrame& w, r6m::RaceAssets* assets, const r6m::WindowContext& c,
              const r6net::Entity& self, const r6m::SkillInfo& skill, double now);
// The reason the skill cannot be used now: null when it can, "" for a silent
// refusal.
const char* SkillUnusable(const WorldFrame& w, r6m::RaceAssets* assets,
                          const r6m::WindowContext& c, const r6net::Entity& self,
                          const r6m::SkillInfo& skill, double now);
// Shows the refusal over the player's head; "" shows nothing.
void CannotUseSkill(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                    const std::string& reason, double now);
// The game-string key of a refusal reason.
std::string RefusalKey(const std::string& reason);
// The one test whether the player may attack an entity.
bool Attackable(const r6m::WindowContext& c, const r6net::Entity& entity);
// The nearest attackable living entity within 60 degrees of the facing.
const r6net::Entity* MonsterInFront(const WorldFrame& w, const r6m::WindowContext& c,
                                    float maxDistance);
float SkillReach(const WorldFrame& w, const r6m::WindowContext& c, const r6m::SkillInfo& skill,
                 const r6net::Entity& self, const r6net::Entity& target);
// Before a swing or a skill: the player turns to the target (unless it is
// the player) and a walk stops, told to the server.
void FaceAndStand(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  const r6net::Entity* target);
// Ends a plain attack's swing at once; a skill's swing plays on.
void EndSwing(WorldFrame& w, const r6m::WindowContext& c);
// The race attack table's row of a clip, or null (no assets, no clip, no row).
const r6m::AttackTiming* AttackRow(r6m::RaceAssets* assets, int race, int clip);
// The row's blow kind (0 read as 2), blow parameter, lunge and hiding time go
// with the swing, plain or skill alike; without a row 2, 0, 0, 0.
void TakeAttackRow(SkillSwing& swing, const r6m::AttackTiming* row);
void StartSkill(WorldFrame& w, r6m::RaceAssets* assets, const r6m::WindowContext& c,
                const r6net::Entity& self, const r6m::SkillInfo& skill,
                const r6net::Entity* target, double now);
void StartCoolTime(WorldFrame& w, const r6m::WindowContext& c, const r6m::SkillInfo& skill,
                   double now, double delay);
// Whether the item worn at the position has one of the sub-type words.
bool WornSubType(const r6m::WindowContext& c, int wearPosition,
                 std::initializer_list<const char*> subTypes);
bool HasArrows(const r6m::WindowContext& c);
// A bow is in the weapon's worn position.
bool BowWorn(const r6m::WindowContext& c);
// Equips the first arrows of the bag, or says there are none.
void SayNoArrows(WorldFrame& w, const r6m::WindowContext& c, double now);
// Just before a mount item is used to get off: the playing skill's use goes
// out first, and the server's positions are absorbed while the player holds.
void PrepareDismount(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                     double now);
// A new character starts with no swing and no cool times.
void ForgetSkillState(WorldFrame& w);
// A stay in the world ends or begins: no target, pending attack or walk into
// reach is carried over.
void DropTargetAndChase(WorldFrame& w);
// Whether one of the player's affects is the skill's (a toggle that is on).
bool SkillActive(const r6m::WindowContext& c, uint32_t skill);

}  // namespace r6app
