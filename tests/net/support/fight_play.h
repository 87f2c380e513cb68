#pragma once
// The scripted game server's fighting words: a character alone on the map, a monster
// that walks to a point on the server's orders and swings on arrival, skill levels and
// quick slots; and the client's movement, attack and skill packets as event lines.
#include <chrono>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/net/support/script_server.h"

namespace r6test {

// A monster on its way: the attack order goes out when it is due.
struct Arrival {
  std::chrono::steady_clock::time_point at;
  uint32_t vid = 0;
  int x = 0, y = 0;
  int rotation = 0;  // degrees, the facing of the swing
};

struct FightState {
  std::vector<Arrival> arrivals;
};

// What the scripted server's play words share: a little-endian field of a client packet
// (-1 when the packet is too short), a character appearing at X, Y, and numbers as the
// words of an event line (each after a blank).
int64_t ReadField(const GeneratedProfile& profile, const std::vector<uint8_t>& packet,
                  const char* structure, const char* field);
bool Appear(ServerLink& link, uint32_t vid, int type, int race, int x, int y);
std::string Words(std::initializer_list<int64_t> values);

// Carries out one fighting order for the character `vid`:
//   "stand X Y"                  the character alone at X, Y          -> "stood X Y"
//   "monster VID RACE X Y"       a monster appears at X, Y            -> "monster VID"
//   "walk VID X Y MS ROT"        a move order taking MS ms, then an attack order at X, Y
//                                facing ROT degrees  -> "walking VID X Y", later "swung VID X Y"
//   "skill VNUM LEVEL"           the skill levels: VNUM at LEVEL      -> "skill set VNUM LEVEL"
//   "quickslot POS TYPE INDEX"   a quick slot filled                  -> "quickslot set POS"
// Returns false when the order is not one of these; `event` is the line to report (empty
// when the order could not be carried out).
bool FightOrder(ServerLink& link, uint32_t vid, const std::string& order, FightState& state,
                std::string& event);

// Sends the attack orders that are due; one event line each.
std::vector<std::string> DueArrivals(ServerLink& link, FightState& state);

// The event line of a client packet that reports play, else empty:
//   "move X Y ROT", "stop X Y ROT", "combo ARG", "skill_move MOTION ARG",
//   "move_func FUNC ARG", "attack TYPE VID", "use_skill VNUM VID", "target VID".
std::string PlayEvent(const GeneratedProfile& profile, const std::string& name,
                      const std::vector<uint8_t>& packet);

}  // namespace r6test
