#pragma once
// Right clicks on the character window's skill, support-skill and emotion
// boxes: the window lays the boxes out as it draws; a right click there uses
// what the box shows instead of starting a camera drag.
#include <cstdint>
#include <vector>

#include "app/hud/touch_controls.h"

namespace r6m {
struct WindowContext;
}

namespace r6m {

struct CharacterBoxes {
  bool open = false;  // the character window shows
  // Boxes (backbuffer pixels) paired in order with what they show; a list
  // longer than its partner has boxes that show nothing.
  std::vector<r6m::TouchControls::Area> skillBoxes;
  std::vector<uint32_t> skills;
  std::vector<r6m::TouchControls::Area> supportBoxes;
  std::vector<uint32_t> supportSkills;
  std::vector<r6m::TouchControls::Area> emotionBoxes;
  std::vector<int32_t> emotions;
};

// The support skill the server runs by itself, without a character-side use.
constexpr uint32_t kServerSupportSkill = 131;
// The support skill used like any other skill once learned.
constexpr uint32_t kLearnedSupportSkill = 122;

// True when (x, y) lies on one of the boxes (the press is then taken). A skill
// asks for "UseSkill", the number as its argument; of the support skills only
// the two above do something; an emotion clicks and sends its command, with
// `targetVid` (the selected target, 0 none) as the partner of a shared emote.
bool RightClickCharacter(const CharacterBoxes& boxes, const r6m::WindowContext& c, float x,
                         float y, uint32_t targetVid);

}  // namespace r6m
