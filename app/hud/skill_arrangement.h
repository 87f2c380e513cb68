#pragma once
// Where each skill sits on the ring around the attack button, remembered per
// character in "skill_layout.txt", and the editing mode that rearranges it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace r6net {
struct Entity;
}
namespace r6m {
struct SkillInfo;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct SkillArrangement {
  std::string layoutName;                 // whose layout the map holds
  std::map<uint32_t, int32_t> layout;     // skill number to place index
  bool editing = false;
  bool longPressHandled = false;
  int32_t heldSkill = -1;        // skill index under the held press last frame
  int32_t draggedSkill = -1;
  int32_t longPressedSkill = -1;
  double pressTime = 0;
  float pressStart[2] = {0, 0};  // touch controls' coordinates
  float pressPoint[2] = {0, 0};
  // The press index of the first ring button: 2 while the death screen's
  // restart buttons lead the list, else 0. Skill i is press ringStart + i.
  int32_t ringStart = 0;
};

// The centre of place index `place` (into kSkillPlaces) around the attack
// button's centre (cx, cy), for touch controls of size s.
void SkillPlaceCentre(int place, float cx, float cy, float s, float& x, float& y);

// The place index of every skill of the bar, in the list's order.
std::vector<int32_t> ArrangeSkills(SkillArrangement& a, const r6m::WindowContext& c,
                                   const r6net::Entity& player,
                                   const std::vector<const r6m::SkillInfo*>& skills);
// Follows the held press: long presses toggle editing, drags swap places.
void UpdateSkillEditing(SkillArrangement& a, const r6m::WindowContext& c,
                        const r6net::Entity& player,
                        const std::vector<const r6m::SkillInfo*>& skills,
                        const std::vector<int32_t>& places, double now, float cx, float cy,
                        float s);

}  // namespace r6app
