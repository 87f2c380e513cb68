#pragma once
// Damage numbers over the player and over the target: one effect per digit,
// facing the screen, or "miss" for a dodged blow.
#include <cstdint>
#include <string>
#include <vector>

namespace r6m {
struct WindowContext;
}
namespace r6net {
struct Damage;
struct Entity;
}  // namespace r6net

namespace r6app {

struct WorldFrame;
struct WorldServices;

// A number shows at most this many of its lowest digits.
constexpr size_t kDamageDigits = 8;

// The effect names of a number, lowest digit first. A blow on the player that
// was not dodged flips `damageAlt`, which picks its digit set, even when no
// digit shows.
std::vector<std::string> DamageNames(bool onPlayer, bool dodged, int32_t amount,
                                     bool& damageAlt);
// Only for the player and the target while in the snapshot.
void ShowDamage(WorldFrame& w, const WorldServices& g, const r6m::WindowContext& c,
                const r6net::Entity& self, const r6net::Damage& report, bool dodged);

}  // namespace r6app
