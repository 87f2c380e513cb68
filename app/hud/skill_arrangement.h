#pragma once
// Where each skill sits on the ring around the attack button, remembered per
// character in "skill_layout.txt", and the editing mode that rearranges it.
#include <cstddef>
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

namespace r6m {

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
};

// The centre of place index `place` (into kSkillPlaces) around the attack
// button's centre (cx, cy), for touch controls of size s.
void SkillPlaceCentre(int place, float cx, float cy, float s, float& x, float& y);

// The place index of every skill of the bar, in the list's order: the saved
// place first (loading the player's layout when another one is loaded), then
// the lowest free one.
std::vector<int32_t> ArrangeSkills(SkillArrangement& a, const r6m::WindowContext& c,
                                   const r6net::Entity& player,
                                   const std::vector<const r6m::SkillInfo*>& skills);
// Follows the held press of the context's touch controls: a long press on a
// skill toggles editing, a drag in editing drops a skill on another's place
// and saves. `places` is ArrangeSkills' answer for the same list; `ringStart`
// the frame's press index of the first skill button (the death screen's
// restart buttons come before it); (cx, cy) the attack button's centre and s
// the touch controls' size, in their coordinates.
void UpdateSkillEditing(SkillArrangement& a, const r6m::WindowContext& c,
                        const r6net::Entity& player,
                        const std::vector<const r6m::SkillInfo*>& skills,
                        const std::vector<int32_t>& places, double now, float cx, float cy,
                        float s, size_t ringStart);
// A press on the editing panel ends the editing, with a click.
void PressEditingPanel(SkillArrangement& a, const r6m::WindowContext& c);

}  // namespace r6m
