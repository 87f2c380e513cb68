#pragma once
// Others' blows: the server says that another player swings, not whom the
// swing touches, so every other player's running attack or skill clip is
// traced against its hit shapes once a frame and the characters it reaches
// flinch or fall. Nothing goes to the server; the trace only drives the
// drawing.
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/world/defend_radius.h"
#include "net/world_records.h"

namespace r6m {
struct WindowContext;
}

namespace r6app {

struct WorldFrame;
struct WorldServices;

// The trace of one attacker's running action.
struct OthersSwing {
  int64_t start = -1;  // the action's start (ms)
  int clip = -1;
  float traced = -1;   // clip time traced so far (seconds)
  std::set<std::pair<int, uint32_t>> struck;  // (hit id, victim vid) this action
};

// A blow the trace found; played by `TraceOthersBlows`.
struct OthersBlow {
  uint32_t attacker = 0, victim = 0;
  int hitId = 0, kind = 0;
  float push = 0;
};

struct OthersBlows {
  std::map<uint32_t, OthersSwing> swings;  // by attacker vid
  DefendTable defends;
  std::vector<OthersBlow> found;  // this frame's, kept to spare the allocation
};

// Whether `attacker` (a player) may strike `victim` as far as the drawing
// goes; `wars` holds both orders of every pair of guilds at war.
bool OthersMayStrike(const std::set<std::pair<uint32_t, uint32_t>>& wars,
                     const r6net::Entity& attacker, const r6net::Entity& victim);

// The frame's trace without playing it: forgets actions older than 5 s and
// appends the blows landing since the last call, in order.
void FindOthersBlows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                     double now, std::vector<OthersBlow>& blows);
// The per-frame step: the found blows shake the victims and show the hit.
void TraceOthersBlows(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                      double now);

}  // namespace r6app
