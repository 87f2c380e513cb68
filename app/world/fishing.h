#pragma once
// World fishing: one state per fisher in view from the server's casts,
// bites, catches and failures, which the drawing turns into the fishing
// clips and the float; the player's own results go to the chat.
#include <cstdint>
#include <map>
#include <string>

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Entity;
struct FishingEvent;
}  // namespace r6net

namespace r6app {

struct WorldFrame;
struct WorldServices;

struct Fisher {
  std::string clip;        // "THROW", "STOP", "REACT", "CATCH" or "FAIL"
  double start = 0;        // when the clip began (frame clock)
  bool active = false;     // the line is in the water
  float floatX = 0, floatY = 0, floatHeight = 0;
  float throwLength = -1;  // the fisher's casting clip at the cast; -1: none
};

using Fishers = std::map<uint32_t, Fisher>;  // by fisher vid

// Applies one server event; `self` is the player's own entity.
void OnFishing(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
               const r6net::Entity& self, const r6net::FishingEvent& event, double now);
// The player fishes and is done casting.
bool SelfFishing(const WorldFrame& w, uint32_t ownVid, double now);
// The player has a fishing state, active or not: it holds him in place.
bool HasFishingState(const WorldFrame& w, uint32_t ownVid);
// The frame's upkeep: a pulled-in line's state goes 4 s after its clip began;
// another character that walks off loses its state.
void KeepFishers(WorldFrame& w, const r6m::WindowContext& c, uint32_t ownVid, double now);
// The state of a character, null without.
const Fisher* FisherOf(const WorldFrame& w, uint32_t vid);

}  // namespace r6app
