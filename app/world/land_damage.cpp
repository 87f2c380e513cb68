/*
 * Decides when a damage report takes effect and what it shows. RouteDamage lands a report about
 * another character immediately, but asks BlowLandsAt about one on the player and may park it in
 * w.blows.heldBlows. LandHeldBlows has to be called again as time passes, since it is what empties
 * that list. Both end in LandDamage, which plays the hit unless told to be quiet or the blow was
 * dodged.
 */
#include "app/world/land_damage.h"

#include <cstddef>
#include <mutex>
#include <vector>

#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/world/blow_timing.h"
#include "app/world/duel_blow.h"
#include "app/world/hit_blow.h"
#include "app/world/show_damage.h"
#include "app/world/skill_use.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {
namespace {

constexpr double kOwnBlowShown = 0.6;  // the player's own blow showed the hit this recently
constexpr double kDuelRetry = 1.5;

// Reads a profile constant under the network mutex. The fallback of -1 makes a missing name, like
// any negative value, count as 0, so it adds nothing when OR-ed into a mask.
uint32_t ConstBits(const r6m::WindowContext& c, const char* name) {
  if (!c.network) return 0;
  std::lock_guard<std::mutex> lock(c.network->mutex);
  const int32_t v = c.network->profile.Const(name, -1);
  return v < 0 ? 0 : uint32_t(v);
}

}  // namespace

uint32_t DodgeBits(const r6m::WindowContext& c) {
  return ConstBits(c, "DAMAGE_DODGE") | ConstBits(c, "DAMAGE_BLOCK");
}

void RouteDamage(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 const r6net::Entity& self, const r6net::Damage& report, double now) {
  if (report.vid != self.vid) return LandDamage(w, g, c, self, report, now, true);
  uint32_t attacker = 0;
  int64_t attackStart = -1;
  bool quiet = false;
  const double lands = BlowLandsAt(w, g, c, self, now, attacker, attackStart, quiet);
  if (lands > now) {
    // The attacker and the start of its swing are kept with the report so that LandHeldBlows can
    // tell whether that swing was cut short.
    w.blows.heldBlows.push_back({lands, report, attacker, attackStart});
  } else {
    LandDamage(w, g, c, self, report, now, !quiet);
  }
}

void LandDamage(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const r6net::Entity& self, const r6net::Damage& report, double now, bool play) {
  const bool dodged = (report.flag & DodgeBits(c)) != 0;
  if (play && !dodged) {
    const auto& actors = w.combatActors.actors;
    const auto victim = actors.find(report.vid);
    // Avoids showing one hit twice: with a last hit at 10.0, a report at 10.5 plays no effect,
    // while one at 10.7 does.
    if (victim == actors.end() || now - victim->second.lastHitAt > kOwnBlowShown) {
      PlayHitBlow(w, g, c, report.vid);
    }
    if (report.vid == self.vid) {
      w.blows.hurtAtMs = int64_t(now * 1000);
      // Cleared before the search, so a retry time left by an earlier blow does not outlive this
      // one; DuelBlowLands runs only after the new value is settled.
      w.blows.duelBlowUntil = 0;
      // A player walking up with an attack order swings once he arrives.
      if (c.snapshot) {
        for (const r6net::Entity& e : c.snapshot->entities) {
          if (e.type != 6 || e.vid == self.vid || !Attackable(c, e)) continue;
          const auto a = actors.find(e.vid);
          if (a == actors.end() || a->second.mode != 0 || !a->second.walking) continue;
          if (a->second.pendingKind >= r6net::Order::kAttack) {
            w.blows.duelBlowUntil = now + kDuelRetry;
          }
        }
      }
      DuelBlowLands(w, g, c, self, now);
    }
  }
  const bool show = c.settings ? c.settings->options.show_damage : true;
  if (show) ShowDamage(w, g, c, self, report, dodged);
}

void LandHeldBlows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                   const r6net::Entity& self, double now) {
  std::vector<HeldBlow>& held = w.blows.heldBlows;
  // The index advances only past blows that stay held, because erasing one moves the next into the
  // same slot.
  for (size_t i = 0; i < held.size();) {
    const bool cut = SwingCutShort(w, c, held[i].attacker, held[i].attackStart);
    if (held[i].lands > now && !cut) {
      ++i;
      continue;
    }
    // Copied out first, since the erase destroys the element that LandDamage still needs.
    const r6net::Damage report = held[i].report;
    held.erase(held.begin() + std::ptrdiff_t(i));
    LandDamage(w, g, c, self, report, now, !cut);
  }
}

}  // namespace r6app
