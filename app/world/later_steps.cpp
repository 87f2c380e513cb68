#include "app/world/later_steps.h"

#include <algorithm>

#include "app/hud/window_context.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"

namespace r6app {

void UpdateQuests(WorldFrame&, float) {}

void UpdateChat(WorldFrame&, double) {}

void UpdateNotices(WorldFrame&, double, float) {}

float FloorAt(const WorldFrame& w, float x, float y) {
  return w.terrain.Contains(x, y) ? w.terrain.FloorHeight(x, y) : 0.0f;
}


bool SelfFishing(const WorldFrame&, double) { return false; }

void DrawNameTags(WorldFrame&, const WorldServices&, const r6m::WindowContext&, const float*,
                  const float*, const r6net::Entity&) {}

void TraceOthersBlows(WorldFrame&, double) {}

void LandDamage(WorldFrame&, const r6m::WindowContext&, const r6net::Entity&,
                const r6net::Damage&, double) {}

void DuelBlowLands(WorldFrame&, double) {}

void LandHeldBlows(WorldFrame&, const r6m::WindowContext&, double) {}

void OnFishing(WorldFrame&, const r6net::FishingEvent&, double) {}

void ApplyDigEvents(WorldFrame&, const r6m::WindowContext&, double) {}

void ApplyEffectEvents(WorldFrame&, const r6m::WindowContext&) {}

void ApplyPushes(WorldFrame&, const r6m::WindowContext&, const r6net::Entity&, double) {}

void WarpToVictim(WorldFrame&, const r6m::WindowContext&, const r6net::Entity&, double) {}

bool TraceBlows(WorldFrame&, const r6m::WindowContext&, const r6net::Entity&, double) {
  return false;
}

void SkillHits(WorldFrame&, const r6m::WindowContext&, const r6net::Entity&) {}

void HitVictim(WorldFrame&, const r6m::WindowContext&, uint32_t, double, int, float) {}

bool Invisible(const WorldFrame&, uint32_t, double) { return false; }

bool InSafeFight(const WorldFrame&, const r6net::Entity&) { return false; }

void PlayHitBlow(WorldFrame&, const WorldServices&, const r6m::WindowContext&, uint32_t) {}

float DefendRadius(WorldFrame& w, const r6m::WindowContext&, const r6net::Entity& entity) {
  return std::max(BodyRadius(w.bodyTable, entity), 50.0f);
}

}  // namespace r6app
