/*
 * Keeps one fishing state per character, keyed by vid in the frame and driven by server events. A
 * cast creates or restarts the state and fixes the float's place; the later events only change the
 * clip, its start and whether the line is out, and do nothing without an earlier cast. A result
 * touches no state and only words a notice. KeepFishers, meant to run each frame, removes
 * pulled-in lines and characters that move, while the queries just read the map.
 */
#include "app/world/fishing.h"

#include <cmath>
#include <vector>

#include "app/hud/window_context.h"
#include "app/world/effect_at.h"
#include "app/world/world_frame.h"
#include "net/world_records.h"
#include "ui/tables/game_tables.h"
#include "world/name_tags.h"
#include "world/race_assets.h"
#include "base/math_constants.h"

namespace r6app {
namespace {

// CastOrPull looks for water at this same distance; the two must agree for the float to land where
// water was found.
constexpr float kFloatReach = 600;
constexpr double kPulledLinger = 4;
// OnFishing accepts the range from kCast to kFail, so the order of these values matters.
enum Kind { kCast = 0, kStop = 1, kBite = 2, kCatch = 3, kFail = 4, kResult = 5 };

// Sets the clip and keeps the float where the cast put it.
void Play(Fisher& f, const char* clip, bool active, double now) {
  f.clip = clip;
  f.start = now;
  f.active = active;
}

// Answers -1 without assets, model or clip, which SelfFishing takes as a throw already over.
float ThrowLength(const WorldServices& g, int race) {
  const r6m::Model* model = g.assets ? r6m::RaceModel(*g.assets, race) : nullptr;
  const int clip = model ? model->FindAnimation("FISHING/FISHING_THROW") : -1;
  return clip >= 0 ? model->AnimationDuration(clip) : -1.0f;
}

void Cast(WorldFrame& w, const WorldServices& g, const r6net::Entity& fisher, bool own,
          int direction, double now) {
  // The direction counts steps of 5 degrees: 18 is 90 degrees, which puts the float 600 units
  // along +x.
  const float rotation = float(direction) * 5;
  // The second fmod brings negative angles into range: -30 becomes 330.
  if (own) w.playerRotation = std::fmod(std::fmod(rotation, 360.0f) + 360.0f, 360.0f);
  const float x = own ? w.playerX : fisher.position[0];
  const float y = own ? w.playerY : fisher.position[1];
  Fisher& f = w.fishers[fisher.vid];
  Play(f, "THROW", true, now);
  f.floatX = x + std::sin(rotation * r6m::kRadiansPerDegree) * kFloatReach;
  f.floatY = y + std::cos(rotation * r6m::kRadiansPerDegree) * kFloatReach;
  // Over dry ground the float lies at the fisher's feet.
  if (!w.terrain.WaterHeight(f.floatX, f.floatY, f.floatHeight)) {
    // The floor is asked for only where the terrain holds the point; elsewhere the height is 0.
    f.floatHeight = w.terrain.Contains(x, y) ? w.terrain.FloorHeight(x, y) : 0.0f;
  }
  f.throwLength = ThrowLength(g, fisher.race);
}

void Result(const WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
            uint32_t ownVid, uint32_t item, double now) {
  const Fisher* own = FisherOf(w, ownVid);
  const r6m::ItemInfo* info = c.tables ? r6m::FindItemInfo(*c.tables, item) : nullptr;
  // The key depends on whether the line is still out when the result comes. An item unknown to the
  // tables counts as no fish and gets "2".
  const std::string key = std::string(own && own->active ? "FISHING_NOTIFY" : "FISHING_SUCCESS") +
                          (info && info->type == "ITEM_FISH" ? "1" : "2");
  std::u32string text = r6m::GameString(c, key, 0);
  const size_t at = text.find(U"%s");
  if (at != std::u32string::npos) {
    text.replace(at, 2, g.nameTags ? g.nameTags->ItemName(item) : std::u32string());
  }
  r6m::PushNotice(c, text, r6m::kNoticeColour, now);
}

}  // namespace

const Fisher* FisherOf(const WorldFrame& w, uint32_t vid) {
  const auto it = w.fishers.find(vid);
  return it != w.fishers.end() ? &it->second : nullptr;
}

void OnFishing(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               const r6net::Entity& self, const r6net::FishingEvent& event, double now) {
  // Handled first because `info` is an item number here, but the fisher's vid in the other events.
  if (event.subheader == kResult) {
    Result(w, g, c, self.vid, event.info, now);
    return;
  }
  // Unknown events must stop here, or the switch's default would show them as failures.
  if (event.subheader < kCast || event.subheader > kFail) return;
  const bool own = event.info == self.vid;
  const r6net::Entity* fisher = own ? &self : nullptr;
  if (!fisher && c.snapshot) {
    for (const r6net::Entity& e : c.snapshot->entities) {
      if (e.vid == event.info) fisher = &e;
    }
  }
  if (!fisher) return;
  if (event.subheader == kCast) {
    Cast(w, g, *fisher, own, event.dir, now);
    return;
  }
  // The other events only follow a cast.
  const auto it = w.fishers.find(fisher->vid);
  // Looking up with find keeps a fisher whose cast was not seen from getting a state with its
  // float at the origin.
  if (it == w.fishers.end()) return;
  Fisher& f = it->second;
  switch (event.subheader) {
    case kStop:
      Play(f, "STOP", false, now);
      break;
    case kBite:
      Play(f, "REACT", true, now);
      ShowEmoticon(w, g, *fisher, self.vid, 11);
      break;
    case kCatch:
      Play(f, "CATCH", false, now);
      break;
    default:
      Play(f, "FAIL", false, now);
      if (own) r6m::PushNotice(c, r6m::GameString(c, "FISHING_FAILURE", 0), r6m::kNoticeColour, now);
      break;
  }
}

bool SelfFishing(const WorldFrame& w, uint32_t ownVid, double now) {
  const Fisher* f = FisherOf(w, ownVid);
  if (!f || !f->active) return false;
  // The throw has to play out first: cast at 10 s with a clip of 1.8 s, the player fishes from
  // 11.8 s. Any later clip means the throw is over.
  return f->clip != "THROW" || f->throwLength < 0 || now - f->start >= f->throwLength;
}

bool HasFishingState(const WorldFrame& w, uint32_t ownVid) {
  return FisherOf(w, ownVid) != nullptr;
}

void KeepFishers(WorldFrame& w, const r6m::WindowContext& c, uint32_t ownVid, double now) {
  for (auto it = w.fishers.begin(); it != w.fishers.end();) {
    const Fisher& f = it->second;
    // Taking the iterator that erase returns keeps the loop valid after a removal.
    it = !f.active && now - f.start > kPulledLinger ? w.fishers.erase(it) : std::next(it);
  }
  if (!c.snapshot) return;
  for (const r6net::Entity& e : c.snapshot->entities) {
    // The player is left out: his own state goes only by the rule above.
    if (e.vid != ownVid && e.moving) w.fishers.erase(e.vid);
  }
}

}  // namespace r6app
