#include "app/world/point_events.h"

#include "app/hud/window_context.h"
#include "app/world/effect_at.h"
#include "app/world/world_frame.h"

namespace r6app {

namespace {

// The last entity in view with the vid; null when none.
const r6net::Entity* InView(const r6m::WindowContext& c, uint32_t vid) {
  const r6net::Entity* found = nullptr;
  for (const r6net::Entity& e : c.snapshot->entities) {
    if (e.vid == vid) found = &e;
  }
  return found;
}

void PlayOn(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c, uint32_t vid,
            const char* name) {
  // Not in view, not even the player: nothing to show it on.
  const r6net::Entity* e = InView(c, vid);
  if (!e) return;
  const bool own = vid == c.snapshot->mainVid;
  const float x = own ? w.playerX : e->position[0];
  const float y = own ? w.playerY : e->position[1];
  // It goes along with the character, upright at the floor.
  PlayEffectAt(w, g, name, x, y, vid, 0, 0);
}

}  // namespace

void UpdatePointEvents(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                       const PointKinds& kinds, double now) {
  if (!c.snapshot) return;
  for (const r6net::World::PointEvent& event : c.snapshot->pointEvents) {
    const int32_t kind = event.type;
    if (kind == kinds.level) {
      PlayOn(w, g, c, event.vid, "levelup");
    } else if (kind == kPointSkillUp) {
      PlayOn(w, g, c, event.vid, "skillup");
    }
    if (event.vid == c.snapshot->mainVid && kind == kinds.gold && event.amount > 0) {
      r6m::PushNotice(c, r6m::GameString(c, "GAME_PICK_MONEY", event.amount), 0xFFC8C8, now);
    }
  }
}

}  // namespace r6app
