/*
 * Turns the one-off records of the network snapshot (digs, special effects, shoves and the
 * experience-blocking value) into changes of the world frame: emotes, queued or placed effects,
 * the player's facing, slides and throws. Without a snapshot each entry point leaves the frame as
 * it is. Records name characters by vid; the player is placed by the frame's own position, others
 * by their snapshot entity. Effect numbers are looked up in two tables, first those tied to a
 * bone, then those played at a spot, and a number in neither is dropped.
 */
#include "app/world/world_events.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/hud/window_context.h"
#include "app/world/effect_at.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "world/race_assets.h"

namespace r6app {

namespace {

constexpr float kDegrees = 180 / 3.14159265358979f;
constexpr float kThrowDistance = 150;  // a push farther than this knocks the player down

struct Boned {
  const char* effect;
  const char* bone;
};

const std::map<int, Boned>& BonedTable() {
  static const std::map<int, Boned> kBoned = {{5, {"critical", "Bip01 R Hand"}},
                                              {6, {"penetrate", "Bip01"}}};
  return kBoned;
}

const std::map<int, const char*>& NamesTable() {
  static const std::map<int, const char*> kNames = {
      {1, "hpup_red"},           {2, "spup_blue"},
      {3, "speedup_green"},      {4, "dxup_purple"},
      {19, "auto_hpup"},         {20, "auto_spup"},
      {21, "equip_ramadan_ring"}, {22, "equip_halloween_candy"},
      {23, "equip_happiness_ring"}, {24, "equip_love_pendant"}};
  return kNames;
}

// The last entity with the vid, as the snapshot's later entries win.
const r6net::Entity* InView(const r6m::WindowContext& c, uint32_t vid) {
  if (!c.snapshot) return nullptr;
  const r6net::Entity* found = nullptr;
  for (const r6net::Entity& e : c.snapshot->entities) {
    if (e.vid == vid) found = &e;
  }
  return found;
}

const char* GroundEffectName(int number) {
  const auto& names = NamesTable();
  const auto it = names.find(number);
  return it == names.end() ? nullptr : it->second;
}

// Writes name and bone only when the number is in the table; on false both keep what the caller
// put there.
bool BonedEffect(int number, const char*& name, const char*& bone) {
  const auto& boned = BonedTable();
  const auto it = boned.find(number);
  if (it == boned.end()) return false;
  name = it->second.effect;
  bone = it->second.bone;
  return true;
}

}  // namespace

void ApplyDigEvents(WorldFrame& w, const r6m::WindowContext& c, double now) {
  if (!c.snapshot) return;
  for (const r6net::DigEvent& dig : c.snapshot->digEvents) {
    // A count of zero or less still plays the motion once.
    w.entities.emotes[dig.vid] = Emote{"DIG", now, std::max(dig.count, 1)};
    if (dig.vid != c.snapshot->mainVid) continue;
    const r6net::Entity* target = InView(c, dig.targetVid);
    if (!target) continue;
    const float dx = target->position[0] - w.playerX, dy = target->position[1] - w.playerY;
    // Within one unit of the target there is no useful direction, so the player keeps its facing.
    if (!(std::hypot(dx, dy) > 1)) continue;
    // With dx given first, 0 degrees points along +y and 90 along +x. A target at dx = -10, dy = 0
    // gives -90, which the added turn and the remainder make 270.
    w.playerRotation = std::fmod(std::atan2(dx, dy) * kDegrees + 360, 360.0f);
  }
}

void ApplyAntiExp(WorldFrame& w, const r6m::WindowContext& c) {
  // A negative value means that none came, so the switch keeps its last state.
  if (c.snapshot && c.snapshot->antiExp >= 0) w.antiExp = c.snapshot->antiExp != 0;
}

void ApplyEffectEvents(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c) {
  if (!c.snapshot) return;
  const uint32_t ownVid = c.snapshot->mainVid;
  for (const r6net::SpecialEffect& event : c.snapshot->specialEffects) {
    const char* name = nullptr;
    const char* bone = nullptr;
    if (BonedEffect(event.type, name, bone)) {
      const r6m::EffectData* effect =
          g.assets ? CharacterEffect(w.characterEffects, *g.assets, name) : nullptr;
      if (effect) w.entities.actors[event.vid].attachQueue.emplace_back(effect, bone);
      continue;
    }
    name = GroundEffectName(event.type);
    if (!name) continue;
    const bool own = event.vid == ownVid;
    const r6net::Entity* e = InView(c, event.vid);
    // The player needs no entity, since its place comes from the frame; for anyone else not in
    // view there is no place to play at.
    if (!own && !e) continue;
    const float x = own ? w.playerX : e->position[0];
    const float y = own ? w.playerY : e->position[1];
    PlayEffectAt(w, g, name, x, y, event.vid, 0, 0);
    if (own && (event.type == 1 || event.type == 2)) UiSound(c, "eat_potion");
  }
}

void ApplyPushes(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                 double now) {
  if (!c.snapshot) return;
  for (const r6net::Shove& push : c.snapshot->shoves) {
    if (push.vid != self.vid) continue;
    const float px = push.toX, py = push.toY;
    const float d = std::hypot(px - w.playerX, py - w.playerY);
    auto actor = w.combatActors.actors.find(self.vid);
    bool slid = false;
    if (actor != w.combatActors.actors.end() && actor->second.mode == 2) {
      r6app::CombatActors::Actor& a = actor->second;
      // The actor takes the player's place before Slide, so the slide starts from the point d was
      // measured from.
      a.position[0] = w.playerX;
      a.position[1] = w.playerY;
      slid = d >= 1 && w.combatActors.Slide(a, self, px, py, now);
      if (slid) {
        const bool skillSwing = w.swing.swinging && w.swing.swingSkill != 0;
        // A push of 100 units only slides; one of 200 also tries the throw, unless a skill's swing
        // is under way. The swing and the pending skill are dropped only when Throw succeeds.
        if (d > kThrowDistance && !skillSwing && w.combatActors.Throw(a, self, false, now)) {
          w.swing.swinging = false;
          w.skills.pendingSkill = 0;
        }
        w.picking.walkActive = false;
        w.moving = false;
      }
    }
    w.movement.serverX = px;
    w.movement.serverY = py;
    // Without a slide the player has not left its place, so the server is told where it stands.
    if (!slid && c.network) {
      c.network->ReportMovement(false, w.playerRotation, w.playerX, w.playerY);
    }
  }
}

}  // namespace r6app
