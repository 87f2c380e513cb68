#pragma once
// The quick slots' skill numbering: a skill sits on a slot number (1-16 for
// the race and group's own skills, 101-113 for the support skills), which is
// what the server keeps in a skill quick slot.
#include <cstdint>

namespace r6net {
struct Entity;
}
namespace r6m {
struct SkillInfo;
struct WindowContext;
}  // namespace r6m

namespace r6app {

// The skill number on slot number `s` for a race (taken modulo 4) and skill
// group (2 is the second row, anything else the first); 0 for none.
uint32_t QuickSlotVnum(int race, int32_t skillGroup, int32_t s);
// The slot number of a skill for the player of the context's snapshot: the
// first own slot showing it, else the first support slot (skill 0 gives
// 101), else 0.
int32_t QuickSlotPosition(const r6m::WindowContext& c, const r6net::Entity& player,
                          uint32_t skill);
// The skill on slot number `s` when the player learned it (level 1 or more)
// and the skill book knows it; null otherwise.
const r6m::SkillInfo* QuickSlotSkill(const r6m::WindowContext& c, const r6net::Entity& player,
                                     int32_t s);

}  // namespace r6app
