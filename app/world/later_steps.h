#pragma once
// The frame's steps whose own concerns (quests, name tags, blows, the
// errands' world events, automatic hunting) come later, in their least
// form: nothing happens, nothing is found.
#include <cstdint>

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Damage;
struct DigEvent;
struct Entity;
struct FishingEvent;
struct SpecialEffect;
}  // namespace r6net

namespace r6app {

struct WorldFrame;
struct WorldServices;

void UpdateQuests(WorldFrame& w, float dt);
// The chat's and the notices' frame steps; their windows come later.
void UpdateChat(WorldFrame& w, double now);
void UpdateNotices(WorldFrame& w, double now, float dt);
// The floor height at a world point: the loaded map's, else 0.
float FloorAt(const WorldFrame& w, float x, float y);
// The player's own fishing states come with the world fishing: until then
// the player never fishes.
bool SelfFishing(const WorldFrame& w, double now);
void DrawNameTags(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                  const float* view, const float* projection, const r6net::Entity& own);

// What the player's combat calls of the blows, the errands and the hunting.
// Others' traced blows.
void TraceOthersBlows(WorldFrame& w, double now);
// A damage report lands, or waits for the attacker's blow.
void LandDamage(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                const r6net::Damage& report, double now);
void DuelBlowLands(WorldFrame& w, double now);
void LandHeldBlows(WorldFrame& w, const r6m::WindowContext& c, double now);
void OnFishing(WorldFrame& w, const r6net::FishingEvent& event, double now);
void ApplyDigEvents(WorldFrame& w, const r6m::WindowContext& c, double now);
void ApplyEffectEvents(WorldFrame& w, const r6m::WindowContext& c);
void ApplyPushes(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                 double now);
void WarpToVictim(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                  double now);
// Whether the race traces this swing's blows along its hit shapes.
bool TraceBlows(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self,
                double now);
void SkillHits(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& self);
void HitVictim(WorldFrame& w, const r6m::WindowContext& c, uint32_t victim, double now,
               int kind, float param);
// The entity was just struck: no blow strikes it again yet.
bool Invisible(const WorldFrame& w, uint32_t vid, double now);
// The victim stands in a fight where blows are not dealt.
bool InSafeFight(const WorldFrame& w, const r6net::Entity& victim);
// Shared by the player's and others' blows: the "hit" effect on a character.
void PlayHitBlow(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                 uint32_t vid);
// Within this radius a character counts as touched by a blow.
float DefendRadius(WorldFrame& w, const r6m::WindowContext& c, const r6net::Entity& entity);

}  // namespace r6app
