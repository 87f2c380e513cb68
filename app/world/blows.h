#pragma once
// When blows are seen to land: damage reports on the player waiting for the
// attacker's swing, the victims just struck, how far the running swing was
// traced. Shared by the player's blows, the reports and others' blows.
#include <cstdint>
#include <map>
#include <vector>

#include "net/world_records.h"

namespace r6app {

// A report on the player held until the attacker's visible swing hits.
struct HeldBlow {
  double lands = 0;  // frame time
  r6net::Damage report;
  uint32_t attacker = 0;     // 0: none
  int64_t attackStart = -1;  // the attacker's action start when the report came (ms)
};

struct BlowState {
  std::vector<HeldBlow> heldBlows;          // in arrival order
  std::map<uint32_t, double> struckUntil;   // vid: no blow of the player strikes it before
  double duelBlowUntil = 0;                 // 0: none; the frame retries the duel blow until
  int64_t hurtAtMs = -1;                    // the last blow on the player (frame clock, ms)
  bool damageAlt = false;                   // flips per report on the player not dodged
  float traceLast = -1;                     // clip time traced so far; -1: nothing yet
  int traceLoop = 0;                        // whole loops of a skill swing traced
};

}  // namespace r6app
